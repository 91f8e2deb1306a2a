#pragma once

#include "platform/ui/sheet.h"

namespace marchland::ui {

/// Shows the stage's root to the camera on the same object, filling its view whatever its pose and projection.
/// It paints the root anew only after a change.
class StageView final : public Drawable {
private:
    void CollectDraws(const Camera& camera, DrawList& draws) override;

    Canvas _canvas{Medium::Screen};
    Sheet _sheet;
    Matrix4 _pixelsToWorld;
    bool _painted = false;
};

}  // namespace marchland::ui
