#include "effects/KeptGrid.h"

#include "platform/base/Parallel.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint64_t kPrime = 0x100000001B3ULL;
constexpr std::uint64_t kSeed = 0xCBF29CE484222325ULL;

// One step of a hash over 64-bit words.
std::uint64_t MixHashWord(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * kPrime;
    return hash ^ (hash >> 29);
}

// A 64-bit hash of a row's bytes, in four lanes of eight bytes side by side, so that each multiplication
// need not wait for the one before.
std::uint64_t RowHash(const BYTE* row, std::size_t bytes) {
    std::uint64_t lanes[4] = {kSeed, kSeed + 1, kSeed + 2, kSeed + 3};
    std::size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        std::uint64_t words[4];
        std::memcpy(words, row + i, 32);
        for (int k = 0; k < 4; ++k)
            lanes[k] = MixHashWord(lanes[k], words[k]);
    }
    std::uint64_t hash = kSeed;
    for (const std::uint64_t lane : lanes)
        hash = MixHashWord(hash, lane);
    for (; i < bytes; ++i)
        hash = (hash ^ row[i]) * kPrime;
    return hash;
}

// A 64-bit hash of the rows of a part: the rows' hashes, worked out side by side, hashed in order. A whole
// photo's bytes one after another would take a step of a preview as long as its painting.
std::uint64_t PartHash(const ConstPixelRows& source, int left, int top, int width, int height) {
    const std::size_t bytes = std::size_t{3} * static_cast<std::size_t>(width);
    std::vector<std::uint64_t> rowHashes(static_cast<std::size_t>(height));
    const std::int64_t grain = std::max<std::int64_t>(1, (std::int64_t{1} << 16) / (3 * std::max(width, 1)));
    ParallelFor(height, grain, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t j = begin; j < end; ++j)
            rowHashes[static_cast<std::size_t>(j)] =
                RowHash(source.row0 + source.step * (top + j) + std::ptrdiff_t{3} * left, bytes);
    });
    std::uint64_t hash = kSeed;
    for (const std::uint64_t rowHash : rowHashes)
        hash = MixHashWord(hash, rowHash);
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
