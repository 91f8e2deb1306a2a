/*
 * Turns a camera's fields and its object's pose into matrices, and converts points between screen,
 * viewport and world. The projection comes from a fixed matrix if one is set, else from the
 * fields, held to usable ranges. In the object's own space forward is +z, while the matrices look
 * down -z, so the conversions flip z on the way. Enabling and disabling keep the list of running
 * cameras that Main() searches; rendering itself is passed to the pipeline's CameraRender.
 */
#include "platform/graphics/camera.h"

#include <cfloat>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>

#include "platform/device/screen.h"
#include "platform/graphics/camera_render.h"
#include "platform/scene/running.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

constexpr float TINY = 1e-4f;
constexpr float HUGE_DISTANCE = 1e12f;

/// Scripts set the fields freely, so they are held to what gives a matrix with an inverse.
Matrix4 ProjectionOf(const Camera& camera) {
    // A perspective needs a near plane in front of the eye; an orthographic view may begin behind
    // it.
    const float nearest = Clamp(camera.nearClip, camera.orthographic ? -HUGE_DISTANCE : TINY, HUGE_DISTANCE);
    // The smallest gap grows with the near distance, because a fixed one would vanish in float
    // rounding. With near 0.3 and far 0.1, far becomes 0.30013.
    const float farthest = Clamp(camera.farClip, nearest + TINY * (1 + std::abs(nearest)), 2 * HUGE_DISTANCE);
    if (!camera.orthographic) {
        // At 180 degrees the tangent of the half angle would have no finite value.
        const float angle = Clamp(camera.fieldOfView, TINY, 179) * DEGREES_TO_RADIANS;
        return glm::perspectiveRH_NO(angle, camera.Aspect(), nearest, farthest);
    }
    const float up = Clamp(camera.orthographicSize, TINY, HUGE_DISTANCE);
    const float right = up * camera.Aspect();
    return glm::orthoRH_NO(-right, right, -up, up, nearest, farthest);
}

}  // namespace

void Camera::Describe(TypeTable<Camera>& type) {
    type.Name("Camera")
        .Field<&Camera::fieldOfView>("fieldOfView")
        .Field<&Camera::orthographic>("orthographic")
        .Field<&Camera::orthographicSize>("orthographicSize")
        .Field<&Camera::nearClip>("nearClip")
        .Field<&Camera::farClip>("farClip")
        .Field<&Camera::cullingMask>("cullingMask")
        .Field<&Camera::clearMode>("clearMode")
        .Field<&Camera::backgroundColor>("backgroundColor")
        .Field<&Camera::allowHdr>("allowHdr")
        .Field<&Camera::order>("order")
        .Field<&Camera::renderType>("renderType")
        .Field<&Camera::stack>("stack");
}

Camera* Camera::Main() {
    for (Camera* camera : Running<Camera>::All()) {
        if (camera->GetSceneObject().tag == "MainCamera") return camera;
    }
    return nullptr;
}

Camera* Camera::Current() {
    auto* pipeline = ExistingService<Pipeline>();
    return pipeline ? pipeline->GetCameraRender().CurrentCamera() : nullptr;
}

int Camera::PixelWidth() const { return targetTexture ? targetTexture->Width() : Service<Screen>().width; }
int Camera::PixelHeight() const { return targetTexture ? targetTexture->Height() : Service<Screen>().height; }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4 Camera::WorldToCamera() const {
    const Transform& transform = GetTransform();
    glm::mat3 axes = glm::mat3_cast(transform.Rotation());
    // The columns are the object's axes. Turning the forward one round makes what lies ahead come
    // out at negative z.
    axes[2] = -axes[2];
    // The axes are perpendicular and of length one, so the transpose is the inverse. For an
    // unturned camera at z = -10, the world's origin lands at z = -10: ten units ahead.
    const glm::mat3 turn = glm::transpose(axes);
    Matrix4 matrix(turn);
    matrix[3] = Vector4(-(turn * transform.Position()), 1);
    return matrix;
}

// A fixed matrix is used as it is, without the limits that the fields get.
Matrix4 Camera::Projection() const { return _fixedProjection ? *_fixedProjection : ProjectionOf(*this); }
void Camera::SetProjection(const std::optional<Matrix4>& projection) { _fixedProjection = projection; }

Matrix4 Camera::PreviousViewProjection() const {
    return _previousViewProjection ? *_previousViewProjection : Projection() * WorldToCamera();
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
    // The two points are found near the camera and in doubles: far from the origin, floats would bend the ray.
    const glm::dmat4 unproject = glm::inverse(glm::dmat4(Projection()));
    const auto localPoint = [&](double clipZ) {
        const glm::dvec4 found = unproject * glm::dvec4(point.x * 2.0 - 1, point.y * 2.0 - 1, clipZ, 1);
        // Divides out the perspective and flips z back to the object's forward.
        return glm::dvec3(found.x, found.y, -found.z) / found.w;
    };
    const glm::dvec3 start = localPoint(-1);
    // Depth 0 is still close to the camera: with planes at 0.3 and 1000 it lies about 0.6 units
    // away.
    const Vector3 direction(glm::normalize(localPoint(0) - start));
    const Transform& transform = GetTransform();
    const Quaternion rotation = transform.Rotation();
    return {transform.Position() + rotation * Vector3(start), rotation * direction};
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    return ViewportPointToRay(point / Vector2(PixelWidth(), PixelHeight()));
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    const Transform& transform = GetTransform();
    const Vector3 local = glm::conjugate(transform.Rotation()) * (point - transform.Position());
    const Vector4 clip = Projection() * Vector4(local.x, local.y, -local.z, 1);
    // In a perspective, w is the distance ahead. A point level with the camera has no place on the
    // screen, and gives all zeros.
    if (std::abs(clip.w) < FLT_EPSILON) return {};
    // Behind a perspective camera w is negative, which mirrors x and y, so callers must look at
    // the sign of z first.
    const Vector2 viewport = Vector2(clip) / clip.w * 0.5f + 0.5f;
    return {viewport * Vector2(PixelWidth(), PixelHeight()), local.z};
}

void Camera::Render() { Service<Pipeline>().GetCameraRender().Render(*this); }

void Camera::OnEnable() { Running<Camera>::Add(*this); }
void Camera::OnDisable() { Running<Camera>::Remove(*this); }

void CameraData::Describe(TypeTable<CameraData>& type) {
    type.Name("CameraData")
        .Field<&CameraData::postProcessing>("postProcessing")
        .Field<&CameraData::requiresDepthTexture>("requiresDepthTexture");
}

}  // namespace marchland
