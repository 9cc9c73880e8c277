#pragma once
// Large blocks on huge pages: where the system offers them on request, a first touch of such a block costs
// one page fault in 512. The request is only advice; where it is refused the block works the same.

#include <cstddef>

// Blocks from this size on (pictures, files read whole) are made on huge pages.
inline constexpr std::size_t kHugePageBlockBytes = std::size_t{8} << 20;

// Asks for the whole 2 MB pages inside the given block as huge pages.
void AdviseHugePages(void* block, std::size_t bytes);

// The size of one huge page: a block that lives only briefly (a file read whole) may start on huge pages
// from here, as the rest of its last page is never touched.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// A new block of bytes, left unset, null when it cannot be had (more than any object may have among
// them). From hugeFrom bytes on it starts on a 2 MB boundary and all of it is asked for as huge pages.
// Free it with FreeHugePageBlock; like any malloc block it may also be resized with realloc.
void* AllocateHugePageBlock(std::size_t bytes, std::size_t hugeFrom = kHugePageBlockBytes);
void FreeHugePageBlock(void* block);

// Pixels of windows and bitmaps from this size up to a huge page are shared out of pooled huge pages:
// a screen full of such blocks costs a few page faults where each block alone would cost one per 4 KB.
inline constexpr std::size_t kPooledBlockBytes = std::size_t{64} << 10;

// A block for pixels, left unset, null when it cannot be had: from kPooledBlockBytes up to a huge page
// it lies in the pool, larger ones start on huge pages of their own, smaller ones come from malloc.
// Free it with FreeHugePageBlock; it cannot be resized.
void* AllocatePixelBlock(std::size_t bytes);

// Puts the main thread's heap on huge pages: blocks below 32 MB (window pixels, the toolkit's backing
// stores, resources) come from the heap instead of mappings of their own, and the heap's next 64 MB are
// asked for as huge pages. For the program's start, before other threads run; elsewhere, as under the
// address sanitizer's allocator, it leaves the heap as it is.
void PlaceHeapOnHugePages();
