/*
 * Runs the UI on the screen: it owns the root and the UI camera, and turns input into touches,
 * clicks, hover, wheel and keystrokes. ReadInput runs in the frame's Touches phase and takes the
 * touch changes in order, then the idle pointer, the wheel and the focus. Each touch is a Finger
 * that keeps the widget it began on, and its events go to that widget and up through its parents
 * before the stage's own events fire. WidgetAt decides what lies under a point.
 */
#include "platform/ui/stage.h"

#include <algorithm>
#include <memory_resource>

#include "platform/base/error.h"
#include "platform/device/input.h"
#include "platform/device/screen.h"
#include "platform/graphics/camera.h"
#include "platform/scene/clock.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_table.h"
#include "platform/ui/stage_view.h"
#include "platform/ui/world_panel.h"
#include "platform/ui/world_panels.h"

namespace marchland::ui {
namespace {

constexpr const char* CAMERA_NAME = "Stage Camera";
constexpr int CAMERA_ORDER = 100;
/// A finger that strays further, in pixels, is dragging and not clicking.
constexpr float CLICK_RANGE = 50;
constexpr float POPUP_GAP = 4;

class StageRoot final : public Container {
public:
    StageRoot() { name = "root"; }
    void Destroy() override { Fail("the stage's root cannot be destroyed"); }
};

Camera& AddUiCamera(SceneObject& object) {
    object.SetLayer(Layers::UI);
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = true;
    camera.nearClip = -30;
    camera.farClip = 30;
    camera.cullingMask = LayerBit(Layers::UI);
    camera.clearMode = ClearMode::DepthOnly;
    camera.order = CAMERA_ORDER;
    return camera;
}

}  // namespace

Vector2 ScreenSize() {
    const Screen& screen = Service<Screen>();
    return {screen.width, screen.height};
}

// The flip undoes itself: on a screen 720 high, 700 becomes 20 and 20 becomes 700.
Vector2 FlipY(Vector2 point) { return {point.x, ScreenSize().y - point.y}; }

Stage::Stage() : _root(Make<StageRoot>()) {
    _position = FlipY(Service<Input>().PointerPosition());
    _frame = Engine::Current().At(FramePhase::Touches).Subscribe([this] { ReadInput(); });
    _sceneLoads = Service<Scene>().loaded.Subscribe([this](const std::string& scene) { RequireCamera(scene); });
    RequireCamera({});
}

// The size is set anew on each call, so code that needs the present screen size must come through
// here and not use _root directly.
Container& Stage::Root() {
    _root->SetSize(ScreenSize());
    return *_root;
}

Camera& Stage::RequireCamera(const std::string& sceneName) {
    if (_camera) return *_camera;
    SceneObject* object = Service<Scene>().Find(CAMERA_NAME);
    if (!object) object = &SceneObject::New(CAMERA_NAME);
    // A camera that already sits on an object of this name is taken with its settings as they are.
    Camera* placed = object->GetComponent<Camera>();
    Camera& camera = placed ? *placed : AddUiCamera(*object);
    // Stored before the hook fires, so that a later listener asking for the UI camera gets this
    // one and does not start the search again.
    _camera = &camera;
    object->GetOrAddComponent<StageView>();
    Service<StageHooks>().cameraCreated.Emit(camera, sceneName);
    return camera;
}

Camera* Stage::WorldCamera() const { return hitTestCamera ? hitTestCamera.Get() : Camera::Main(); }

Widget* Stage::WidgetAt(Vector2 point) {
    // The screen's UI covers the panels in the world, which are tried only when it is not hit.
    // They take screen pixels, so the point is flipped back.
    if (Widget* hit = Root().HitTest(point)) return hit;
    const WorldPanels* panels = ExistingService<WorldPanels>();
    const Camera* camera = panels ? WorldCamera() : nullptr;
    return camera ? panels->HitTest(*camera, FlipY(point)) : nullptr;
}

void Stage::ReadInput() {
    const Input& input = Service<Input>();
    _time += Service<Clock>().UnscaledDeltaTime();
    // The popup goes when it or its owner is destroyed, hidden or off display. With no popup,
    // HidePopup finds nothing to do.
    if (!_popup || !_popupOwner || !IsOnDisplay(*_popup) || !IsOnDisplay(*_popupOwner)) HidePopup();
    auto landing = std::ranges::count(input.TouchChanges(), TouchPhase::Began, &TouchChange::phase);
    for (const TouchChange& change : input.TouchChanges()) {
        const Vector2 position = FlipY(change.touch.position);
        // When two fingers land in one frame, the first sees one listed and one still landing, the
        // second sees two listed and none landing, so TouchCount gives 2 both times.
        _stillLanding = change.phase == TouchPhase::Began ? static_cast<int>(--landing) : 0;
        if (change.phase == TouchPhase::Began) BeginTouch(change.touch.finger, position);
        if (change.phase == TouchPhase::Moved) MoveTouch(change.touch.finger, position);
        if (change.phase == TouchPhase::Ended) EndTouch(change.touch.finger, position);
    }
    FollowPointer();
    if (input.Wheel() != 0) TurnWheel(input.Wheel());
    FeedFocus();
}

void Stage::BeginTouch(int number, Vector2 position) {
    // A number that is still listed means its end never came. That touch is closed first, without
    // a click, so that a number stands for one finger at a time.
    if (const Finger* lost = FindFinger(number)) {
        CancelClick(number);
        EndTouch(number, lost->position);
    }
    Widget* target = WidgetAt(position);
    const auto touches = [&](const Handle<Widget>& widget) { return target && widget && target->IsWithin(*widget); };
    // A touch on the owner leaves the popup open, so the owner can decide about it.
    if (!touches(_popup) && !touches(_popupOwner)) HidePopup();
    if (!touches(_focus)) SetFocus(nullptr);
    if (target) target->SetState(ControlState::Pressed, true);

    // The finger is listed before the events go out, so that listeners find it in TouchCount and
    // can call CancelClick for it.
    _fingers.push_back({number, target, position, position});
    const TouchEvent touch = TurnTo(_fingers.back());
    Bubble(touch, &Widget::OnTouchBegan, &Widget::touchBegan);
    touchBegan.Emit(touch);
}

void Stage::MoveTouch(int number, Vector2 position) {
    Finger* finger = FindFinger(number);
    // EndTouch comes through here too, and a finger that lifts where it was causes no move event.
    if (!finger || finger->position == position) return;
    finger->position = position;
    // Measured from the start and not from the last position. From (100, 100), a move to (130,
    // 140) is exactly 50 and may still click; (131, 140) may not, and coming back does not restore
    // the click.
    if (glm::distance(position, finger->start) > CLICK_RANGE) CancelClick(number);
    const TouchEvent touch = TurnTo(*finger);
    Bubble(touch, &Widget::OnTouchMoved, nullptr);
    touchMoved.Emit(touch);
}

void Stage::EndTouch(int number, Vector2 position) {
    // The lift may be at a new place, so it counts as a last move, which can still rule out the
    // click.
    MoveTouch(number, position);
    const Finger* listed = FindFinger(number);
    if (!listed) return;
    // Copied and taken off the list before the events, so that listeners no longer count this
    // finger.
    const Finger finger = *listed;
    _fingers.erase(_fingers.begin() + (listed - _fingers.data()));
    const TouchEvent touch = TurnTo(finger);
    // Settled before listeners hear of the end, since they may move or hide widgets. The finger
    // must lift over the very widget it began on; a child or parent of it is not enough.
    const bool clicks = finger.mayClick && touch.target && WidgetAt(position) == touch.target;
    if (touch.target) touch.target->SetState(ControlState::Pressed, false);
    Bubble(touch, nullptr, &Widget::touchEnded);
    if (clicks) Bubble(touch, &Widget::OnClicked, &Widget::clicked);
    touchEnded.Emit(touch);
}

// The widget loses its pressed state at once, though the finger is still down and goes on sending
// moves and its end.
void Stage::CancelClick(int number) {
    Finger* finger = FindFinger(number);
    if (!finger) return;
    finger->mayClick = false;
    if (finger->target) finger->target->SetState(ControlState::Pressed, false);
}

Stage::Finger* Stage::FindFinger(int number) {
    const auto found = std::ranges::find(_fingers, number, &Finger::number);
    return found == _fingers.end() ? nullptr : &*found;
}

TouchEvent Stage::TurnTo(const Finger& finger) {
    _target = finger.target;
    _position = finger.position;
    return {finger.target.Get(), finger.position, finger.number};
}

void Stage::Bubble(const TouchEvent& touch, Hook hook, WidgetEvent event) {
    // Listeners may rearrange the tree, so the way up is fixed first.
    std::array<std::byte, 512> room;
    // Short ways up need no heap; a longer one makes the resource ask the default one for more.
    // Growing leaves the old blocks behind, so the room holds fewer than the 64 pointers of eight
    // bytes that would fit.
    std::pmr::monotonic_buffer_resource onTheStack(room.data(), room.size());
    std::pmr::vector<Widget*> way(&onTheStack);
    for (Widget* widget = touch.target; widget; widget = widget->Parent()) way.push_back(widget);
    for (Widget* widget : way) {
        // A widget destroyed by a listener further down no longer gets its hook. Hook and event
        // may each be null: moves have no widget event, and ends have no hook.
        if (hook && !widget->IsDestroyed()) Guarded([&] { (widget->*hook)(touch); });
        if (event) (widget->*event).Emit(touch);
    }
}

void Stage::FollowPointer() {
    const Input& input = Service<Input>();
    if (!_fingers.empty()) {
        // The finger that left is still the current touch after its events. With others down, the
        // one that landed last takes its place.
        if (!input.TouchChanges().empty() && input.TouchChanges().back().phase == TouchPhase::Ended) {
            TurnTo(_fingers.back());
        }
        return;
    }
    // Hover is followed only while no finger is down; until then the hovered widget keeps its
    // state.
    _position = FlipY(input.PointerPosition());
    _target = WidgetAt(_position);
    if (_target == _hovered) return;
    if (_hovered) _hovered->SetState(ControlState::Hover, false);
    _hovered = _target;
    if (_hovered) _hovered->SetState(ControlState::Hover, true);
}

// The wheel climbs from the current target until an OnWheel returns true.
void Stage::TurnWheel(float amount) const {
    Widget* widget = TouchTarget();
    while (widget && !widget->OnWheel(amount)) widget = widget->Parent();
}

void Stage::SetFocus(Widget* widget) {
    if (Focus() == widget) return;
    // The new focus is in place before either widget is told, so Focus() already gives it inside
    // both calls. The former one hears first.
    const Handle<Widget> former = std::exchange(_focus, widget);
    if (former) former->OnFocusChanged(false);
    if (widget) widget->OnFocusChanged(true);
}

void Stage::FeedFocus() {
    if (_focus && !IsOnDisplay(*_focus)) SetFocus(nullptr);
    if (_focus) _focus->OnFocusedFrame(Service<Clock>().UnscaledDeltaTime());
    for (const Keystroke& keystroke : Service<Input>().Keystrokes()) {
        // Checked for each keystroke, because one may move or drop the focus; those after it go to
        // whichever widget has it then.
        if (_focus) _focus->OnKeystroke(keystroke);
    }
}

// One hidden ancestor is enough to say no. The topmost must also be the stage's root, or the
// widget's panel must be running, so a detached widget is not on display.
bool Stage::IsOnDisplay(const Widget& widget) const {
    for (const Widget* above = &widget; above; above = above->Parent()) {
        if (!above->IsShown()) return false;
    }
    const WorldPanel* panel = widget.Panel();
    return panel ? panel->IsRunning() : IsRoot(widget.Top());
}

void Stage::ShowPopup(Widget& popup, Widget& owner) {
    // Comes first so that the former owner loses its Selected state, even when the same popup is
    // shown again.
    HidePopup();
    Root().AddChild(popup);
    _popup = &popup;
    _popupOwner = &owner;
    owner.SetState(ControlState::Selected, true);

    const Vector2 size = popup.Size();
    const Vector2 room = ScreenSize() - size;
    const Vector2 below = owner.LocalToGlobal({0, owner.Size().y + POPUP_GAP});
    // On a screen 600 high a popup of 100 has room down to 500. An unscaled owner from 450 to 480
    // gets it below, at 484; one from 490 to 520 would need 524, so it goes above, at 386.
    const float top = below.y <= room.y ? below.y : owner.LocalToGlobal({0, -POPUP_GAP}).y - size.y;
    // The clamp keeps the popup on the screen when neither side has room. SetPosition places the
    // pivot, so the pivot's offset is added to the corner.
    popup.SetPosition(Vector2(Clamp(below.x, 0, room.x), Clamp(top, 0, room.y)) + popup.Pivot() * size);
}

void Stage::HidePopup() {
    // The popup is only detached, so it can be shown again.
    if (_popup) _popup->RemoveFromParent();
    if (_popupOwner) _popupOwner->SetState(ControlState::Selected, false);
    _popup = _popupOwner = nullptr;
}

void RegisterUiTypes() { RegisterType<WorldPanel>(); }

}  // namespace marchland::ui
