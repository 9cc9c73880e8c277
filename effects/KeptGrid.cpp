#include "effects/KeptGrid.h"

#include <algorithm>
#include <cstring>

namespace {

// A 64-bit hash of the bytes of a part's rows, eight at a time.
std::uint64_t PartHash(const ConstPixelRows& source, int left, int top, int width, int height) {
    constexpr std::uint64_t kPrime = 0x100000001B3ULL;
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    const std::size_t bytes = std::size_t{3} * static_cast<std::size_t>(width);
    for (int y = top; y < top + height; ++y) {
        const BYTE* row = source.row0 + source.step * y + std::ptrdiff_t{3} * left;
        std::size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, row + i, 8);
            hash = (hash ^ word) * kPrime;
            hash ^= hash >> 29;
        }
        for (; i < bytes; ++i)
            hash = (hash ^ row[i]) * kPrime;
    }
    return hash;
}

} // namespace

GridKey MakeGridKey(const ConstPixelRows& source, const PixelGrid& grid, int left, int top, int width,
                    int height, int parameter) {
    return {PartHash(source, left, top, width, height),
            source.width,
            source.height,
            left,
            top,
            width,
            height,
            parameter,
            std::vector<int>(grid.columns, grid.columns + grid.columnCount),
            std::vector<int>(grid.rows, grid.rows + grid.rowCount)};
}

bool KeptGrid::CopyTo(const GridKey& key, const PixelRows& target) {
    std::unique_lock lock(m_lock, std::try_to_lock);
    if (!lock.owns_lock() || m_pixels.empty() || !(m_key == key))
        return false;
    const std::size_t rowBytes = std::size_t{3} * static_cast<std::size_t>(target.width);
    for (int j = 0; j < target.height; ++j)
        std::memcpy(target.row0 + target.step * j, m_pixels.data() + rowBytes * static_cast<std::size_t>(j),
                    rowBytes);
    return true;
}

void KeptGrid::Keep(GridKey key, const PixelRows& target) {
    std::unique_lock lock(m_lock, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    const std::size_t rowBytes = std::size_t{3} * static_cast<std::size_t>(target.width);
    m_pixels.resize(rowBytes * static_cast<std::size_t>(target.height));
    for (int j = 0; j < target.height; ++j)
        std::memcpy(m_pixels.data() + rowBytes * static_cast<std::size_t>(j), target.row0 + target.step * j,
                    rowBytes);
    m_key = std::move(key);
}
