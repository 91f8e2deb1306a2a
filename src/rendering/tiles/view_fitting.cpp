/*
 * Works out the next size of a square view from how far a footprint sticks out of it.
 */
#include "rendering/tiles/view_fitting.h"

#include <algorithm>
#include <cmath>

namespace marchland {

Fit ViewFitting::Resize(float size, float over, bool descending) const {
    if (over > 0) {
        // Size 100, over 5 and step 10 need 105 and give 115. TooLarge is judged by the 105,
        // without the extra step.
        const float needed = size + over;
        return {std::max(std::min(needed + step, maxSize), minSize),
                needed <= maxSize ? FitResult::Resized : FitResult::TooLarge};
    }
    if (!MayShrink(over, descending)) return {size};
    // With step 10 and over -35 this is (3 - 1) * 10 = 20, which leaves a margin of 15.
    const float shrink = std::max(std::floor(-over / step) - 1, 0.0f) * step;
    return {std::min(std::max(size - shrink, minSize), maxSize), shrink > 0 ? FitResult::Resized : FitResult::Kept};
}

Fit ViewFitting::Widen(float size) const {
    const float wider = std::min(std::max(size + step, minSize), maxSize);
    return wider > size ? Fit{wider, FitResult::Resized} : Fit{size};
}

}  // namespace marchland
