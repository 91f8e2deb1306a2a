#include "platform/pointer/canvas.h"

#include "platform/base/service.h"
#include "platform/device/screen.h"
#include "platform/scene/running.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {

void Canvas::Describe(TypeTable<Canvas>& type) { type.Name("Canvas"); }
void Canvas::OnEnable() { Running<Canvas>::Add(*this); }
void Canvas::OnDisable() { Running<Canvas>::Remove(*this); }

SceneObject* Canvas::HitTest(Vector2 screenPoint) {
    const Screen& screen = Service<Screen>();
    const Vector2 share = screenPoint / Vector2(screen.width, screen.height);
    SceneObject* topmost = nullptr;
    for (const Canvas* canvas : Running<Canvas>::All()) {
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
