#pragma once

#include <tuple>
#include <vector>

#include "platform/base/callback.h"
#include "platform/base/object.h"
#include "platform/math/vector.h"
#include "platform/scene/routine.h"

namespace marchland {
class Camera;
class Texture2D;
namespace ui {
class Widget;
}
}  // namespace marchland

// Points are UI pixels, given back as numbers to spare the scripts a vector.
namespace marchland::FunctionUtil {

std::tuple<float, float> GlobalToLocalNoGc(const ui::Widget& widget, Vector2 point);
/// These two convert for the stage's root.
std::tuple<float, float> UIGlobalToLocal(float x, float y);
std::tuple<float, float> UILocalToGlobal(float x, float y);
std::tuple<float, float> GetStageTouchXY();

/// Takes the layer out of the camera's mask. It never adds one.
void SetCameraCullingMask(Camera& camera, int layer);

/// Hands the callback a new texture with the widget's picture, in the next frame.
void ShotTexture(ui::Widget& widget, Callback<Texture2D&> callback);
/// The routine that does so. It fails when the widget is gone by then.
Routine ShotTexture2(Handle<ui::Widget> widget, Callback<Texture2D&> callback);

/// A point from the first two numbers of each array. An Error for one with fewer.
std::vector<Vector2> ArrayToList(const std::vector<std::vector<float>>& arrays);

}  // namespace marchland::FunctionUtil
