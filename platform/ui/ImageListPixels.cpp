/*
 * Hands out picture pixels from shared chunks, each counting holds: the store's while it fills it,
 * and one per picture. The last hold dropped, by the store or by a QImage's cleanup, frees the
 * chunk.
 */
#include "platform/ui/ImageListPixels.h"

#include "platform/base/HugePages.h"

#include <algorithm>
#include <atomic>

struct CImageListPixels::Chunk {
    uchar* memory;
    std::size_t size;
    std::size_t used;
    std::atomic<int> holds; // the store's while it fills the chunk, and one per picture
};

namespace {

constexpr std::size_t kFirstChunkBytes = std::size_t{256} << 10;
constexpr std::size_t kAlignment = 16;

void DropHold(void* chunkAddress) {
    auto* chunk = static_cast<CImageListPixels::Chunk*>(chunkAddress);
    // fetch_sub returns the count before, so 1 means this was the last hold.
    if (chunk->holds.fetch_sub(1) != 1)
        return;
    FreeHugePageBlock(chunk->memory);
    delete chunk;
}

} // namespace

CImageListPixels::~CImageListPixels() {
    if (m_chunk)
        DropHold(m_chunk);
}

QImage CImageListPixels::NewPicture(QSize size, QImage::Format format) {
    if (size.isEmpty())
        return QImage();
    const auto bits = static_cast<std::size_t>(QImage::toPixelFormat(format).bitsPerPixel());
    // Rows are padded to 4 bytes: 10 pixels of 24 bits give (240+31)/32*4 = 32 bytes. Whole sizes
    // round up to 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(size.width()) * bits + 31) / 32 * 4;
    const std::size_t bytes =
        (rowBytes * static_cast<std::size_t>(size.height()) + kAlignment - 1) & ~(kAlignment - 1);
    if (!m_chunk || m_chunk->size - m_chunk->used < bytes) {
        // A list outgrows its first chunk only with many large pictures, thumbnails: from then on its chunks
        // are large enough for huge pages.
        const std::size_t chunkBytes = std::max(bytes, m_chunk ? kHugePageBlockBytes : kFirstChunkBytes);
        auto* memory = static_cast<uchar*>(AllocateHugePageBlock(chunkBytes));
        // If no block can be had, the picture gets its own memory and the chunk is kept.
        if (!memory)
            return QImage(size, format);
        // Only the store's hold goes; pictures still in the old chunk keep it alive.
        if (m_chunk)
            DropHold(m_chunk);
        m_chunk = new Chunk{memory, chunkBytes, 0, 1};
    }
    uchar* pixels = m_chunk->memory + m_chunk->used;
    m_chunk->used += bytes;
    m_chunk->holds.fetch_add(1);
    return QImage(pixels, size.width(), size.height(), static_cast<qsizetype>(rowBytes), format, DropHold,
                  m_chunk);
}
