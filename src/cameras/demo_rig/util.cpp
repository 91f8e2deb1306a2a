/*
 * Tests a finger by finding its touch and asking the canvas for the topmost pointer area at that
 * position, which is kept in one shared event.
 */
#include "cameras/demo_rig/util.h"

#include "platform/base/service.h"
#include "platform/device/input.h"
#include "platform/pointer/canvas.h"
#include "platform/pointer/pointer_trigger.h"

namespace marchland::Util {
namespace {

struct Probe {
    PointerEvent pos;
};

}  // namespace

void initSystem() { Service<Probe>() = {}; }

bool checkIsOverUI(const SceneObject& object, int id) {
    const Touch* touch = Service<Input>().FindTouch(id);
    if (!touch) return false;
    PointerEvent& pos = Service<Probe>().pos;
    pos.position = touch->position;
    const SceneObject* topmost = Canvas::HitTest(pos.position);
    // No area under the finger counts as not over UI, as does an id without a touch.
    return topmost && topmost != &object;
}

}  // namespace marchland::Util
