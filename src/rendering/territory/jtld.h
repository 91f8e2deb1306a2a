#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace marchland {

/// A decoded territory, flat on y = 0: a band along its outline, and rectangles that fill it when seen from afar.
/// Each comes in two variants.
struct Jtld {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;

    std::vector<Vector3> vertices2;
    std::vector<int> triangles2;
    std::vector<Vector2> uvs2;
    std::vector<Color> colors2;

    std::vector<Vector3> lodVertices;
    std::vector<int> lodTriangles;

    std::vector<Vector3> lodVertices2;
    std::vector<int> lodTriangles2;
};

}  // namespace marchland
