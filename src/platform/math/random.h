#pragma once

#include <cstdint>
#include <random>

namespace marchland {

/// Uniform random numbers. A service. Each run starts from another seed; a given seed gives the same numbers on every
/// machine.
class Random {
public:
    void Seed(std::uint32_t seed) { _source.seed(seed); }

    /// From 0 to 1, both included.
    float Value();
    /// Both ends included.
    float Range(float low, float high) { return low + (high - low) * Value(); }

private:
    std::mt19937 _source{std::random_device()()};
};

}  // namespace marchland
