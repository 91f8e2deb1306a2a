/*
 * Turns the bytes of a glTF file into one mesh. ParseModel() checks the bytes and has tinygltf
 * parse them; Merger then walks the scene's nodes, or the bare meshes where there is no scene, and
 * appends the triangles to one MeshParts. Numbers are read through Elements, which checks an
 * accessor's reach once, when it is built, and through Attribute, which adds the morph targets.
 * These hold pointers into the model, so the model has to outlive them. The parts become a mesh
 * only at the very end, so a file that fails halfway leaves none behind.
 */
#include "platform/graphics/gltf.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <set>

#include <glm/gtc/matrix_inverse.hpp>
#include <tiny_gltf.h>

#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/graphics/mesh_parts.h"
#include "platform/math/matrix.h"

namespace marchland {
namespace {

// Nodes can use one mesh many times, so a small file can ask for any amount.
constexpr std::size_t MAX_ELEMENTS = 1 << 24;

// What a file may require of its reader: integer attributes, and texture coordinates moved by the material, which
// is how a quantizing exporter keeps them short.
constexpr std::string_view KNOWN_EXTENSIONS[] = {"KHR_mesh_quantization", "KHR_texture_transform"};

// A number in a file can lie at an address that does not suit its type, so it is copied out
// instead of read through a cast pointer. The caller has checked that enough bytes are there. They
// are taken in the machine's own order, which has to be little-endian like the format's.
template <class T>
T Load(const void* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Indices come straight from the file. The -1 by which the library marks an absent reference fails
// here as well, so callers for whom absence is allowed test for it first.
template <class T>
const T& At(const std::vector<T>& list, int index, const char* what) {
    if (index < 0 || index >= std::ssize(list)) Fail("the glTF file has no {} {}", what, index);
    return list[index];
}

// A binary file starts with 12 bytes whose last four give the total length. Then comes the first
// chunk, the JSON: its length at byte 12, its type at 16, its content from 20 on. A chunk length
// that runs past the end is cut by substr() to what is there.
std::string_view JsonOfBinary(std::string_view bytes) {
    constexpr std::size_t HEADER_BYTES = 20;
    if (bytes.size() < HEADER_BYTES || Load<std::uint32_t>(&bytes[8]) > bytes.size()) {
        Fail("the glTF file is cut short");
    }
    return bytes.substr(HEADER_BYTES, Load<std::uint32_t>(&bytes[12]));
}

/// A required extension that we do not know (compressed buffers, say) would be misread as damage, or not seen at all.
void RequireKnownExtensions(const Json& document) {
    if (!document.IsObject()) Fail("the glTF file's JSON is not an object");
    // Only the required extensions matter. By the format's rules a reader may ignore one that is
    // merely listed as used.
    const Json* required = document.Find("extensionsRequired");
    if (!required) return;
    if (!required->IsArray()) Fail("the glTF file's extensionsRequired is not a list");
    for (const Json& name : required->AsArray()) {
        if (!name.IsText()) Fail("the glTF file's extensionsRequired holds a name that is not a text");
        if (std::ranges::find(KNOWN_EXTENSIONS, name.AsText()) == std::end(KNOWN_EXTENSIONS)) {
            Fail("the glTF file needs the extension {}, which is not supported", name.AsText());
        }
    }
}

// The file callbacks find and read nothing, so only data inside the bytes themselves, in the
// binary chunk or in data URIs, can fill a buffer.
tinygltf::TinyGLTF MakeLoader() {
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({.FileExists = [](const std::string&, void*) { return false; },
                           .ExpandFilePath = [](const std::string& path, void*) { return path; },
                           .ReadWholeFile = [](auto*, std::string*, const std::string&, void*) { return false; }});
    // Answers that every image was loaded without decoding it. A mesh needs no pixels, so a
    // picture of an unknown kind must not make the load fail.
    const auto passOverImage = [](tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*,
                                  int, void*) { return true; };
    loader.SetImageLoader(passOverImage, nullptr);
    return loader;
}

tinygltf::Model ParseModel(std::string_view bytes) {
    // The loader takes the length as a 32-bit number, and the cast below would cut a longer one
    // short.
    if (bytes.size() > INT32_MAX) Fail("the glTF file is too large");
    const bool binary = bytes.starts_with("glTF");
    // Else it is JSON, and so an object. Anything else would be taken for broken JSON.
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    // An empty or blank file has no first character. The test for npos comes first, so that
    // bytes[first] is not read then.
    if (!binary && (first == bytes.npos || bytes[first] != '{')) Fail("not a glTF file");
    // The library follows nesting of any depth on the stack; our own parser refuses that first.
    RequireKnownExtensions(Json::Parse(binary ? JsonOfBinary(bytes) : bytes));
    // It also lets the last chunk reach 8 bytes past the end.
    const std::string padded = std::string(bytes) + std::string(8, '\0');
    // The length without the padding, so that the zeros do not count as part of the file.
    const auto size = static_cast<unsigned>(bytes.size());

    tinygltf::TinyGLTF loader = MakeLoader();
    tinygltf::Model model;
    std::string error;
    std::string warning;
    // The library reports most damage by returning false with a text, but it can throw too. Both
    // ways end in the same Fail() below.
    try {
        const auto* data = reinterpret_cast<const unsigned char*>(padded.data());
        if (binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, data, size)
                   : loader.LoadASCIIFromString(&model, &error, &warning, padded.data(), size, "")) {
            return model;
        }
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    // The library can gather several lines of errors; the message gives the first alone.
    Fail("the glTF file cannot be read: {}", Split(error, '\n').front());
}

/// The elements of an accessor, checked to lie within their buffer. Where it is sparse, its values replace those of
/// the elements that its indices name; under them lies its buffer view, or zeros where it has none.
class Elements {
public:
    // Everything that could make a later read go wrong is checked here, so the reading methods
    // check nothing: they rely on an element below Count() and a component that the accessor has.
    Elements(const tinygltf::Model& model, int index)
        : _model(&model), _index(index), _accessor(&At(model.accessors, index, "accessor")) {
        _components = tinygltf::GetNumComponentsInType(_accessor->type);
        _componentBytes = tinygltf::GetComponentSizeInBytes(_accessor->componentType);
        // The library answers -1 for a type it does not know, and the larger matrices have more
        // than 4 components. The limit on the count also keeps the products of sizes below from
        // overflowing.
        if (_components < 1 || _components > 4 || _componentBytes < 1 || Count() > MAX_ELEMENTS) {
            Fail("the glTF accessor {} has a form that no mesh can use", index);
        }
        const std::size_t elementBytes = _components * _componentBytes;
        if (_accessor->bufferView != -1) {
            const tinygltf::BufferView& view = At(model.bufferViews, _accessor->bufferView, "buffer view");
            // The view's own stride, or the size of one element where the view gives none. The
            // library answers -1 for a stride that is no multiple of the component's size.
            _stride = _accessor->ByteStride(view);
            if (_stride < 1) Fail("the glTF accessor {} has a form that no mesh can use", index);
            // The last element needs only its own bytes, not a whole stride: three positions of 12
            // bytes at a stride of 16 take 2 * 16 + 12 = 44 bytes, not 48. An empty accessor is
            // set apart because Count() - 1 would wrap round.
            const std::size_t bytes = Count() == 0 ? 0 : (Count() - 1) * _stride + elementBytes;
            _first = Bytes(_accessor->bufferView, _accessor->byteOffset, bytes, "");
        }
        if (_accessor->sparse.isSparse) ReadReplacements(elementBytes);
    }

    std::size_t Count() const { return _accessor->count; }

    double Number(std::size_t element, int component = 0) const {
        const unsigned char* bytes = ElementBytes(element);
        return bytes ? Decode(bytes + component * _componentBytes) : 0;
    }

    /// The components that it lacks are 0.
    glm::dvec4 Numbers(std::size_t element) const {
        glm::dvec4 numbers(0);
        const unsigned char* bytes = ElementBytes(element);
        for (int i = 0; bytes && i < _components; ++i) numbers[i] = Decode(bytes + i * _componentBytes);
        return numbers;
    }

    /// The components that it lacks are those of (0, 0, 0, 1).
    glm::dvec4 Vector(std::size_t element) const {
        glm::dvec4 vector = Numbers(element);
        if (_components < 4) vector.w = 1;
        return vector;
    }

private:
    /// Where `length` bytes lie that begin `offset` bytes into a buffer view. A negative offset, made unsigned, lies
    /// outside too.
    const unsigned char* Bytes(int viewIndex, std::size_t offset, std::size_t length, std::string_view part) const {
        const tinygltf::BufferView& view = At(_model->bufferViews, viewIndex, "buffer view");
        const std::vector<unsigned char>& buffer = At(_model->buffers, view.buffer, "buffer").data;
        // Subtracts instead of adding, since start + size could wrap round. In a room of 100, a
        // start of 90 leaves 10, so a size of 20 does not fit.
        const auto fits = [](std::size_t start, std::size_t size, std::size_t room) {
            return start <= room && size <= room - start;
        };
        // The view must lie in the buffer and the part in the view. Together these keep the sum of
        // both offsets below inside the buffer.
        if (!fits(view.byteOffset, view.byteLength, buffer.size()) || !fits(offset, length, view.byteLength)) {
            Fail("the glTF accessor {} reaches outside its buffer{}", _index, part);
        }
        return buffer.data() + view.byteOffset + offset;
    }

    /// The format has a sparse accessor name its elements in rising order, which lets a search find them.
    void ReadReplacements(std::size_t elementBytes) {
        const auto& sparse = _accessor->sparse;
        // The sign is tested before the cast, which would turn a negative count into a huge one.
        if (sparse.count < 0 || static_cast<std::size_t>(sparse.count) > Count()) {
            Fail("the glTF accessor {} replaces {} of its {} elements", _index, sparse.count, Count());
        }
        const auto count = static_cast<std::size_t>(sparse.count);
        const int indexBytes = sparse.indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                               : sparse.indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                               : sparse.indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                                        : 0;
        if (indexBytes == 0) Fail("the glTF accessor {} has sparse indices that are not whole numbers", _index);
        const unsigned char* indices =
            Bytes(sparse.indices.bufferView, static_cast<std::size_t>(sparse.indices.byteOffset), count * indexBytes,
                  " with its sparse indices");
        // Replacing values are packed without gaps, whatever the stride of the buffer view under
        // them, and have the accessor's own type.
        _replacements = Bytes(sparse.values.bufferView, static_cast<std::size_t>(sparse.values.byteOffset),
                              count * elementBytes, " with its sparse values");
        _replaced.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* bytes = indices + i * indexBytes;
            const std::uint32_t element = indexBytes == 1   ? Load<std::uint8_t>(bytes)
                                          : indexBytes == 2 ? Load<std::uint16_t>(bytes)
                                                            : Load<std::uint32_t>(bytes);
            if (element >= Count()) {
                Fail("the glTF accessor {} replaces its element {}, beyond its {} elements", _index, element, Count());
            }
            // An element named twice is refused like one out of order, because the search in
            // ElementBytes() needs a strictly rising list.
            if (!_replaced.empty() && element <= _replaced.back()) {
                Fail("the glTF accessor {} replaces its element {} after {}", _index, element, _replaced.back());
            }
            _replaced.push_back(element);
        }
    }

    /// The first byte of an element, or none for one of zeros.
    const unsigned char* ElementBytes(std::size_t element) const {
        // A place in _replaced is also the place of the value. If elements 2, 5 and 9 are
        // replaced, 5 is found at place 1, so its value begins one element into _replacements.
        if (const auto found = std::ranges::lower_bound(_replaced, element);
            found != _replaced.end() && *found == element) {
            return _replacements + (found - _replaced.begin()) * _components * _componentBytes;
        }
        return _first ? _first + element * _stride : nullptr;
    }

    double Decode(const unsigned char* bytes) const {
        // A signed type's lowest value lies one below minus its highest, and stands for -1 as well.
        const auto whole = [&](double number, double highest) {
            // Normalized numbers are fractions of the type's highest: an unsigned byte of 51 gives
            // 51 / 255 = 0.2, and a signed one of -128 gives -1.008, raised to -1. The lower limit
            // does not touch unsigned types.
            return _accessor->normalized ? std::max(number / highest, -1.0) : number;
        };
        switch (_accessor->componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                return Load<float>(bytes);
            case TINYGLTF_COMPONENT_TYPE_BYTE:
                return whole(Load<std::int8_t>(bytes), INT8_MAX);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return whole(Load<std::uint8_t>(bytes), UINT8_MAX);
            case TINYGLTF_COMPONENT_TYPE_SHORT:
                return whole(Load<std::int16_t>(bytes), INT16_MAX);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return whole(Load<std::uint16_t>(bytes), UINT16_MAX);
            // The format does not let 32-bit numbers be normalized, so they are taken as they are.
            // A double holds each of them exactly, which indices need.
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                return Load<std::uint32_t>(bytes);
            default:
                // Signed 32-bit integers and doubles have a size that the library knows, so they
                // pass the constructor and fail only here, when an element is read.
                Fail("glTF numbers of the type {} are not supported", _accessor->componentType);
        }
    }

    const tinygltf::Model* _model;
    int _index;
    const tinygltf::Accessor* _accessor;
    // Stays null where the accessor has no buffer view; elements that are not replaced are then
    // zeros.
    const unsigned char* _first = nullptr;
    int _components = 0;
    std::ptrdiff_t _componentBytes = 0;
    std::ptrdiff_t _stride = 0;
    std::vector<std::uint32_t> _replaced;
    const unsigned char* _replacements = nullptr;
};

/// An attribute of a primitive, moved by each of its morph targets as far as the target's weight says.
class Attribute {
public:
    // The primitive must have the attribute, as at() throws otherwise; callers ask contains()
    // first.
    Attribute(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const std::string& name,
              const std::vector<double>& weights)
        : _base(model, primitive.attributes.at(name)) {
        // Without weights the loop does not run and the base shape stands, as the format's default
        // weight is 0.
        for (std::size_t i = 0; i < weights.size() && i < primitive.targets.size(); ++i) {
            const auto found = primitive.targets[i].find(name);
            // A target that does not move this attribute, or has no weight, is left out, so its
            // accessor is neither checked nor read.
            if (found == primitive.targets[i].end() || weights[i] == 0) continue;
            const Elements& target = _targets.emplace_back(weights[i], Elements(model, found->second)).second;
            // Vector() reads the same element from the base and from each target, so their lengths
            // must agree.
            if (target.Count() != Count()) Fail("the glTF morph target {}'s {} has the wrong length", i, name);
        }
    }

    std::size_t Count() const { return _base.Count(); }

    /// The components that it lacks are those of (0, 0, 0, 1).
    Vector4 Vector(std::size_t element) const {
        glm::dvec4 vector = _base.Vector(element);
        // Targets are read with Numbers(), whose missing w is 0, so that w stays 1. A position (1,
        // 2, 3, 1) with a target (0, 2, 0) at weight 0.5 becomes (1, 3, 3, 1); with Vector() its w
        // would grow to 1.5.
        for (const auto& [weight, target] : _targets) vector += weight * target.Numbers(element);
        return Vector4(vector);
    }

private:
    Elements _base;
    std::vector<std::pair<double, Elements>> _targets;
};

/// Which set of coordinates a primitive's main texture reads, and how the material moves them, in the file's terms:
/// there v counts downwards.
struct TextureMapping {
    int set = 0;
    glm::dmat3 matrix{1};
};

// An absent pair gives the default, but one that is there in the wrong form is an error and is not
// passed over.
glm::dvec2 PairOf(const tinygltf::Value& transform, const char* name, glm::dvec2 otherwise) {
    if (!transform.Has(name)) return otherwise;
    const tinygltf::Value& pair = transform.Get(name);
    if (pair.ArrayLen() != 2 || !pair.Get(0).IsNumber() || !pair.Get(1).IsNumber()) {
        Fail("the glTF texture transform's {} is not two numbers", name);
    }
    return {pair.Get(0).GetNumberAsDouble(), pair.Get(1).GetNumberAsDouble()};
}

/// Scales, then turns, then moves. A turn by r takes (1, 0) to (cos r, -sin r), which looks anticlockwise in a
/// picture whose v counts downwards.
glm::dmat3 MatrixOfTransform(const tinygltf::Value& transform) {
    const glm::dvec2 offset = PairOf(transform, "offset", {0, 0});
    const glm::dvec2 scale = PairOf(transform, "scale", {1, 1});
    double rotation = 0;
    if (transform.Has("rotation")) {
        if (!transform.Get("rotation").IsNumber()) Fail("the glTF texture transform's rotation is not a number");
        rotation = transform.Get("rotation").GetNumberAsDouble();
    }
    // With scale (2, 1), a quarter turn and offset (0.5, 0), the point (1, 0) becomes (2, 0), then
    // (0, -2), and ends at (0.5, -2).
    const double cos = std::cos(rotation);
    const double sin = std::sin(rotation);
    // Column by column.
    return {cos * scale.x, -sin * scale.x, 0, sin * scale.y, cos * scale.y, 0, offset.x, offset.y, 1};
}

TextureMapping MappingOf(const tinygltf::Model& model, const tinygltf::Primitive& primitive) {
    if (primitive.material == -1) return {};
    const tinygltf::TextureInfo& texture =
        At(model.materials, primitive.material, "material").pbrMetallicRoughness.baseColorTexture;
    TextureMapping mapping{.set = texture.texCoord};
    const auto found = texture.extensions.find("KHR_texture_transform");
    // Without a texture there is nothing for the transform to move, so it is not even checked.
    if (texture.index == -1 || found == texture.extensions.end()) return mapping;
    const tinygltf::Value& transform = found->second;
    if (!transform.IsObject()) Fail("the glTF texture transform of material {} is not an object", primitive.material);
    // A set named by the transform takes the place of the texture's own.
    if (transform.Has("texCoord")) {
        const tinygltf::Value& set = transform.Get("texCoord");
        if (!set.IsInt() || set.GetNumberAsInt() < 0) Fail("the glTF texture transform's texCoord is not a set");
        mapping.set = set.GetNumberAsInt();
    }
    mapping.matrix = MatrixOfTransform(transform);
    return mapping;
}

Matrix4 LocalMatrixOf(const tinygltf::Node& node) {
    const auto vectorOr = [](const std::vector<double>& numbers, Vector3 otherwise) {
        return numbers.size() == 3 ? Vector3(numbers[0], numbers[1], numbers[2]) : otherwise;
    };
    // A full matrix wins over separate translation, rotation and scale. Both the file and Matrix4
    // go column by column, so number 12 lands in matrix[3][0], the x of the translation.
    if (node.matrix.size() == 16) {
        Matrix4 matrix;
        for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(node.matrix[i]);
        return matrix;
    }
    // The file stores x, y, z, w, while the quaternion's constructor wants w first.
    const std::vector<double>& turn = node.rotation;
    const Quaternion rotation =
        turn.size() == 4 ? Quaternion(glm::dquat(turn[3], turn[0], turn[1], turn[2])) : Quaternion();
    // Whatever the node lacks leaves the mesh as it is. The rotation is brought to length 1, since
    // rounded numbers in the file would otherwise scale the mesh a little.
    return Compose(vectorOr(node.translation, {}), Normalized(rotation), vectorOr(node.scale, Vector3(1)));
}

// The mode must be from 0 to 3, as the table is read without a check. AddMesh() records no others.
const char* KindOfMode(int mode) {
    constexpr const char* KINDS[] = {"points", "lines", "line loops", "line strips"};
    return KINDS[mode];
}

// Gathers the whole file in _parts. Merge() is meant to run once on each Merger, as a second run
// would add everything again.
class Merger {
public:
    Merger(const tinygltf::Model& model, std::string_view name) : _model(model), _name(name) {}

    Handle<Mesh> Merge() {
        // The format is right-handed.
        const Matrix4 toOurSpace = Compose({}, {}, {1, 1, -1});
        // Without a scene no node places the meshes, so each is taken once, moved only into our
        // space.
        if (_model.scenes.empty()) {
            for (std::size_t mesh = 0; mesh < _model.meshes.size(); ++mesh) {
                AddMesh(static_cast<int>(mesh), toOurSpace, -1);
            }
        } else {
            // The library gives -1 where the file names no default scene; then the first one is
            // shown.
            AddScene(At(_model.scenes, std::max(_model.defaultScene, 0), "scene"), toOurSpace);
        }
        if (_parts.triangles.empty()) {
            Fail("the glTF file has no triangles{}", _passedOver.empty() ? "" : ", only points and lines");
        }
        // Warnings come after the check for triangles, so a file that has none gives just the
        // Error. The set holds each pair of mesh and mode once, however many nodes show the mesh.
        for (const auto& [mesh, mode] : _passedOver) {
            const std::string& meshName = _model.meshes[mesh].name;
            Console::Warning(
                fmt::format("the glTF file{} has {} (mode {}) in its mesh {}{}, which make no triangles and "
                            "are not shown",
                            _name.empty() ? "" : fmt::format(" \"{}\"", _name), KindOfMode(mode), mode, mesh,
                            meshName.empty() ? "" : fmt::format(" \"{}\"", meshName)));
        }
        return _parts.ToMesh();
    }

private:
    // Works through a growing list instead of calling itself, so a deep chain of nodes costs no
    // stack. Parents come before their children, whose entries carry the parent's finished matrix.
    void AddScene(const tinygltf::Scene& scene, const Matrix4& toOurSpace) {
        std::vector<std::pair<int, Matrix4>> waiting;
        for (const int root : scene.nodes) waiting.emplace_back(root, toOurSpace);
        std::vector<bool> seen(_model.nodes.size());
        // Goes by index because adding children can move the list's storage, which would leave an
        // iterator or reference dangling.
        for (std::size_t next = 0; next < waiting.size(); ++next) {
            const int index = waiting[next].first;
            const tinygltf::Node& node = At(_model.nodes, index, "node");
            // The format wants a tree. Without this check a node below itself would keep the loop
            // going for ever. At() has already checked the index that is used on `seen`.
            if (seen[index]) Fail("the glTF node {} appears twice in its scene", index);
            seen[index] = true;
            // The node's own matrix stands on the right and so acts first, then those of its
            // ancestors, and last the step into our space.
            const Matrix4 matrix = waiting[next].second * LocalMatrixOf(node);
            if (node.mesh != -1) AddMesh(node.mesh, matrix, index);
            for (const int child : node.children) waiting.emplace_back(child, matrix);
        }
    }

    /// Each node that shows the mesh shapes it with its own weights, else with those of the mesh, which are also those
    /// of a mesh that no node shows (-1).
    void AddMesh(int index, const Matrix4& matrix, int nodeIndex) {
        const tinygltf::Mesh& mesh = At(_model.meshes, index, "mesh");
        const bool ownWeights = nodeIndex != -1 && !_model.nodes[nodeIndex].weights.empty();
        const std::vector<double>& weights = ownWeights ? _model.nodes[nodeIndex].weights : mesh.weights;
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            // A primitive without positions has nothing to show, and the Attribute built in
            // AddVertices() would throw.
            if (!primitive.attributes.contains("POSITION")) continue;
            if (primitive.mode >= TINYGLTF_MODE_POINTS && primitive.mode <= TINYGLTF_MODE_LINE_STRIP) {
                _passedOver.emplace(index, primitive.mode);
                continue;
            }
            if (primitive.mode < TINYGLTF_MODE_TRIANGLES || primitive.mode > TINYGLTF_MODE_TRIANGLE_FAN) {
                Fail("the glTF mesh {} has a primitive of the mode {}, which is none of the format's", index,
                     primitive.mode);
            }
            // Having no weights at all is allowed and moves nothing, but a list of another length
            // would pair weights with the wrong targets.
            if (!primitive.targets.empty() && !weights.empty() && weights.size() != primitive.targets.size()) {
                Fail("the glTF {} {} has {} weights for {} morph targets", ownWeights ? "node" : "mesh",
                     ownWeights ? nodeIndex : index, weights.size(), primitive.targets.size());
            }
            // Indices in the file count from the primitive's own first vertex, so its place among
            // the merged vertices is noted before any are added.
            const std::size_t first = _parts.vertices.size();
            AddVertices(primitive, matrix, weights);
            // The step into our space mirrors by itself, so an ordinary node gives true here. A
            // node that mirrors along one axis undoes that and gives false.
            AddTriangles(primitive, first, IsMirroring(matrix));
        }
    }

    void AddVertices(const tinygltf::Primitive& primitive, const Matrix4& matrix, const std::vector<double>& weights) {
        const Attribute positions(_model, primitive, "POSITION", weights);
        // Checked before anything is stored, so many nodes that repeat one mesh cannot grow the
        // list past the limit.
        if (_parts.vertices.size() + positions.Count() > MAX_ELEMENTS) Fail("the glTF mesh is too large");
        for (std::size_t i = 0; i < positions.Count(); ++i) {
            _parts.vertices.push_back(TransformPoint(matrix, Vector3(positions.Vector(i))));
        }
        // Where only some primitives have an attribute, the others get what a mesh without it gives.
        const auto add = [&](const std::string& name, auto& list, auto whenMissing, auto convert) {
            if (primitive.attributes.contains(name)) {
                const Attribute attribute(_model, primitive, name, weights);
                if (attribute.Count() != positions.Count()) Fail("the glTF attribute {} has the wrong length", name);
                // Fills the list up to where this primitive begins. If 100 vertices came before
                // without the attribute and 20 come now, it is resized to 120 - 20 = 100 and then
                // gets its 20.
                list.resize(_parts.vertices.size() - attribute.Count(), whenMissing);
                for (std::size_t i = 0; i < attribute.Count(); ++i) list.push_back(convert(attribute.Vector(i)));
            } else if (!list.empty()) {
                // A list once begun has to keep step with the vertices. One that is still empty
                // stays so, and the mesh goes without the attribute.
                list.resize(_parts.vertices.size(), whenMissing);
            }
        };
        // Normals need the inverse transpose to stay upright on a surface that is scaled unevenly.
        // Scaling x by 2 turns the direction (1, -1, 0) in a surface into (2, -1, 0), and its
        // normal (1, 1, 0) into (0.5, 1, 0), still at right angles.
        const glm::mat3 turn = glm::inverseTranspose(glm::mat3(matrix));
        add("NORMAL", _parts.normals, WORLD_UP, [&](Vector4 normal) { return Normalized(turn * Vector3(normal)); });
        // The mapping works in the file's terms, so v is turned over only after it: a moved v of
        // 0.25 ends as 0.75.
        const TextureMapping mapping = MappingOf(_model, primitive);
        add(fmt::format("TEXCOORD_{}", mapping.set), _parts.uvs, Vector2(), [&](Vector4 uv) {
            const glm::dvec3 moved = mapping.matrix * glm::dvec3(uv.x, uv.y, 1);
            return Vector2(moved.x, 1 - moved.y);
        });
        // Colours may have three components; Vector() then gives 1 for the alpha.
        add("COLOR_0", _parts.colors, WHITE, [](Vector4 color) { return Color{color.r, color.g, color.b, color.a}; });
    }

    /// Triangles of a strip or fan face as its first one does. The file's facing is turned round where the matrix
    /// mirrors, as ours is left-handed.
    void AddTriangles(const tinygltf::Primitive& primitive, std::size_t firstVertex, bool reverse) {
        // Counts the vertices that AddVertices() has just added for this primitive, so it must
        // have run before.
        const std::size_t vertexCount = _parts.vertices.size() - firstVertex;
        std::vector<int> corners;
        // Without indices the vertices are used one after another, as they come.
        if (primitive.indices < 0) {
            corners.resize(vertexCount);
            std::iota(corners.begin(), corners.end(), static_cast<int>(firstVertex));
        } else {
            const Elements indices(_model, primitive.indices);
            corners.reserve(indices.Count());
            for (std::size_t i = 0; i < indices.Count(); ++i) {
                const double index = indices.Number(i);
                // Put as a negation so that NaN, which an accessor of floats can hold, fails as
                // well.
                if (!(index >= 0 && index < static_cast<double>(vertexCount))) {
                    Fail("the index {} points outside a mesh of {} vertices", index, vertexCount);
                }
                corners.push_back(static_cast<int>(firstVertex) + static_cast<int>(index));
            }
        }
        const std::size_t count = corners.size();
        if (primitive.mode == TINYGLTF_MODE_TRIANGLES && count % 3 != 0) {
            Fail("{} indices do not make whole triangles", count);
        }
        // A strip or fan of n corners makes n - 2 triangles: 5 corners make 3, so 9 entries are
        // added. Fewer than 3 make none, and are set apart because count - 2 would wrap round.
        const std::size_t added = primitive.mode == TINYGLTF_MODE_TRIANGLES ? count : count < 3 ? 0 : 3 * (count - 2);
        if (_parts.vertices.size() + _parts.triangles.size() + added > MAX_ELEMENTS) Fail("the glTF mesh is too large");
        const auto add = [&](std::size_t a, std::size_t b, std::size_t c) {
            // Swapping the last two corners turns a triangle round: (0, 1, 2) is stored as (0, 2,
            // 1).
            for (const std::size_t corner : {a, reverse ? c : b, reverse ? b : c}) {
                _parts.triangles.push_back(corners[corner]);
            }
        };
        // Lists move on by a whole triangle, strips and fans by one corner. Writing i + 2 < count
        // avoids a subtraction that would wrap round for short lists.
        for (std::size_t i = 0; i + 2 < count; i += primitive.mode == TINYGLTF_MODE_TRIANGLES ? 3 : 1) {
            if (primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN) {
                // The hub, corner 0, goes last: a fan of four corners gives (1, 2, 0) and (2, 3,
                // 0), which run the same way round.
                add(i + 1, i + 2, 0);
            } else if (primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP && i % 2 == 1) {
                // In a strip every second triangle runs the other way round, so its last two
                // corners change places: after (0, 1, 2) comes (1, 3, 2).
                add(i, i + 2, i + 1);
            } else {
                add(i, i + 1, i + 2);
            }
        }
    }

    const tinygltf::Model& _model;
    std::string_view _name;
    // After each primitive the normals, uvs and colors are each either empty or as long as the
    // vertices.
    MeshParts _parts;
    // Pairs of a mesh's index and a primitive mode that makes no triangles.
    std::set<std::pair<int, int>> _passedOver;
};

}  // namespace

// The parsed model is a temporary that lives until the end of this statement, so Merger's
// reference to it holds throughout Merge().
Handle<Mesh> DecodeGltf(std::string_view bytes, std::string_view name) {
    return Merger(ParseModel(bytes), name).Merge();
}

}  // namespace marchland
