#include "effects/OilPaint.h"

#include "effects/EffectStrength.h"
#include "platform/base/Parallel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The widest brush's half width: a radius of 5 pixels.
constexpr int kMostHalf = 5;

// A pixel's tone (0..255): its luminance by the weights of ITU-R BT.601 in 1024ths, cut to whole steps.
BYTE ToneOf(const BYTE* bgr) {
    return static_cast<BYTE>((306 * bgr[2] + 601 * bgr[1] + 117 * bgr[0]) >> 10);
}

// Where the pixel at (x, y) takes its colour from: in its square, read row by row, the pixel at which a
// tone's count first reaches the highest count. toneRow(row) gives a row's tones by column; counts come
// and go back zero.
template <typename ToneRow>
const BYTE* PaintedPixel(const ConstPixelRows& source, int x, int y, int half, const ToneRow& toneRow,
                         std::array<std::uint16_t, 256>& counts) {
    int columns[2 * kMostHalf + 1];
    for (int u = -half; u <= half; ++u)
        columns[u + half] = std::clamp(x + u, 0, source.width - 1);
    int best = 0, bestX = x, bestY = y;
    for (int v = -half; v <= half; ++v) {
        const int row = std::clamp(y + v, 0, source.height - 1);
        const auto tones = toneRow(row);
        for (int u = 0; u <= 2 * half; ++u) {
            const int count = ++counts[tones(columns[u])];
            if (count > best)
                best = count, bestX = columns[u], bestY = row;
        }
    }
    counts.fill(0);
    return source.row0 + source.step * bestY + std::ptrdiff_t{3} * bestX;
}

// Paints the grid's pixels.
template <typename ToneRow>
void Paint(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target, int half,
           const ToneRow& toneRow) {
    ParallelFor(
        target.height, std::max(1, (1 << 12) / target.width), [&](std::int64_t begin, std::int64_t end) {
            std::array<std::uint16_t, 256> counts{};
            for (std::int64_t j = begin; j < end; ++j) {
                const int y = grid.Row(static_cast<int>(j));
                BYTE* out = target.row0 + target.step * j;
                for (int i = 0; i < target.width; ++i, out += 3) {
                    const BYTE* colour = PaintedPixel(source, grid.Column(i), y, half, toneRow, counts);
                    out[0] = colour[0], out[1] = colour[1], out[2] = colour[2];
                }
            }
        });
}

} // namespace

// In the square of 2 * ceil(radius) + 1 pixels about each pixel, read row by row, the pixel at which a
// tone's count first reaches the highest count gives the colour; beyond the edges the edge pixels
// repeat. The radius is cut so that the square fits the picture, as small pictures have always been
// painted. The tones of the part of the picture that the grid reads are worked out once where that is
// cheaper than working out each one where it is read (a grid of a few pixels spread over the picture).
bool OilPaintRows(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target,
                  int strength) {
    const double radius = std::min(1.0 + 4.0 * StrengthFraction(strength),
                                   (ShorterSide(source.width, source.height) - 1) / 2.0);
    const int half = std::min(kMostHalf, static_cast<int>(std::ceil(std::max(radius, 0.5))));
    // The part that the grid's squares read.
    const int left = std::max(0, grid.Column(0) - half);
    const int right = std::min(source.width, grid.Column(grid.columnCount - 1) + half + 1);
    const int top = std::max(0, grid.Row(0) - half);
    const int bottom = std::min(source.height, grid.Row(grid.rowCount - 1) + half + 1);
    const int width = right - left;
    const std::int64_t reads =
        std::int64_t{2} * (2 * half + 1) * (2 * half + 1) * grid.columnCount * grid.rowCount;
    if (std::int64_t{width} * (bottom - top) > reads) {
        Paint(source, grid, target, half, [&](int row) {
            const BYTE* in = source.row0 + source.step * row;
            return [in](int column) { return ToneOf(in + 3 * column); };
        });
        return true;
    }
    std::vector<BYTE> tones(static_cast<std::size_t>(width) * (bottom - top));
    ParallelFor(bottom - top, std::max(1, (1 << 14) / width), [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t y = begin; y < end; ++y) {
            const BYTE* in = source.row0 + source.step * (top + y) + std::ptrdiff_t{3} * left;
            BYTE* out = tones.data() + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x)
                out[x] = ToneOf(in + 3 * x);
        }
    });
    Paint(source, grid, target, half, [&](int row) {
        const BYTE* toneRow = tones.data() + static_cast<std::size_t>(row - top) * width;
        return [toneRow, left](int column) { return toneRow[column - left]; };
    });
    return true;
}
