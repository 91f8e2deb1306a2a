#pragma once

#include <array>

#include "cameras/scene_type.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/render_texture.h"
#include "rendering/tiles/render_request.h"
#include "rendering/tiles/view_fitting.h"

namespace marchland {

/// Keeps a map of the ground around the view in a square texture. The first camera among its children is fitted to the
/// view camera's footprint, and renders only when the footprint has left the map, a while after its size has changed,
/// or on request. A shader keyword is on for as long as the map is valid.
class FootprintCamera : public Component {
public:
    static void Describe(TypeTable<FootprintCamera>& type);

    /// The view camera. Left unset, it is found at the start.
    Handle<Camera> _mainCamera;

    // Read once, at the start.
    SceneType _sceneType = SceneType::NONE;
    float _nearCamPlane = 0;
    float _farCamPlane = 0;
    float _defaultCamSize = 0;
    /// The height of the ground.
    float _floorHeight = 0;

    /// The range and the step of the orthographic size.
    float _maxUpdateCamSize = 0;
    float _minUpdateCamSize = 0;
    float _updateCamSizeUnit = 0;
    /// The map is off while the view camera is higher than this. 0 or less sets no limit.
    float _maxCamHeight = -1;
    /// Seconds from a change of size to its render, so that a zoom costs few renders.
    float _camSizeUpdateRenderTimeDelay = 0.5f;

protected:
    /// What all components of one class have in common. The texture goes back to the pool with any one of them.
    struct Shared {
        const char* keyword;
        const bool& open;
        Handle<RenderTexture>& map;
        RenderRequest& request;
    };

    explicit FootprintCamera(const Shared& shared) : _shared(shared) {}

    /// Finds the two cameras and sets up the child, which it returns; none when there is no child.
    Camera* SetUpCameras(Color background, std::string_view layer);
    /// Where the child would stand with the footprint in the middle of its view.
    Vector3 CenteredPosition(const Camera& camera) const;

    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The height in the world at which the child stands.
    virtual float CameraHeight() const = 0;
    /// Has the last word on a view that neither grows nor shrinks.
    virtual Fit RefineFit(const Camera& camera, const ViewFitting&, float /*over*/) const {
        return {camera.orthographicSize};
    }
    /// Publishes the shader values of the render that is about to happen.
    virtual void PrepareRender(Camera& camera) = 0;

    void KRVTResetDirLightCameraArgs(Color background, std::string_view layer);
    /// How far the footprint's farthest corner sticks out of the child's view.
    float Overhang() const;
    bool KRVTCheckCameraViewOverflow();
    void KRVTUpdateDirCameraPos();
    FitResult KRVTUpdateCameraSize(bool descending);
    void KRVTCameraRender();
    void SetKey(bool on);
    void SwitchOff();
    void ClearRequest();

    Shared _shared;
    Handle<Camera> _mapCamera;
    Plane _plane;
    std::array<Vector3, 4> _corners;
    float _nowMainCamY = 0;
    bool _isMapOn = false;
    /// A requested render has come due.
    bool _outSideForceRender = false;
};

}  // namespace marchland
