#pragma once

namespace marchland {

/// Registers surfaces, areas and agents.
void RegisterNavigationTypes();

}  // namespace marchland
