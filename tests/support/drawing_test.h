#pragma once

#include <string_view>

#include "platform/graphics/camera.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/pipeline.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/shader.h"
#include "platform/scene/scene_object.h"
#include "support/engine_test.h"

namespace marchland {

inline constexpr Color RED{1, 0, 0, 1};
inline constexpr Color GREEN{0, 1, 0, 1};
inline constexpr Color BLUE{0, 0, 1, 1};

/// An engine that draws its frames, with no display, on a screen of 64 by 64 pixels.
class DrawingTest : public EngineTest {
protected:
    static constexpr int SCREEN_SIDE = 64;

    DrawingTest();

    /// Runs a frame and gives its picture.
    Image DrawFrame();
};

/// An orthographic camera that clears to black and looks along z from z = -10. On a DrawingTest's screen the world
/// point (x, y) is the screen point (x, y).
Camera& AddPixelCamera();
/// A quad facing that camera, which covers the area.
MeshRenderer& AddQuad(Rect area, Material& material, float z = 0);

Handle<Material> ColorMaterial(Color color);
/// A material of a shader with this text.
Handle<Material> MaterialOf(std::string_view shaderSource);
Image FilledImage(int width, int height, Color color);

/// Each channel, alpha too, within the tolerance. The default forgives the rounding to 8 bits.
testing::Matcher<Color> IsColor(Color expected, float tolerance = 0.006f);
void PrintTo(const Color& color, std::ostream* out);

}  // namespace marchland
