#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace marchland {

class Material;

/// Keeps "_FurLength" and "_DynamicRange" in step with its object's world scale. At start it gives the renderers of the
/// object and its active descendants materials of their own, and from then on drives those whose shader's name holds
/// "SkinFur".
class SkinFurLenFit final : public Component {
public:
    static void Describe(TypeTable<SkinFurLenFit>& type);

    /// The world scale at which the two values below hold. A document that sets it to 0 is refused.
    float _oriScale = 1;
    float _oriLen = 0;
    /// It shrinks with the scale, but never grows past this.
    float _oriRange = 0;

private:
    void OnStart() override;
    void OnFrame() override;

    void CheckScale();
    void Fit(float scale);

    /// The world scale at the last fit.
    float _preScale = 0;
    std::vector<Handle<Material>> _allMats;
};

}  // namespace marchland
