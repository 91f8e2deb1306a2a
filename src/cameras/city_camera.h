#pragma once

#include <array>
#include <string>

#include "cameras/scene_camera.h"

namespace marchland {

namespace ui {
class Timer;
}

/// Moves the city's camera: a drag pans it, a release lets it glide, a pinch or the wheel zooms it, and it stays inside
/// the map. An orthographic camera zooms by size and is clamped to the map's rectangle. A perspective one zooms by view
/// distance, the way along its line of sight to the ground, and keeps its footprint inside a polygon.
///
/// The map lies in the x-y plane for layout 0 and in the x-z plane otherwise; its "second coordinate" is y or z.
class CityCamera final : public SceneCamera {
public:
    enum class CitySceneClickType { building = 1, ui = 2, other = 3, max = 4 };

    static void Describe(TypeTable<CityCamera>& type);

    /// These two start and stop listening to touches.
    void OnEnable() override;
    void OnDisable() override;

    /// Sets the map's rectangle and the polygon.
    void SetMapSize(float x, float y, float width, float hight);
    void SetCameraLen(float min, float max, float normal);
    void SetMoveType(int type) { _moveDir = type; }
    /// For a single finger that comes down off the UI.
    void SetTouchCallback(Callback<> callback) { _touchCallback = std::move(callback); }
    void SetPinchSpd(float val) { _speed = val; }
    /// The component's own locks, apart from the registry's.
    void LockScale(bool val) { _lockScale = val; }
    void LockMove(bool val) { _lockMove = val; }

    /// Takes the local position, or as near to it as the map allows.
    void SetInBounds(Vector3 position);
    void SetInBounds();
    /// Looks at the middle of the map, taking its origin as zero.
    void SetCameraCenter();
    /// Applies no bounds. A perspective camera ignores `size`.
    void SetCameraPos(float x, float y, float z, float size);
    /// Brings the zoom position back to 0..1 after a pinch. Without it the next wheel step starts from the farthest
    /// zoom.
    void UpdateZoomPos();

    /// Glides on from a release at this velocity, in UI pixels a second.
    void SwipEnd(float x, float y);
    /// Stops a glide without its end callback.
    void CameraStop();
    /// Tells `clickEvent` what the touch is on.
    void ClickCityObj();
    bool isTouchUINotBuilding() const;
    /// Tags the transform's object and all its descendants, and where an object stands for a widget, the objects of
    /// all the widgets inside it, which are made where missing. Widgets and objects added later keep their own tags.
    void getchiild(Transform& obj, const std::string& name);

    /// Edge follow: between StartFollow() and StopFollow() the view scrolls towards a pointer that is within these
    /// many pixels of the screen's edges, by at most `spdLimit` a frame on each axis. No lock stops it.
    void SetMoveBorder(float dx, float dy, float spdLimit);
    void StartFollow();
    void StopFollow();
    void SetFollowCallback(Callback<> callback) { cameraFollowCallback = std::move(callback); }
    void FollowTouchPoint();

    /// UI objects with this tag count as buildings, not as UI.
    std::string buildingTag = "CityBuilding";
    /// Whether a perspective camera is held inside the polygon.
    bool checkLimit = true;
    float minCameraLen = 80;
    float maxCameraLen = 150;
    /// Only kept for the scripts.
    float nCameraLen = 100;
    /// How far the polygon shrinks on each side at the closest zoom.
    float minMaxBoundScale = 20;
    float _maxW = 5276;
    float _maxH = 3913;
    float zeroX = 0;
    float zeroY = 0;
    float _maxSize = 1000;
    float _minSize = 400;
    float _initSize = 900;
    /// World units for each pixel and unit of zoom: of a glide's speed, and of a drag.
    float moveSpeed = 0.003f;
    float touchMoveSpeed = 0.003f;
    /// A glide's deceleration. There is no glide unless it is above 0.
    float moveSlow = 5000;
    /// The screen area inside which the edge follow rests.
    Rect moveRect;

    /// With a CitySceneClickType, at every touch.
    Callback<int> clickEvent;
    /// With x and the second coordinate of where a drag or glide is headed, before bounds.
    Callback<float, float> DragEvent;
    Callback<> cameraMoveEvent;
    /// After a zoom step, with the orthographic size or the camera's height.
    Callback<float> cameraSizeEvent;
    /// When a glide has ended, or a zoom begins.
    Callback<> cameraSlowMoveEndEvent;
    Callback<> cameraFollowCallback;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void TouchBegin();
    void SwipeBegin();
    void SwipeMove(float dx, float dy);
    void PinchBegin();
    void PinchAction(float scale);

    bool MayDrag() const;
    int SecondAxis() const { return _moveDir == 0 ? 1 : 2; }
    float ViewDistance() const;
    /// The orthographic size or the view distance, and its range.
    float Zoom() const;
    float MinZoom() const { return _camera->orthographic ? _minSize : minCameraLen; }
    float MaxZoom() const { return _camera->orthographic ? _maxSize : maxCameraLen; }
    float NormalizedZoom(float zoom) const { return (zoom - MinZoom()) / (MaxZoom() - MinZoom()); }
    /// Returns what `cameraSizeEvent` reports.
    float SetZoom(float zoom);
    /// The camera's way for a finger's way in UI pixels.
    Vector3 Pan(float dx, float dy, float speed) const;
    void Place(Vector3 localPosition);
    Vector3 ClampedToMap(Vector3 position) const;
    void UpdateBound(float scale);
    void SetPolygon(float inset);

    std::array<Vector3, 4> pointCfg{{{0, 0, 0}, {500, 0, 0}, {500, 0, 500}, {0, 0, 500}}};
    std::optional<Rect> bounds;
    /// From 0, the closest, to 1; but from a pinch's start until UpdateZoomPos(), the Zoom() at that start.
    float _zoomPos = 0;
    float _speed = 500;
    int _moveDir = 0;
    bool _isTouchOnUI = false;
    bool _lockScale = false;
    bool _lockMove = false;
    float _followSpdLimit = 2;
    Callback<> _touchCallback;
    Handle<ui::Timer> _followTimer;
};

}  // namespace marchland
