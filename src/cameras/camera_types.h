#pragma once

namespace marchland {

/// Registers the components of this floor, and those of the platform that only they use.
void RegisterCameraTypes();

}  // namespace marchland
