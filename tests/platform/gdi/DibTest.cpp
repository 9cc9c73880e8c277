/*
 * Checks the DIB side of the GDI layer: DIB sections and their memory layout, and how
 * StretchDIBits, SetDIBitsToDevice, CreateDIBitmap and StretchBlt decode stored formats, pick
 * source rows, and stretch, mirror, clip and shrink. PackedDib builds header, colour table and
 * bits in one buffer from rows given top to bottom. A DibCanvas takes the drawing, and the tests
 * compare pixels through At, Row or SourceColumns. Expected stretch columns come from
 * ColorOnColorSteps, so drawing must agree with that function. FailNextTransfers shows that a
 * failing transfer returns its error value and draws nothing.
 */
#include "GdiTestSupport.h"
#include "platform/gdi/QtInterop.h"
#include "platform/gdi/Stretch.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// RGBQUAD stores blue, green, red and a reserved byte, the reverse of the byte order in COLORREF.
RGBQUAD Quad(COLORREF c) {
    return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
}

// Builds an uncompressed header with one plane; a negative height makes the DIB top-down.
BITMAPINFO SectionInfo(int width, int height, WORD bitCount) {
    BITMAPINFO info{};
    info.bmiHeader =
        BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, bitCount, BI_RGB, 0, 0, 0, 0, 0};
    return info;
}

TEST(DibSection, PixelsWrittenThroughTheContextLandInBottomUpRows) {
    const BITMAPINFO info = SectionInfo(5, 3, 24);
    void* bits = nullptr;
    CBitmap section;
    ASSERT_TRUE(section.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
    ASSERT_NE(bits, nullptr);
    const auto* bytes = static_cast<const BYTE*>(bits);
    // A 5 by 3 section of 24 bits has 3 rows of 16 bytes, 48 in all.
    EXPECT_EQ(std::count(bytes, bytes + 48, 0), 48) << "a new section is zero-filled";

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* previous = dc.SelectObject(&section);
    dc.SetPixel(1, 0, RGB(10, 20, 30));
    dc.SelectObject(previous);

    // Rows are 16 bytes (15 padded to 4); the top row is the last one in memory.
    const BYTE* top = bytes + 2 * 16 + 3 * 1;
    EXPECT_EQ(top[0], 30);
    EXPECT_EQ(top[1], 20);
    EXPECT_EQ(top[2], 10);
    // BitmapMemoryImage shares the section's memory and keeps rows in memory order, so the top row
    // shows at y 2. BitmapToImage puts it at y 0.
    const QImage memory = BitmapMemoryImage(section);
    EXPECT_EQ(memory.constBits(), bytes);
    EXPECT_EQ(memory.pixel(1, 2), qRgb(10, 20, 30));
    EXPECT_EQ(BitmapToImage(section).pixel(1, 0), qRgb(10, 20, 30));
}

TEST(DibSection, TopDownSectionKeepsTheTopRowFirst) {
    // Height -2 makes the section top-down, so pixel (1,0) is the second 4-byte pixel of the first
    // row, bytes 4..6 in blue, green, red order.
    const BITMAPINFO info = SectionInfo(2, -2, 32);
    void* bits = nullptr;
    CBitmap section;
    ASSERT_TRUE(section.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* previous = dc.SelectObject(&section);
    dc.SetPixel(1, 0, RGB(1, 2, 3));
    dc.SelectObject(previous);
    const auto* bytes = static_cast<const BYTE*>(bits);
    EXPECT_EQ(bytes[4], 3);
    EXPECT_EQ(bytes[5], 2);
    EXPECT_EQ(bytes[6], 1);
}

TEST(DibSection, DescribesItselfLikeTheSystem) {
    const BITMAPINFO info = SectionInfo(5, 3, 24);
    void* bits = nullptr;
    CBitmap section;
    section.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    DIBSECTION description{};
    // Asking for the size of DIBSECTION fills the full description: bmWidthBytes is the padded 16,
    // and biSizeImage is 3 * 16 = 48.
    ASSERT_EQ(section.GetObject(sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.dsBm.bmBits, bits);
    EXPECT_EQ(description.dsBm.bmWidth, 5);
    EXPECT_EQ(description.dsBm.bmHeight, 3);
    EXPECT_EQ(description.dsBm.bmWidthBytes, 16);
    EXPECT_EQ(description.dsBm.bmBitsPixel, 24);
    EXPECT_EQ(description.dsBmih.biSizeImage, 48u);
    BITMAP plain{};
    // GetBitmap fills only the BITMAP part, still carrying the section's bits pointer.
    ASSERT_EQ(section.GetBitmap(&plain), static_cast<int>(sizeof plain));
    EXPECT_EQ(plain.bmBits, bits);
}

TEST(DibSection, RefusesFormatsItDoesNotDraw) {
    // Sections of 1, 4, 8 and 16 bits are refused, and the out pointer is set to null. It starts
    // non-null so that the reset can be seen.
    for (WORD bitCount : {1, 4, 8, 16}) {
        const BITMAPINFO info = SectionInfo(4, 4, bitCount);
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << bitCount;
        EXPECT_EQ(bits, nullptr);
    }
    // Too large, and so large that rows times height in bytes pass the range of 64-bit integers.
    for (const int side : {100000, INT_MAX - 1}) {
        // A side of 100000 needs 100000 * 400000 = 4e10 bytes. For INT_MAX - 1, rows of about
        // 8.6e9 bytes times 2.1e9 rows come to about 1.8e19, past 2^63. Sections and compatible
        // bitmaps must both return null.
        const BITMAPINFO huge = SectionInfo(side, side, 32);
        void* bits = nullptr;
        EXPECT_EQ(CreateDIBSection(nullptr, &huge, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << side;
        EXPECT_EQ(CreateCompatibleBitmap(nullptr, side, side), nullptr) << side;
    }
}

// One DIB of each stored format, with the top-down colours it must show. Widths leave row padding.
struct FormatCase {
    const char* name;
    PackedDib dib;
    // Expected colours top to bottom, one vector per row; its sizes give the width and height
    // drawn.
    std::vector<std::vector<COLORREF>> shown;
};

std::vector<FormatCase> FormatCases() {
    const std::vector<RGBQUAD> two{Quad(kBlack), Quad(kRed)};
    const std::vector<RGBQUAD> four{Quad(kRed), Quad(kGreen), Quad(kBlue), Quad(kGrey)};
    std::vector<FormatCase> cases;
    // Width 9 at one bit needs two bytes, padded to a 4-byte row. Index 1 is red in the two-entry
    // table.
    cases.push_back({"OneBit",
                     PackedDib::Make(1, 9, {{1, 0, 1, 1, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0, 0, 1, 0}}, two),
                     {{kRed, kBlack, kRed, kRed, kBlack, kBlack, kBlack, kBlack, kRed},
                      {kBlack, kRed, kBlack, kBlack, kBlack, kBlack, kBlack, kRed, kBlack}}});
    cases.push_back({"FourBit",
                     PackedDib::Make(4, 3, {{0, 1, 2}, {3, 2, 1}}, four),
                     {{kRed, kGreen, kBlue}, {kGrey, kBlue, kGreen}}});
    cases.push_back({"EightBit",
                     PackedDib::Make(8, 3, {{2, 3, 0}, {1, 1, 2}}, four),
                     {{kBlue, kGrey, kRed}, {kGreen, kGreen, kBlue}}});
    // The same rows stored top-down must show the same colours.
    cases.push_back({"EightBitTopDown",
                     PackedDib::Make(8, 3, {{2, 3, 0}, {1, 1, 2}}, four, BI_RGB, {}, true),
                     {{kBlue, kGrey, kRed}, {kGreen, kGreen, kBlue}}});
    // Without masks, 16 bits read as 5-5-5: 0x7C00 is red, 0x03E0 green and 0x001F blue. 0x4210
    // holds 16 in each field and must read 132 per channel.
    cases.push_back({"SixteenBit555",
                     PackedDib::Make(16, 3, {{0x7C00, 0x03E0, 0x001F}, {0x7FFF, 0x4210, 0}}),
                     {{kRed, kGreen, kBlue}, {kWhite, RGB(132, 132, 132), kBlack}}});
    // With BI_BITFIELDS and 565 masks, 0xFFFF reads white.
    cases.push_back({"SixteenBit565",
                     PackedDib::Make(16, 2, {{0xF800, 0x07E0}, {0x001F, 0xFFFF}}, {}, BI_BITFIELDS,
                                     {0xF800, 0x07E0, 0x001F}),
                     {{kRed, kGreen}, {kBlue, kWhite}}});
    cases.push_back({"TwentyFourBit",
                     PackedDib::Make(24, 3, {{Bgr(kRed), Bgr(kGreen), Bgr(RGB(1, 2, 3))}}),
                     {{kRed, kGreen, RGB(1, 2, 3)}}});
    // The top byte of a 32-bit pixel is ignored, so 0xFF000000 | colour still shows the colour.
    cases.push_back({"ThirtyTwoBit",
                     PackedDib::Make(32, 2, {{Bgr(kBlue), 0xFF000000 | Bgr(RGB(7, 8, 9))}}),
                     {{kBlue, RGB(7, 8, 9)}}});
    // These masks put red in the low byte, so 0x000000FF reads red.
    cases.push_back({"ThirtyTwoBitFields",
                     PackedDib::Make(32, 2, {{0x000000FF, 0x0000FF00}}, {}, BI_BITFIELDS,
                                     {0x000000FF, 0x0000FF00, 0x00FF0000}),
                     {{kRed, kGreen}}});
    // Indexes past biClrUsed have no colour and read black.
    cases.push_back({"IndexPastTheTable", PackedDib::Make(8, 2, {{1, 200}}, two), {{kRed, kBlack}}});
    return cases;
}

class StretchDIBitsFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(StretchDIBitsFormatTest, DrawsEveryPixelOneToOne) {
    const FormatCase& c = GetParam();
    const int width = static_cast<int>(c.shown[0].size()), height = static_cast<int>(c.shown.size());
    // A one-pixel white border catches any pixel written outside the target.
    DibCanvas canvas(width + 2, height + 2, kWhite);
    canvas.dc.SetStretchBltMode(COLORONCOLOR);
    // StretchDIBits returns the number of scan lines drawn, here the height.
    ASSERT_EQ(StretchDIBits(canvas.dc, 1, 1, width, height, 0, 0, width, height, c.dib.Bits(), c.dib.Info(),
                            DIB_RGB_COLORS, SRCCOPY),
              height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(canvas.At(x + 1, y + 1), c.shown[y][x]) << x << ", " << y;
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(width + 1, height + 1), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Formats, StretchDIBitsFormatTest, testing::ValuesIn(FormatCases()),
                         [](const auto& info) { return info.param.name; });

TEST(StretchDIBits, CoreHeaderDibWithThreeByteColourTable) {
    // A 12-byte BITMAPCOREHEADER for 2 by 1 pixels at one bit, followed by three-byte colour
    // entries with no reserved byte.
    std::vector<BYTE> dib(sizeof(BITMAPCOREHEADER));
    const BITMAPCOREHEADER header{sizeof(BITMAPCOREHEADER), 2, 1, 1, 1};
    std::memcpy(dib.data(), &header, sizeof header);
    dib.insert(dib.end(), {0, 0, 255, 255, 0, 0}); // red, then blue, as blue-green-red triples
    // 0x40 has bit 7 clear and bit 6 set; the three zero bytes pad the row to 4.
    dib.insert(dib.end(), {0x40, 0, 0, 0});        // pixel 0 index 0, pixel 1 index 1
    DibCanvas canvas(2, 1);
    // The bits start after 12 header bytes and 6 table bytes, at offset 18.
    ASSERT_EQ(StretchDIBits(canvas.dc, 0, 0, 2, 1, 0, 0, 2, 1, dib.data() + 18,
                            reinterpret_cast<const BITMAPINFO*>(dib.data()), DIB_RGB_COLORS, SRCCOPY),
              1);
    EXPECT_EQ(canvas.Row(0), (std::vector<COLORREF>{kRed, kBlue}));
}

TEST(StretchDIBits, RefusesCompressedAndOddFormats) {
    DibCanvas canvas(4, 4);
    PackedDib rle = PackedDib::Make(8, 2, {{0, 0}}, {Quad(kRed)});
    // Each header is altered after it is built, once to RLE8 and once to a bit count of 2. Both
    // calls must return GDI_ERROR and leave the canvas white.
    reinterpret_cast<BITMAPINFOHEADER*>(rle.bytes.data())->biCompression = BI_RLE8;
    EXPECT_EQ(
        StretchDIBits(canvas.dc, 0, 0, 2, 1, 0, 0, 2, 1, rle.Bits(), rle.Info(), DIB_RGB_COLORS, SRCCOPY),
        GDI_ERROR);
    PackedDib twoBit = PackedDib::Make(8, 2, {{0, 0}}, {Quad(kRed)});
    reinterpret_cast<BITMAPINFOHEADER*>(twoBit.bytes.data())->biBitCount = 2;
    EXPECT_EQ(StretchDIBits(canvas.dc, 0, 0, 2, 1, 0, 0, 2, 1, twoBit.Bits(), twoBit.Info(), DIB_RGB_COLORS,
                            SRCCOPY),
              GDI_ERROR);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
}

TEST(StretchDIBits, PaletteColoursResolveThroughTheSelectedPalette) {
    // The colour table holds palette indexes as 16-bit words.
    PackedDib dib = PackedDib::Make(8, 3, {{0, 1, 2}});
    // The words 2, 0, 1 are stored little-endian. Pixels 0, 1 and 2 pick them, so each pixel shows
    // the palette entry its word names.
    const std::vector<BYTE> indexes{2, 0, 0, 0, 1, 0};
    // The table sits between header and bits, so the bits offset moves by its 6 bytes and
    // biClrUsed is set to 3.
    dib.bytes.insert(dib.bytes.begin() + sizeof(BITMAPINFOHEADER), indexes.begin(), indexes.end());
    dib.bitsOffset += indexes.size();
    reinterpret_cast<BITMAPINFOHEADER*>(dib.bytes.data())->biClrUsed = 3;

    DibCanvas canvas(3, 1);
    // Without a palette of our own the default palette maps: entry 2 dark green, 0 black, 1 dark red.
    StretchDIBits(canvas.dc, 0, 0, 3, 1, 0, 0, 3, 1, dib.Bits(), dib.Info(), DIB_PAL_COLORS, SRCCOPY);
    EXPECT_EQ(canvas.Row(0), (std::vector<COLORREF>{RGB(0, 128, 0), kBlack, RGB(128, 0, 0)}));

    alignas(LOGPALETTE) BYTE storage[sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY)];
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage);
    logical->palVersion = 0x300;
    logical->palNumEntries = 3;
    logical->palPalEntry[0] = PALETTEENTRY{10, 20, 30, 0};
    logical->palPalEntry[1] = PALETTEENTRY{40, 50, 60, PC_NOCOLLAPSE};
    logical->palPalEntry[2] = PALETTEENTRY{70, 80, 90, 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(logical));
    // The palette is selected and realized before drawing, and the old one is put back after.
    // Words 2, 0, 1 now give (70,80,90), (10,20,30) and (40,50,60).
    CPalette* previous = canvas.dc.SelectPalette(&palette, FALSE);
    canvas.dc.RealizePalette();
    StretchDIBits(canvas.dc, 0, 0, 3, 1, 0, 0, 3, 1, dib.Bits(), dib.Info(), DIB_PAL_COLORS, SRCCOPY);
    canvas.dc.SelectPalette(previous, FALSE);
    EXPECT_EQ(canvas.Row(0), (std::vector<COLORREF>{RGB(70, 80, 90), RGB(10, 20, 30), RGB(40, 50, 60)}));
}

// A 10 x 1 source of distinct colours, so that each destination pixel names the source pixel it took.
PackedDib NumberedRow(int width) {
    std::vector<DWORD> row;
    for (int i = 0; i < width; ++i)
        row.push_back(Bgr(RGB(i * 10, 0, 0)));
    return PackedDib::Make(24, width, {row});
}

// Recovers which source column each pixel took as red / 10, because NumberedRow gives column i a
// red of i * 10.
std::vector<int> SourceColumns(const DibCanvas& canvas, int width, int y = 0) {
    std::vector<int> columns;
    for (int x = 0; x < width; ++x)
        columns.push_back(GetRValue(canvas.At(x, y)) / 10);
    return columns;
}

TEST(StretchDIBits, ColorOnColorTakesTheSharedSteppingColumns) {
    const PackedDib dib = NumberedRow(10);
    // Widths below, at and above 10 cover shrinking, a 1:1 copy and growing.
    for (int width : {1, 3, 4, 7, 10, 13, 25}) {
        DibCanvas canvas(width, 1);
        canvas.dc.SetStretchBltMode(COLORONCOLOR);
        StretchDIBits(canvas.dc, 0, 0, width, 1, 0, 0, 10, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS,
                      SRCCOPY);
        std::vector<int> expected(width);
        ColorOnColorSteps(10, width, 0, width, expected.data());
        EXPECT_EQ(SourceColumns(canvas, width), expected) << width;
    }
}

TEST(StretchDIBits, ClippingDoesNotMoveTheStepping) {
    const PackedDib dib = NumberedRow(10);
    DibCanvas whole(7, 1), clipped(7, 1);
    for (DibCanvas* canvas : {&whole, &clipped})
        canvas->dc.SetStretchBltMode(COLORONCOLOR);
    // The clip keeps only x 3..5, and those pixels must equal the unclipped draw, so the clip edge
    // must not shift which source column each pixel takes.
    clipped.dc.IntersectClipRect(3, 0, 6, 1);
    for (DibCanvas* canvas : {&whole, &clipped})
        StretchDIBits(canvas->dc, 0, 0, 7, 1, 0, 0, 10, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(clipped.At(x, 0), x >= 3 && x < 6 ? whole.At(x, 0) : kWhite) << x;
}

TEST(StretchDIBits, SourceRowsCountFromTheBottomOfTheDib) {
    // Rows top to bottom: red, green, blue. Source y 1, height 1 is the middle row; y 0 the bottom row.
    const PackedDib dib = PackedDib::Make(24, 1, {{Bgr(kRed)}, {Bgr(kGreen)}, {Bgr(kBlue)}});
    DibCanvas canvas(2, 1);
    // Source y 1 picks the middle DIB row, green; source y 0 picks the bottom row, blue.
    StretchDIBits(canvas.dc, 0, 0, 1, 1, 0, 1, 1, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    StretchDIBits(canvas.dc, 1, 0, 1, 1, 0, 0, 1, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(canvas.Row(0), (std::vector<COLORREF>{kGreen, kBlue}));
}

TEST(StretchDIBits, NegativeExtentsMirror) {
    const PackedDib dib = NumberedRow(4);
    DibCanvas canvas(4, 1);
    // Destination x 3 with width -4 covers x 0..3 right to left, so the source columns come out 3,
    // 2, 1, 0.
    StretchDIBits(canvas.dc, 3, 0, -4, 1, 0, 0, 4, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(SourceColumns(canvas, 4), (std::vector<int>{3, 2, 1, 0}));
    const PackedDib column = PackedDib::Make(24, 1, {{Bgr(kRed)}, {Bgr(kGreen)}});
    DibCanvas flipped(1, 2);
    // Destination y 1 with height -2 covers y 0..1 bottom up, which swaps red and green.
    StretchDIBits(flipped.dc, 0, 1, 1, -2, 0, 0, 1, 2, column.Bits(), column.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(flipped.At(0, 0), kGreen);
    EXPECT_EQ(flipped.At(0, 1), kRed);
}

struct ShrinkCase {
    const char* name;
    int mode;
    COLORREF expected;
};

class ShrinkModeTest : public testing::TestWithParam<ShrinkCase> {};

TEST_P(ShrinkModeTest, CombinesTheEliminatedPixels) {
    // Two pixels onto one: the AND mode keeps black, the OR mode white, the deleting mode the first.
    const PackedDib dib = PackedDib::Make(24, 2, {{Bgr(kWhite), Bgr(kBlack)}});
    // The red fill shows through if nothing is written.
    DibCanvas canvas(1, 1, kRed);
    canvas.dc.SetStretchBltMode(GetParam().mode);
    StretchDIBits(canvas.dc, 0, 0, 1, 1, 0, 0, 2, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(canvas.At(0, 0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShrinkModeTest,
                         testing::Values(ShrinkCase{"BlackOnWhite", BLACKONWHITE, kBlack},
                                         ShrinkCase{"WhiteOnBlack", WHITEONBLACK, kWhite},
                                         ShrinkCase{"ColorOnColor", COLORONCOLOR, kWhite}),
                         [](const auto& info) { return info.param.name; });

TEST(StretchDIBits, HalftoneBlendsWhereColorOnColorPicks) {
    const PackedDib dib = PackedDib::Make(24, 4, {{Bgr(kWhite), Bgr(kBlack), Bgr(kWhite), Bgr(kBlack)}});
    DibCanvas canvas(2, 1, kRed);
    canvas.dc.SetStretchBltMode(HALFTONE);
    // Four pixels go onto two. Each must be a grey strictly between 40 and 215, with red equal to
    // green, whereas picking one source pixel would give pure white or black.
    StretchDIBits(canvas.dc, 0, 0, 2, 1, 0, 0, 4, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    for (int x = 0; x < 2; ++x) {
        const int level = GetRValue(canvas.At(x, 0));
        EXPECT_GT(level, 40) << x;
        EXPECT_LT(level, 215) << x;
        EXPECT_EQ(GetGValue(canvas.At(x, 0)), level);
    }
}

TEST(StretchDIBits, InjectedFailuresReportGdiErrorAndDrawNothing) {
    const PackedDib dib = PackedDib::Make(24, 1, {{Bgr(kRed)}});
    DibCanvas canvas(1, 1);
    DibCanvas source(1, 1, kBlue);
    // The next three transfers fail whatever their kind: StretchDIBits, BitBlt and
    // SetDIBitsToDevice each return their failure value and leave the canvas white, and the fourth
    // draws.
    canvas.dc.FailNextTransfers(3);
    EXPECT_EQ(
        StretchDIBits(canvas.dc, 0, 0, 1, 1, 0, 0, 1, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY),
        GDI_ERROR);
    EXPECT_FALSE(canvas.dc.BitBlt(0, 0, 1, 1, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 1, 1, 0, 0, 0, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS),
              0);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(
        StretchDIBits(canvas.dc, 0, 0, 1, 1, 0, 0, 1, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(canvas.At(0, 0), kRed);
}

TEST(StretchDIBits, InjectedFailuresCanStartAfterSomeTransfersWentThrough) {
    const PackedDib dib = PackedDib::Make(24, 1, {{Bgr(kRed)}});
    DibCanvas canvas(4, 1);
    // The second argument delays the failures by that many transfers: one succeeds, the next two
    // fail, and the fourth succeeds.
    canvas.dc.FailNextTransfers(2, 1);
    std::vector<int> results;
    for (int x = 0; x < 4; ++x)
        results.push_back(StretchDIBits(canvas.dc, x, 0, 1, 1, 0, 0, 1, 1, dib.Bits(), dib.Info(),
                                        DIB_RGB_COLORS, SRCCOPY));
    EXPECT_EQ(results, (std::vector<int>{1, GDI_ERROR, GDI_ERROR, 1}));
    EXPECT_EQ(canvas.Row(0), (std::vector<COLORREF>{kRed, kWhite, kWhite, kRed}));
}

TEST(SetDIBitsToDevice, DrawsOnlyTheBandOfRowsItIsGiven) {
    // Rows top to bottom: red, green, blue, white. The caller holds DIB rows 1 and 2 (from the bottom):
    // blue and green.
    const PackedDib dib = PackedDib::Make(24, 1, {{Bgr(kRed)}, {Bgr(kGreen)}, {Bgr(kBlue)}, {Bgr(kWhite)}});
    DibCanvas canvas(1, 4, kBlack);
    // Each 24-bit row of one pixel takes 4 bytes (3 padded), so adding 4 skips DIB row 0, the
    // white one, and band starts at row 1.
    const auto* band = static_cast<const BYTE*>(dib.Bits()) + 4;
    // Start scan 1 with 2 lines puts DIB rows 1 and 2 at destination rows 2 and 1, and the call
    // returns 2. Rows 0 and 3 keep the black fill.
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 1, 4, 0, 0, 1, 2, band, dib.Info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(canvas.At(0, 0), kBlack);
    EXPECT_EQ(canvas.At(0, 1), kGreen);
    EXPECT_EQ(canvas.At(0, 2), kBlue);
    EXPECT_EQ(canvas.At(0, 3), kBlack);
}

TEST(SetDIBitsToDevice, ScanLinesBeyondTheDibAreIgnored) {
    const PackedDib dib = PackedDib::Make(24, 1, {{Bgr(kRed)}, {Bgr(kGreen)}});
    DibCanvas canvas(1, 3, kBlack);
    // 40 lines are asked for and 40 returned. Destination row 0 would need DIB row 2, which does
    // not exist, so it stays black while rows 1 and 2 take DIB rows 1 and 0.
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc, 0, 0, 1, 3, 0, 0, 0, 40, dib.Bits(), dib.Info(), DIB_RGB_COLORS),
              40);
    EXPECT_EQ(canvas.At(0, 0), kBlack) << "the DIB has no third row to give";
    EXPECT_EQ(canvas.At(0, 1), kRed);
    EXPECT_EQ(canvas.At(0, 2), kGreen);
}

TEST(CreateDIBitmap, MakesADeviceBitmapFromAPalettedDib) {
    const PackedDib dib = PackedDib::Make(4, 3, {{0, 1, 2}}, {Quad(kRed), Quad(kGreen), Quad(kBlue)});
    CBitmap bitmap;
    // CBM_INIT fills a device bitmap from the 4-bit DIB. The bitmap has no bits pointer, so its
    // pixels are checked by blitting it onto a canvas.
    ASSERT_TRUE(bitmap.Attach(
        CreateDIBitmap(nullptr, &dib.Info()->bmiHeader, CBM_INIT, dib.Bits(), dib.Info(), DIB_RGB_COLORS)));
    BITMAP description{};
    bitmap.GetBitmap(&description);
    EXPECT_EQ(description.bmWidth, 3);
    EXPECT_EQ(description.bmHeight, 1);
    EXPECT_EQ(description.bmBits, nullptr);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* previous = memory.SelectObject(&bitmap);
    DibCanvas canvas(3, 1);
    canvas.dc.BitBlt(0, 0, 3, 1, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
    EXPECT_EQ(canvas.Row(0), (std::vector<COLORREF>{kRed, kGreen, kBlue}));
}

TEST(StretchBlt, CopiesBetweenContextsAndWithinOne) {
    DibCanvas canvas(6, 1);
    for (int x = 0; x < 3; ++x)
        canvas.Set(x, 0, RGB(x * 10, 0, 0));
    canvas.dc.SetStretchBltMode(COLORONCOLOR);
    // An overlapping copy inside one surface reads the pixels as they were before it.
    canvas.dc.StretchBlt(1, 0, 5, 1, &canvas.dc, 0, 0, 3, 1, SRCCOPY);
    std::vector<int> expected(5);
    ColorOnColorSteps(3, 5, 0, 5, expected.data());
    expected.insert(expected.begin(), 0);
    EXPECT_EQ(SourceColumns(canvas, 6), expected);
}

} // namespace
