/*
 * Compiles and links one variant of a pass, then fills its uniforms for each draw. The constructor
 * links the program and lists its active uniforms, giving each sampler a texture unit of its own.
 * Use walks that list, looks each value up in the draw's blocks and writes numbers or binds a
 * texture, with zeros or white where nothing fits. SeesAlike uses the same list to tell whether
 * two blocks of overrides differ in something the program reads.
 */
#include "platform/graphics/shader_program.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/base/text.h"
#include "platform/graphics/shader_source.h"
#include "platform/graphics/texture.h"

namespace marchland {
namespace {

/// 0 for a type that cannot be given as numbers.
int FloatsIn(GLenum type) {
    switch (type) {
        case GL_FLOAT:
        case GL_INT:
        case GL_BOOL:
            return 1;
        case GL_FLOAT_VEC2:
            return 2;
        case GL_FLOAT_VEC3:
            return 3;
        case GL_FLOAT_VEC4:
            return 4;
        case GL_FLOAT_MAT4:
            return 16;
        // Samplers end up here too, as do the smaller matrices; FindUniforms refuses what is
        // neither a single sampler nor made of numbers.
        default:
            return 0;
    }
}

/// Drivers write "0:12(3): error: ..." or "ERROR: 0:12: ...", and may put warnings first.
std::string FirstComplaint(std::string_view log) {
    const auto lines = Split(Trim(log), '\n');
    const auto isError = [](std::string_view line) { return ToLower(line).find("error") != std::string::npos; };
    const auto found = std::find_if(lines.begin(), lines.end(), isError);
    // A log without the word still gives its first line.
    const std::string_view complaint = found != lines.end() ? *found : lines.front();

    const auto pieces = Split(complaint.substr(complaint.starts_with("ERROR: ") ? 7 : 0), ':');
    const auto line = pieces.size() > 2 ? ParseInt(pieces[1].substr(0, pieces[1].find('('))) : std::nullopt;
    if (!line) return std::string(complaint);
    // Runs to the end of the complaint, not of the piece, so that colons within the message
    // survive.
    return fmt::format("line {}: {}", *line, Trim({pieces[2].begin(), complaint.end()}));
}

template <class Read>
std::string LogOf(GLuint object, Read read) {
    // A longer log is cut to fit, with its closing zero.
    char log[4096] = "";
    read(object, sizeof log, nullptr, log);
    return FirstComplaint(log);
}

void AttachStage(GLuint program, GLenum kind, const std::string& text) {
    const GLuint stage = glCreateShader(kind);
    const char* start = text.c_str();
    glShaderSource(stage, 1, &start, nullptr);
    glCompileShader(stage);
    glAttachShader(program, stage);
    // It now lives for as long as the program does.
    glDeleteShader(stage);
    // Being attached, the stage can still be asked for its status and log. As it was given up
    // above, nothing is left to clean up when this throws.
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (!compiled) throw Error(LogOf(stage, glGetShaderInfoLog));
}

// Stands in for a missing array texture: one white texel in one layer. A single texel is a whole
// mipmap chain, so it can be sampled without setting a filter.
struct WhiteSlices {
    void Bind() {
        // Asked before the name is used, so that only the first Bind gives the texture its
        // storage.
        const bool isNew = !texture.Exists();
        glBindTexture(GL_TEXTURE_2D_ARRAY, texture.Name());
        const GLuint white = 0xFFFFFFFF;
        if (isNew) glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    }

    GpuObject texture{GpuObject::Kind::Texture};
};

}  // namespace

const ShaderValue* ValueSources::Find(ValueId id) const {
    for (const ValueBlock* block : blocks) {
        const ShaderValue* value = block ? block->Find(id) : nullptr;
        const auto* texture = std::get_if<Handle<Texture>>(value);
        // A texture handle that is empty does not hide a weaker block: when the overrides name a
        // texture that is gone, the material's own is used. For a value that is not a texture,
        // get_if gives null and the first one found wins.
        if (value && (!texture || *texture)) return value;
    }
    return nullptr;
}

ShaderProgram::ShaderProgram(const ShaderSource& source, int pass, unsigned keywords) {
    // The link comes first, as only a linked program can list its active uniforms.
    Link(source, pass, keywords);
    FindUniforms(source);
}

void ShaderProgram::Link(const ShaderSource& source, int pass, unsigned keywords) {
    const GLuint program = _program.Name();
    AttachStage(program, GL_VERTEX_SHADER, source.StageText(pass, ShaderStage::Vertex, keywords));
    AttachStage(program, GL_FRAGMENT_SHADER, source.StageText(pass, ShaderStage::Fragment, keywords));
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) Fail("pass {}: {}", pass, LogOf(program, glGetProgramInfoLog));
}

void ShaderProgram::FindUniforms(const ShaderSource& source) {
    const GLuint program = _program.Name();
    // glUniform1i writes to the program in use, so this one has to be current before samplers get
    // their units.
    glUseProgram(program);
    GLint total = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &total);
    for (int index = 0, units = 0; index < total; ++index) {
        char name[256] = "";
        GLint count = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, sizeof name, nullptr, &count, &type, name);
        // An array is listed under its first element.
        Uniform uniform{ValueId(Split(name, '[').front()), glGetUniformLocation(program, name), type, count};
        // Units count up from 0 in the order of the list and are set here once; afterwards Use
        // only has to bind textures to them. An array of samplers fails this test and is refused
        // below.
        if ((type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_ARRAY) && count == 1) {
            uniform.unit = units++;
            uniform.repeats = std::count(source.repeating.begin(), source.repeating.end(), uniform.id) > 0;
            glUniform1i(uniform.location, uniform.unit);
        } else if (FloatsIn(type) == 0 || uniform.location < 0) {
            Fail("the uniform {} is of a kind that no value can fill", name);
        }
        // Grows to reach the index and never shrinks: index 7 needs a size of 8.
        _isUniform.resize(std::max<std::size_t>(_isUniform.size(), uniform.id.Index() + 1));
        _isUniform[uniform.id.Index()] = true;
        _uniforms.push_back(uniform);
    }
}

void ShaderProgram::Use(const ValueSources& values, const Texture* target) {
    glUseProgram(_program.Name());
    for (const Uniform& uniform : _uniforms) {
        const ShaderValue* value = values.Find(uniform.id);
        if (uniform.unit < 0) {
            SetNumbers(uniform, value ? NumbersOf(*value) : std::span<const float>());
            continue;
        }
        const auto* texture = std::get_if<Handle<Texture>>(value);
        // Sampling a texture while drawing into it is undefined in OpenGL, so the target counts as
        // missing. So does a number given to a sampler.
        SetTexture(uniform, texture && texture->Get() != target ? texture->Get() : nullptr);
    }
}

void ShaderProgram::SetNumbers(const Uniform& uniform, std::span<const float> numbers) {
    // A uniform keeps what the last draw gave it, so all of it is written every time.
    if (const std::size_t needed = FloatsIn(uniform.type) * uniform.count; numbers.size() < needed) {
        _padded.assign(needed, 0);
        std::copy(numbers.begin(), numbers.end(), _padded.begin());
        numbers = _padded;
    }
    switch (uniform.type) {
        case GL_FLOAT_VEC2:
            return glUniform2fv(uniform.location, uniform.count, numbers.data());
        case GL_FLOAT_VEC3:
            return glUniform3fv(uniform.location, uniform.count, numbers.data());
        case GL_FLOAT_VEC4:
            return glUniform4fv(uniform.location, uniform.count, numbers.data());
        case GL_FLOAT_MAT4:
            return glUniformMatrix4fv(uniform.location, uniform.count, GL_FALSE, numbers.data());
        // OpenGL takes an int uniform only through the integer call, so the floats are rounded
        // down first: 2.7 becomes 2. A bool may be set from floats and goes the default way.
        case GL_INT:
            _wholeNumbers.resize(uniform.count);
            std::transform(numbers.begin(), numbers.begin() + uniform.count, _wholeNumbers.begin(), FloorToInt);
            return glUniform1iv(uniform.location, uniform.count, _wholeNumbers.data());
        default:
            return glUniform1fv(uniform.location, uniform.count, numbers.data());
    }
}

void ShaderProgram::SetTexture(const Uniform& uniform, Texture* texture) {
    glActiveTexture(GL_TEXTURE0 + uniform.unit);
    const bool wantsSlices = uniform.type == GL_SAMPLER_2D_ARRAY;
    // A texture is bound only where its layout suits the sampler's type; a plain one given to an
    // array sampler, or the reverse, is replaced by white.
    if (texture && (texture->_layout == Texture::Layout::Slices) == wantsSlices) {
        texture->Bind(uniform.repeats);
    } else if (wantsSlices) {
        Service<WhiteSlices>().Bind();
    } else {
        PlainTexture("white")->Bind(false);
    }
}

bool ShaderProgram::SeesAlike(const ValueBlock* a, const ValueBlock* b) const {
    // Asked both ways, because one way checks only the entries of the first block. If a sets a
    // colour and b sets the same colour and a size, b matches a but not the reverse.
    return a == b || (IsMatchedBy(a, b) && IsMatchedBy(b, a));
}

bool ShaderProgram::IsMatchedBy(const ValueBlock* block, const ValueBlock* other) const {
    if (!block) return true;
    return std::all_of(block->Entries().begin(), block->Entries().end(), [&](const ValueBlock::Entry& entry) {
        // Values that the program has no uniform for make no difference to it, so they may differ
        // or be absent.
        if (entry.id.Index() >= std::ssize(_isUniform) || !_isUniform[entry.id.Index()]) return true;
        const ShaderValue* counterpart = other ? other->Find(entry.id) : nullptr;
        return counterpart && *counterpart == entry.value;
    });
}

}  // namespace marchland
