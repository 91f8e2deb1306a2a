/*
 * Keeps a shader's parsed text and compiles it piece by piece as draws ask for it. Program looks
 * up the variant for a pass and the keywords that ShaderGlobals has on at that moment, and builds
 * it when there is none. Built-in shaders are made on first use and then shared by path.
 */
#include "platform/graphics/shader.h"

#include <algorithm>
#include <map>

#include "platform/base/builtin_files.h"
#include "platform/base/error.h"
#include "platform/graphics/gpu.h"
#include "platform/graphics/shader_program.h"
#include "platform/graphics/shader_source.h"

namespace marchland {
namespace {

struct BuiltinShaders : std::map<std::string, Handle<Shader>> {};

unsigned EnabledAmong(const std::vector<ValueId>& keywords) {
    unsigned bits = 0;
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        // Bit i stands for the shader's keyword i: with the first and third of three on, the
        // result is 5.
        if (Service<ShaderGlobals>().IsKeywordEnabled(keywords[i])) bits |= 1u << i;
    }
    return bits;
}

}  // namespace

Shader::Shader(std::string assetName, std::string_view source)
    : _source(std::make_unique<ShaderSource>(ShaderSource::Parse(source))) {
    name = std::move(assetName);
}

Shader::~Shader() = default;

const std::string& Shader::ShaderName() const { return _source->name.empty() ? name : _source->name; }
int Shader::PassCount() const { return static_cast<int>(_source->passes.size()); }
int Shader::Queue() const { return _source->queue; }

ShaderProgram* Shader::Program(int pass) {
    if (pass < 0 || pass >= PassCount()) Fail("the shader \"{}\" has no pass {}", name, pass);
    const unsigned keywords = EnabledAmong(_source->keywords);
    for (const Variant& variant : _variants) {
        if (variant.pass == pass && variant.keywords == keywords) return variant.program.get();
    }
    RequireGpu();
    // Recorded before it compiles, so a failed variant stays in the list without a program. Later
    // draws find it and get null, with no new attempt and no second console error.
    _variants.push_back({pass, keywords, nullptr});
    try {
        _variants.back().program = std::make_unique<ShaderProgram>(*_source, pass, keywords);
        return _variants.back().program.get();
    } catch (const Error& error) {
        Console::Error(fmt::format("the shader \"{}\" does not compile: {}", name, error.what()));
        return nullptr;
    }
}

// The parsed source stays, so Program can compile the variants anew.
void Shader::Teardown() { _variants.clear(); }

Shader& BuiltinShader(const std::string& path) {
    auto& shaders = Service<BuiltinShaders>();
    if (const auto found = shaders.find(path); found != shaders.end() && found->second) return *found->second;
    const auto source = BuiltinFile(fmt::format("shaders/{}.shader", path));
    if (!source) Fail("there is no built-in shader \"{}\"", path);
    // An entry whose shader is gone is still in the map, so it has to be overwritten; a plain
    // insert would keep the empty handle.
    return *shaders.insert_or_assign(path, Make<Shader>(path, *source)).first->second;
}

void ShaderGlobals::SetKeyword(std::string_view keyword, bool enabled) {
    const ValueId id(keyword);
    // Removing it first keeps a keyword in the list once at most, however often it is enabled.
    std::erase(_keywords, id);
    if (enabled) _keywords.push_back(id);
}

bool ShaderGlobals::IsKeywordEnabled(std::string_view keyword) const { return IsKeywordEnabled(ValueId(keyword)); }

bool ShaderGlobals::IsKeywordEnabled(ValueId keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

}  // namespace marchland
