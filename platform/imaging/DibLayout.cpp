/*
 * Checks, locates and writes packed DIBs: a BITMAPINFOHEADER, an optional palette, then padded
 * pixel rows. ReadDibLayout checks a DIB's header against the depth, size and length limits and
 * fills a DibLayout with pointers into the caller's block, so that rows can be walked from the
 * bottom whichever way they are stored. MakeDib and WriteDibHead write 40-byte, uncompressed
 * headers whose biClrUsed equals the palette size. DibBottomRow finds the first row of a DIB by
 * trusting biClrUsed, as those headers set it.
 */
#include "platform/imaging/DibLayout.h"

#include <cstring>

namespace {

constexpr DWORD kDibInfoHeaderBytes = sizeof(BITMAPINFOHEADER);
// The largest header the BMP format defines (BITMAPV5HEADER).
constexpr DWORD kLargestHeaderBytes = 124;

} // namespace

bool IsDibDepth(int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

bool IsDibSizeAllowed(std::int64_t width, std::int64_t height) {
    // All three limits must hold; the pixel count is taken in 64 bits.
    return width > 0 && height > 0 && width <= kMaxDibSide && height <= kMaxDibSide &&
           width * height <= kMaxDibPixels;
}

bool ReadDibLayout(const BITMAPINFOHEADER* dib, std::size_t length, DibLayout& layout) {
    // A length of 0 means the length is unknown: the header is still checked, but the total size
    // is not compared against it.
    if (dib == nullptr || (length != 0 && length < kDibInfoHeaderBytes))
        return false;
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, sizeof header);
    // Refuses headers outside 40 to 124 bytes, any plane count but 1, any compression but BI_RGB
    // (so RLE and bit fields fail), and depths outside IsDibDepth.
    if (header.biSize < kDibInfoHeaderBytes || header.biSize > kLargestHeaderBytes || header.biPlanes != 1 ||
        header.biCompression != BI_RGB || !IsDibDepth(header.biBitCount))
        return false;
    const std::int64_t width = header.biWidth;
    // Negating in 64 bits keeps the most negative height from overflowing; the size check then
    // refuses it.
    const std::int64_t height = header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
    if (!IsDibSizeAllowed(width, height))
        return false;

    std::int64_t entries = 0;
    if (header.biBitCount <= 8) {
        const std::int64_t full = std::int64_t{1} << header.biBitCount;
        // A biClrUsed of 0, or one at or above the full count, means the full table. At 8 bits,
        // biClrUsed 20 gives 20 entries, while 0 or 300 give 256. Depths above 8 have no palette.
        entries = header.biClrUsed != 0 && header.biClrUsed < full ? header.biClrUsed : full;
    }
    const std::int64_t rowBytes = DibRowBytes(width, header.biBitCount);
    // For example, a 40-byte header with 256 entries puts the rows at byte 40 + 1024 = 1064.
    const std::int64_t bitsOffset = std::int64_t{header.biSize} + entries * 4;
    const std::int64_t total = bitsOffset + rowBytes * height;
    // The whole block is compared in 64 bits, so a huge header value cannot wrap past the length
    // check.
    if (length != 0 && total > static_cast<std::int64_t>(length))
        return false;

    const BYTE* base = reinterpret_cast<const BYTE*>(dib);
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.bitsPerPixel = header.biBitCount;
    layout.palette = entries > 0 ? reinterpret_cast<const RGBQUAD*>(base + header.biSize) : nullptr;
    layout.paletteEntries = static_cast<int>(entries);
    layout.rowBytes = rowBytes;
    // For top-down rows, bottomRow points at the last stored row and rowStep is negative. Either
    // way, bottomRow + k × rowStep is the k-th row from the bottom.
    if (header.biHeight < 0) {
        layout.bottomRow = base + bitsOffset + rowBytes * (height - 1);
        layout.rowStep = -static_cast<std::ptrdiff_t>(rowBytes);
    } else {
        layout.bottomRow = base + bitsOffset;
        layout.rowStep = static_cast<std::ptrdiff_t>(rowBytes);
    }
    return true;
}

std::size_t DibBlockBytes(int width, int height, int bitsPerPixel, std::size_t paletteEntries) {
    // Palette bytes count only at 8 bits or less, matching what WriteDibHead writes.
    const std::size_t paletteBytes = bitsPerPixel <= 8 ? paletteEntries * sizeof(RGBQUAD) : 0;
    return kDibInfoHeaderBytes + paletteBytes +
           static_cast<std::size_t>(DibRowBytes(width, bitsPerPixel) * height);
}

BYTE* WriteDibHead(BYTE* block, int width, int height, int bitsPerPixel,
                   const std::vector<RGBQUAD>& palette) {
    const std::int64_t rowBytes = DibRowBytes(width, bitsPerPixel);
    const std::size_t paletteBytes = bitsPerPixel <= 8 ? palette.size() * sizeof(RGBQUAD) : 0;
    BITMAPINFOHEADER header{};
    header.biSize = kDibInfoHeaderBytes;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitsPerPixel);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(rowBytes * height);
    header.biClrUsed = bitsPerPixel <= 8 ? static_cast<DWORD>(palette.size()) : 0;
    std::memcpy(block, &header, sizeof header);
    if (paletteBytes != 0)
        std::memcpy(block + kDibInfoHeaderBytes, palette.data(), paletteBytes);
    return block + kDibInfoHeaderBytes + paletteBytes;
}

std::vector<BYTE> MakeDib(int width, int height, int bitsPerPixel, const std::vector<RGBQUAD>& palette) {
    // The vector zero-fills, so the rows of a new DIB start at 0.
    std::vector<BYTE> dib(DibBlockBytes(width, height, bitsPerPixel, palette.size()));
    WriteDibHead(dib.data(), width, height, bitsPerPixel, palette);
    return dib;
}

BYTE* DibBottomRow(std::vector<BYTE>& dib) {
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    // A palette-depth DIB with biClrUsed 0 would get its rows placed right after the header here,
    // which is why such DIBs are written with the count filled in.
    const std::size_t paletteBytes = header.biBitCount <= 8 ? header.biClrUsed * sizeof(RGBQUAD) : 0;
    return dib.data() + header.biSize + paletteBytes;
}
