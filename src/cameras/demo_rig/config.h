#pragma once

#include <limits>

/// The demo rig's constants.
namespace marchland::Config {

/// How far a drag or a zoom may go beyond its limit.
inline constexpr float CameraPadding = 0.5f;
inline constexpr float maxNum = std::numeric_limits<float>::max();
inline constexpr int size = 110;
inline constexpr int gridCellNum = 5;
inline constexpr int seaGridNum = 100;

}  // namespace marchland::Config
