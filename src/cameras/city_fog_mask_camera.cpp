/*
 * Writes a matrix into the shader globals at the start and again in each frame in which both
 * cameras are set. The frame step widens the mask camera first, so that the matrix published right
 * after is built from the new projection. With no city camera the matrix from the start stays in
 * place.
 */
#include "cameras/city_fog_mask_camera.h"

#include "platform/base/service.h"
#include "platform/graphics/shader.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

const ValueId CITY_FOG_CAMERA_MATRIX("_CityFogCameraMatrix");
constexpr float EXTRA_FIELD_OF_VIEW = 5;

}  // namespace

void CityFogMaskCamera::Describe(TypeTable<CityFogMaskCamera>& type) {
    type.Name("CityFogMaskCamera")
        .Field<&CityFogMaskCamera::_cityCamera>("_cityCamera")
        .Field<&CityFogMaskCamera::_maskCamera>("_maskCamera")
        .Field<&CityFogMaskCamera::_mipLv>("_mipLv")
        .Field<&CityFogMaskCamera::_deg>("_deg");
}

void CityFogMaskCamera::SetMaskCamera(Camera* camera, const std::string& layerName) {
    _maskCamera = camera;
    // Needs `_maskCamera` to be set already, as the mask goes to whichever camera is stored there.
    SetCameraCullLayer(layerName);
}

void CityFogMaskCamera::SetCameraCullLayer(const std::string& layerName) {
    if (_maskCamera) _maskCamera->cullingMask = LayerBit(layerName);
}

void CityFogMaskCamera::OnStart() {
    if (!_maskCamera) return;
    Publish();
    _maskCamera->GetSceneObject().GetOrAddComponent<CameraData>();
}

void CityFogMaskCamera::OnFrame() {
    if (!_maskCamera || !_cityCamera) return;
    _maskCamera->fieldOfView = _cityCamera->fieldOfView + EXTRA_FIELD_OF_VIEW;
    Publish();
}

Matrix4 CityFogMaskCamera::GetMatrix() const {
    Matrix4 view = _maskCamera->WorldToCamera();
    // Clears the translation column and leaves the rotation, so the matrix depends on where the
    // camera looks but not on where it stands.
    view[3] = {0, 0, 0, view[3].w};
    return _maskCamera->Projection() * view;
}

void CityFogMaskCamera::Publish() const { Service<ShaderGlobals>().values.Set(CITY_FOG_CAMERA_MATRIX, GetMatrix()); }

}  // namespace marchland
