#pragma once

#include <string_view>

#include "platform/graphics/mesh.h"

namespace marchland {

/// All triangles of a glTF file's scene, binary or text, as one mesh in our space: those of lists, strips and fans,
/// their sparse accessors applied and their morph targets moved by the default weights. It never opens another file.
/// Points and lines make no triangles, so each mesh that has them gets a console warning that gives the file's name.
/// An Error when the file is damaged or has no triangles.
Handle<Mesh> DecodeGltf(std::string_view bytes, std::string_view name = {});

}  // namespace marchland
