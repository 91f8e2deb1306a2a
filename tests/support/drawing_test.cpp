/*
 * Gives tests an engine that renders to a small screen, along with the scene pieces to draw on it.
 * The fixture sets the screen's size before it starts the drawing. A test then adds a camera,
 * quads and materials, and DrawFrame runs one frame and reads the screen back. Since the camera
 * makes one world unit one pixel, quads are placed by pixel areas.
 */
#include "support/drawing_test.h"

#include <cmath>

#include "platform/device/screen.h"

namespace marchland {
namespace {

MATCHER_P2(IsColorWithin, tolerance, expected, "") {
    return std::abs(arg.r - expected.r) <= tolerance && std::abs(arg.g - expected.g) <= tolerance &&
           std::abs(arg.b - expected.b) <= tolerance && std::abs(arg.a - expected.a) <= tolerance;
}

}  // namespace

DrawingTest::DrawingTest() {
    RegisterGraphicsTypes();
    Service<Screen>() = {SCREEN_SIDE, SCREEN_SIDE};
    Service<Pipeline>().StartDrawing();
}

Image DrawingTest::DrawFrame() {
    RunFrames();
    return Graphics::CaptureScreen();
}

Camera& AddPixelCamera() {
    auto& camera = SceneObject::New("Camera").AddComponent<Camera>();
    // Half the picture, (32, 32) on a screen of 64 by 64. The orthographic size is half the height
    // in view, so 32 shows 64 units over 64 pixels.
    const Vector2 middle = Vector2(camera.PixelWidth(), camera.PixelHeight()) / 2.0f;
    camera.GetTransform().SetPosition({middle, -10});
    camera.orthographic = true;
    camera.orthographicSize = middle.y;
    camera.backgroundColor = BLACK;
    return camera;
}

MeshRenderer& AddQuad(Rect area, Material& material, float z) {
    SceneObject& quad = SceneObject::New("Quad");
    // The quad grows from its centre, so x = 10 with a width of 4 puts it at 12, and the scale
    // stretches it from 10 to 14.
    quad.GetTransform().SetPosition({area.x + area.width / 2, area.y + area.height / 2, z});
    quad.GetTransform().SetLocalScale({area.width, area.height, 1});
    quad.AddComponent<MeshFilter>().mesh = &BuiltinMesh("quad");
    auto& renderer = quad.AddComponent<MeshRenderer>();
    renderer.materials = {&material};
    return renderer;
}

Handle<Material> ColorMaterial(Color color) {
    Handle<Material> material = Make<Material>(BuiltinShader("Unlit/Color"));
    material->values.Set(ValueId("_Color"), color);
    return material;
}

Handle<Material> MaterialOf(std::string_view shaderSource) {
    return Make<Material>(*Make<Shader>("test.shader", shaderSource));
}

Image FilledImage(int width, int height, Color color) {
    Image image(width, height);
    // One index walks the rows: at a width of 4, i = 6 is the pixel (2, 1).
    for (int i = 0; i < width * height; ++i) image.SetPixel(i % width, i / width, color);
    return image;
}

testing::Matcher<Color> IsColor(Color expected, float tolerance) { return IsColorWithin(tolerance, expected); }

// GoogleTest finds this by its name and shows colours with it when a matcher fails.
void PrintTo(const Color& color, std::ostream* out) {
    *out << fmt::format("({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a);
}

}  // namespace marchland
