#include "core/helpers/ui_helpers.h"

#include <algorithm>

#include "core/services/routine_host.h"
#include "platform/base/error.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/render_texture.h"
#include "platform/ui/stage.h"

namespace marchland::FunctionUtil {
namespace {

constexpr int SHOT_REQUESTER = 1024;

/// Keeps a widget in painting mode, so that a routine which fails or is stopped does not leave it there.
class PaintingScope {
public:
    explicit PaintingScope(ui::Widget& widget) : _widget(&widget) { widget.EnterPainting(SHOT_REQUESTER); }
    PaintingScope(const PaintingScope&) = delete;
    ~PaintingScope() {
        if (_widget) _widget->LeavePainting(SHOT_REQUESTER);
    }

private:
    Handle<ui::Widget> _widget;
};

std::tuple<float, float> NumbersOf(Vector2 point) { return {point.x, point.y}; }

/// A painting's colours have their alpha multiplied in, and an image's do not.
Image WithAlphaTakenOut(Image image) {
    for (std::size_t first = 0; first < image.ByteCount(); first += 4) {
        std::uint8_t* pixel = image.Data() + first;
        const int alpha = pixel[3];
        for (int channel = 0; channel < 3 && alpha > 0; ++channel) {
            pixel[channel] = static_cast<std::uint8_t>(std::min((pixel[channel] * 255 + alpha / 2) / alpha, 255));
        }
    }
    return image;
}

}  // namespace

std::tuple<float, float> GlobalToLocalNoGc(const ui::Widget& widget, Vector2 point) {
    return NumbersOf(widget.GlobalToLocal(point));
}

std::tuple<float, float> UIGlobalToLocal(float x, float y) {
    return GlobalToLocalNoGc(Service<ui::Stage>().Root(), {x, y});
}

std::tuple<float, float> UILocalToGlobal(float x, float y) {
    return NumbersOf(Service<ui::Stage>().Root().LocalToGlobal({x, y}));
}

std::tuple<float, float> GetStageTouchXY() { return NumbersOf(Service<ui::Stage>().TouchPosition()); }

void SetCameraCullingMask(Camera& camera, int layer) { camera.cullingMask &= ~LayerBit(layer); }

void ShotTexture(ui::Widget& widget, Callback<Texture2D&> callback) {
    RoutineHost::Run(ShotTexture2(&widget, std::move(callback)));
}

Routine ShotTexture2(Handle<ui::Widget> widget, Callback<Texture2D&> callback) {
    const PaintingScope painting(*widget);
    co_await NextFrame();
    RenderTexture* painted = widget->PaintingTexture();
    if (!painted) Fail("the widget \"{}\" could not be painted", widget->name);
    const auto shot = Make<Texture2D>(WithAlphaTakenOut(painted->ReadPixels()));
    callback(*shot);
}

std::vector<Vector2> ArrayToList(const std::vector<std::vector<float>>& arrays) {
    std::vector<Vector2> points;
    for (const std::vector<float>& array : arrays) {
        if (array.size() < 2) Fail("array {} has fewer than two numbers", points.size() + 1);
        points.emplace_back(array[0], array[1]);
    }
    return points;
}

}  // namespace marchland::FunctionUtil
