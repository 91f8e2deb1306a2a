/*
 * Takes a shader's text apart line by line and puts it together again as the GLSL of one stage.
 * Lines that begin with @ are directives, which change settings or choose the piece of code that
 * the following lines go to; the rest is code, with includes put in place. Directives before the
 * first @pass belong to the whole shader, later ones to the latest pass. Once the last line is
 * read, the instance values get their places. StageText then joins keywords, common code,
 * declarations and the pass's own code.
 */
#include "platform/graphics/shader_source.h"

#include <algorithm>
#include <cctype>

#include "platform/base/builtin_files.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/within.h"
#include "platform/graphics/texture.h"
#include "platform/graphics/vertex_layout.h"

namespace marchland {
namespace {

// Keywords that are on travel as bits of an unsigned, which has room for this many.
constexpr std::size_t MAX_KEYWORDS = 16;
// Each input location from the first instance one onwards holds a vector of four floats.
constexpr int MAX_INSTANCE_FLOATS = (LOCATION_COUNT - INSTANCE_VALUES_LOCATION) * 4;

using Words = std::span<const std::string_view>;

std::vector<std::string_view> WordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    // What follows // is dropped, and runs of blanks leave no empty words: "@cull off // leaves"
    // gives "@cull" and "off". The words are views into the line.
    for (const std::string_view piece : Split(line.substr(0, line.find("//")), ' ')) {
        for (const std::string_view word : Split(piece, '\t')) {
            if (!word.empty()) words.push_back(word);
        }
    }
    return words;
}

std::string_view IncludedFile(std::string_view name) {
    const auto text = BuiltinFile(fmt::format("shaders/include/{}", name));
    if (!text) Fail("there is no file \"{}\" to include", name);
    return *text;
}

ValueId Identifier(std::string_view word) {
    // Taken as unsigned char, since isalnum is undefined for negative values.
    const auto allowed = [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; };
    if (!std::all_of(word.begin(), word.end(), allowed)) Fail("\"{}\" is not a name", word);
    return ValueId(word);
}

/// The place of the one word among the choices.
int Choice(Words words, std::initializer_list<std::string_view> choices) {
    // No word, or more than one, is refused just like an unknown word.
    const auto found = words.size() == 1 ? std::find(choices.begin(), choices.end(), words[0]) : choices.end();
    if (found != choices.end()) return static_cast<int>(found - choices.begin());
    std::string list;
    for (const std::string_view choice : choices) list += fmt::format("{}{}", list.empty() ? "" : ", ", choice);
    Fail("expected one of: {}", list);
}

// Reads one text: Parse moves the result out at the end. In between, _code points at the string
// that takes the code lines, at first the code shared by all passes.
class Parser {
public:
    ShaderSource Parse(std::string_view text) {
        const auto place = [this] { return fmt::format("line {}", _line); };
        Within(place, [&] {
            for (const std::string_view line : Split(text, '\n')) {
                // Raised before the line is read, so lines count from 1 and an error names the
                // line at fault.
                ++_line;
                ReadLine(Trim(line));
            }
            if (_source.passes.empty()) Fail("the shader has no @pass");
            FinishPass();
        });
        // Waits for the whole text, because where a value lies depends on the others.
        PlaceInstanceValues();
        return std::move(_source);
    }

private:
    void ReadLine(std::string_view line) {
        if (line.starts_with('@')) {
            // The @ itself stands before any comment, so there is at least one word.
            const auto words = WordsOf(line);
            ReadDirective(words[0], Words(words).subspan(1));
        } else if (line.starts_with("#include")) {
            const auto pieces = Split(line, '"');
            // One pair of quotation marks cuts the line into three pieces, the name in the middle.
            if (pieces.size() != 3) Fail("expected a file's name in quotation marks");
            // All of an included file is reported as the line that includes it.
            for (const std::string_view included : Split(IncludedFile(pieces[1]), '\n')) AddCode(included, true);
        } else {
            AddCode(line, _needsLineNumber);
            _needsLineNumber = false;
            return;
        }
        _needsLineNumber = true;
    }

    void AddCode(std::string_view line, bool numbered) {
        if (numbered) *_code += fmt::format("#line {}\n", _line);
        _code->append(line).push_back('\n');
    }

    void ReadDirective(std::string_view name, Words words) {
        if (name == "@pass") {
            BeginPass(words);
        } else if (_source.passes.empty()) {
            ReadShaderSetting(name, words);
        } else {
            ReadPassSetting(_source.passes.back(), name, words);
        }
    }

    void ReadShaderSetting(std::string_view name, Words words) {
        if (name == "@name" && !words.empty()) {
            // The words point into the same line, so this range also takes in the spaces between
            // them.
            _source.name.assign(words.front().begin(), words.back().end());
        } else if (name == "@queue" && words.size() == 1) {
            _source.queue = FloorToInt(RequireFloat(words[0]));
        } else if (name == "@keywords") {
            for (const std::string_view word : words) _source.keywords.push_back(Identifier(word));
            if (_source.keywords.size() > MAX_KEYWORDS) Fail("a shader can have {} keywords at most", MAX_KEYWORDS);
        } else if (name == "@repeat") {
            for (const std::string_view word : words) _source.repeating.push_back(Identifier(word));
        } else if (name == "@default" && words.size() >= 2 && words.size() <= 5) {
            ReadDefault(Identifier(words[0]), words.subspan(1));
        } else if (name == "@instance" && words.size() >= 2) {
            // "float" is choice 0 and takes 1 float; "vec4" takes 4.
            ReadInstanceValues(Choice(words.first(1), {"float", "vec4"}) == 0 ? 1 : 4, words.subspan(1));
        } else {
            Fail("{} with {} words after it is no setting of a shader", name, words.size());
        }
    }

    void ReadDefault(ValueId id, Words words) {
        if (words.size() > 1) {
            // Numbers left out keep these values: "1 0.5" gives (1, 0.5, 0, 1). The caller allows
            // four words at most, so the writing from x onwards ends at w.
            Vector4 vector(0, 0, 0, 1);
            std::transform(words.begin(), words.end(), &vector.x, RequireFloat);
            _source.defaults.Set(id, vector);
        } else if (Texture* texture = PlainTexture(words[0])) {
            _source.defaults.Set(id, texture);
        } else {
            _source.defaults.Set(id, RequireFloat(words[0]));
        }
    }

    void ReadInstanceValues(int size, Words names) {
        for (const std::string_view name : names) {
            _source.instanceValues.push_back({Identifier(name), size});
            _instanceFloats += size;
        }
        if (_instanceFloats > MAX_INSTANCE_FLOATS) Fail("an instance can have {} floats at most", MAX_INSTANCE_FLOATS);
    }

    void BeginPass(Words words) {
        // A pass has no closing directive, so the next @pass, or the end of the text, is what
        // checks it.
        if (!_source.passes.empty()) FinishPass();
        const bool forShadows = !words.empty() && Choice(words, {"shadow"}) == 0;
        // The number of passes before this one is added is its index.
        if (forShadows && _source.shadowPass == 0) _source.shadowPass = static_cast<int>(_source.passes.size());
        _source.passes.push_back({.forShadows = forShadows});
        // Adding a pass may move the earlier ones in memory, so _code must be set anew here before
        // another line of code is added.
        _code = &_source.passes.back().shared;
    }

    void FinishPass() const {
        if (_source.passes.back().fragment.empty()) Fail("the pass that ends here has no @fragment code");
    }

    void ReadPassSetting(ShaderSource::Pass& pass, std::string_view name, Words words) {
        if (name == "@vertex") {
            _code = &pass.vertex;
        } else if (name == "@fragment") {
            _code = &pass.fragment;
        } else if (name == "@blend") {
            // The place of the word becomes the enum's value, so the words must stay in the order
            // of BlendMode: "add" is 3, as is BlendMode::Add. The same goes for CullMode below.
            pass.state.blend = BlendMode{Choice(words, {"off", "alpha", "premultiplied", "add", "multiply"})};
        } else if (name == "@cull") {
            pass.state.cull = CullMode{Choice(words, {"back", "front", "off"})};
        } else if (name == "@depth-test") {
            pass.state.depthTest = Choice(words, {"on", "off"}) == 0;
        } else if (name == "@depth-write") {
            pass.state.depthWrite = Choice(words, {"on", "off"}) == 0;
        } else if (name == "@depth-offset" && words.size() == 2) {
            pass.state.depthOffset = {RequireFloat(words[0]), RequireFloat(words[1])};
        } else {
            Fail("{} with {} words after it is no setting of a pass", name, words.size());
        }
    }

    // The vectors come first, so that none of them straddles two inputs.
    void PlaceInstanceValues() {
        int offset = 0;
        for (const int size : {4, 1}) {
            for (ShaderSource::InstanceValue& value : _source.instanceValues) {
                // For a float, a vec4 and another float in the text, the vec4 gets offset 0 and
                // the floats 4 and 5. That makes 6 floats, which round up to 2 vectors.
                if (value.size == size) value.offset = std::exchange(offset, offset + size);
            }
        }
        _source.instanceVectors = (offset + 3) / 4;
    }

    ShaderSource _source;
    std::string* _code = &_source.shared;
    int _line = 0;
    bool _needsLineNumber = true;
    int _instanceFloats = 0;
};

/// Instance values are inputs of the vertex stage, which hands them on unchanged.
std::string InstanceDeclarations(const ShaderSource& source, bool vertex) {
    std::string text;
    for (int i = 0; i < source.instanceVectors; ++i) {
        if (vertex) {
            text += fmt::format("layout(location = {}) in vec4 instanceInput{};\n", INSTANCE_VALUES_LOCATION + i, i);
        }
        // Flat, so that the values are not interpolated across a triangle.
        text += fmt::format("flat {} vec4 instanceOutput{};\n", vertex ? "out" : "in", i);
    }
    for (const ShaderSource::InstanceValue& value : source.instanceValues) {
        // Shader code uses the value's name like a variable, and the macro leads to its part of a
        // vector: a float at offset 5 is the y of vector 1, a vec4 at offset 4 all of that vector.
        const std::string_view part = std::string_view("xyzw").substr(value.offset % 4, value.size);
        text += fmt::format("#define {} instance{}{}.{}\n", value.id.Name(), vertex ? "Input" : "Output",
                            value.offset / 4, part);
    }
    return text;
}

std::string VertexEntry(const ShaderSource& source) {
    // StageText renames the shader's own main to vertexMain. The renaming has to end here, or this
    // entry point would be renamed too. It passes the instance values on and then calls the
    // shader's code.
    std::string text = "#undef main\nvoid main() {\n";
    for (int i = 0; i < source.instanceVectors; ++i) text += fmt::format("instanceOutput{0} = instanceInput{0};\n", i);
    return text + "vertexMain();\n}\n";
}

}  // namespace

ShaderSource ShaderSource::Parse(std::string_view text) { return Parser().Parse(DecodeText(text)); }

std::string ShaderSource::StageText(int pass, ShaderStage stage, unsigned enabledKeywords) const {
    const bool vertex = stage == ShaderStage::Vertex;
    // The pass is not checked here; Shader::Program does so before it compiles one.
    const Pass& code = passes[pass];
    // GLSL ES requires the version to come before everything else.
    std::string text = "#version 300 es\n";
    if (vertex) text += "#define VERTEX_STAGE\n#define main vertexMain\n";
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        // Defined ahead of the code, so that its #if lines can test them. With the bits 5, the
        // first and third keywords are defined.
        if (enabledKeywords >> i & 1) text += fmt::format("#define {} 1\n", keywords[i].Name());
    }
    text += IncludedFile("common.glsl");
    text += InstanceDeclarations(*this, vertex) + shared + code.shared;
    if (!vertex) return text + code.fragment;
    // A pass without @vertex code gets the built-in vertex stage.
    text += code.vertex.empty() ? IncludedFile("plain_vertex.glsl") : code.vertex;
    return text + VertexEntry(*this);
}

}  // namespace marchland
