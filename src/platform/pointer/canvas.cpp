#include "platform/pointer/canvas.h"

#include "platform/base/service.h"
#include "platform/device/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

struct RunningCanvases {
    std::vector<Canvas*> all;
};

}  // namespace

void Canvas::Describe(TypeTable<Canvas>& type) { type.Name("Canvas"); }
void Canvas::OnEnable() { Service<RunningCanvases>().all.push_back(this); }
void Canvas::OnDisable() { std::erase(Service<RunningCanvases>().all, this); }

SceneObject* Canvas::HitTest(Vector2 screenPoint) {
    const Screen& screen = Service<Screen>();
    const Vector2 share = screenPoint / Vector2(screen.width, screen.height);
    SceneObject* topmost = nullptr;
    for (const Canvas* canvas : Service<RunningCanvases>().all) {
        const Transform& root = canvas->GetTransform();
        for (const Transform* next = &root; next; next = next->NextWithin(root)) {
            const auto* hit = next->GetSceneObject().GetComponent<PointerArea>();
            if (hit && hit->IsRunning() && hit->area.Contains(share)) topmost = &next->GetSceneObject();
        }
    }
    return topmost;
}

void PointerArea::Describe(TypeTable<PointerArea>& type) { type.Name("PointerArea").Field<&PointerArea::area>("area"); }

}  // namespace marchland
