#pragma once

namespace marchland {

/// Gives the game's layers their numbers, from 8 on. Content stores some of the numbers, so only add at the end.
void DefineGameLayers();

}  // namespace marchland
