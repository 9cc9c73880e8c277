#include "platform/base/HugePages.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace {

constexpr std::uintptr_t kHugePage = kHugePageBytes;
// No object may be larger than the difference of two pointers can tell; rounded up to whole huge pages,
// the largest request stays below it.
constexpr std::size_t kLargestBlock = PTRDIFF_MAX - kHugePage;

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

void FreeHugePageBlock(void* block) {
    std::free(block);
}
