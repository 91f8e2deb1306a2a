#pragma once

#include <cstddef>
#include <functional>

namespace marchland {

inline constexpr std::size_t MEGABYTE = 1 << 20;

/// The memory that the process holds now.
double ResidentMegabytes();
/// How far the work raises the peak of the process's memory above what it holds now.
double MegabytesNeededBy(const std::function<void()>& work);

}  // namespace marchland
