#include "effects/EffectCall.h"

#include "platform/imaging/DibLayout.h"
#include "platform/imaging/LockedDib.h"

#include <algorithm>
#include <numeric>

namespace {

// The effect on the rows of a part of the DIB (top row first), into a new DIB of the grid's size.
BITMAPINFOHEADER* RunOnPart(const DibLayout& dib, int left, int top, int width, int height, int strength,
                            const PixelGrid& grid, EffectBody body) {
    CLockedDib result(grid.columnCount, grid.rowCount);
    if (result.IsEmpty())
        return nullptr;
    // Both sides top row first, the order of the pictures the effects think in.
    const ConstPixelRows sourceRows{dib.Row(dib.height - 1 - top) + std::ptrdiff_t{3} * left, -dib.rowStep,
                                    width, height};
    const PixelRows bottomUp = result.Rows();
    const PixelRows targetRows{bottomUp.row0 + bottomUp.step * (grid.rowCount - 1), -bottomUp.step,
                               grid.columnCount, grid.rowCount};
    if (!body(sourceRows, grid, targetRows, std::clamp(strength, kMinEffectStrength, kMaxEffectStrength)))
        return nullptr;
    return result.Release();
}

} // namespace

WholeGrid::WholeGrid(int width, int height)
    : m_columns(static_cast<std::size_t>(std::max(width, 0))),
      m_rows(static_cast<std::size_t>(std::max(height, 0))) {
    std::iota(m_columns.begin(), m_columns.end(), 0);
    std::iota(m_rows.begin(), m_rows.end(), 0);
    m_grid = {m_columns.data(), width, m_rows.data(), height};
}

BITMAPINFOHEADER* CallEffect(const BITMAPINFOHEADER* source, int strength, EffectBody body) {
    try {
        DibLayout dib;
        // The exports get a bare header pointer: its fields are all there is to tell the block's size.
        if (!ReadDibLayout(source, 0, dib) || dib.bitsPerPixel != 24)
            return nullptr;
        const WholeGrid whole(dib.width, dib.height);
        return RunOnPart(dib, 0, 0, dib.width, dib.height, strength, whole.Grid(), body);
    } catch (...) {
        return nullptr;
    }
}

BITMAPINFOHEADER* CallEffectOnGrid(const BITMAPINFOHEADER* source, int strength, const EffectGrid* grid,
                                   EffectBody body) {
    try {
        DibLayout dib;
        if (!grid || !ReadDibLayout(source, 0, dib) || dib.bitsPerPixel != 24)
            return nullptr;
        if (!IsGridInside(*grid, dib.width, dib.height))
            return nullptr;
        const PixelGrid pixels{grid->columns, grid->columnCount, grid->rows, grid->rowCount};
        return RunOnPart(dib, grid->left, grid->top, grid->width, grid->height, strength, pixels, body);
    } catch (...) {
        return nullptr;
    }
}
