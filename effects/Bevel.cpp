/*
 * Draws a bevel onto 24-bit rows. Each output pixel is first copied from the source pixel the grid
 * picks. Then, if it lies within the bevel distance of the nearest edge, it is lightened for the
 * top and left bands or darkened for the bottom and right ones. The bevel width is a tenth of the
 * shorter side scaled by the strength fraction, and is never below 1. Rows are split over
 * ParallelFor. A whole grid copies each row at once and visits only the band spans, while a
 * sampled grid measures the bands in source coordinates.
 */
#include "effects/Bevel.h"

#include "effects/EffectStrength.h"
#include "platform/base/Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// How far the bands go towards white and black, in 256ths.
constexpr int kLightShare = 100;
// Example: for v = 100, the light band gives 100 + ((155·100 + 128) >> 8) = 161 and the shade
// gives 100 − ((100·100 + 128) >> 8) = 61.
constexpr int kShadeShare = 100;

enum class Band { Inside, Light, Shade };

// The nearest edge decides, so the bands meet on the corners' diagonals; a tie goes to the light.
Band BandOf(int x, int y, int width, int height, int bevel) {
    const int left = x, top = y, right = width - 1 - x, bottom = height - 1 - y;
    const int nearest = std::min({left, top, right, bottom});
    if (nearest >= bevel)
        return Band::Inside;
    // Example: with a bevel of 5, the pixel (2, 2) has left = top = 2 and is lit. Near the top
    // right corner, a smaller right distance than top distance makes it shade.
    return nearest == top || nearest == left ? Band::Light : Band::Shade;
}

void Shade(BYTE* pixel, Band band) {
    for (int c = 0; c < 3; ++c) {
        const int v = pixel[c];
        pixel[c] = static_cast<BYTE>(band == Band::Light ? v + (((255 - v) * kLightShare + 128) >> 8)
                                                         : v - ((v * kShadeShare + 128) >> 8));
    }
}

} // namespace

bool RaiseRows(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target, int strength) {
    const int shorter = ShorterSide(source.width, source.height);
    // Example: a shorter side of 400 at a strength fraction of 0.5 gives lround(20.0) = 20 pixels.
    // A tiny picture or a zero strength still gets 1.
    const int bevel = std::max(1, static_cast<int>(std::lround(shorter * 0.1 * StrengthFraction(strength))));
    const bool whole = grid.IsWhole(source.width, source.height);
    // Rows per parallel chunk, aiming at about 65536 pixels each: a 1024-wide target gets 64 rows,
    // and anything wider than 65536 gets 1.
    const std::int64_t grain = std::max<std::int64_t>(1, (1 << 16) / std::max(target.width, 1));
    ParallelFor(target.height, grain, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t j = begin; j < end; ++j) {
            const int y = grid.Row(static_cast<int>(j));
            const BYTE* in = source.row0 + source.step * y;
            BYTE* out = target.row0 + target.step * j;
            if (!whole) {
                for (int i = 0; i < target.width; ++i) {
                    const int x = grid.Column(i);
                    std::memcpy(out + 3 * i, in + std::ptrdiff_t{3} * x, 3);
                    // Bands are judged by the source position, so a scaled-down result keeps bands
                    // proportional to the picture.
                    const Band band = BandOf(x, y, source.width, source.height, bevel);
                    if (band != Band::Inside)
                        Shade(out + 3 * i, band);
                }
                continue;
            }
            std::memcpy(out, in, std::size_t(target.width) * 3);
            auto shadeSpan = [&](int from, int to) {
                for (int x = from; x < to; ++x) {
                    const Band band = BandOf(x, y, target.width, target.height, bevel);
                    if (band != Band::Inside)
                        Shade(out + 3 * x, band);
                }
            };
            // Rows inside the top or bottom band are checked across their full width, since BandOf
            // decides the diagonal split there.
            if (y < bevel || y >= target.height - bevel) {
                shadeSpan(0, target.width);
            } else { // between the top and bottom bands only the side bands
                shadeSpan(0, std::min(bevel, target.width));
                // The max keeps the right span from overlapping the left one on narrow rows. For
                // example, width 30 and bevel 20 give the spans 0..20 and 20..30, so no pixel is
                // shaded twice.
                shadeSpan(std::max(bevel, target.width - bevel), target.width);
            }
        }
    });
    return true;
}
