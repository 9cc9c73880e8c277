#include "effects/OilPaint.h"

#include "effects/EffectStrength.h"
#include "effects/KeptGrid.h"
#include "platform/base/Parallel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The widest brush's half width: a radius of 5 pixels.
constexpr int kMostOilPaintHalf = 5;

// The last grid painted, for a preview's next strength step with the same brush.
KeptGrid g_lastGrid;

// A pixel's tone (0..255): its luminance by the weights of ITU-R BT.601 in 1024ths, cut to whole steps.
BYTE ToneOf(const BYTE* bgr) {
    return static_cast<BYTE>((306 * bgr[2] + 601 * bgr[1] + 117 * bgr[0]) >> 10);
}

// The tones of count pixels side by side.
void ToneRun(const BYTE* bgr, int count, BYTE* tones) {
    for (int x = 0; x < count; ++x)
        tones[x] = ToneOf(bgr + std::ptrdiff_t{3} * x);
}

// The columns [first, last] of a run that the squares about the grid's columns read.
struct ColumnRun {
    int first;
    int last;
};

// The runs of columns that the grid's squares read within a source of that width, in order.
std::vector<ColumnRun> ReadColumns(const PixelGrid& grid, int half, int width) {
    std::vector<ColumnRun> runs;
    for (int i = 0; i < grid.columnCount; ++i) {
        const int first = std::max(0, grid.Column(i) - half);
        const int last = std::min(width - 1, grid.Column(i) + half);
        if (!runs.empty() && first <= runs.back().last + 1)
            runs.back().last = std::max(runs.back().last, last);
        else
            runs.push_back({first, last});
    }
    return runs;
}

// One thread's tones of the source rows its squares read, at the columns they read: a row is worked out
// once while the squares of consecutive grid rows read it.
class ToneRows {
public:
    ToneRows(const ConstPixelRows& source, int side, const std::vector<ColumnRun>& runs)
        : m_source(source), m_side(side), m_runs(runs),
          m_tones(std::make_unique_for_overwrite<BYTE[]>(static_cast<std::size_t>(side) * source.width)) {
        std::fill_n(m_heldRows, side, -1);
    }

    // A row's tones by column. The rows of one square (side consecutive rows, edge rows repeated) take
    // places of their own, so they stay valid together.
    const BYTE* Row(int row) {
        const int place = row % m_side;
        BYTE* tones = m_tones.get() + static_cast<std::size_t>(place) * m_source.width;
        if (m_heldRows[place] != row) {
            const BYTE* in = m_source.row0 + m_source.step * row;
            for (const ColumnRun& run : m_runs)
                ToneRun(in + std::ptrdiff_t{3} * run.first, run.last - run.first + 1, tones + run.first);
            m_heldRows[place] = row;
        }
        return tones;
    }

private:
    const ConstPixelRows& m_source;
    const int m_side;
    const std::vector<ColumnRun>& m_runs;
    std::unique_ptr<BYTE[]> m_tones;
    int m_heldRows[2 * kMostOilPaintHalf + 1] = {};
};

// The tones of one square counted at once.
class SquareCounts {
public:
    // Of tones read in order, the place at which a tone's count first reaches the highest count: the
    // highest of count * 256 + 255 - place. The even and the odd places count in tables of their own and
    // keep their highest apart, so that a run of one tone waits on its own count only every other place.
    int FirstAtHighest(const BYTE* tones, int count) {
        int evenBest = 0, oddBest = 0;
        int i = 0;
        for (; i + 1 < count; i += 2) {
            const BYTE even = tones[i], odd = tones[i + 1];
            evenBest = std::max(evenBest, (++m_even[even] + m_odd[even]) << 8 | (255 - i));
            oddBest = std::max(oddBest, (++m_odd[odd] + m_even[odd]) << 8 | (254 - i));
        }
        if (i < count)
            evenBest = std::max(evenBest, (++m_even[tones[i]] + m_odd[tones[i]]) << 8 | (255 - i));
        m_even.fill(0);
        m_odd.fill(0);
        return 255 - (std::max(evenBest, oddBest) & 255);
    }

private:
    std::array<BYTE, 256> m_even{};
    std::array<BYTE, 256> m_odd{};
};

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
    std::array<int, (2 * kMostOilPaintHalf + 1) * (2 * kMostOilPaintHalf + 1) + 1> m_atCount{};
    int m_highest = 0;
};

// One thread's painting of grid rows. Where the grid's columns lie closer than half a square apart (a
// zoomed preview, the whole picture), the square's counts slide from one to the next; the pixel at which
// a tone's count first reaches the highest count is then, of the tones at the highest count, the last
// pixel of the tone whose last pixel comes first in reading order, which a backward read finds without
// counting. A square apart from its neighbours is counted on its own.
class RowPainter {
public:
    RowPainter(const ConstPixelRows& source, int half, const std::vector<ColumnRun>& runs)
        : m_source(source), m_half(half), m_side(2 * half + 1), m_toneRows(source, 2 * half + 1, runs) {}

    void PaintRow(const PixelGrid& grid, int y, BYTE* out) {
        for (int v = 0; v < m_side; ++v) {
            m_rows[v] = std::clamp(y - m_half + v, 0, m_source.height - 1);
            m_tones[v] = m_toneRows.Row(m_rows[v]);
        }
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
                colour = FromSquare(x);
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
            (m_counts.*count)(m_tones[v][column]);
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
            const BYTE* tones = m_tones[v];
            for (int u = m_half; u >= -m_half; --u) {
                const int column = Column(x + u);
                const BYTE tone = tones[column];
                if (m_counts.Count(tone) == highest && m_seen[tone] != m_stamp) {
                    m_seen[tone] = m_stamp;
                    if (--left == 0)
                        return Pixel(column, m_rows[v]);
                }
            }
        }
        return Pixel(bestX, bestY);
    }

    // The square about column x read row by row into one line of tones and counted at once.
    const BYTE* FromSquare(int x) {
        BYTE square[(2 * kMostOilPaintHalf + 1) * (2 * kMostOilPaintHalf + 1)];
        const int first = x - m_half;
        const bool inside = first >= 0 && first + m_side <= m_source.width;
        for (int v = 0; v < m_side; ++v) {
            BYTE* line = square + v * m_side;
            if (inside) {
                std::memcpy(line, m_tones[v] + first, static_cast<std::size_t>(m_side));
            } else {
                for (int u = 0; u < m_side; ++u)
                    line[u] = m_tones[v][Column(first + u)];
            }
        }
        const int read = m_square.FirstAtHighest(square, m_side * m_side);
        return Pixel(Column(first + read % m_side), m_rows[read / m_side]);
    }

    const BYTE* Pixel(int x, int y) const {
        return m_source.row0 + m_source.step * y + std::ptrdiff_t{3} * x;
    }

    const ConstPixelRows& m_source;
    const int m_half;
    const int m_side;
    ToneRows m_toneRows;
    int m_rows[2 * kMostOilPaintHalf + 1] = {};
    const BYTE* m_tones[2 * kMostOilPaintHalf + 1] = {};
    SlidingCounts m_counts;
    SquareCounts m_square;
    std::array<std::uint32_t, 256> m_seen{};
    std::uint32_t m_stamp = 0;
};

// Paints the grid's pixels, the tones worked out where the squares read them.
void Paint(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target, int half) {
    const std::vector<ColumnRun> runs = ReadColumns(grid, half, source.width);
    ParallelFor(target.height, std::max(1, (1 << 12) / target.width),
                [&](std::int64_t begin, std::int64_t end) {
                    RowPainter painter(source, half, runs);
                    for (std::int64_t j = begin; j < end; ++j)
                        painter.PaintRow(grid, grid.Row(static_cast<int>(j)), target.row0 + target.step * j);
                });
}

} // namespace

// In the square of 2 * ceil(radius) + 1 pixels about each pixel, read row by row, the pixel at which a
// tone's count first reaches the highest count gives the colour; beyond the edges the edge pixels
// repeat. The radius is cut so that the square fits the picture, as small pictures have always been
// painted.
bool OilPaintRows(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target,
                  int strength) {
    const double radius = std::min(1.0 + 4.0 * StrengthFraction(strength),
                                   (ShorterSide(source.width, source.height) - 1) / 2.0);
    const int half = std::min(kMostOilPaintHalf, static_cast<int>(std::ceil(std::max(radius, 0.5))));
    // The whole picture is painted once, when the settings are taken; only a grid is kept.
    const bool keep = !grid.IsWhole(source.width, source.height);
    GridKey key;
    if (keep) {
        // The part that the grid's squares read.
        const int left = std::max(0, grid.Column(0) - half);
        const int right = std::min(source.width, grid.Column(grid.columnCount - 1) + half + 1);
        const int top = std::max(0, grid.Row(0) - half);
        const int bottom = std::min(source.height, grid.Row(grid.rowCount - 1) + half + 1);
        key = MakeGridKey(source, grid, left, top, right - left, bottom - top, half);
        if (g_lastGrid.CopyTo(key, target))
            return true;
    }
    Paint(source, grid, target, half);
    if (keep)
        g_lastGrid.Keep(std::move(key), target);
    return true;
}
