#pragma once

#include <span>
#include <variant>
#include <vector>

#include "platform/base/object.h"
#include "platform/graphics/value_id.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"

namespace marchland {

class Json;
class References;
class Texture;

/// A colour is held as a vector, and a number serves a shader's float as well as its int.
using ShaderValue = std::variant<float, Vector4, Matrix4, Handle<Texture>, std::vector<float>, std::vector<Matrix4>>;

/// The numbers of a value, a matrix column by column. A texture has none.
std::span<const float> NumbersOf(const ShaderValue& value);

/// Shader values by name. A draw takes each value from its renderer's overrides, else from its material, else from the
/// globals. Setting a value again, or assigning a block that is no larger, allocates nothing.
class ValueBlock {
public:
    struct Entry {
        ValueId id;
        ShaderValue value;
    };

    void Set(ValueId id, float value);
    void Set(ValueId id, Vector4 value);
    void Set(ValueId id, Color value);
    void Set(ValueId id, const Matrix4& value);
    void Set(ValueId id, Texture* value);
    void Set(ValueId id, std::span<const float> values);
    void Set(ValueId id, std::span<const Matrix4> values);

    /// None when it was never set. Valid until the block changes.
    const ShaderValue* Find(ValueId id) const;
    /// 0 unless a number is set.
    float GetFloat(ValueId id) const;
    Texture* GetTexture(ValueId id) const;

    /// In the order they were first set.
    const std::vector<Entry>& Entries() const { return _entries; }
    bool IsEmpty() const { return _entries.empty(); }
    void Remove(ValueId id);
    void Clear() { _entries.clear(); }

private:
    template <class T>
    T& Slot(ValueId id);

    std::vector<Entry> _entries;
};

/// In a document a block is an object whose members are numbers, arrays of numbers and references to textures.
void ReadField(ValueBlock& field, const Json& value, References& references);

}  // namespace marchland
