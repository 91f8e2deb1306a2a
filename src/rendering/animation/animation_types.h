#pragma once

namespace marchland {

/// Registers the components and records of animated models, and those of the prototype.
void RegisterAnimationTypes();

}  // namespace marchland
