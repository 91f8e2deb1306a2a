/*
 * Stores shader values by id in a list that is searched from the front. Setting a value goes
 * through Slot(), which finds or adds the entry and makes it hold the right type; reading goes
 * through Find(). ReadField() fills a block from a document, where the form of a value alone
 * decides its type.
 */
#include "platform/graphics/value_block.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/within.h"
#include "platform/graphics/texture.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

template <class T>
std::span<const float> AsFloats(const T* first, std::size_t count) {
    // T must consist of floats without padding: one Matrix4 gives 16. The span only views the
    // value, and lasts no longer than it.
    return {reinterpret_cast<const float*>(first), count * sizeof(T) / sizeof(float)};
}

template <class T>
T Read(const Json& value, References& references) {
    T read{};
    ReadField(read, value, references);
    return read;
}

void ReadValue(ValueBlock& block, ValueId id, const Json& value, References& references) {
    // A list of numbers may also come packed into a text.
    if (!value.IsArray() && !(value.IsText() && IsPackedNumbers(value.AsText()))) {
        if (value.IsText() || value.IsNull()) return block.Set(id, Read<Handle<Texture>>(value, references).Get());
        return block.Set(id, value.AsFloat());
    }
    if (value.IsArray() && value.AsArray().size() == 16) return block.Set(id, Read<Matrix4>(value, references));

    const auto numbers = Read<std::vector<float>>(value, references);
    if (numbers.size() == 16) return block.Set(id, detail::FromFloats<Matrix4>(numbers.data()));
    // Five numbers or more stay a list, which also keeps the copy below within the vector's four.
    if (numbers.size() > 4) return block.Set(id, numbers);
    // Missing numbers are taken from here: [1, 0.5] becomes (1, 0.5, 0, 1), and a colour of three
    // numbers is opaque.
    Vector4 vector(0, 0, 0, 1);
    std::copy(numbers.begin(), numbers.end(), &vector.x);
    block.Set(id, vector);
}

}  // namespace

std::span<const float> NumbersOf(const ShaderValue& value) {
    if (const auto* number = std::get_if<float>(&value)) return {number, 1};
    if (const auto* vector = std::get_if<Vector4>(&value)) return AsFloats(vector, 1);
    if (const auto* matrix = std::get_if<Matrix4>(&value)) return AsFloats(matrix, 1);
    if (const auto* numbers = std::get_if<std::vector<float>>(&value)) return *numbers;
    if (const auto* list = std::get_if<std::vector<Matrix4>>(&value)) return AsFloats(list->data(), list->size());
    return {};
}

template <class T>
T& ValueBlock::Slot(ValueId id) {
    auto entry = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& each) { return each.id == id; });
    ShaderValue& value = entry != _entries.end() ? entry->value : _entries.emplace_back(Entry{id, 0.0f}).value;
    T* held = std::get_if<T>(&value);
    // A value of the same type is kept, so that a list can reuse its storage; one of another type
    // is replaced.
    return held ? *held : value.emplace<T>();
}

void ValueBlock::Set(ValueId id, float value) { Slot<float>(id) = value; }
void ValueBlock::Set(ValueId id, Vector4 value) { Slot<Vector4>(id) = value; }
void ValueBlock::Set(ValueId id, Color value) { Set(id, Vector4(value.r, value.g, value.b, value.a)); }
// The copy is made before Slot() runs, so the matrix may itself lie in this block, whose entries
// Slot() can move.
void ValueBlock::Set(ValueId id, const Matrix4& value) { Slot<Matrix4>(id) = Matrix4(value); }
// A null texture still makes an entry, which Find() returns.
void ValueBlock::Set(ValueId id, Texture* value) { Slot<Handle<Texture>>(id) = value; }

void ValueBlock::Set(ValueId id, std::span<const float> values) {
    // The values must come from outside this list, as assign() may not read from the vector it
    // overwrites.
    Slot<std::vector<float>>(id).assign(values.begin(), values.end());
}

void ValueBlock::Set(ValueId id, std::span<const Matrix4> values) {
    Slot<std::vector<Matrix4>>(id).assign(values.begin(), values.end());
}

const ShaderValue* ValueBlock::Find(ValueId id) const {
    for (const Entry& entry : _entries) {
        if (entry.id == id) return &entry.value;
    }
    return nullptr;
}

float ValueBlock::GetFloat(ValueId id) const {
    // std::get_if accepts a null pointer, so an id that was never set and one of another type both
    // give 0.
    const float* number = std::get_if<float>(Find(id));
    return number ? *number : 0;
}

Texture* ValueBlock::GetTexture(ValueId id) const {
    const auto* texture = std::get_if<Handle<Texture>>(Find(id));
    return texture ? texture->Get() : nullptr;
}

void ValueBlock::Remove(ValueId id) {
    std::erase_if(_entries, [id](const Entry& entry) { return entry.id == id; });
}

void ReadField(ValueBlock& field, const Json& value, References& references) {
    // Members are set over what the block already holds, and ids that the document leaves out keep
    // their values.
    for (const auto& member : value.AsObject()) {
        Within(member.first, [&] { ReadValue(field, ValueId(member.first), member.second, references); });
    }
}

}  // namespace marchland
