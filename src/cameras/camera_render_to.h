#pragma once

#include "platform/base/callback.h"
#include "platform/math/geometry.h"
#include "platform/scene/component.h"

namespace marchland {

class Camera;
class RenderTexture;
class Texture2D;

/// Makes the camera on its object draw off screen, and hands out parts of the picture. The object survives scene
/// loads, and is switched on only while it captures.
class CameraRenderTo final : public Component {
public:
    static void Describe(TypeTable<CameraRenderTo>& type);

    /// Captures a rectangle whose middle is offset from the screen's, in pixels: first in the next frame, then every
    /// `time` seconds, every frame for 0, or never again for less. Each capture is a new, opaque texture.
    void StartRender(float center_x_offset, float center_y_offset, float width, float height, float time,
                     Callback<Texture2D*> RenderHandler);
    void StopRender();

private:
    void OnCreate() override;
    void OnDestroy() override;
    Routine Capture(Vector2 offset, Vector2 size, float time, Callback<Texture2D*> handler);
    Handle<Texture2D> Read(Vector2 offset, Vector2 size) const;

    Handle<RenderTexture> rt;
    Handle<Camera> mCamera;
};

}  // namespace marchland
