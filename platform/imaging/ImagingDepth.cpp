// CImagingBitmap::ConvertDepth and the depth changes the file side shares.
#include "platform/base/Parallel.h"
#include "platform/imaging/ColourDepth.h"
#include "platform/imaging/DepthConversion.h"

#include <algorithm>
#include <cstring>

namespace {

// The number of rows given to each chunk of work by the two ParallelFor loops below.
constexpr std::int64_t kDepthChangeRowsPerThread = 64;

// ReadDibLayout's result is not checked here. Its palette pointer refers into the bitmap's own DIB
// vector, so the layout is only valid while that DIB stays unchanged.
DibLayout LayoutOf(const CImagingBitmap& bitmap) {
    DibLayout layout;
    const std::vector<BYTE>& dib = bitmap.GetDib();
    ReadDibLayout(reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()), dib.size(), layout);
    return layout;
}

// Copies the entries out of the DIB, so the palette stays valid after the bitmap's DIB is
// replaced.
std::vector<RGBQUAD> PaletteOfLayout(const DibLayout& layout) {
    return {layout.palette, layout.palette + layout.paletteEntries};
}

// Blue-green-red plus the fourth byte: the transparency's alpha, or 0 as in every other 32-bit DIB of
// the library.
std::vector<BYTE> WithAlpha(const BytePixels& bgr, const std::vector<BYTE>& alpha) {
    // A new buffer with four bytes per pixel, filled row by row from the three-byte source.
    BytePixels quads(bgr.width, bgr.height, 4);
    ParallelFor(bgr.height, kDepthChangeRowsPerThread, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t y = begin; y < end; ++y) {
            const BYTE* in = bgr.Row(int(y));
            BYTE* out = quads.Row(int(y));
            // The alpha vector holds one byte per pixel, with row y starting at y * width. If it
            // is empty, every fourth byte becomes 0.
            const BYTE* a = alpha.empty() ? nullptr : alpha.data() + y * bgr.width;
            for (int x = 0; x < bgr.width; ++x, in += 3, out += 4)
                out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = a ? a[x] : 0;
        }
    });
    return WriteDib(quads, 32, {});
}

} // namespace

BytePixels BgrPixelsOf(const CImagingBitmap& bitmap) {
    const DibLayout layout = LayoutOf(bitmap);
    // If the depth is already 24, the pixels as read are returned unchanged. Any other depth is
    // expanded through the palette.
    BytePixels pixels = ReadBytePixels(layout);
    if (layout.bitsPerPixel == 24)
        return pixels;
    return ExpandToBgr(pixels, layout.bitsPerPixel, PaletteOfLayout(layout));
}

std::vector<BYTE> ConvertedDib(const CImagingBitmap& bitmap, int bitsPerPixel, int colours) {
    // An empty vector here is the only failure result. ConvertDepth checks the same two conditions
    // first.
    if (bitmap.IsEmpty() || !IsDibDepth(bitsPerPixel))
        return {};
    const DibLayout layout = LayoutOf(bitmap);
    const int source = layout.bitsPerPixel;
    // At the same depth, the DIB is copied unchanged if it has more than 8 bits per pixel or its
    // palette fits within colours. For example, an 8-bit DIB with 256 entries and colours 16 falls
    // through to quantising.
    if (source == bitsPerPixel && (source > 8 || layout.paletteEntries <= colours))
        return bitmap.GetDib();
    // Widening indexes keeps the palette and every pixel exactly.
    if (source <= 8 && bitsPerPixel <= 8 && source <= bitsPerPixel && layout.paletteEntries <= colours)
        return WriteDib(ReadBytePixels(layout), bitsPerPixel, PaletteOfLayout(layout));

    // Every remaining case first goes through blue-green-red pixels. The target depth then picks
    // quantising, adding alpha, or reducing.
    const BytePixels bgr = BgrPixelsOf(bitmap);
    if (bitsPerPixel <= 8)
        return QuantizeFromBgr(bgr, bitsPerPixel, colours);
    if (bitsPerPixel == 32)
        return WithAlpha(bgr, bitmap.GetAlpha());
    return ReduceFromBgr(bgr, bitsPerPixel, nullptr);
}

// Pixels are split at brightness 128. Index 0 is black and index 1 is white, and there is no
// dithering.
std::vector<BYTE> ThresholdedDib(const CImagingBitmap& bitmap) {
    const DibLayout layout = LayoutOf(bitmap);
    if (layout.bitsPerPixel == 1)
        return bitmap.GetDib();
    const BytePixels bgr = BgrPixelsOf(bitmap);
    BytePixels bits(bgr.width, bgr.height, 1);
    ParallelFor(bgr.height, kDepthChangeRowsPerThread, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t y = begin; y < end; ++y) {
            const BYTE* in = bgr.Row(int(y));
            BYTE* out = bits.Row(int(y));
            for (int x = 0; x < bgr.width; ++x, in += 3)
                out[x] = Brightness(in[2], in[1], in[0]) >= 128 ? 1 : 0;
        }
    });
    return WriteDib(bits, 1, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}});
}

bool CImagingBitmap::ConvertDepth(int bitsPerPixel) {
    if (IsEmpty() || !IsDibDepth(bitsPerPixel))
        return false;
    // The colour count is 2 to the depth, capped at 256. So 4 bits gives 16 colours, and 24 bits
    // gives 256, which is ignored above 8. The alpha vector is left as it was.
    m_dib = ConvertedDib(*this, bitsPerPixel, 1 << std::min(bitsPerPixel, 8));
    return true;
}
