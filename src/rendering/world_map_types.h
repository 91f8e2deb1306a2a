#pragma once

namespace marchland {

/// Registers the components and records of the world map's shadows, fog and vegetation.
void RegisterWorldMapTypes();

}  // namespace marchland
