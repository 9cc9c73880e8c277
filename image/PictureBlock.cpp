/*
 * Allocates an uninitialised byte block of the requested size and passes it to AdviseHugePages
 * before handing it out.
 */
#include "image/PictureBlock.h"

#include "platform/base/HugePages.h"

std::unique_ptr<BYTE[]> NewPictureBlock(std::size_t bytes) {
    auto block = std::make_unique_for_overwrite<BYTE[]>(bytes);
    AdviseHugePages(block.get(), bytes);
    return block;
}
