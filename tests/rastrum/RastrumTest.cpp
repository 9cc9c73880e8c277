/*
 * Loads the rastrum shared library once per suite and calls its exported resample, page-curl and
 * page-curl-grid functions on DIBs built by the TestDibs helpers. Every result passes through
 * Take, which checks that it came back as a locked global-memory block holding a 24-bit DIB,
 * copies it into a vector and frees the block. Parameterised fixtures derive from RastrumTest, so
 * they share the same loaded module and function pointers. The tests cover every input bit depth,
 * refusal of bad input, the visible effect of each curl corner and of transparency and shadow, and
 * whether a sparse grid of the curl matches the whole curl pixel for pixel.
 */
#include "TestDibs.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Module.h"
#include "rastrum/RastrumExports.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

class RastrumTest : public ::testing::Test {
protected:
    // Runs once per suite; each fixture deriving from this class gets its own suite, so the
    // library is loaded and freed once for each of them.
    static void SetUpTestSuite() {
        s_module = LoadLibrary(VC_PROGRAM_DIR "/libRastrum.so");
        ASSERT_NE(nullptr, s_module);
        // A missing export leaves a null pointer here; the first test checks both before any other
        // test calls through them.
        s_resample = reinterpret_cast<ResampleFunction>(GetProcAddress(s_module, kResampleExportName));
        s_pageCurl = reinterpret_cast<PageCurlFunction>(GetProcAddress(s_module, kPageCurlExportName));
    }
    static void TearDownTestSuite() { FreeLibrary(s_module); }

    // Calls the export and takes its result out of global memory the way the program does; checks that
    // it came locked, as a 24-bit DIB.
    static std::vector<BYTE> Take(BITMAPINFOHEADER* result) {
        if (result == nullptr)
            return {};
        // GlobalHandle recovers the block from the pointer the export returned, so its size and
        // lock count can be read.
        HGLOBAL block = GlobalHandle(result);
        EXPECT_NE(nullptr, block);
        // A lock count of exactly 1 means the export hands the block over still locked once, and
        // the single GlobalUnlock below balances it before GlobalFree.
        EXPECT_EQ(1u, GlobalFlags(block) & GMEM_LOCKCOUNT);
        std::vector<BYTE> dib(GlobalSize(block));
        std::memcpy(dib.data(), result, dib.size());
        GlobalUnlock(block);
        GlobalFree(block);
        EXPECT_EQ(24, HeaderOf(dib).biBitCount);
        EXPECT_EQ(40u, HeaderOf(dib).biSize);
        // The block must hold exactly the 40-byte header and the image bytes, with no palette,
        // since 24-bit output needs none.
        EXPECT_EQ(dib.size(), 40 + std::size_t(HeaderOf(dib).biSizeImage));
        return dib;
    }

    static std::vector<BYTE> Resampled(std::vector<BYTE> source, DWORD width, DWORD height) {
        // The source vector is a by-value copy, so nothing the export writes into its input
        // reaches the caller's picture.
        return Take(s_resample(reinterpret_cast<BITMAPINFOHEADER*>(source.data()), width, height, false));
    }

    static std::vector<BYTE> Curled(std::vector<BYTE> source, CurlSettings settings) {
        return Take(s_pageCurl(reinterpret_cast<BITMAPINFOHEADER*>(source.data()), &settings));
    }

    static HMODULE s_module;
    static ResampleFunction s_resample;
    static PageCurlFunction s_pageCurl;
};

HMODULE RastrumTest::s_module = nullptr;
ResampleFunction RastrumTest::s_resample = nullptr;
PageCurlFunction RastrumTest::s_pageCurl = nullptr;

TEST_F(RastrumTest, ExportsBothFunctionsByPlainName) {
    EXPECT_NE(nullptr, s_resample);
    EXPECT_NE(nullptr, s_pageCurl);
    // Only the named exports are visible; an internal function's name must not resolve.
    EXPECT_EQ(nullptr, GetProcAddress(s_module, "ResamplePixels")) << "the library's insides stay hidden";
}

TEST_F(RastrumTest, ResampledCheckerboardIsUniformGrey) {
    // Alternating black and white pixels, shrunk by 8 in each direction, make each target pixel
    // average an 8 by 8 block with equal numbers of each, near 128, so any aliasing would push
    // channels outside the tolerance of 12.
    const int side = 800;
    std::vector<COLORREF> board(std::size_t(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            board[std::size_t(y * side + x)] = (x + y) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const std::vector<BYTE> grey = Resampled(ColourDib(side, side, board), 100, 100);
    ASSERT_FALSE(grey.empty());
    EXPECT_EQ(100, HeaderOf(grey).biWidth);
    EXPECT_EQ(100, HeaderOf(grey).biHeight);
    for (COLORREF c : PixelValues(grey))
        for (int channel : {GetRValue(c), GetGValue(c), GetBValue(c)})
            ASSERT_NEAR(128, channel, 12);
}

struct DepthCase {
    const char* name;
    std::vector<BYTE> (*make)();
    COLORREF colour;
};
void PrintTo(const DepthCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<BYTE> WithBits(std::vector<BYTE> dib, int bits) {
    // Rewrites a 24-bit picture of one colour as 16 or 32 bits.
    const BITMAPINFOHEADER h = HeaderOf(dib);
    const COLORREF c = PixelValues(dib)[0];
    // Rows are padded to a multiple of 4 bytes: width 9 at 16 bits gives (144 + 31) / 32 * 4 = 20
    // bytes, at 32 bits (288 + 31) / 32 * 4 = 36.
    const std::size_t rowBytes = std::size_t((h.biWidth * bits + 31) / 32 * 4);
    std::vector<BYTE> out(40 + rowBytes * std::size_t(h.biHeight));
    BITMAPINFOHEADER header = h;
    header.biBitCount = WORD(bits);
    header.biSizeImage = DWORD(rowBytes * std::size_t(h.biHeight));
    std::memcpy(out.data(), &header, 40);
    for (int y = 0; y < h.biHeight; ++y)
        for (int x = 0; x < h.biWidth; ++x) {
            // The byte offset of pixel x is x * bits / 8, so 2 bytes per pixel at 16 bits and 4 at
            // 32.
            BYTE* p = out.data() + 40 + rowBytes * std::size_t(y) + std::size_t(x * bits / 8);
            if (bits == 16) {
                // Packs 5 bits per channel with red highest: magenta gives 31 << 10 | 0 | 31, and
                // the case expects those 31s back as 255.
                const int word = (GetRValue(c) >> 3) << 10 | (GetGValue(c) >> 3) << 5 | GetBValue(c) >> 3;
                p[0] = BYTE(word), p[1] = BYTE(word >> 8);
            } else {
                // Stores blue, green and red in that order, followed by an unused zero byte.
                p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c), p[3] = 0;
            }
        }
    return out;
}

class RastrumDepthTest : public RastrumTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(RastrumDepthTest, TakesEveryDepthToTrueColour) {
    const DepthCase& c = GetParam();
    // Two target shapes, one wider than the 9 by 9 source and one much taller, check that a
    // one-colour source stays exactly that colour whichever way it is scaled.
    for (auto [w, h] : {std::pair{13, 5}, {3, 40}}) {
        const std::vector<BYTE> out = Resampled(c.make(), DWORD(w), DWORD(h));
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(w, HeaderOf(out).biWidth);
        EXPECT_EQ(h, HeaderOf(out).biHeight);
        EXPECT_EQ(std::vector<DWORD>(std::size_t(w * h), c.colour), PixelValues(out));
    }
}

// Each case builds a 9 by 9 picture of one colour at a given depth; the indexed cases give every
// pixel the same palette index, and the expected colour is what the 24-bit result must hold
// everywhere.
INSTANTIATE_TEST_SUITE_P(
    Depths, RastrumDepthTest,
    ::testing::Values(
        DepthCase{"OneBit", [] { return IndexedDib(9, 9, 1, std::vector<int>(81, 1), 2); },
                  RGB(255, 255, 255)},
        DepthCase{"FourBits", [] { return IndexedDib(9, 9, 4, std::vector<int>(81, 5), 16); },
                  RGB(85, 85, 85)},
        DepthCase{"EightBits", [] { return IndexedDib(9, 9, 8, std::vector<int>(81, 77)); }, RGB(77, 77, 77)},
        DepthCase{"SixteenBits",
                  [] { return WithBits(ColourDib(9, 9, std::vector<COLORREF>(81, RGB(255, 0, 255))), 16); },
                  RGB(255, 0, 255)},
        DepthCase{"TwentyFourBits", [] { return ColourDib(9, 9, std::vector<COLORREF>(81, RGB(1, 2, 3))); },
                  RGB(1, 2, 3)},
        DepthCase{"ThirtyTwoBits",
                  [] { return WithBits(ColourDib(9, 9, std::vector<COLORREF>(81, RGB(200, 100, 50))), 32); },
                  RGB(200, 100, 50)}),
    [](const auto& info) { return std::string(info.param.name); });

// Each refusal must come back as a null pointer, which Take turns into an empty vector.
TEST_F(RastrumTest, ResampleRefusesBadInput) {
    const std::vector<BYTE> good = ColourDib(4, 4, std::vector<COLORREF>(16, 0));
    EXPECT_TRUE(Resampled(good, 0, 4).empty());
    EXPECT_TRUE(Resampled(good, 4, 0).empty());
    EXPECT_TRUE(Resampled(good, 0x80000000u, 4).empty()) << "a negative size as a DWORD";
    // A 40000 by 40000 target is refused rather than allocated.
    EXPECT_TRUE(Resampled(good, 40000, 40000).empty());
    EXPECT_EQ(nullptr, s_resample(nullptr, 4, 4, false));
    std::vector<BYTE> compressed = good;
    // Only uncompressed pixel data is accepted.
    reinterpret_cast<BITMAPINFOHEADER*>(compressed.data())->biCompression = BI_RLE8;
    EXPECT_TRUE(Resampled(compressed, 2, 2).empty());
    std::vector<BYTE> noSize = good;
    // A source of width 0 is refused as well as a target of size 0.
    reinterpret_cast<BITMAPINFOHEADER*>(noSize.data())->biWidth = 0;
    EXPECT_TRUE(Resampled(noSize, 2, 2).empty());
}

TEST_F(RastrumTest, ResampleKeepsAGradientInPlace) {
    std::vector<COLORREF> ramp(64 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x)
            ramp[std::size_t(y * 64 + x)] = RGB(x * 4, x * 4, x * 4);
    // A 64-pixel ramp whose grey level rises by 4 per pixel, shrunk to 16 pixels, lets the
    // position of each output value be checked: pixel 2 should be near 9.5 * 4 = 38.
    const std::vector<DWORD> out = PixelValues(Resampled(ColourDib(64, 4, ramp), 16, 1));
    for (int x = 0; x < 16; ++x) // target pixel x covers source 4x..4x+3, centred on 4x+1.5
        EXPECT_NEAR((4 * x + 1.5) * 4, GetRValue(out[std::size_t(x)]), x == 0 || x == 15 ? 4 : 1) << x;
}

// Builds settings with a white back colour, full shading, no transparency and a shadow, which
// later tests modify field by field.
CurlSettings Curl(int width, int height, int corner) {
    CurlSettings settings{};
    settings.curlWidth = width;
    settings.curlHeight = height;
    settings.backRed = 255, settings.backGreen = 255, settings.backBlue = 255;
    settings.shading = 1.0;
    settings.transparency = 0.0;
    settings.corner = corner;
    settings.shadow = 1;
    return settings;
}

struct CornerCase {
    const char* name;
    int corner;
    int x, y; // the corner pixel, top row first
};
void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << c.name;
}

class PageCurlCornerTest : public RastrumTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(PageCurlCornerTest, UncoversTheChosenCornerAndFoldsItBack) {
    const CornerCase& c = GetParam();
    const int w = 40, h = 30;
    const COLORREF blue = RGB(0, 0, 200);
    const std::vector<DWORD> out =
        PixelValues(Curled(ColourDib(w, h, std::vector<COLORREF>(w * h, blue)), Curl(20, 10, c.corner)));
    ASSERT_EQ(std::size_t(w * h), out.size());
    auto at = [&](int x, int y) { return out[std::size_t(y * w + x)]; };
    EXPECT_EQ(RGB(255, 255, 255), at(c.x, c.y)) << "the uncovered corner shows the back colour";
    // The corner diagonally opposite: TopRight at (39, 0) maps to (0, 29).
    const int ox = w - 1 - c.x, oy = h - 1 - c.y;
    EXPECT_EQ(blue, at(ox, oy)) << "the opposite corner is untouched";
    // Inside the folded-back flap: its light grey paper back.
    const int fx = c.x == 0 ? 9 : w - 10, fy = c.y == 0 ? 8 : h - 9;
    const COLORREF flap = at(fx, fy);
    EXPECT_EQ(GetRValue(flap), GetBValue(flap)) << "paper is grey, not the picture's blue";
    EXPECT_GT(GetRValue(flap), 150);
}

INSTANTIATE_TEST_SUITE_P(Corners, PageCurlCornerTest,
                         ::testing::Values(CornerCase{"TopLeft", 0, 0, 0}, CornerCase{"TopRight", 1, 39, 0},
                                           CornerCase{"BottomLeft", 2, 0, 29},
                                           CornerCase{"BottomRight", 3, 39, 29}),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<BYTE> Stripes(int w, int h) {
    std::vector<COLORREF> colours(std::size_t(w * h));
    for (int i = 0; i < w * h; ++i)
        colours[std::size_t(i)] = i % w < w / 2 ? RGB(250, 0, 0) : RGB(0, 250, 0);
    return ColourDib(w, h, colours);
}

TEST_F(RastrumTest, PageCurlWithoutSizeCopiesThePicture) {
    // Left half red, right half green, so a copy that moved or mirrored pixels would show up in
    // the comparison.
    const std::vector<BYTE> source = Stripes(16, 8);
    // A zero or negative curl width or height must give back the picture unchanged instead of
    // failing.
    for (CurlSettings settings : {Curl(0, 5, 3), Curl(5, 0, 3), Curl(-4, 5, 3)})
        EXPECT_EQ(PixelValues(source), PixelValues(Curled(source, settings)));
}

TEST_F(RastrumTest, PageCurlShowsThePictureThroughATransparentFlap) {
    // The mirror image of the bottom right corner lies on the flap: with full transparency the flap
    // shows the corner's green, with none the grey paper.
    CurlSettings seeThrough = Curl(20, 10, 3);
    seeThrough.transparency = 1.0;
    seeThrough.shading = 0.0;
    const std::vector<DWORD> out = PixelValues(Curled(Stripes(40, 30), seeThrough));
    // Index 21 * 40 + 30 is pixel (30, 21), the flap point used by the corner test for
    // BottomRight; with shading turned off, full transparency shows the green of the mirrored
    // corner unchanged.
    EXPECT_EQ(RGB(0, 250, 0), out[std::size_t(21 * 40 + 30)]);
    const std::vector<DWORD> opaque = PixelValues(Curled(Stripes(40, 30), Curl(20, 10, 3)));
    // With no transparency the same point shows paper, whose equal red and green rule out both
    // stripe colours.
    EXPECT_EQ(GetRValue(opaque[std::size_t(21 * 40 + 30)]), GetGValue(opaque[std::size_t(21 * 40 + 30)]));
}

TEST_F(RastrumTest, PageCurlShadowDarkensThePageBesideTheFlap) {
    const std::vector<BYTE> white = ColourDib(200, 200, std::vector<COLORREF>(200 * 200, RGB(255, 255, 255)));
    CurlSettings noShadow = Curl(100, 100, 3);
    noShadow.shadow = 0;
    const std::vector<DWORD> lit = PixelValues(Curled(white, noShadow));
    const std::vector<DWORD> shaded = PixelValues(Curled(white, Curl(100, 100, 3)));
    // The flap's free edges meet at (100, 100); just outside them, up and to the left, the page.
    const std::size_t beside = std::size_t(98 * 200 + 98);
    // Without a shadow the page beside the flap keeps its white.
    EXPECT_EQ(RGB(255, 255, 255), lit[beside]);
    EXPECT_LT(GetRValue(shaded[beside]), 240);
    // Pixel 0 is the top-left corner, far from the bottom-right flap, so it must be identical with
    // or without a shadow.
    EXPECT_EQ(lit[0], shaded[0]) << "far from the flap the page is as it was";
}

TEST_F(RastrumTest, PageCurlRefusesBadInput) {
    std::vector<BYTE> source = Stripes(8, 8);
    // A null settings pointer and a null picture are each refused with a null result.
    EXPECT_EQ(nullptr, s_pageCurl(reinterpret_cast<BITMAPINFOHEADER*>(source.data()), nullptr));
    CurlSettings settings = Curl(4, 4, 3);
    EXPECT_EQ(nullptr, s_pageCurl(nullptr, &settings));
}

// A grid of a part of a picture holds, pixel for pixel, what the whole curl gives for that part at the
// grid's places, for every corner, the flap's edges and shadow included.
TEST_F(RastrumTest, PageCurlGridHoldsTheWholeCurlsPixelsAtItsPlaces) {
    const auto function =
        reinterpret_cast<PageCurlGridFunction>(GetProcAddress(s_module, kPageCurlGridExportName));
    ASSERT_NE(nullptr, function);
    // The part is 50 by 40 starting at (4, 3) inside a 61 by 45 picture, so it lies entirely
    // within the picture.
    const int w = 61, h = 45, left = 4, top = 3, partWidth = 50, partHeight = 40;
    std::vector<COLORREF> colours(std::size_t(w * h)), partColours;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            colours[std::size_t(y * w + x)] = RGB(4 * x, 5 * y, (x * y) % 256);
    for (int y = top; y < top + partHeight; ++y)
        for (int x = left; x < left + partWidth; ++x)
            partColours.push_back(colours[std::size_t(y * w + x)]);
    std::vector<BYTE> picture = ColourDib(w, h, colours);
    // The columns and rows are positions inside the part, including its first and last column and
    // row, where the curl's edges fall.
    const std::vector<int> columns = {0, 3, 10, 24, 25, 30, 41, 48, 49};
    const std::vector<int> rows = {0, 1, 9, 20, 27, 33, 38, 39};
    const EffectGrid grid{
        left, top, partWidth, partHeight, columns.data(), int(columns.size()), rows.data(), int(rows.size())};
    for (int corner = 0; corner < 4; ++corner) {
        CurlSettings settings = Curl(30, 24, corner);
        // The reference curls the part cut out as a picture of its own; the grid export must
        // sample that same result at its positions while reading the part from the larger picture.
        const std::vector<DWORD> whole =
            PixelValues(Curled(ColourDib(partWidth, partHeight, partColours), settings));
        const std::vector<BYTE> drawn =
            Take(function(reinterpret_cast<BITMAPINFOHEADER*>(picture.data()), &settings, &grid));
        // The output holds one pixel per column and row pair, so its size is the count of columns
        // by the count of rows.
        ASSERT_EQ(HeaderOf(drawn).biWidth, int(columns.size()));
        ASSERT_EQ(HeaderOf(drawn).biHeight, int(rows.size()));
        const std::vector<DWORD> pixels = PixelValues(drawn);
        int differing = 0;
        for (std::size_t j = 0; j < rows.size(); ++j)
            for (std::size_t i = 0; i < columns.size(); ++i)
                differing +=
                    pixels[j * columns.size() + i] != whole[std::size_t(rows[j] * partWidth + columns[i])];
        EXPECT_EQ(differing, 0) << "corner " << corner;
    }
    // Width 61 starting at column 4 reaches past the 61-pixel picture, so the grid is refused.
    const EffectGrid outside{
        left, top, w, partHeight, columns.data(), int(columns.size()), rows.data(), int(rows.size())};
    CurlSettings settings = Curl(30, 24, 3);
    EXPECT_EQ(nullptr, function(reinterpret_cast<BITMAPINFOHEADER*>(picture.data()), &settings, &outside));
    // A null settings or grid pointer is refused in the same way.
    EXPECT_EQ(nullptr, function(reinterpret_cast<BITMAPINFOHEADER*>(picture.data()), nullptr, &grid));
    EXPECT_EQ(nullptr, function(reinterpret_cast<BITMAPINFOHEADER*>(picture.data()), &settings, nullptr));
}

} // namespace
