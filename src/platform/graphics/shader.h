#pragma once

#include <string>
#include <string_view>

#include "platform/assets/asset.h"
#include "platform/graphics/value_block.h"

namespace marchland {

/// GLSL ES passes with their render state, in the form that docs/shaders.md describes. A variant is compiled for each
/// set of keywords when a draw first needs it; one that fails gets one console error naming asset and line.
class Shader final : public Asset {
public:
    /// Needs no graphics context. An Error, naming the line, when the text is not laid out as a shader.
    Shader(std::string assetName, std::string_view source);

    /// What the shader calls itself, such as "Unlit/Color"; without that, the asset's name.
    const std::string& ShaderName() const;
    int PassCount() const;
};

/// The shader of resources/builtin/shaders/<path>.shader, such as "Unlit/Color". An Error when there is none.
Shader& BuiltinShader(const std::string& path);

/// What every shader sees. A service.
class ShaderGlobals {
public:
    ValueBlock values;

    void SetKeyword(std::string_view keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
};

}  // namespace marchland
