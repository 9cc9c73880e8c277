#include "effects/OilPaint.h"

#include "effects/EffectStrength.h"
#include "effects/KeptGrid.h"
#include "platform/base/Parallel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The widest brush's half width: a radius of 5 pixels.
constexpr int kMostHalf = 5;

// The last grid painted, for a preview's next strength step with the same brush.
KeptGrid g_lastGrid;

// A pixel's tone (0..255): its luminance by the weights of ITU-R BT.601 in 1024ths, cut to whole steps.
BYTE ToneOf(const BYTE* bgr) {
    return static_cast<BYTE>((306 * bgr[2] + 601 * bgr[1] + 117 * bgr[0]) >> 10);
}

// Where the pixel at (x, y) takes its colour from: in its square, read row by row, the pixel at which a
// tone's count first reaches the highest count. toneRow(row) gives a row's tones by column; counts come
// and go back zero. A run of one tone along a row is counted at once: its count passes the highest one,
// if at all, by its last pixel, and an even area then costs no chain of increments of one count.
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
        for (int u = 0; u <= 2 * half;) {
            const BYTE tone = tones(columns[u]);
            int end = u + 1;
            while (end <= 2 * half && tones(columns[end]) == tone)
                ++end;
            const int count = counts[tone] += static_cast<std::uint16_t>(end - u);
            if (count > best)
                best = count, bestX = columns[end - 1], bestY = row;
            u = end;
        }
    }
    counts.fill(0);
    return source.row0 + source.step * bestY + std::ptrdiff_t{3} * bestX;
}

// The counts of the tones in a square as it slides along a row: each column that leaves or enters it is
// counted out or in, and with the number of tones at each count the highest count is known at every place.
class SlidingCounts {
public:
    void Clear() {
        m_counts.fill(0);
        m_atCount.fill(0);
        m_highest = 0;
    }
    void Add(BYTE tone) {
        const int count = ++m_counts[tone];
        --m_atCount[count - 1];
        ++m_atCount[count];
        m_highest = std::max(m_highest, count);
    }
    void Remove(BYTE tone) {
        const int count = m_counts[tone]--;
        --m_atCount[count];
        ++m_atCount[count - 1];
        if (count == m_highest && m_atCount[count] == 0)
            --m_highest;
    }
    int Count(BYTE tone) const { return m_counts[tone]; }
    int Highest() const { return m_highest; }
    int TonesAtHighest() const { return m_atCount[m_highest]; }

private:
    std::array<int, 256> m_counts{};
    std::array<int, (2 * kMostHalf + 1) * (2 * kMostHalf + 1) + 1> m_atCount{};
    int m_highest = 0;
};

// One thread's painting of grid rows. Where the grid's columns lie closer than half a square apart (a
// zoomed preview, the whole picture), the square's counts slide from one to the next; the pixel that
// PaintedPixel finds is then, of the tones at the highest count, the last pixel of the tone whose last
// pixel comes first in reading order, which a backward read finds without counting.
template <typename ToneRow>
class RowPainter {
public:
    RowPainter(const ConstPixelRows& source, int half, const ToneRow& toneRow)
        : m_source(source), m_half(half), m_side(2 * half + 1), m_toneRow(toneRow) {}

    void PaintRow(const PixelGrid& grid, int y, BYTE* out) {
        for (int v = 0; v < m_side; ++v)
            m_rows[v] = std::clamp(y - m_half + v, 0, m_source.height - 1);
        int counted = -1; // the column whose square the counts hold
        for (int i = 0; i < grid.columnCount; ++i, out += 3) {
            const int x = grid.Column(i);
            const BYTE* colour = nullptr;
            if (counted >= 0 && 2 * (x - counted) < m_side) {
                for (int k = counted; k < x; ++k) {
                    CountColumn(k - m_half, &SlidingCounts::Remove);
                    CountColumn(k + m_half + 1, &SlidingCounts::Add);
                }
                counted = x;
                colour = FromCounts(x);
            } else if (i + 1 < grid.columnCount && 2 * (grid.Column(i + 1) - x) < m_side) {
                m_counts.Clear();
                for (int u = -m_half; u <= m_half; ++u)
                    CountColumn(x + u, &SlidingCounts::Add);
                counted = x;
                colour = FromCounts(x);
            } else {
                colour = PaintedPixel(m_source, x, y, m_half, m_toneRow, m_fresh);
                counted = -1;
            }
            out[0] = colour[0], out[1] = colour[1], out[2] = colour[2];
        }
    }

private:
    int Column(int x) const { return std::clamp(x, 0, m_source.width - 1); }

    void CountColumn(int x, void (SlidingCounts::*count)(BYTE)) {
        const int column = Column(x);
        for (int v = 0; v < m_side; ++v)
            (m_counts.*count)(m_toneRow(m_rows[v])(column));
    }

    // The first tone to reach the highest count ends with the first of the tones at that count to have
    // its last pixel: read backwards, the last of them to be met. At a highest count of one that is the
    // square's first pixel; with one tone at it, its first pixel met backwards.
    const BYTE* FromCounts(int x) {
        const int highest = m_counts.Highest();
        int left = m_counts.TonesAtHighest();
        int bestX = Column(x - m_half), bestY = m_rows[0];
        if (highest == 1)
            return Pixel(bestX, bestY);
        if (++m_stamp == 0) {
            m_seen.fill(0);
            m_stamp = 1;
        }
        for (int v = m_side - 1; v >= 0; --v) {
            const auto tones = m_toneRow(m_rows[v]);
            for (int u = m_half; u >= -m_half; --u) {
                const int column = Column(x + u);
                const BYTE tone = tones(column);
                if (m_counts.Count(tone) == highest && m_seen[tone] != m_stamp) {
                    m_seen[tone] = m_stamp;
                    if (--left == 0)
                        return Pixel(column, m_rows[v]);
                }
            }
        }
        return Pixel(bestX, bestY);
    }

    const BYTE* Pixel(int x, int y) const {
        return m_source.row0 + m_source.step * y + std::ptrdiff_t{3} * x;
    }

    const ConstPixelRows& m_source;
    const int m_half;
    const int m_side;
    const ToneRow& m_toneRow;
    int m_rows[2 * kMostHalf + 1] = {};
    SlidingCounts m_counts;
    std::array<std::uint16_t, 256> m_fresh{};
    std::array<std::uint32_t, 256> m_seen{};
    std::uint32_t m_stamp = 0;
};

// Paints the grid's pixels.
template <typename ToneRow>
void Paint(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target, int half,
           const ToneRow& toneRow) {
    ParallelFor(target.height, std::max(1, (1 << 12) / target.width),
                [&](std::int64_t begin, std::int64_t end) {
                    RowPainter<ToneRow> painter(source, half, toneRow);
                    for (std::int64_t j = begin; j < end; ++j)
                        painter.PaintRow(grid, grid.Row(static_cast<int>(j)), target.row0 + target.step * j);
                });
}

// Paints the grid from the tones of the part its squares read (left, top, width, height), worked out once.
void PaintFromTones(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target, int half,
                    int left, int top, int width, int height) {
    std::vector<BYTE> tones(static_cast<std::size_t>(width) * height);
    ParallelFor(height, std::max(1, (1 << 14) / width), [&](std::int64_t begin, std::int64_t end) {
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
    // The whole picture is painted once, when the settings are taken; only a grid is kept.
    const bool keep = !grid.IsWhole(source.width, source.height);
    GridKey key;
    if (keep) {
        key = MakeGridKey(source, grid, left, top, width, bottom - top, half);
        if (g_lastGrid.CopyTo(key, target))
            return true;
    }
    const std::int64_t reads =
        std::int64_t{2} * (2 * half + 1) * (2 * half + 1) * grid.columnCount * grid.rowCount;
    if (std::int64_t{width} * (bottom - top) > reads) {
        Paint(source, grid, target, half, [&](int row) {
            const BYTE* in = source.row0 + source.step * row;
            return [in](int column) { return ToneOf(in + 3 * column); };
        });
    } else {
        PaintFromTones(source, grid, target, half, left, top, width, bottom - top);
    }
    if (keep)
        g_lastGrid.Keep(std::move(key), target);
    return true;
}
