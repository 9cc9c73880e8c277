/*
 * Draws the two random effects so that each pixel's random bits come only from a fixed seed and
 * the pixel's source position. This keeps results independent of how ParallelFor splits the rows,
 * and it makes a grid's pixel match the whole picture's. AddNoise turns 10-bit slices of the hash
 * into Gaussian offsets through a lazily built quantile table scaled by strength. Spread turns the
 * hash's two 32-bit halves into a displacement clamped to the picture.
 */
#include "effects/Noise.h"

#include "effects/EffectStrength.h"
#include "platform/base/Parallel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Separate seeds keep Spread's displacement at a pixel unrelated to AddNoise's offsets at that
// pixel.
constexpr std::uint64_t kNoiseSeed = 0x4E6F697365ull;
constexpr std::uint64_t kSpreadSeed = 0x537072656164ull;

// SplitMix64's finaliser: every input bit reaches every output bit.
std::uint64_t FinaliseNoiseHash(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t PixelRandom(std::uint64_t seed, int x, std::int64_t y) {
    // The row sits in the upper 32 bits and the column in the lower 32, so each position gives its
    // own input: x=3, y=2 gives 0x0000000200000003 before the seed is mixed in.
    return FinaliseNoiseHash(seed ^ (static_cast<std::uint64_t>(y) << 32 | static_cast<std::uint32_t>(x)));
}

// The standard normal distribution at evenly spaced probabilities, so that 10 random bits pick a
// Gaussian value. Found by bisection on erfc: exact enough, and made once.
constexpr int kQuantileBits = 10;
constexpr int kQuantiles = 1 << kQuantileBits;
using QuantileTable = std::array<double, kQuantiles>;

const QuantileTable& NormalQuantiles() {
    static const QuantileTable table = [] {
        QuantileTable quantiles{};
        for (int i = 0; i < kQuantiles; ++i) {
            // Probabilities sit at bin centres, so none is 0 or 1 and every quantile is finite:
            // i=0 gives p≈0.000488, about -3.3.
            const double p = (i + 0.5) / kQuantiles;
            double low = -10, high = 10;
            // 60 halvings of the width-20 interval leave less than double precision can resolve.
            // The expression 0.5*erfc(-x/√2) is the standard normal CDF.
            for (int step = 0; step < 60; ++step) {
                const double mid = (low + high) / 2;
                if (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p)
                    low = mid;
                else
                    high = mid;
            }
            quantiles[static_cast<std::size_t>(i)] = (low + high) / 2;
        }
        return quantiles;
    }();
    return table;
}

// The grain is the number of rows per chunk, giving about 32768 pixels per chunk: width 1000 gives
// 32 rows, and any width above 32768 gives 1.
std::int64_t NoiseRowGrain(int width) {
    return std::max<std::int64_t>(1, (1 << 15) / std::max(width, 1));
}

} // namespace

bool AddNoiseRows(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target,
                  int strength) {
    // The offsets are worked out once per call, so the inner loop only looks them up. Sigma
    // reaches 64 at full strength.
    const double sigma = 64.0 * StrengthFraction(strength);
    std::array<int, kQuantiles> offsets{};
    for (std::size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = static_cast<int>(std::lround(sigma * NormalQuantiles()[i]));
    ParallelFor(target.height, NoiseRowGrain(target.width), [&](std::int64_t begin, std::int64_t end) {
        constexpr std::uint64_t kMask = kQuantiles - 1;
        for (std::int64_t j = begin; j < end; ++j) {
            const int y = grid.Row(static_cast<int>(j));
            const BYTE* row = source.row0 + source.step * y;
            BYTE* out = target.row0 + target.step * j;
            for (int i = 0; i < target.width; ++i, out += 3) {
                const int x = grid.Column(i);
                const BYTE* in = row + std::ptrdiff_t{3} * x;
                // The hash is keyed on the source position, not on the grid index. Channel 0 takes
                // bits 0–9, channel 1 bits 10–19 and channel 2 bits 20–29.
                std::uint64_t random = PixelRandom(kNoiseSeed, x, y);
                for (int channel = 0; channel < 3; ++channel, random >>= kQuantileBits)
                    out[channel] =
                        static_cast<BYTE>(std::clamp(in[channel] + offsets[random & kMask], 0, 255));
            }
        }
    });
    return true;
}

bool SpreadRows(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target, int strength) {
    // A reach below one pixel still moves some pixels by one, so that every strength counts.
    const double reach = 0.5 + ShorterSide(source.width, source.height) * 0.025 * StrengthFraction(strength);
    const int maxX = source.width - 1, maxY = source.height - 1;
    ParallelFor(target.height, NoiseRowGrain(target.width), [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t j = begin; j < end; ++j) {
            const int y = grid.Row(static_cast<int>(j));
            BYTE* out = target.row0 + target.step * j;
            for (int i = 0; i < target.width; ++i, out += 3) {
                const int x = grid.Column(i);
                const std::uint64_t random = PixelRandom(kSpreadSeed, x, y);
                // Two uniform numbers in [-1, 1) from 32 bits each.
                const double u = static_cast<double>(random & 0xFFFFFFFFu) / 2147483648.0 - 1.0;
                const double v = static_cast<double>(random >> 32) / 2147483648.0 - 1.0;
                // Displacements that leave the picture stop at its edge.
                const int fromX = std::clamp(x + static_cast<int>(std::lround(u * reach)), 0, maxX);
                const int fromY = std::clamp(y + static_cast<int>(std::lround(v * reach)), 0, maxY);
                const BYTE* in = source.row0 + source.step * fromY + std::ptrdiff_t{3} * fromX;
                out[0] = in[0], out[1] = in[1], out[2] = in[2];
            }
        }
    });
    return true;
}
