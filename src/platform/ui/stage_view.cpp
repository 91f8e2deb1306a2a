/*
 * Paints the stage's root into a canvas when something has changed, and adds the resulting sheet
 * to the draws of the camera on its own object.
 */
#include "platform/ui/stage_view.h"

#include <glm/matrix.hpp>

#include "platform/base/service.h"
#include "platform/graphics/camera.h"
#include "platform/ui/stage.h"

namespace marchland::ui {

void StageView::CollectDraws(const Camera& camera, DrawList& draws) {
    if (&camera.GetSceneObject() != &GetSceneObject()) return;
    Container& root = Service<Stage>().Root();
    if (root.TakeChange() != Change::None || !_painted || _sheet.HasLostTexture()) {
        _canvas.Clear();
        root.Paint(_canvas, {});
        _sheet.Take(_canvas);
        _painted = true;
    }
    // Going from pixels to clip space and back through the camera makes the sheet follow its pose
    // and projection; doubles keep the inverse's rounding small.
    const glm::dmat4 clipToWorld = glm::inverse(glm::dmat4(camera.Projection()) * glm::dmat4(camera.WorldToCamera()));
    _pixelsToWorld = Matrix4(clipToWorld * glm::dmat4(PixelsToClip(root.Size())));
    int order = 0;
    _sheet.AddTo(draws, _pixelsToWorld, Layers::UI, order);
}

}  // namespace marchland::ui
