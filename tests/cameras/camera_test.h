#pragma once

#include "cameras/camera_manager.h"
#include "cameras/camera_types.h"
#include "core/services/game_layers.h"
#include "platform/device/input.h"
#include "platform/device/screen.h"
#include "platform/graphics/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/container.h"
#include "platform/ui/graph.h"
#include "platform/ui/stage.h"
#include "support/engine_test.h"
#include "support/ui_test.h"

namespace marchland {

/// The registry with its cameras on a screen of 1000 by 500, and fingers to touch it with. Points are UI pixels.
class CameraTest : public EngineTest {
protected:
    static constexpr Vector2 MIDDLE{500, 250};

    CameraTest() {
        Service<Screen>() = {1000, 500};
        DefineGameLayers();
        RegisterCameraTypes();
        cameras.InitializeCamera();
    }

    template <class T>
    T& Activate(SceneType type) {
        cameras.ActiveCamera(type);
        return cameras.getCameraObject(type)->RequireComponent<T>();
    }

    /// Each of these takes a frame.
    void Down(Vector2 point, int finger = 0) { TouchAt(TouchPhase::Began, point, finger); }
    void Move(Vector2 point, int finger = 0) { TouchAt(TouchPhase::Moved, point, finger); }
    void Up(Vector2 point, int finger = 0) { TouchAt(TouchPhase::Ended, point, finger); }

    void Tap(Vector2 point) {
        Down(point);
        Up(point);
    }
    /// The finger comes to rest before it is lifted.
    void Drag(Vector2 from, Vector2 way) {
        Down(from);
        Move(from + way);
        RunFrames(20);
        Up(from + way);
    }
    void Pinch(float scale) {
        const Vector2 spread(200, 0);
        Down(MIDDLE);
        Down(MIDDLE + spread, 1);
        Move(MIDDLE + spread * scale, 1);
        Up(MIDDLE + spread * scale, 1);
        Up(MIDDLE);
    }
    /// Both fingers land in one frame, and leave in one.
    void PinchInStep(float scale) {
        const Vector2 spread(200, 0);
        Service<Input>().FeedTouch(TouchPhase::Began, 0, ui::FlipY(MIDDLE));
        Down(MIDDLE + spread, 1);
        Move(MIDDLE + spread * scale, 1);
        Service<Input>().FeedTouch(TouchPhase::Ended, 0, ui::FlipY(MIDDLE));
        Up(MIDDLE + spread * scale, 1);
    }
    void TurnWheel(float value, int frames = 1) {
        Service<ui::Stage>().wheelScrollVal = value;
        RunFrames(frames);
        Service<ui::Stage>().wheelScrollVal = 0;
    }

    /// Puts a UI object on the screen, and returns a point on it.
    Vector2 AddWidget(Vector2 corner, const std::string& tag = {}) {
        const auto widget = Make<ui::Graph>();
        widget->DrawRect({50, 50}, 0, WHITE, WHITE);
        widget->SetPosition(corner);
        Service<ui::Stage>().Root().AddChild(*widget);
        widget->DisplayObject().tag = tag;
        return corner + Vector2(25, 25);
    }

    /// Puts a UI object tagged "CityBuilding" on the screen, with an untagged child over its right half. Returns a
    /// point on the object's own part, and one on the child.
    std::pair<Vector2, Vector2> AddBuildingWithUntaggedChild(Vector2 corner) {
        const auto building = Make<ui::Container>();
        building->EditBox();
        building->SetSize({100, 100});
        building->SetPosition(corner);
        building->DisplayObject().tag = "CityBuilding";
        const auto child = Make<ui::Graph>();
        child->DrawRect({50, 100}, 0, WHITE, WHITE);
        child->SetPosition({50, 0});
        building->AddChild(*child);
        Service<ui::Stage>().Root().AddChild(*building);
        return {corner + Vector2(25, 50), corner + Vector2(75, 50)};
    }

    CameraManager& cameras = CameraManager::Instance();
};

}  // namespace marchland
