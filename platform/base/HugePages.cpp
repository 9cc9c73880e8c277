#include "platform/base/HugePages.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <new>
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uintptr_t kHugePage = kHugePageBytes;
// No object may be larger than the difference of two pointers can tell; rounded up to whole huge pages,
// the largest request stays below it.
constexpr std::size_t kLargestBlock = PTRDIFF_MAX - kHugePage;

// The pool hands out whole 4 KB pages of its huge pages.
constexpr std::size_t kPoolPage = 4096;
constexpr std::size_t kPagesPerChunk = kHugePageBytes / kPoolPage;

// One huge page of the pool; a block is a run of its pages, its length kept at its first page.
struct PoolChunk {
    std::byte* memory = nullptr;
    std::array<std::uint16_t, kPagesPerChunk> runAt{};
    std::array<bool, kPagesPerChunk> taken{};
    std::size_t takenPages = 0;

    // The first page of a free run of count pages, or kPagesPerChunk when there is none.
    std::size_t FindRun(std::size_t count) const {
        std::size_t start = 0;
        for (std::size_t page = 0; page < kPagesPerChunk; ++page) {
            if (taken[page])
                start = page + 1;
            else if (page + 1 - start == count)
                return start;
        }
        return kPagesPerChunk;
    }
};

class BlockPool {
public:
    void* Allocate(std::size_t bytes) {
        const std::size_t count = (bytes + kPoolPage - 1) / kPoolPage;
        std::lock_guard lock(m_lock);
        for (const auto& chunk : m_chunks) {
            if (kPagesPerChunk - chunk->takenPages < count)
                continue;
            if (const std::size_t start = chunk->FindRun(count); start < kPagesPerChunk)
                return Take(*chunk, start, count);
        }
        auto chunk = std::make_unique<PoolChunk>();
        chunk->memory = static_cast<std::byte*>(AllocateHugePageBlock(kHugePageBytes, kHugePageBytes));
        if (!chunk->memory)
            return nullptr;
        ASAN_POISON_MEMORY_REGION(chunk->memory, kHugePageBytes);
        m_chunks.push_back(std::move(chunk));
        return Take(*m_chunks.back(), 0, count);
    }

    // False for a block the pool did not hand out.
    bool Free(void* block) {
        const auto address = reinterpret_cast<std::uintptr_t>(block);
        auto* memory = reinterpret_cast<std::byte*>(address & ~(kHugePage - 1));
        std::lock_guard lock(m_lock);
        const auto found = std::find_if(m_chunks.begin(), m_chunks.end(),
                                        [&](const auto& chunk) { return chunk->memory == memory; });
        if (found == m_chunks.end())
            return false;
        PoolChunk& chunk = **found;
        const std::size_t start = (address - reinterpret_cast<std::uintptr_t>(memory)) / kPoolPage;
        const std::size_t count = chunk.runAt[start];
        std::fill_n(chunk.taken.begin() + start, count, false);
        chunk.takenPages -= count;
        ASAN_POISON_MEMORY_REGION(block, count * kPoolPage);
        // One empty huge page stays for the next blocks, so that a window opened and closed again and
        // again does not take a fresh page each time.
        const bool anotherEmpty = std::any_of(m_chunks.begin(), m_chunks.end(), [&](const auto& other) {
            return other.get() != &chunk && other->takenPages == 0;
        });
        if (chunk.takenPages == 0 && anotherEmpty) {
            Release(chunk);
            m_chunks.erase(found);
        }
        return true;
    }

    // Gives back every huge page that holds no block.
    void ReleaseEmptyChunks() {
        std::lock_guard lock(m_lock);
        std::erase_if(m_chunks, [](const auto& chunk) {
            if (chunk->takenPages != 0)
                return false;
            Release(*chunk);
            return true;
        });
        if (m_chunks.empty())
            m_chunks.shrink_to_fit();
    }

private:
    static void Release(PoolChunk& chunk) {
        ASAN_UNPOISON_MEMORY_REGION(chunk.memory, kHugePageBytes);
        std::free(chunk.memory);
    }

    static void* Take(PoolChunk& chunk, std::size_t start, std::size_t count) {
        std::fill_n(chunk.taken.begin() + start, count, true);
        chunk.runAt[start] = static_cast<std::uint16_t>(count);
        chunk.takenPages += count;
        std::byte* block = chunk.memory + start * kPoolPage;
        ASAN_UNPOISON_MEMORY_REGION(block, count * kPoolPage);
        return block;
    }

    std::mutex m_lock;
    std::vector<std::unique_ptr<PoolChunk>> m_chunks;
};

// In the module's static storage and never destroyed: blocks may be freed by objects that outlive every
// other static, and a codec plug-in holds its own copy of this code, whose unloading would take the only
// pointer to a pool on the heap with it.
BlockPool& Pool() {
    alignas(BlockPool) static std::byte storage[sizeof(BlockPool)];
    static BlockPool* pool = new (storage) BlockPool;
    return *pool;
}

// When a plug-in is unloaded, or the program ends, the pool's empty huge pages go with it.
struct EmptyChunkRelease {
    ~EmptyChunkRelease() { Pool().ReleaseEmptyChunks(); }
} emptyChunkRelease;

} // namespace

void AdviseHugePages(void* block, std::size_t bytes) {
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void* AllocateHugePageBlock(std::size_t bytes, std::size_t hugeFrom) {
    if (bytes > kLargestBlock)
        return nullptr;
    if (bytes < hugeFrom)
        return std::malloc(bytes);
    // Rounded up to whole huge pages, so that the last one is advised too; the rest is never touched.
    const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    void* block = std::aligned_alloc(kHugePage, rounded);
    if (block != nullptr)
        AdviseHugePages(block, rounded);
    return block;
}

void* AllocatePixelBlock(std::size_t bytes) {
    if (bytes < kPooledBlockBytes || bytes >= kHugePageBytes)
        return AllocateHugePageBlock(bytes, kHugePageBytes);
    return Pool().Allocate(bytes);
}

void FreeHugePageBlock(void* block) {
    if (block && Pool().Free(block))
        return;
    std::free(block);
}

void PlaceHeapOnHugePages() {
    // The largest limit the allocator accepts on 64-bit systems.
    constexpr int kBlockLimit = 32 << 20;
    constexpr int kReserve = 64 << 20;
    if (mallopt(M_MMAP_THRESHOLD, kBlockLimit) == 0 || mallopt(M_TOP_PAD, kReserve) == 0 ||
        mallopt(M_TRIM_THRESHOLD, kReserve) == 0)
        return;
    // A block from the top of the heap makes it grow by the reserve, which is then advised whole; the
    // heap's growth beyond it stays on small pages.
    void* probe = std::malloc(kHugePageBytes);
    if (!probe)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(probe);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (begin < end && end - begin <= kReserve + 2 * kHugePageBytes)
        AdviseHugePages(probe, end - begin);
    std::free(probe);
}
