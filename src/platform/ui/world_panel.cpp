/*
 * Puts a tree of widgets into the scene and converts points between its plane and the screen. The
 * content is made once, on demand or at the start; after that, changes of content, touchability or
 * running state go to WorldPanels through UpdateListing(). That works only while the panel has a
 * slot there, from OnCreate() to Teardown().
 */
#include "platform/ui/world_panel.h"

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/graphics/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"
#include "platform/ui/packages.h"
#include "platform/ui/stage.h"
#include "platform/ui/world_panels.h"

namespace marchland::ui {
namespace {

const Camera& RequireWorldCamera() {
    const Camera* camera = Service<Stage>().WorldCamera();
    if (!camera) Fail("there is no camera through which to see the panels in the world");
    return *camera;
}

}  // namespace

void WorldPanel::Describe(TypeTable<WorldPanel>& type) {
    type.Name("WorldPanel")
        .Field<&WorldPanel::package>("package")
        .Field<&WorldPanel::item>("item")
        .Property<&WorldPanel::IsTouchable, &WorldPanel::SetTouchable>("touchable");
}

Container& WorldPanel::Content() {
    if (_content) return *_content;
    if (IsDestroyed()) Fail("the panel of \"{}\" is destroyed", item);
    _content = item.empty() ? Make<Container>() : Service<Packages>().Create<Container>(package, item);
    _content->RemoveFromParent();
    _content->SetRelativePosition({});
    _content->_panel = this;
    _content->PlaceDisplayObject();
    UpdateListing();
    return *_content;
}

// WorldPanels keeps the content as a plain pointer, so its entry must let go before the widget is
// gone.
void WorldPanel::ForgetContent() {
    _content = nullptr;
    UpdateListing();
}

void WorldPanel::SetTouchable(bool touchable) {
    _touchable = touchable;
    UpdateListing();
}

std::optional<WorldPanel::Crossing> WorldPanel::Cross(const Ray& ray) const {
    const Matrix4& matrix = GetTransform().LocalToWorld();
    const Vector3 right(matrix[0]);
    const Vector3 up(matrix[1]);
    const Vector3 normal = glm::cross(right, up);
    const float distance = glm::dot(TranslationOf(matrix) - ray.origin, normal) / glm::dot(ray.direction, normal);
    // A ray along the plane divides by 0, which gives an infinite or NaN distance; a negative one
    // lies behind the ray's start.
    if (!std::isfinite(distance) || distance < 0) return std::nullopt;
    const Vector3 offset = ray.At(distance) - TranslationOf(matrix);
    // With offset = a * right + b * up, the cross products leave a * normal and -b * normal, so
    // the division below gives (a, -b), with y down. For right (2, 0, 0), up (0, 2, 0) and offset
    // (6, -4, 0) that is (48, 32) / 16 = (3, 2).
    const Vector2 point(glm::dot(glm::cross(offset, up), normal), glm::dot(glm::cross(offset, right), normal));
    return Crossing{point / glm::dot(normal, normal), distance};
}

Vector2 WorldPanel::PanelToGlobal(Vector2 point) const {
    const Vector3 inWorld = TransformPoint(GetTransform().LocalToWorld(), {point.x, -point.y, 0});
    return FlipY(Vector2(RequireWorldCamera().WorldToScreenPoint(inWorld)));
}

Vector2 WorldPanel::GlobalToPanel(Vector2 point) const {
    const std::optional<Crossing> crossing = Cross(RequireWorldCamera().ScreenPointToRay(FlipY(point)));
    return crossing ? crossing->point : Vector2();
}

void WorldPanel::OnCreate() { Service<WorldPanels>().Add(*this); }

void WorldPanel::OnStart() {
    // Without a stage nothing would bring it its touches.
    if (_touchable) Service<Stage>();
    Content();
}

void WorldPanel::UpdateListing() {
    if (_slot) Service<WorldPanels>().Update(*this);
}

void WorldPanel::Teardown() {
    Component::Teardown();
    // Removal empties the slot first, so a ForgetContent() during the content's destruction has no
    // entry left to update.
    if (_slot) Service<WorldPanels>().Remove(*this);
    if (_content) _content->DestroyNow();
}

}  // namespace marchland::ui
