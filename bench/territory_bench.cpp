/*
 * Checks that decoding territory buffers takes time in proportion to their points. One buffer of
 * 32,000 points is set against 16 decodes of a buffer of 2,000, so both sides handle as many
 * points, and the ratio stays near 1 unless the cost grows faster than the size.
 */
#include "rendering/territory/jtld_manger.h"
#include "rendering/territory/territory_buffer.h"
#include "support/ratio.h"

namespace marchland {
namespace {

constexpr int SMALL = 2000;
constexpr int GROWTH = 16;

/// Closed rings of eight points.
std::string Rings(int points) {
    std::vector<std::pair<std::int16_t, std::int16_t>> pairs;
    // Points 6 and 7 of a ring repeat points 0 and 1, which closes it. Point 9 is (1 + 10, 7 % 5)
    // = (11, 2).
    for (int i = 0; i < points; ++i) pairs.emplace_back(i / 8 + i % 8 % 6 * 10, i % 8 % 6 * 7 % 5);
    return PairBlock(pairs);
}

std::string PointsOnly(int points) { return Rings(points) + Rings(points); }

std::string ReadyMade(int points) {
    const std::string band =
        Rings(points) + IntegerBlock(std::vector(3 * points, 0)) + BlockCount(points) + std::string(points, 1);
    // One rectangle for each ring of eight: 2,000 points give 250.
    const std::string rectangles = PairBlock(std::vector<std::pair<std::int16_t, std::int16_t>>(points / 8, {1, 1})) +
                                   IntegerBlock({0, 9}) + IntegerBlock({0, 9});
    return band + band + rectangles + rectangles;
}

using Decoder = int (JtldManger::*)(std::string_view);

void DecodeAndDrop(JtldManger& territories, Decoder decode, const std::string& buffer, int times = 1) {
    for (int i = 0; i < times; ++i) (territories.*decode)(buffer);
    // Clearing is inside the timed call, and both sides pay for it once.
    territories.ClearData();
}

void Growth(benchmark::State& state, Decoder decode, std::string (*bufferOf)(int)) {
    JtldManger territories;
    const std::string small = bufferOf(SMALL), large = bufferOf(SMALL * GROWTH);
    MeasureRatio(
        state, 1.5, "as many points in 16 buffers", [&] { DecodeAndDrop(territories, decode, large); },
        [&] { DecodeAndDrop(territories, decode, small, GROWTH); });
    state.SetBytesProcessed(state.iterations() * std::ssize(large));
}

BENCHMARK_CAPTURE(Growth, DecodeData, &JtldManger::DecodeData, ReadyMade);
BENCHMARK_CAPTURE(Growth, DecodeData2, &JtldManger::DecodeData2, PointsOnly);

}  // namespace
}  // namespace marchland
