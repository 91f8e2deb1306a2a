#pragma once

namespace marchland {

/// Makes known to the engine every layer, component, record and asset format that a game's content may use.
void RegisterGameTypes();

}  // namespace marchland
