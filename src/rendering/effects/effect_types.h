#pragma once

namespace marchland {

/// Registers the screen blur and the small components of models, effects and terrains.
void RegisterEffectTypes();

}  // namespace marchland
