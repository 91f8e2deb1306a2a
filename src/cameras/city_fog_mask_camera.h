#pragma once

#include <string>

#include "platform/graphics/camera.h"

namespace marchland {

/// Keeps the city's mask camera a little wider than the city camera, and publishes "_CityFogCameraMatrix", which takes
/// a direction from the mask camera to its clip space. It does nothing while it has no mask camera.
class CityFogMaskCamera final : public Component {
public:
    static void Describe(TypeTable<CityFogMaskCamera>& type);

    void SetCityCamera(Camera* camera) { _cityCamera = camera; }
    void SetMaskCamera(Camera* camera, const std::string& layerName);
    /// Makes the mask camera see this layer alone.
    void SetCameraCullLayer(const std::string& layerName);
    void SetMipLv(int level) { _mipLv = level; }
    void SetCameraRotDeg(float degrees) { _deg = degrees; }

    // Only kept for the scripts.
    int _mipLv = 2;
    float _deg = 45;

private:
    void OnStart() override;
    void OnFrame() override;
    Matrix4 GetMatrix() const;
    void Publish() const;

    Handle<Camera> _cityCamera;
    Handle<Camera> _maskCamera;
};

}  // namespace marchland
