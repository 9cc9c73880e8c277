/*
 * Converts pixel data between DIB depths. ExpandToBgr widens 1- to 32-bit pixels into 3-byte blue,
 * green, red rows. ReduceFromBgr packs such rows into 16, 24 or 32 bits or maps them onto a
 * palette, and QuantizeFromBgr builds a palette of a chosen size. Palette mapping goes through
 * PaletteMatcher, and when a picture has more colours than the palette holds, the pixels are
 * spread by error diffusion instead. Plain mapping and packing run in parallel blocks of rows,
 * while diffusion runs serially because its error carries from row to row. 16-bit pixels are
 * 5-5-5, with red in bits 10 to 14.
 */
#include "platform/imaging/ColourDepth.h"

#include "platform/base/Parallel.h"
#include "platform/imaging/PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Rows per block handed to ParallelFor.
constexpr std::int64_t kColourDepthRowsPerThread = 64;

RGBQUAD Quad(BYTE red, BYTE green, BYTE blue) {
    // RGBQUAD stores blue, green, red, then a reserved byte, so the arguments are reordered here.
    return RGBQUAD{blue, green, red, 0};
}

DWORD Key(BYTE blue, BYTE green, BYTE red) {
    return DWORD(blue) | DWORD(green) << 8 | DWORD(red) << 16;
}

int Distance(const RGBQUAD& entry, int blue, int green, int red) {
    // The weighted squared distance peaks at 9 × 255², which fits an int.
    const int db = entry.rgbBlue - blue, dg = entry.rgbGreen - green, dr = entry.rgbRed - red;
    // Weighted roughly by how strongly the eye sees each primary.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// The first palette entry nearest to a colour: a colour of the palette finds its own first entry.
BYTE NearestEntry(const std::vector<RGBQUAD>& palette, int blue, int green, int red) {
    // The palette must not be empty, because palette[0] is read unconditionally. The strict <
    // keeps the earlier entry on ties, and the search stops as soon as the distance reaches 0.
    int best = 0;
    int bestDistance = Distance(palette[0], blue, green, red);
    for (std::size_t i = 1; i < palette.size() && bestDistance != 0; ++i) {
        const int d = Distance(palette[i], blue, green, red);
        if (d < bestDistance)
            best = int(i), bestDistance = d;
    }
    return BYTE(best);
}

// NearestEntry for many pixels: palette colours through a small hash, anything else through a table
// over 5 bits per channel that is filled as colours come up.
class PaletteMatcher {
public:
    // The matcher keeps a reference to the palette, so the palette must outlive it. Cells start
    // unknown and are filled only on demand.
    explicit PaletteMatcher(const std::vector<RGBQUAD>& palette) : m_palette(palette) {
        m_cells.fill(kUnknown);
        for (std::size_t i = palette.size(); i-- > 0;) {
            const DWORD key = Key(palette[i].rgbBlue, palette[i].rgbGreen, palette[i].rgbRed);
            std::size_t slot = Hash(key);
            // Linear probing: a colour already in the table stops the probe at its own slot, so a
            // duplicate colour overwrites that slot instead of taking another.
            while (m_exact[slot].used && m_exact[slot].key != key)
                slot = (slot + 1) % kExactSlots;
            m_exact[slot] = {key, BYTE(i), true}; // going backwards, the first entry wins
        }
    }

    // Expects channels in 0 to 255. An exact palette colour returns its first entry. Any other
    // colour returns the entry nearest the centre of its 8×8×8 cell, which is not always the entry
    // nearest the colour itself.
    BYTE Match(int blue, int green, int red) {
        const DWORD key = Key(BYTE(blue), BYTE(green), BYTE(red));
        for (std::size_t slot = Hash(key); m_exact[slot].used; slot = (slot + 1) % kExactSlots)
            if (m_exact[slot].key == key)
                return m_exact[slot].index;
        // For example, red 200, green 100 and blue 7 give 25 << 10 | 12 << 5 | 0 = 25984. That
        // cell's centre is (204, 100, 4), and every colour in the cell shares its answer.
        const std::size_t cell = std::size_t(red >> 3) << 10 | std::size_t(green >> 3) << 5 | (blue >> 3);
        if (m_cells[cell] == kUnknown)
            m_cells[cell] = NearestEntry(m_palette, (blue & ~7) | 4, (green & ~7) | 4, (red & ~7) | 4);
        return BYTE(m_cells[cell]);
    }

private:
    // Twice the largest palette, so that probes stay short.
    static constexpr std::size_t kExactSlots = 512;
    static constexpr short kUnknown = -1;
    struct Slot {
        DWORD key = 0;
        BYTE index = 0;
        bool used = false;
    };

    // Multiplies the key by an odd constant, keeps the bits from 16 up, and reduces them to the
    // 512 slots.
    static std::size_t Hash(DWORD key) { return (key * 2654435761u >> 16) % kExactSlots; }

    const std::vector<RGBQUAD>& m_palette;
    std::array<Slot, kExactSlots> m_exact{};
    // There are 32768 cells, one per 5-bit red, green and blue. A short holds -1 for unknown as
    // well as indexes 0 to 255.
    std::array<short, 1 << 15> m_cells;
};

// The distinct colours of a picture, sorted, or nothing when there are more than limit.
std::vector<DWORD> DistinctColours(const BytePixels& bgr, std::size_t limit) {
    // A sorted vector, searched in binary, holds at most limit colours, so each insertion shifts
    // at most limit keys. An empty picture also returns nothing, and callers treat that like too
    // many colours.
    std::vector<DWORD> colours;
    for (int y = 0; y < bgr.height; ++y) {
        const BYTE* p = bgr.Row(y);
        for (int x = 0; x < bgr.width; ++x, p += 3) {
            const DWORD key = Key(p[0], p[1], p[2]);
            const auto at = std::lower_bound(colours.begin(), colours.end(), key);
            if (at != colours.end() && *at == key)
                continue;
            if (colours.size() == limit)
                return {};
            colours.insert(at, key);
        }
    }
    return colours;
}

BYTE ClampDiffusedChannel(int v) {
    return BYTE(std::clamp(v, 0, 255));
}

// Floyd-Steinberg error diffusion onto a palette, row after row in one direction.
void DiffuseOntoPalette(const BytePixels& bgr, PaletteMatcher& matcher, const std::vector<RGBQUAD>& palette,
                        BytePixels& indexes) {
    const std::size_t width = std::size_t(bgr.width);
    // Each row buffer has width + 2 cells per channel. Pixel x reads cell x + 1, so its left-below
    // neighbour at cell x and its right neighbours at cell x + 2 never fall outside the buffer.
    std::vector<int> errors((width + 2) * 3, 0), nextErrors((width + 2) * 3, 0);
    // Rows go top to bottom on screen, the last DIB row first.
    for (int y = bgr.height - 1; y >= 0; --y) {
        const BYTE* in = bgr.Row(y);
        BYTE* out = indexes.Row(y);
        // The next row's error is cleared before this row adds into it.
        std::fill(nextErrors.begin(), nextErrors.end(), 0);
        for (std::size_t x = 0; x < width; ++x) {
            int value[3];
            for (int c = 0; c < 3; ++c)
                value[c] = ClampDiffusedChannel(in[x * 3 + c] + errors[(x + 1) * 3 + c] / 16);
            const BYTE index = matcher.Match(value[0], value[1], value[2]);
            out[x] = index;
            const int chosen[3] = {palette[index].rgbBlue, palette[index].rgbGreen, palette[index].rgbRed};
            for (int c = 0; c < 3; ++c) {
                const int error = value[c] - chosen[c];
                errors[(x + 2) * 3 + c] += error * 7;
                nextErrors[x * 3 + c] += error * 3;
                nextErrors[(x + 1) * 3 + c] += error * 5;
                nextErrors[(x + 2) * 3 + c] += error;
            }
        }
        std::swap(errors, nextErrors);
    }
}

std::vector<BYTE> ReduceToPalette(const BytePixels& bgr, int bitsPerPixel,
                                  const std::vector<RGBQUAD>* given) {
    std::vector<RGBQUAD> palette;
    bool diffuse = false;
    // A given palette is used as it stands, with plain mapping and no diffusion.
    if (given != nullptr && !given->empty()) {
        palette = *given;
    } else {
        // If the picture has no more than 2^bitsPerPixel colours, those colours become the
        // palette, sorted by key, and every pixel maps exactly.
        const std::vector<DWORD> colours = DistinctColours(bgr, std::size_t{1} << bitsPerPixel);
        for (DWORD c : colours)
            palette.push_back(Quad(BYTE(c >> 16), BYTE(c >> 8), BYTE(c)));
        if (palette.empty()) {
            // With too many colours, the fixed palette is used and the error is diffused.
            palette = StandardPalette(bitsPerPixel);
            diffuse = true;
        }
    }

    BytePixels indexes(bgr.width, bgr.height, 1);
    if (diffuse) {
        // The matcher is allocated on the heap because its cell table alone is 64 KB.
        auto matcher = std::make_unique<PaletteMatcher>(palette);
        DiffuseOntoPalette(bgr, *matcher, palette, indexes);
    } else {
        ParallelFor(bgr.height, kColourDepthRowsPerThread, [&](std::int64_t begin, std::int64_t end) {
            // Each block builds its own matcher, since Match writes into its cell table. The
            // blocks only read bgr and palette and write disjoint rows of indexes.
            auto matcher = std::make_unique<PaletteMatcher>(palette);
            for (std::int64_t y = begin; y < end; ++y) {
                const BYTE* in = bgr.Row(int(y));
                BYTE* out = indexes.Row(int(y));
                for (int x = 0; x < bgr.width; ++x, in += 3)
                    out[x] = matcher->Match(in[0], in[1], in[2]);
            }
        });
    }
    return WriteDib(indexes, bitsPerPixel, palette);
}

WORD To555(int blue, int green, int red) {
    // Rounds to the nearest of 32 levels. For example, 128 gives (3968 + 127) / 255 = 16, and 255
    // gives 31. Bit 15 stays 0.
    auto five = [](int v) { return (v * 31 + 127) / 255; };
    return WORD(five(red) << 10 | five(green) << 5 | five(blue));
}

} // namespace

// Depth 1 gives black and white, and depth 4 gives sixteen colours. Any other depth gets 256
// entries: 216 from a 6×6×6 cube, then 40 greys.
std::vector<RGBQUAD> StandardPalette(int bitsPerPixel) {
    if (bitsPerPixel == 1)
        return {Quad(0, 0, 0), Quad(255, 255, 255)};
    if (bitsPerPixel == 4)
        return {Quad(0, 0, 0),       Quad(128, 0, 0),   Quad(0, 128, 0),   Quad(128, 128, 0),
                Quad(0, 0, 128),     Quad(128, 0, 128), Quad(0, 128, 128), Quad(192, 192, 192),
                Quad(128, 128, 128), Quad(255, 0, 0),   Quad(0, 255, 0),   Quad(255, 255, 0),
                Quad(0, 0, 255),     Quad(255, 0, 255), Quad(0, 255, 255), Quad(255, 255, 255)};
    std::vector<RGBQUAD> palette;
    // The cube levels are 0, 51, ..., 255, with red varying fastest.
    for (int b = 0; b < 6; ++b)
        for (int g = 0; g < 6; ++g)
            for (int r = 0; r < 6; ++r)
                palette.push_back(Quad(BYTE(r * 51), BYTE(g * 51), BYTE(b * 51)));
    // The greys run from 255 / 41 = 6 up to 40 × 255 / 41 = 248, leaving out black and white,
    // which the cube already has.
    for (int i = 1; i <= 40; ++i) {
        const BYTE grey = BYTE(i * 255 / 41);
        palette.push_back(Quad(grey, grey, grey));
    }
    return palette;
}

// Writes one pixel from a COLORREF. Palette depths write the nearest entry's index into pixel[0]
// by the full search rather than the cell table, and write 0 if the palette is empty. 16 bits are
// written low byte first, and 32 bits get a zero fourth byte.
void EncodeColour(COLORREF colour, int bitsPerPixel, const std::vector<RGBQUAD>& palette, BYTE* pixel) {
    const int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    if (bitsPerPixel <= 8) {
        pixel[0] = palette.empty() ? 0 : NearestEntry(palette, blue, green, red);
    } else if (bitsPerPixel == 16) {
        const WORD word = To555(blue, green, red);
        pixel[0] = BYTE(word), pixel[1] = BYTE(word >> 8);
    } else {
        pixel[0] = BYTE(blue), pixel[1] = BYTE(green), pixel[2] = BYTE(red);
        if (bitsPerPixel == 32)
            pixel[3] = 0;
    }
}

// Input at palette depths has one index byte per pixel. An index past the palette's end gives
// black.
BytePixels ExpandToBgr(const BytePixels& pixels, int bitsPerPixel, const std::vector<RGBQUAD>& palette) {
    BytePixels bgr(pixels.width, pixels.height, 3);
    ParallelFor(pixels.height, kColourDepthRowsPerThread, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t y = begin; y < end; ++y) {
            const BYTE* in = pixels.Row(int(y));
            BYTE* out = bgr.Row(int(y));
            for (int x = 0; x < pixels.width; ++x, out += 3) {
                if (bitsPerPixel <= 8) {
                    const RGBQUAD entry = in[x] < palette.size() ? palette[in[x]] : RGBQUAD{};
                    out[0] = entry.rgbBlue, out[1] = entry.rgbGreen, out[2] = entry.rgbRed;
                } else if (bitsPerPixel == 16) {
                    const int word = in[2 * x] | in[2 * x + 1] << 8;
                    // Replicating the top bits maps 31 to 255 and 16 to 132, so the ends of the
                    // 5-bit range reach 0 and 255.
                    auto eight = [](int five) { return BYTE(five << 3 | five >> 2); };
                    out[0] = eight(word & 31), out[1] = eight(word >> 5 & 31),
                    out[2] = eight(word >> 10 & 31);
                } else {
                    // 24- and 32-bit pixels step by the input's bytes per pixel, so the fourth
                    // byte of 32-bit pixels is dropped.
                    const BYTE* p = in + std::ptrdiff_t{x} * pixels.bytesPerPixel;
                    out[0] = p[0], out[1] = p[1], out[2] = p[2];
                }
            }
        }
    });
    return bgr;
}

// Palette depths go through ReduceToPalette, and 24 bits are written as they stand. 16 and 32 bits
// are packed, with the 32-bit fourth byte set to 0.
std::vector<BYTE> ReduceFromBgr(const BytePixels& bgr, int bitsPerPixel,
                                const std::vector<RGBQUAD>* palette) {
    if (bitsPerPixel <= 8)
        return ReduceToPalette(bgr, bitsPerPixel, palette);
    if (bitsPerPixel == 24)
        return WriteDib(bgr, 24, {});
    BytePixels packed(bgr.width, bgr.height, BytesPerPixelOf(bitsPerPixel));
    ParallelFor(bgr.height, kColourDepthRowsPerThread, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t y = begin; y < end; ++y) {
            const BYTE* in = bgr.Row(int(y));
            BYTE* out = packed.Row(int(y));
            for (int x = 0; x < bgr.width; ++x, in += 3) {
                if (bitsPerPixel == 16) {
                    const WORD word = To555(in[0], in[1], in[2]);
                    *out++ = BYTE(word), *out++ = BYTE(word >> 8);
                } else {
                    *out++ = in[0], *out++ = in[1], *out++ = in[2], *out++ = 0;
                }
            }
        }
    });
    return WriteDib(packed, bitsPerPixel, {});
}

std::vector<BYTE> QuantizeFromBgr(const BytePixels& bgr, int bitsPerPixel, int colours) {
    // For example, 300 colours at 8 bits become 256, and 1 becomes 2.
    colours = std::clamp(colours, 2, 1 << bitsPerPixel);
    std::vector<RGBQUAD> palette;
    for (DWORD c : DistinctColours(bgr, std::size_t(colours)))
        palette.push_back(Quad(BYTE(c >> 16), BYTE(c >> 8), BYTE(c)));
    if (!palette.empty())
        return ReduceToPalette(bgr, bitsPerPixel, &palette);

    // Only pictures with more distinct colours than the palette holds get a median-cut palette and
    // error diffusion.
    palette = MedianCutPalette(bgr, colours);
    BytePixels indexes(bgr.width, bgr.height, 1);
    auto matcher = std::make_unique<PaletteMatcher>(palette);
    DiffuseOntoPalette(bgr, *matcher, palette, indexes);
    return WriteDib(indexes, bitsPerPixel, palette);
}
