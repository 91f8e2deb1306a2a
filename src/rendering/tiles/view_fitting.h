#pragma once

namespace marchland {

enum class FitResult {
    /// The footprint is wider than the largest size.
    TooLarge = 0,
    Resized = 1,
    Kept = 2,
};

/// An orthographic size (half the side of the view), and how it came about.
struct Fit {
    float size = 0;
    FitResult result = FitResult::Kept;
};

/// The sizes that a square view may take as it follows a footprint.
struct ViewFitting {
    /// `over` is how far the footprint sticks out of a view of `size`; a margin is negative. The view grows to a step
    /// more than it needs. It shrinks in whole steps, leaving one, and only while the viewer descends.
    Fit Resize(float size, float over, bool descending) const;
    /// Whether Resize() looks for steps to give up.
    bool MayShrink(float over, bool descending) const { return descending && step > 0 && -over > step; }
    /// One step larger, if there is room for that.
    Fit Widen(float size) const;

    float minSize = 0;
    float maxSize = 0;
    float step = 0;
};

}  // namespace marchland
