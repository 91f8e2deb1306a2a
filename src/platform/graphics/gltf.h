#pragma once

#include <string_view>

#include "platform/graphics/mesh.h"

namespace marchland {

/// All triangles of a glTF file's scene, binary or text, as one mesh in our space. It never opens another file.
/// An Error when the file is damaged or has no triangles.
Handle<Mesh> DecodeGltf(std::string_view bytes);

}  // namespace marchland
