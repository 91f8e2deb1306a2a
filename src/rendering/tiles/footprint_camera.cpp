/*
 * Moves and resizes a child camera so that its square view covers the view camera's footprint, and
 * renders it into a shared texture when needed. A derived class calls SetUpCameras at its start.
 * After that OnFrame measures the footprint into _corners, recentres the child if a corner sticks
 * out, fits its size, and renders only if the size was kept. SetKey changes the keyword and
 * _isMapOn together.
 */
#include "rendering/tiles/footprint_camera.h"

#include <cmath>

#include "platform/graphics/shader.h"
#include "platform/graphics/temporary_targets.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"
#include "rendering/tiles/scene_tree_grass_cal.h"
#include "rendering/tiles/view_camera.h"

namespace marchland {

void FootprintCamera::Describe(TypeTable<FootprintCamera>& type) {
    type.Name("FootprintCamera")
        .Field<&FootprintCamera::_mainCamera>("_mainCamera")
        .Field<&FootprintCamera::_sceneType>("_sceneType")
        .Field<&FootprintCamera::_nearCamPlane>("_nearCamPlane")
        .Field<&FootprintCamera::_farCamPlane>("_farCamPlane")
        .Field<&FootprintCamera::_defaultCamSize>("_defaultCamSize")
        .Field<&FootprintCamera::_floorHeight>("_floorHeight")
        .Field<&FootprintCamera::_maxUpdateCamSize>("_maxUpdateCamSize")
        .Field<&FootprintCamera::_minUpdateCamSize>("_minUpdateCamSize")
        .Field<&FootprintCamera::_updateCamSizeUnit>("_updateCamSizeUnit")
        .Field<&FootprintCamera::_maxCamHeight>("_maxCamHeight")
        .Field<&FootprintCamera::_camSizeUpdateRenderTimeDelay>("_camSizeUpdateRenderTimeDelay");
}

Camera* FootprintCamera::SetUpCameras(Color background, std::string_view layer) {
    if (!_mainCamera) _mainCamera = FindViewCamera(_sceneType);
    _mapCamera = GetSceneObject().ComponentInTree<Camera>(Inactive::Include);
    if (_mapCamera) KRVTResetDirLightCameraArgs(background, layer);
    _plane = Plane::AtHeight(_floorHeight);
    SetKey(false);
    ClearRequest();
    // Without this the first frame would compare the height with 0 and could take the difference
    // for a descent.
    if (_mainCamera) _nowMainCamY = _mainCamera->GetTransform().Position().y;
    return _mapCamera.Get();
}

void FootprintCamera::KRVTResetDirLightCameraArgs(Color background, std::string_view layer) {
    Camera& camera = *_mapCamera;
    camera.backgroundColor = background;
    camera.clearMode = ClearMode::SolidColor;
    camera.orthographic = true;
    camera.orthographicSize = _defaultCamSize;
    camera.nearClip = _nearCamPlane;
    camera.farClip = _farCamPlane;
    camera.allowHdr = false;
    camera.cullingMask = LayerBit(layer);
    // A disabled camera does not render by itself, which leaves the timing to the Render call in
    // KRVTCameraRender.
    camera.SetEnabled(false);
}

void FootprintCamera::OnFrame() {
    if (!_shared.map || !_mainCamera || !_mapCamera || !_shared.open) return SwitchOff();
    const float oldMainCamY = std::exchange(_nowMainCamY, _mainCamera->GetTransform().Position().y);
    // The height is stored before this return, so the first frame back below the limit compares
    // with the frame before it. With the keyword off, the map is rendered anew as soon as the size
    // is kept.
    if (_maxCamHeight > 0 && _nowMainCamY > _maxCamHeight) return SetKey(false);
    if (_shared.request.Advance(DeltaTime())) _outSideForceRender = true;

    // This must precede the fitting: it refreshes the corners that Overhang reads, and recentring
    // may already bring the footprint back into view, so that the size need not grow.
    const bool moved = KRVTCheckCameraViewOverflow();
    switch (KRVTUpdateCameraSize(oldMainCamY > _nowMainCamY)) {
        case FitResult::TooLarge:
            SetKey(false);
            break;
        case FitResult::Resized:
            // A map that is on stays in use until then, together with the shader values of its own
            // render.
            _shared.request.Schedule(_camSizeUpdateRenderTimeDelay);
            break;
        case FitResult::Kept:
            if (moved || _outSideForceRender || !_isMapOn) KRVTCameraRender();
            break;
    }
}

float FootprintCamera::Overhang() const {
    const Matrix4 worldToCamera = _mapCamera->WorldToCamera();
    float reach = 0;
    for (const Vector3& corner : _corners) {
        const Vector3 seen = TransformPoint(worldToCamera, corner);
        // The view is square, so one size bounds both axes. With a size of 20, a farthest corner
        // at x = -23 gives 3, and one at 18 gives -2, the room that is left.
        reach = std::max({reach, std::abs(seen.x), std::abs(seen.y)});
    }
    return reach - _mapCamera->orthographicSize;
}

bool FootprintCamera::KRVTCheckCameraViewOverflow() {
    SceneTreeGrassCal::GetPlaneCorners(*_mainCamera, _plane, _corners);
    const bool overflows = Overhang() > 0;
    if (overflows) KRVTUpdateDirCameraPos();
    return overflows;
}

Vector3 FootprintCamera::CenteredPosition(const Camera& camera) const {
    const Vector3 center = (_corners[0] + _corners[1] + _corners[2] + _corners[3]) / 4.0f;
    const Vector3 forward = camera.GetTransform().Forward();
    // Steps back from the centre, against the view direction, until the camera's height is
    // reached. With the floor at 0, a height of 100 and a forward of (0.6, -0.8, 0), the factor is
    // -100 / -0.8 = 125, so the camera stands 75 back in x and 100 up.
    return center - forward * ((_floorHeight - CameraHeight()) / forward.y);
}

void FootprintCamera::KRVTUpdateDirCameraPos() {
    // A camera that looks level has no such place.
    const Vector3 position = CenteredPosition(*_mapCamera);
    if (IsFinite(position)) _mapCamera->GetTransform().SetPosition(position);
}

FitResult FootprintCamera::KRVTUpdateCameraSize(bool descending) {
    Camera& camera = *_mapCamera;
    const ViewFitting fitting{.minSize = _minUpdateCamSize, .maxSize = _maxUpdateCamSize, .step = _updateCamSizeUnit};
    // Measured again, because the child may have moved since the overflow check.
    const float over = Overhang();
    const Fit fit = over > 0 || fitting.MayShrink(over, descending)
                        ? fitting.Resize(camera.orthographicSize, over, descending)
                        : RefineFit(camera, fitting, over);
    camera.orthographicSize = fit.size;
    return fit.result;
}

void FootprintCamera::KRVTCameraRender() {
    Camera& camera = *_mapCamera;
    camera.targetTexture = _shared.map;
    PrepareRender(camera);
    SetKey(true);
    camera.Render();
    // A render for whatever reason also satisfies a pending request, so that one is dropped.
    ClearRequest();
}

void FootprintCamera::SetKey(bool on) {
    _isMapOn = on;
    Service<ShaderGlobals>().SetKeyword(_shared.keyword, on);
}

void FootprintCamera::SwitchOff() {
    if (_mapCamera) _mapCamera->targetTexture = nullptr;
    SetKey(false);
}

void FootprintCamera::ClearRequest() {
    _outSideForceRender = false;
    _shared.request.Cancel();
}

void FootprintCamera::OnDisable() {
    SwitchOff();
    ClearRequest();
}

void FootprintCamera::OnDestroy() {
    // The shared handle is emptied first, so a second component that is destroyed finds nothing to
    // give back, and those still running switch off at their next frame.
    if (const Handle<RenderTexture> map = std::exchange(_shared.map, nullptr)) {
        Service<TemporaryTargets>().GiveBack(*map);
    }
}

}  // namespace marchland
