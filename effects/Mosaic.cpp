#include "effects/Mosaic.h"

#include "effects/EffectStrength.h"
#include "platform/base/Parallel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

using Colour = std::array<BYTE, 3>;

// The mean colour of the source's pixels from (left, top) up to (right, bottom), rounded.
Colour TileMean(const ConstPixelRows& source, int left, int top, int right, int bottom) {
    std::array<std::uint64_t, 3> sums{};
    for (int y = top; y < bottom; ++y) {
        const BYTE* in = source.row0 + source.step * y + std::ptrdiff_t{3} * left;
        for (int x = left; x < right; ++x, in += 3)
            sums[0] += in[0], sums[1] += in[1], sums[2] += in[2];
    }
    const std::uint64_t count = std::uint64_t(bottom - top) * std::uint64_t(right - left);
    Colour mean{};
    for (std::size_t c = 0; c < 3; ++c)
        mean[c] = static_cast<BYTE>((sums[c] + count / 2) / count);
    return mean;
}

} // namespace

// Only the tiles that hold a pixel of the grid are summed, each once.
bool MosaicRows(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target, int strength) {
    const int tile =
        2 + static_cast<int>(ShorterSide(source.width, source.height) * 0.05 * StrengthFraction(strength));
    // The tile columns that the grid's columns fall into, each once, and which of them each column takes.
    std::vector<int> tileColumns;
    std::vector<int> tileOfColumn(static_cast<std::size_t>(grid.columnCount));
    for (int i = 0; i < grid.columnCount; ++i) {
        const int tileColumn = grid.Column(i) / tile;
        if (tileColumns.empty() || tileColumns.back() != tileColumn)
            tileColumns.push_back(tileColumn);
        tileOfColumn[i] = static_cast<int>(tileColumns.size()) - 1;
    }
    // The grid's rows in runs of one tile row each: the first row of each run, and the end.
    std::vector<int> runs;
    for (int j = 0; j < grid.rowCount; ++j) {
        if (j == 0 || grid.Row(j) / tile != grid.Row(j - 1) / tile)
            runs.push_back(j);
    }
    runs.push_back(grid.rowCount);
    ParallelFor(static_cast<std::int64_t>(runs.size()) - 1, 1, [&](std::int64_t begin, std::int64_t end) {
        std::vector<Colour> means(tileColumns.size());
        for (std::int64_t run = begin; run < end; ++run) {
            const int top = grid.Row(runs[run]) / tile * tile;
            const int bottom = std::min(top + tile, source.height);
            for (std::size_t k = 0; k < tileColumns.size(); ++k) {
                const int left = tileColumns[k] * tile;
                means[k] = TileMean(source, left, top, std::min(left + tile, source.width), bottom);
            }
            for (int j = runs[run]; j < runs[run + 1]; ++j) {
                BYTE* out = target.row0 + target.step * j;
                for (int i = 0; i < grid.columnCount; ++i, out += 3) {
                    const Colour& mean = means[static_cast<std::size_t>(tileOfColumn[i])];
                    out[0] = mean[0], out[1] = mean[1], out[2] = mean[2];
                }
            }
        }
    });
    return true;
}
