#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/graphics/value_block.h"

namespace marchland {

class ShaderProgram;
struct ShaderSource;

/// GLSL ES passes with their render state, in the form that docs/shaders.md describes. A variant is compiled for each
/// set of keywords when a draw first needs it; one that fails gets one console error naming asset and line.
class Shader final : public Asset {
public:
    /// Needs no graphics context. An Error, naming the line, when the text is not laid out as a shader.
    Shader(std::string assetName, std::string_view source);
    ~Shader() override;

    /// What the shader calls itself, such as "Unlit/Color"; without that, the asset's name.
    const std::string& ShaderName() const;
    int PassCount() const;
    int Queue() const;
    const ShaderSource& Source() const { return *_source; }

    /// The pass, compiled for the keywords that are on now; none when it does not compile.
    ShaderProgram* Program(int pass);

private:
    struct Variant {
        int pass;
        /// A bit for each of the shader's keywords.
        unsigned keywords;
        std::unique_ptr<ShaderProgram> program;
    };

    void Teardown() override;

    std::unique_ptr<const ShaderSource> _source;
    std::vector<Variant> _variants;
};

/// The shader of resources/builtin/shaders/<path>.shader, such as "Unlit/Color". An Error when there is none.
Shader& BuiltinShader(const std::string& path);

/// What every shader sees. A service.
class ShaderGlobals {
public:
    ValueBlock values;

    void SetKeyword(std::string_view keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
    bool IsKeywordEnabled(ValueId keyword) const;

private:
    std::vector<ValueId> _keywords;
};

}  // namespace marchland
