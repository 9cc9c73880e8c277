/*
 * Builds a 256-entry table that maps each byte value to another, then applies it to all three
 * channels of every target pixel, using the grid to pick which source pixel each one comes from.
 * ParallelFor splits the target rows into chunks and processes them in parallel.
 */
#include "effects/Tones.h"

#include "effects/EffectStrength.h"
#include "platform/base/Parallel.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using ToneMap = std::array<BYTE, 256>;

void MapTones(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target,
              const ToneMap& map) {
    // Each chunk holds about 65536 pixels' worth of rows (width 1000 gives 65 rows); the inner max
    // avoids dividing by zero.
    const std::int64_t grain = std::max<std::int64_t>(1, (1 << 16) / std::max(target.width, 1));
    const bool whole = grid.IsWhole(source.width, source.height);
    ParallelFor(target.height, grain, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t j = begin; j < end; ++j) {
            const BYTE* in = source.row0 + source.step * grid.Row(static_cast<int>(j));
            BYTE* out = target.row0 + target.step * j;
            // When the grid takes every source pixel, a row maps as one flat run of bytes without
            // column lookups.
            if (whole) {
                for (int i = 0; i < target.width * 3; ++i)
                    out[i] = map[in[i]];
                continue;
            }
            for (int i = 0; i < target.width; ++i, out += 3) {
                const BYTE* pixel = in + std::ptrdiff_t{3} * grid.Column(i);
                out[0] = map[pixel[0]], out[1] = map[pixel[1]], out[2] = map[pixel[2]];
            }
        }
    });
}

} // namespace

bool NegativeRows(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target, int) {
    ToneMap map{};
    for (int v = 0; v < 256; ++v)
        map[std::size_t(v)] = static_cast<BYTE>(255 - v);
    MapTones(source, grid, target, map);
    return true;
}

bool SolarizeRows(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target,
                  int strength) {
    // A fraction of 0 gives 255, so no value inverts; 1 gives 63.75, so 64 and up invert.
    const double threshold = 255.0 * (1.0 - 0.75 * StrengthFraction(strength));
    ToneMap map{};
    for (int v = 0; v < 256; ++v)
        map[std::size_t(v)] = static_cast<BYTE>(v > threshold ? 255 - v : v);
    MapTones(source, grid, target, map);
    return true;
}
