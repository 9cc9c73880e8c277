/*
 * Turns a packed DIB by an angle in tenths of a degree into a new block of the same depth, header
 * prefix and colour table. For white or black fill it also makes a 1-bit mask of the corners the
 * turn leaves empty. RotateDib checks the block and works out the new size: exact for whole
 * quarter turns, otherwise from the turned corners. It presets every new pixel to the fill, then
 * lets Rotation map each new row back to source coordinates and copy the pixels that land inside
 * the source, clearing their mask bits. Rows are handed out in ranges through ParallelFor, and
 * each range writes only its own rows of pixels and mask.
 */
#include "image/DibRotate.h"

#include "image/DibGeometry.h"
#include "image/DibMemory.h"
#include "platform/base/Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The angle's constant: fixed, so that turned pictures keep their sizes and pixels from release to release.
constexpr double kPi = 3.141592;

struct Turn {
    float cosine;
    float sine;
};

Turn TurnOf(int tenths) {
    // 900 tenths gives radians near pi/2, so cosine near 0 and sine near 1.
    const double radians = tenths * kPi / 1800;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(static_cast<float>(radians)))};
}

// The new size: the extent of the turned corners (0, 0), (0, h), (w, h) and (w, 0), truncated.
struct Extent {
    int minX = 0, minY = 0, width = 0, height = 0;
};

// Example at 450 tenths, where c and s are both about 0.7071, for w 4 and h 2: xs {0, -1, 1, 2}
// and ys {0, 1, 4, 2} give extent {-1, 0, 3, 4}. Truncation makes the width 3 where the exact span
// is about 4.24.
Extent TurnedExtent(int w, int h, Turn t) {
    const float c = t.cosine, s = t.sine;
    const int xs[] = {0, static_cast<int>(-h * s), static_cast<int>(w * c - h * s), static_cast<int>(w * c)};
    const int ys[] = {0, static_cast<int>(h * c), static_cast<int>(h * c + w * s), static_cast<int>(w * s)};
    const auto [minX, maxX] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [minY, maxY] = std::minmax_element(std::begin(ys), std::end(ys));
    return {*minX, *minY, *maxX - *minX, *maxY - *minY};
}

// Quarter turns counter-clockwise (0..3) for angles that are whole multiples of 90 degrees, else -1. The
// general mapping turns pixel corners, not pixel centres, and with the truncated constant it would shift a
// quarter turn by one pixel: a line of fill along one edge and a row of the picture lost at the other.
int ExactQuarterTurns(int tenths) {
    // Negative and large angles map into 0..3: -900 gives 3, 2700 gives 3 and 3600 gives 0.
    if (tenths % 900 != 0)
        return -1;
    return ((tenths / 900) % 4 + 4) % 4;
}

bool SameColour(const RGBQUAD& entry, COLORREF colour) {
    return entry.rgbRed == GetRValue(colour) && entry.rgbGreen == GetGValue(colour) &&
           entry.rgbBlue == GetBValue(colour);
}

// 16-bit pixels are 5-5-5 unless their colour masks say 5-6-5.
bool Is555(const BITMAPINFOHEADER* h) {
    // Without bitfields, 16-bit DIB pixels are 5-5-5. With them, the masks follow the header, and
    // only the red mask is checked against the 5-5-5 red mask.
    if (h->biCompression != BI_BITFIELDS)
        return true;
    DWORD redMask;
    std::memcpy(&redMask, reinterpret_cast<const BYTE*>(h) + h->biSize, sizeof redMask);
    return redMask == 0x7C00;
}

// RotationFill::Colour, and any other value, uses the caller's colour.
COLORREF FillColour(RotationFill fill, COLORREF colour) {
    switch (fill) {
    case RotationFill::White:
        return RGB(255, 255, 255);
    case RotationFill::Black:
        return RGB(0, 0, 0);
    default:
        return colour;
    }
}

// The bytes of a 16-, 24- or 32-bit corner pixel; none for paletted pixels, which start as the fill.
std::vector<BYTE> FillPixel(const BITMAPINFOHEADER* h, COLORREF colour) {
    const BYTE r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    switch (h->biBitCount) {
    case 16: {
        // Each channel is cut to its top bits: white gives 0x7FFF at 5-5-5 and 0xFFFF at 5-6-5,
        // stored low byte first.
        const WORD v = Is555(h) ? static_cast<WORD>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3))
                                : static_cast<WORD>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
        return {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8)};
    }
    case 24:
        return {b, g, r};
    case 32:
        return {b, g, r, 0};
    default:
        return {};
    }
}

// The byte every paletted pixel starts as: the fill's colour-table index (in both halves at 4 bits), 0
// when the table lacks it; at 1 bit all ones for white and all zeros otherwise.
BYTE PalettedFillByte(const BITMAPINFOHEADER* h, COLORREF colour) {
    // At 1 bit the colour table is not consulted: white sets every bit and any other colour clears
    // them.
    if (h->biBitCount == 1)
        return colour == RGB(255, 255, 255) ? 0xFF : 0x00;
    const auto* table = reinterpret_cast<const RGBQUAD*>(DibColorTablePtr(h));
    const int count = DibNumColors(h);
    for (int i = 0; i < count; ++i) {
        // The first matching entry wins. At 4 bits the index fills both nibbles, so index 3 gives
        // 0x33 and one memset presets every pixel.
        if (SameColour(table[i], colour))
            return static_cast<BYTE>(h->biBitCount == 4 ? i << 4 | i : i);
    }
    return 0;
}

class Rotation {
public:
    Rotation(const BITMAPINFOHEADER* src, Turn turn, int quarters, Extent extent)
        : m_src(src), m_turn(turn), m_quarters(quarters), m_extent(extent), m_bpp(src->biBitCount),
          m_srcStride(DibRowBytes(src->biWidth, m_bpp)), m_dstStride(DibRowBytes(extent.width, m_bpp)),
          m_maskStride(DibRowBytes(extent.width, 1)) {}

    // Writes every row of the new pixels (preset to the fill) and clears the mask bits of source pixels.
    void Run(BYTE* dst, const std::vector<BYTE>& fillPixel, BYTE* mask) const {
        // Ranges hold about 65536 pixels and at least one row: width 1000 gives 65 rows per range.
        const std::int64_t grain = std::max<std::int64_t>(1, (1 << 16) / m_extent.width);
        ParallelFor(m_extent.height, grain, [&](std::int64_t begin, std::int64_t end) {
            // Each range has its own coordinate buffers, so ranges share no scratch memory.
            std::vector<int> sx(static_cast<size_t>(m_extent.width)), sy(sx.size());
            for (auto y = static_cast<int>(begin); y < end; ++y) {
                MapRow(y, sx.data(), sy.data());
                CopyRowOfDepth(sx.data(), sy.data(), dst + y * m_dstStride, fillPixel,
                               mask ? mask + y * m_maskStride : nullptr);
            }
        });
    }

private:
    // Source coordinates of every pixel of new row y; both bottom-up like the rows in memory.
    void MapRow(int y, int* sx, int* sy) const {
        // Whole quarter turns use exact integer mapping instead of the float formula.
        if (m_quarters >= 0) {
            MapQuarterRow(y, sx, sy);
            return;
        }
        // Each new pixel (x + minX, y + minY) is turned back into source coordinates, truncated
        // toward zero. Results outside the source are filled by CopyRow.
        const float c = m_turn.cosine, s = m_turn.sine;
        const auto yy = static_cast<float>(y + m_extent.minY);
        for (int x = 0; x < m_extent.width; ++x) {
            const auto xx = static_cast<float>(x + m_extent.minX);
            sx[x] = static_cast<int>(xx * c + yy * s);
            sy[x] = static_cast<int>(yy * c - xx * s);
        }
    }

    // Example for one quarter turn of a 4 x 2 source: the new picture is 2 x 4, and new pixel (0,
    // 0) reads source (0, 1).
    void MapQuarterRow(int y, int* sx, int* sy) const {
        const int w = m_src->biWidth, h = m_src->biHeight;
        for (int x = 0; x < m_extent.width; ++x) {
            switch (m_quarters) {
            case 0:
                sx[x] = x, sy[x] = y;
                break;
            case 1:
                sx[x] = y, sy[x] = h - 1 - x;
                break;
            case 2:
                sx[x] = w - 1 - x, sy[x] = h - 1 - y;
                break;
            default:
                sx[x] = w - 1 - y, sy[x] = x;
                break;
            }
        }
    }

    template <int Bpp>
    void CopyRow(const int* sx, const int* sy, BYTE* out, const std::vector<BYTE>& fillPixel,
                 BYTE* mask) const {
        const BYTE* bits = DibBitsPtr(m_src);
        const int w = m_src->biWidth, h = m_src->biHeight;
        constexpr int kBytes = Bpp / 8;
        for (int x = 0; x < m_extent.width; ++x) {
            // A pixel outside the source gets the fill bytes at 16 bits and above, and its mask
            // bit stays set.
            if (sx[x] < 0 || sx[x] >= w || sy[x] < 0 || sy[x] >= h) {
                if constexpr (Bpp >= 16) // paletted pixels are preset to the fill
                    std::memcpy(out + x * kBytes, fillPixel.data(), kBytes);
                continue;
            }
            const BYTE* row = bits + sy[x] * m_srcStride;
            if constexpr (Bpp == 1) {
                // Pixels at 1 bit are numbered from the high bit. Each new bit is set or cleared
                // on its own because the preset fill byte may hold either value.
                const bool set = row[sx[x] >> 3] & (0x80 >> (sx[x] & 7));
                const BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
                out[x >> 3] = static_cast<BYTE>(set ? out[x >> 3] | bit : out[x >> 3] & ~bit);
            } else if constexpr (Bpp == 4) {
                // At 4 bits the even pixel is the high nibble, in the source and in the new row.
                const int nibble = (sx[x] & 1) ? row[sx[x] >> 1] & 0x0F : row[sx[x] >> 1] >> 4;
                BYTE& target = out[x >> 1];
                target =
                    static_cast<BYTE>((x & 1) ? (target & 0xF0) | nibble : (target & 0x0F) | nibble << 4);
            } else {
                std::memcpy(out + x * kBytes, row + sx[x] * kBytes, kBytes);
            }
            // The mask has its own row stride, and its bits are cleared only where a source pixel
            // landed.
            if (mask)
                mask[x >> 3] = static_cast<BYTE>(mask[x >> 3] & ~(0x80 >> (x & 7)));
        }
    }

    void CopyRowOfDepth(const int* sx, const int* sy, BYTE* out, const std::vector<BYTE>& fillPixel,
                        BYTE* mask) const {
        // Only 32 bits can reach the default, since IsRotatable lets through no other depth.
        switch (m_bpp) {
        case 1:
            return CopyRow<1>(sx, sy, out, fillPixel, mask);
        case 4:
            return CopyRow<4>(sx, sy, out, fillPixel, mask);
        case 8:
            return CopyRow<8>(sx, sy, out, fillPixel, mask);
        case 16:
            return CopyRow<16>(sx, sy, out, fillPixel, mask);
        case 24:
            return CopyRow<24>(sx, sy, out, fillPixel, mask);
        default:
            return CopyRow<32>(sx, sy, out, fillPixel, mask);
        }
    }

    const BITMAPINFOHEADER* m_src;
    Turn m_turn;
    int m_quarters;
    Extent m_extent;
    int m_bpp;
    std::int64_t m_srcStride;
    std::int64_t m_dstStride;
    std::int64_t m_maskStride;
};

bool IsRotatable(const BYTE* dib, std::size_t length) {
    // Only a 40-byte header with positive width and height passes, with bitfields only at 16 or 32
    // bits. The block must also hold the header, table and every row.
    if (!dib || length < sizeof(BITMAPINFOHEADER))
        return false;
    const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
    const int bpp = h->biBitCount;
    if (h->biSize != sizeof(BITMAPINFOHEADER) || h->biWidth <= 0 || h->biHeight <= 0)
        return false;
    if (h->biCompression != BI_RGB && !(h->biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    return DibBitsOffset(h) + DibImageBytes(h->biWidth, h->biHeight, bpp) <=
           static_cast<std::int64_t>(length);
}

} // namespace

RotatedDib RotateDib(const BYTE* dib, std::size_t length, int tenths, RotationFill fill, COLORREF colour) {
    if (!IsRotatable(dib, length))
        return {};
    const auto* src = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
    const Turn turn = TurnOf(tenths);
    const int quarters = ExactQuarterTurns(tenths);
    const bool sideways = quarters == 1 || quarters == 3;
    // One or three quarter turns swap width and height; other angles use the turned corners'
    // extent.
    const Extent extent = quarters < 0 ? TurnedExtent(src->biWidth, src->biHeight, turn)
                                       : Extent{0, 0, sideways ? src->biHeight : src->biWidth,
                                                sideways ? src->biWidth : src->biHeight};
    // A size outside the picture limits gives an empty result.
    if (!IsPictureSizeAllowed(extent.width, extent.height))
        return {};

    RotatedDib result;
    const std::int64_t prefix = DibBitsOffset(src);
    const std::int64_t image = DibImageBytes(extent.width, extent.height, src->biBitCount);
    result.length = static_cast<DWORD>(prefix + image);
    result.block.reset(new BYTE[result.length]);
    // The prefix (header, any masks and the colour table) is copied unchanged, so palette and
    // bitfields carry over; only the size fields are rewritten.
    std::memcpy(result.block.get(), dib, static_cast<size_t>(prefix));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(result.block.get());
    header->biWidth = extent.width;
    header->biHeight = extent.height;
    header->biSizeImage = static_cast<DWORD>(image);
    BYTE* bits = result.block.get() + prefix;
    // Paletted pixels start as the fill's index. Deeper pixels start at 0, and CopyRow writes the
    // fill over those that land outside the source.
    std::memset(bits, src->biBitCount <= 8 ? PalettedFillByte(src, FillColour(fill, colour)) : 0,
                static_cast<size_t>(image));

    BYTE* maskBits = nullptr;
    // Entry 0 is the fill colour and entry 1 the other. Bits start at 1 and are cleared under
    // source pixels, so white fill gives black corners on white, and black fill the reverse.
    if (fill != RotationFill::Colour) {
        const std::int64_t maskImage = DibImageBytes(extent.width, extent.height, 1);
        result.maskLength = static_cast<DWORD>(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD) + maskImage);
        result.mask.reset(new BYTE[result.maskLength]);
        BITMAPINFOHEADER maskHeader = *header;
        maskHeader.biBitCount = 1;
        maskHeader.biCompression = BI_RGB;
        // biClrUsed 0 gives a 1-bit picture its full two-entry table, which matches the two
        // entries written.
        maskHeader.biClrUsed = 0;
        maskHeader.biSizeImage = static_cast<DWORD>(maskImage);
        std::memcpy(result.mask.get(), &maskHeader, sizeof maskHeader);
        const RGBQUAD white{255, 255, 255, 0}, black{0, 0, 0, 0};
        auto* table = reinterpret_cast<RGBQUAD*>(result.mask.get() + sizeof maskHeader);
        table[0] = fill == RotationFill::White ? white : black;
        table[1] = fill == RotationFill::White ? black : white;
        maskBits = result.mask.get() + sizeof maskHeader + 2 * sizeof(RGBQUAD);
        std::memset(maskBits, 0xFF, static_cast<size_t>(maskImage));
    }

    // For paletted depths the fill pixel is empty, and CopyRow does not use it there.
    Rotation(src, turn, quarters, extent).Run(bits, FillPixel(src, FillColour(fill, colour)), maskBits);
    return result;
}
