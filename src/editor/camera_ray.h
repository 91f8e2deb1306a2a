#pragma once

#include <string>

#include "platform/graphics/footprint.h"
#include "platform/scene/component.h"

namespace marchland::editor {

/// On the main camera: turns the mouse into panning (left button), zooming (wheel) and painting (right button). A
/// second camera, on the object tagged "ShowTag1", moves along with the main one.
class CameraRay final : public Component {
public:
    /// What all of them share. A service.
    struct Statics {
        std::string btnName;
    };

    static void Describe(TypeTable<CameraRay>& type);
    /// That of the main camera; an Error when there is none.
    static CameraRay& Main();

    /// Where the ray meets the ground. A miss is false, and gives the zero vector.
    bool GetRayPlaneIntersection(const Ray& ray, Vector3& intersection) const;
    /// The ground under the main camera's viewport corners. From the first miss on they are zero, and it is false.
    bool GetCorners(Footprint& corners) const;
    /// The same for the second camera.
    bool GetCorners2(Footprint& corners) const;
    /// The ground in the middle of the view; the origin when the camera looks past it.
    Vector3 ViewCentre() const;

    /// One frame of the zoom. It is by field of view in either projection.
    void CalHeightByPerspective();
    void CalHeightByOrtho() { CalHeightByPerspective(); }
    /// One step of a drag: `deltaPos` leads from the pointer back to where it was, in pixels.
    void MoveByOrtho(Vector3 deltaPos);
    void MoveByPerspective(Vector3 deltaPos);
    /// Brings a point of the ground into the middle of the view, and has the position panel follow.
    void JumpTo(float x, float z);
    void ChangeCamera(bool isPerspective);

    /// The field of view when zoomed in and out as far as it goes.
    float minFov = 10;
    float maxFov = 120;
    /// From 0 at `minFov` to 1 at `maxFov`.
    float zoomPos = 0;

    Handle<SceneObject> cube;
    float distance = 0;
    float scrollspeed = 10;
    float rotateSpeed = 2;

private:
    void OnStart() override;
    void OnFrame() override;

    /// Stacks the UI camera on the main one, after a second.
    Routine DelayedAction();
    void ReadButtons();
    void Paint() const;
    /// Takes the pointer as the start of the next step; false when there is nothing to move by.
    bool BeginDragStep(Vector3 deltaPos);
    std::array<Camera*, 2> Cameras() const;

    Handle<Camera> cam;
    Handle<Camera> cam2;
    Plane _plane;
    /// The pointer at the last step of the drag.
    Vector3 startPos;
    bool isMouseDown = false;
    bool isRightDown = false;
};

}  // namespace marchland::editor
