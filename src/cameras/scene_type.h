#pragma once

namespace marchland {

/// A scene id divided by 1000.
enum class SceneType { NONE = 0, CITY = 1, WORLD = 2, FIGHT = 3, BATTLE = 4 };

}  // namespace marchland
