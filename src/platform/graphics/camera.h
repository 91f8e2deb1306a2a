#pragma once

#include <optional>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/matrix.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

namespace marchland {

class RenderTexture;

/// There is no sky to draw: `Skybox` shows the background colour too.
enum class ClearMode { Skybox = 1, SolidColor = 2, DepthOnly = 3 };

enum class CameraRenderType {
    /// Renders by itself.
    Base = 0,
    /// Renders only as part of a base camera's stack, over that camera's finished picture.
    Overlay = 1,
};

/// Looks along its object's forward axis. Its mathematics needs no graphics context.
/// Viewport points run from (0, 0) at the bottom-left to (1, 1); screen points are pixels from the bottom-left.
class Camera final : public Component {
public:
    static void Describe(TypeTable<Camera>& type);

    /// The first running camera whose object is tagged "MainCamera", or none.
    static Camera* Main();
    /// The camera that is rendering now, or none.
    static Camera* Current();

    /// Of the target texture, else of the screen.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    /// Looks down -z, and ignores the object's scale.
    Matrix4 WorldToCamera() const;
    Matrix4 Projection() const;
    /// Fixes the projection; none derives it from the fields again.
    void SetProjection(const std::optional<Matrix4>& projection);
    /// Projection() x WorldToCamera() as of the camera's previous render; before any, as they are now.
    Matrix4 PreviousViewProjection() const;

    /// Rays start on the near plane.
    Ray ViewportPointToRay(Vector2 point) const;
    Ray ScreenPointToRay(Vector2 point) const;
    /// z is the distance in front of the camera in world units, negative behind it.
    Vector3 WorldToScreenPoint(Vector3 point) const;

    /// Renders once, now, even while the camera is disabled or its object inactive. An Error while a camera renders.
    void Render();

    /// Vertical, in degrees.
    float fieldOfView = 60;
    bool orthographic = false;
    /// Half the height of an orthographic view.
    float orthographicSize = 5;
    float nearClip = 0.3f;
    float farClip = 1000;
    LayerMask cullingMask = ALL_LAYERS;
    ClearMode clearMode = ClearMode::Skybox;
    Color backgroundColor;
    bool allowHdr = false;
    /// Base cameras render from the lowest order to the highest.
    int order = 0;
    /// None draws to the screen. A camera with a target of the format Depth draws the shadow casters alone.
    Handle<RenderTexture> targetTexture;
    CameraRenderType renderType = CameraRenderType::Base;
    /// The overlay cameras that render after this one, in order.
    std::vector<Handle<Camera>> stack;

private:
    friend class CameraRender;

    void OnEnable() override;
    void OnDisable() override;

    std::optional<Matrix4> _fixedProjection;
    std::optional<Matrix4> _previousViewProjection;
};

/// The pipeline's settings for the camera on the same object. A camera without one has these defaults.
class CameraData final : public Component {
public:
    static void Describe(TypeTable<CameraData>& type);

    bool postProcessing = false;
    /// Publishes the scene's depth even when no pass is queued.
    bool requiresDepthTexture = false;
};

/// For a component beside a camera: while it runs, it turns the camera's image into the one shown, before overlays.
class ImageEffect {
public:
    virtual void ProcessImage(RenderTexture& source, RenderTexture& destination) = 0;

protected:
    ~ImageEffect() = default;
};

}  // namespace marchland
