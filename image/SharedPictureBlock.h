#pragma once
// Many small pictures in one block, such as an album's thumbnails: one allocation, on huge pages when it is
// large, instead of a fresh heap block for each, whose first touches cost a page fault every 4 KB. Each
// picture holds a slice of the block; the block goes when its last slice is freed and its maker is gone.
// A large block's pages are made ready by a helper thread from its start on while the maker fills its
// slices in order, so that the system clears the fresh pages beside the filling rather than in its way.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <memory>
#include <stop_token>
#include <thread>

class CSharedPictureBlock {
public:
    // Bytes in front of every slice that its taker may write too (a file header read with the picture).
    static constexpr std::size_t kSliceLead = 16;

    // Room for slices of SliceBytes each; a block of 0 bytes has no room.
    explicit CSharedPictureBlock(std::size_t bytes);
    // The maker's hold ends (the helper stops making pages ready); slices still held keep the block.
    ~CSharedPictureBlock();
    CSharedPictureBlock(const CSharedPictureBlock&) = delete;
    CSharedPictureBlock& operator=(const CSharedPictureBlock&) = delete;

    // The room a slice of bytes takes in a block: its lead and its bytes (at least one), each on 16-byte
    // alignment. SIZE_MAX, which no block has, for a slice whose room would not fit a size_t.
    static std::size_t SliceBytes(std::size_t bytes);
    // A slice of bytes on 16-byte alignment, with kSliceLead bytes in front of it, held until it is freed
    // with FreePictureBlock; null when the block has no room left.
    BYTE* TakeSlice(std::size_t bytes);

    // The block's bookkeeping, shared with the frees of its slices.
    struct Record;

private:
    // Makes the pages of the block ready for writing, one huge page at a time, until done or stopped.
    static void PreparePages(BYTE* memory, std::size_t bytes, const std::stop_token& stop);

    Record* m_block = nullptr;
    std::size_t m_used = 0;
    std::jthread m_preparer;
};

// Frees a picture's block: a slice of a shared block gives up its hold, any other block goes with delete[].
void FreePictureBlock(BYTE* block);
// Whether block is a slice of a shared block.
bool IsSharedPictureSlice(const BYTE* block);

struct PictureBlockFree {
    void operator()(BYTE* block) const { FreePictureBlock(block); }
};
// A slice (or block) held until it is handed on or dropped.
using HeldPictureBlock = std::unique_ptr<BYTE, PictureBlockFree>;
