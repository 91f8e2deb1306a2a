#pragma once

namespace marchland {

/// Where the vertex stage finds its inputs. The built-in common.glsl declares the same.
enum VertexLocation : unsigned {
    POSITION_LOCATION = 0,
    NORMAL_LOCATION = 1,
    UV_LOCATION = 2,
    COLOR_LOCATION = 3,
    /// Four columns, followed by the shader's instance values in vectors of four.
    MATRIX_LOCATION = 4,
    INSTANCE_VALUES_LOCATION = 8,
    /// As many as every device has.
    LOCATION_COUNT = 16,
};

}  // namespace marchland
