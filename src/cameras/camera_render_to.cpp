/*
 * Lets a camera draw into a texture of its own and copies rectangles out of it for a callback.
 * StartRender() switches the object on and starts Capture(), which waits for a drawn frame, reads
 * through Read() and repeats or stops according to the given time. The object's active state is
 * the on and off switch, so StopRender() merely deactivates it.
 */
#include "cameras/camera_render_to.h"

#include "platform/base/service.h"
#include "platform/device/screen.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/render_texture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {

void CameraRenderTo::Describe(TypeTable<CameraRenderTo>& type) { type.Name("CameraRenderTo"); }

void CameraRenderTo::OnCreate() {
    const Screen& screen = Service<Screen>();
    mCamera = &GetSceneObject().RequireComponent<Camera>();
    // Takes the screen's size at this moment. A later change of resolution doesn't resize the
    // texture, and Read() measures from the texture's own size.
    rt = Make<RenderTexture>(TargetDescription{screen.width, screen.height, TargetFormat::ColorAndDepth});
    mCamera->targetTexture = rt;
    GetSceneObject().KeepAcrossScenes();
    StopRender();
}

void CameraRenderTo::OnDestroy() {
    if (!rt) return;
    // The camera lets go of the texture before it is destroyed, so it never targets a dead one.
    if (mCamera) mCamera->targetTexture = nullptr;
    std::exchange(rt, nullptr)->Destroy();
}

void CameraRenderTo::StartRender(float center_x_offset, float center_y_offset, float width, float height, float time,
                                 Callback<Texture2D*> RenderHandler) {
    // On an object that has never been active, the first switch only runs OnCreate(), which switches it off again.
    if (!rt) GetSceneObject().SetActive(true);
    GetSceneObject().SetActive(true);
    StartRoutine(Capture({center_x_offset, center_y_offset}, {width, height}, time, std::move(RenderHandler)));
}

void CameraRenderTo::StopRender() { GetSceneObject().SetActive(false); }

Routine CameraRenderTo::Capture(Vector2 offset, Vector2 size, float time, Callback<Texture2D*> handler) {
    // The camera has to draw once first, whichever part of a frame this was started in.
    co_await EndOfFrame();
    co_await NextFrame();
    for (;; co_await Seconds(time)) {
        handler(Read(offset, size).Get());
        // Checked after the first capture, so a negative time still delivers one picture.
        if (time < 0) break;
    }
    StopRender();
}

Handle<Texture2D> CameraRenderTo::Read(Vector2 offset, Vector2 size) const {
    // On a 1920 by 1080 texture, an offset of (10, 0) and a size of 101 by 50 give x = floor(10 +
    // 960 - 50.5) = 919 and y = 540 - 25 = 515.
    const Vector2 corner = glm::floor(offset + Vector2(rt->Width(), rt->Height()) / 2.0f - size / 2.0f);
    Image image = rt->ReadPixels({corner.x, corner.y, std::trunc(size.x), std::trunc(size.y)});
    // A pixel has four bytes with alpha last, so pixel 2 has its alpha at byte 11.
    for (int pixel = 0; pixel < image.Width() * image.Height(); ++pixel) image.Data()[pixel * 4 + 3] = 255;
    return Make<Texture2D>(std::move(image));
}

}  // namespace marchland
