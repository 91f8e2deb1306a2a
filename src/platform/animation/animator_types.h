#pragma once

namespace marchland {

/// Registers the animator with its clips and controllers, and the timeline player.
void RegisterAnimatorTypes();

}  // namespace marchland
