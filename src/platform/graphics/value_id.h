#pragma once

#include <string>
#include <string_view>

namespace marchland {

/// The name of a shader value, resolved once: keep it in a constant. It is valid for the life of the process.
class ValueId {
public:
    explicit ValueId(std::string_view name);

    const std::string& Name() const;
    /// Small and dense, for tables.
    int Index() const { return _index; }
    bool operator==(const ValueId&) const = default;

private:
    int _index;
};

/// The texture that a blit reads, and that a material shows when it has only one.
inline const ValueId MAIN_TEXTURE("_MainTex");

}  // namespace marchland
