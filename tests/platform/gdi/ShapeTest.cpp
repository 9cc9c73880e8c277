/*
 * Checks which pixels shapes, pens and brushes cover on a DibCanvas: rectangle and ellipse extents
 * with and without a pen, inside-frame and wide pens, hatched and DIB pattern brushes tiled from
 * the device origin, dotted pens under each background mode, clipping, polygon fill rules, the
 * direction of pies and chords, and coordinates at the ends of the int range. Tools selects a pen
 * and brush for one scope and puts the previous ones back on destruction, so most drawings sit in
 * their own braces. FarShapeTest draws one shape twice, once with far-away points and once with
 * nearby ones, and requires identical pixels.
 */
#include "GdiTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Four colours that differ from one another, so each pixel tells whether it is paper, pen, brush
// or background.
constexpr COLORREF kShapePaper = RGB(255, 255, 255);
constexpr COLORREF kPenColor = RGB(0, 0, 160);
constexpr COLORREF kFill = RGB(0, 170, 0);
constexpr COLORREF kShapeBack = RGB(250, 200, 0);

// Tools selected for the lifetime of one drawing.
class Tools {
public:
    // A null pen or brush is replaced by the stock NULL_PEN or NULL_BRUSH, so the shape is drawn
    // without outline or without fill; the objects returned by the selection are kept for
    // restoring.
    Tools(CDC& dc, CPen* pen, CBrush* brush) : m_dc(dc) {
        m_pen = pen ? dc.SelectObject(pen) : static_cast<CPen*>(dc.SelectStockObject(NULL_PEN));
        m_brush = brush ? dc.SelectObject(brush) : static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
    }
    // Must run before the pen and brush it selected are destroyed; the callers declare those
    // before the Tools object, so they outlive it.
    ~Tools() {
        m_dc.SelectObject(m_pen);
        m_dc.SelectObject(m_brush);
    }

private:
    CDC& m_dc;
    // The pen that was selected before this one.
    CPen* m_pen;
    // The brush that was selected before this one.
    CBrush* m_brush;
};

TEST(Shapes, RectangleOutlineCoversLeftToRightMinusOne) {
    DibCanvas canvas(10, 8, kShapePaper);
    CPen pen(PS_SOLID, 1, kPenColor);
    CBrush brush(kFill);
    {
        Tools tools(canvas.dc, &pen, &brush);
        // With a pen, Rectangle(1, 1, 7, 6) covers x 1..6 and y 1..5: right and bottom are
        // excluded.
        canvas.dc.Rectangle(1, 1, 7, 6);
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 1 && x < 7 && y >= 1 && y < 6;
            // The border is the outermost ring of those pixels.
            const bool border = inside && (x == 1 || x == 6 || y == 1 || y == 5);
            EXPECT_EQ(canvas.At(x, y), border ? kPenColor : inside ? kFill : kShapePaper) << x << ", " << y;
        }
    }
}

TEST(Shapes, RectangleWithoutPenFillsOnePixelLess) {
    DibCanvas canvas(8, 8, kShapePaper);
    CBrush brush(kFill);
    {
        Tools tools(canvas.dc, nullptr, &brush);
        // Without a pen the fill loses one more pixel on the right and bottom: x 1..3 and y 1..2.
        canvas.dc.Rectangle(1, 1, 5, 4);
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.At(x, y), x >= 1 && x < 4 && y >= 1 && y < 3 ? kFill : kShapePaper)
                << x << ", " << y;
}

TEST(Shapes, InsideFramePenStaysInsideTheRectangle) {
    DibCanvas canvas(20, 20, kShapePaper);
    // A 4-wide PS_INSIDEFRAME pen is drawn within the bounding box, so the loop expects paper
    // everywhere outside (5, 5)-(15, 15).
    CPen pen(PS_INSIDEFRAME, 4, kPenColor);
    {
        Tools tools(canvas.dc, &pen, nullptr);
        canvas.dc.Rectangle(5, 5, 15, 15);
        canvas.dc.Ellipse(5, 5, 15, 15);
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (x < 5 || x >= 15 || y < 5 || y >= 15) {
                EXPECT_EQ(canvas.At(x, y), kShapePaper) << x << ", " << y;
            }
    EXPECT_EQ(canvas.At(5, 10), kPenColor);
    // Column 14, the last inside the box, carries the pen.
    EXPECT_EQ(canvas.At(14, 10), kPenColor);
}

TEST(Shapes, EllipseFillsItsMiddleNotItsCorners) {
    DibCanvas canvas(21, 13, kShapePaper);
    CPen pen(PS_SOLID, 1, kPenColor);
    CBrush brush(kFill);
    {
        Tools tools(canvas.dc, &pen, &brush);
        // A width of 21 puts the centre on column 10; the loop requires each row to mirror about
        // it.
        canvas.dc.Ellipse(0, 0, 21, 13);
    }
    EXPECT_EQ(canvas.At(10, 6), kFill);
    EXPECT_EQ(canvas.At(0, 0), kShapePaper);
    EXPECT_EQ(canvas.At(20, 12), kShapePaper);
    EXPECT_EQ(canvas.At(0, 6), kPenColor);
    EXPECT_EQ(canvas.At(10, 0), kPenColor);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 21; ++x)
            EXPECT_EQ(canvas.At(x, y), canvas.At(20 - x, y)) << x << ", " << y;
}

TEST(Shapes, RoundRectangleRoundsOnlyItsCorners) {
    DibCanvas canvas(24, 16, kShapePaper);
    CBrush brush(kFill);
    {
        Tools tools(canvas.dc, nullptr, &brush);
        // The box runs past the 24 x 16 canvas with no pen; the 16 x 16 corner ellipse leaves (1,
        // 1) outside the curve and (3, 3) inside.
        canvas.dc.RoundRect(0, 0, 25, 17, 16, 16);
    }
    EXPECT_EQ(canvas.At(0, 0), kShapePaper);
    EXPECT_EQ(canvas.At(23, 15), kShapePaper);
    EXPECT_EQ(canvas.At(12, 0), kFill);
    EXPECT_EQ(canvas.At(0, 8), kFill);
    EXPECT_EQ(canvas.At(1, 1), kShapePaper);
    EXPECT_EQ(canvas.At(3, 3), kFill);
}

TEST(Shapes, HatchedBrushRepeatsEveryEightPixelsFromTheDeviceOrigin) {
    DibCanvas canvas(20, 20, kShapePaper);
    CBrush cross(HS_CROSS, kFill);
    canvas.dc.SetBkColor(kShapeBack);
    const RECT all{0, 0, 20, 20};
    // FillRect with an HS_CROSS brush draws lines on every column and row that is a multiple of 8,
    // and the gaps take the background colour set above.
    canvas.dc.FillRect(&all, &cross);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Each pixel equals the one at the same place in the first 8 x 8 tile.
            EXPECT_EQ(canvas.At(x, y), canvas.At(x % 8, y % 8)) << x << ", " << y;
            const bool line = x % 8 == 0 || y % 8 == 0;
            EXPECT_EQ(canvas.At(x, y), line ? kFill : kShapeBack) << x << ", " << y;
        }
    }
}

// A 3 x 2 tile in each form a packed DIB can take repeats from device pixel (0, 0), whatever draws with it.
TEST(Shapes, DibPatternBrushTilesFromTheDeviceOrigin) {
    // Two rows of three colours; the pixel at device (x, y) must equal tile[y % 2][x % 3].
    const COLORREF tile[2][3] = {{RGB(200, 30, 40), RGB(30, 160, 60), RGB(20, 40, 220)},
                                 {RGB(250, 250, 0), RGB(0, 0, 0), RGB(255, 255, 255)}};
    std::vector<RGBQUAD> colours;
    std::vector<std::vector<DWORD>> indices(2), values(2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const COLORREF c = tile[y][x];
            // RGBQUAD holds blue, green, red and a reserved byte, in that order.
            colours.push_back(RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0});
            indices[y].push_back(static_cast<DWORD>(colours.size() - 1));
            values[y].push_back(Bgr(c));
        }
    struct Case {
        const char* name;
        PackedDib dib;
    };
    // The same tile as 24-bit rows, as 8-bit indices into a colour table, and as top-down 24-bit
    // rows.
    const Case cases[] = {{"24 bits", PackedDib::Make(24, 3, values)},
                          {"8 bits with colours", PackedDib::Make(8, 3, indices, colours)},
                          {"top-down 24 bits", PackedDib::Make(24, 3, values, {}, BI_RGB, {}, true)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBrush brush;
        ASSERT_TRUE(brush.CreateDIBPatternBrush(c.dib.Info(), DIB_RGB_COLORS));
        DibCanvas canvas(20, 12, kShapePaper);
        // A shape under a moved window origin, and a pattern transfer beside it.
        canvas.dc.SetWindowOrg(-3, -2);
        canvas.dc.SelectStockObject(NULL_PEN);
        CBrush* previous = canvas.dc.SelectObject(&brush);
        canvas.dc.Rectangle(-3, -2, 8, 11);
        canvas.dc.SetWindowOrg(0, 0);
        // With the origin back at (0, 0), PatBlt fills device x 10..19, so the pattern's phase
        // must not depend on the origin used.
        canvas.dc.PatBlt(10, 0, 10, 12, PATCOPY);
        canvas.dc.SelectObject(previous);
        // The shape fills device pixels (0, 0)-(10, 12), the transfer the rest.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(canvas.At(x, y), tile[y % 2][x % 3]) << x << ", " << y;
    }
}

// Palette indices refer to the default palette; a DIB the brush cannot read makes no brush.
TEST(Shapes, DibPatternBrushWithPaletteIndicesAndRefusals) {
    CPalette* palette = CPalette::FromHandle(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    PALETTEENTRY entries[2]{};
    // Reads default palette entries 1 and 2, the two the DIB below refers to.
    ASSERT_EQ(palette->GetPaletteEntries(1, 2, entries), 2u);
    // Header, two 16-bit palette indices, and one row of two 8-bit pixels padded to four bytes.
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + 2 * 2 + 4);
    // 2 wide, 1 high, 8 bits per pixel, BI_RGB, two colours used.
    const BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 2, 1, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
    std::memcpy(dib.data(), &header, sizeof header);
    const BYTE table[] = {1, 0, 2, 0, 0, 1, 0, 0}; // indices 1 and 2, then the row: entries 0 and 1
    std::memcpy(dib.data() + sizeof header, table, sizeof table);
    CBrush brush;
    ASSERT_TRUE(brush.CreateDIBPatternBrush(dib.data(), DIB_PAL_COLORS));
    DibCanvas canvas(4, 1, kShapePaper);
    const RECT all{0, 0, 4, 1};
    canvas.dc.FillRect(&all, &brush);
    const COLORREF first = RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue);
    const COLORREF second = RGB(entries[1].peRed, entries[1].peGreen, entries[1].peBlue);
    // The two-pixel tile repeats across the four pixels.
    EXPECT_EQ(canvas.Row(0), (std::vector<COLORREF>{first, second, first, second}));

    BITMAPINFOHEADER bad = header;
    // The same bytes under BI_RLE8 compression are expected to make no brush.
    bad.biCompression = BI_RLE8;
    std::memcpy(dib.data(), &bad, sizeof bad);
    CBrush refused;
    EXPECT_FALSE(refused.CreateDIBPatternBrush(dib.data(), DIB_PAL_COLORS));
    EXPECT_FALSE(refused.CreateDIBPatternBrush(nullptr, DIB_RGB_COLORS));
    // A usage value other than DIB_RGB_COLORS or DIB_PAL_COLORS is refused.
    EXPECT_FALSE(refused.CreateDIBPatternBrush(dib.data(), 7));
}

TEST(Shapes, HatchedShapeLeavesItsGapsWhenTransparent) {
    DibCanvas canvas(16, 16, kShapePaper);
    CBrush diagonal(HS_FDIAGONAL, kFill);
    // In transparent mode the hatch gaps are not painted, so only the diagonal pixels with x % 8
    // == y % 8 change.
    canvas.dc.SetBkMode(TRANSPARENT);
    {
        Tools tools(canvas.dc, nullptr, &diagonal);
        // Without a pen, the box (0, 0, 17, 17) fills x and y 0..15, the whole canvas.
        canvas.dc.Rectangle(0, 0, 17, 17);
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(canvas.At(x, y), x % 8 == y % 8 ? kFill : kShapePaper) << x << ", " << y;
}

struct DotCase {
    const char* name;
    int bkMode;
    // The colour expected in the dot gaps under bkMode.
    COLORREF gap;
};

class DottedPenTest : public testing::TestWithParam<DotCase> {};

TEST_P(DottedPenTest, GapsTakeTheBackgroundOnlyWhenOpaque) {
    DibCanvas canvas(14, 1, kShapePaper);
    CPen dotted(PS_DOT, 1, kPenColor);
    canvas.dc.SetBkColor(kShapeBack);
    canvas.dc.SetBkMode(GetParam().bkMode);
    {
        Tools tools(canvas.dc, &dotted, nullptr);
        canvas.dc.MoveTo(0, 0);
        // LineTo leaves its end point undrawn, so pixel 12 stays paper.
        canvas.dc.LineTo(12, 0);
    }
    // Three pixels on, three off.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(canvas.At(x, 0), (x / 3) % 2 == 0 ? kPenColor : GetParam().gap) << x;
    EXPECT_EQ(canvas.At(12, 0), kShapePaper);
}

INSTANTIATE_TEST_SUITE_P(Modes, DottedPenTest,
                         testing::Values(DotCase{"Transparent", TRANSPARENT, kShapePaper},
                                         DotCase{"Opaque", OPAQUE, kShapeBack}),
                         [](const auto& info) { return info.param.name; });

TEST(Shapes, WidePensDrawSolidWhateverTheirStyle) {
    DibCanvas canvas(20, 5, kShapePaper);
    // A pen 3 wide draws solid despite PS_DOT, covering rows 1 to 3.
    CPen wide(PS_DOT, 3, kPenColor);
    {
        Tools tools(canvas.dc, &wide, nullptr);
        canvas.dc.MoveTo(0, 2);
        canvas.dc.LineTo(20, 2);
    }
    // Only x 2..17 is checked, leaving out the line ends.
    for (int x = 2; x < 18; ++x)
        EXPECT_EQ(canvas.At(x, 2), kPenColor) << x;
    EXPECT_EQ(canvas.At(5, 1), kPenColor);
    EXPECT_EQ(canvas.At(5, 3), kPenColor);
    EXPECT_EQ(canvas.At(5, 0), kShapePaper);
}

TEST(Shapes, CoordinatesOfTheWholeRangeAreClippedNotOverflowed) {
    DibCanvas canvas(6, 6, kShapePaper);
    canvas.dc.FillSolidRect(2, 2, 2147483600, 2147483600, kFill);
    EXPECT_EQ(canvas.At(5, 5), kFill);
    EXPECT_EQ(canvas.At(1, 1), kShapePaper);
    CBrush brush(kPenColor);
    {
        Tools tools(canvas.dc, nullptr, &brush);
        // The ellipse is centred on (0, 0) and its width does not fit an int; the pixel at its
        // centre must still be filled.
        canvas.dc.Ellipse(-2147483647, -2147483647, 2147483647, 2147483647);
    }
    EXPECT_EQ(canvas.At(0, 0), kPenColor);
}

TEST(Shapes, ClipRegionLimitsShapesAndPixels) {
    DibCanvas canvas(10, 10, kShapePaper);
    // Only x 0..4 stays drawable.
    canvas.dc.IntersectClipRect(0, 0, 5, 10);
    CBrush brush(kFill);
    {
        Tools tools(canvas.dc, nullptr, &brush);
        canvas.dc.Rectangle(0, 0, 11, 11);
    }
    EXPECT_EQ(canvas.At(4, 4), kFill);
    EXPECT_EQ(canvas.At(5, 4), kShapePaper);
    // A pixel outside the clip is refused with CLR_INVALID and left unchanged.
    EXPECT_EQ(canvas.dc.SetPixel(7, 7, kFill), CLR_INVALID);
    EXPECT_EQ(canvas.At(7, 7), kShapePaper);
}

TEST(Shapes, PolyPolygonLeavesTheInnerRingOpenWithAlternateFill) {
    DibCanvas canvas(12, 12, kShapePaper);
    CBrush brush(kFill);
    const POINT points[] = {{0, 0}, {12, 0}, {12, 12}, {0, 12}, {4, 4}, {8, 4}, {8, 8}, {4, 8}};
    const int counts[] = {4, 4};
    {
        Tools tools(canvas.dc, nullptr, &brush);
        // Two rings of four points; under the default ALTERNATE mode the inner square (4, 4)-(8,
        // 8) stays unfilled.
        ASSERT_TRUE(canvas.dc.PolyPolygon(points, counts, 2));
    }
    EXPECT_EQ(canvas.At(2, 2), kFill);
    EXPECT_EQ(canvas.At(6, 6), kShapePaper);
    const int badCounts[] = {4, 1};
    // A ring with a count of 1 makes PolyPolygon fail.
    EXPECT_FALSE(canvas.dc.PolyPolygon(points, badCounts, 2));
}

TEST(Shapes, PieAndChordRunCounterclockwiseFromStartToEnd) {
    DibCanvas canvas(20, 20, kShapePaper);
    CBrush brush(kFill);
    {
        Tools tools(canvas.dc, nullptr, &brush);
        // 3 o'clock to 12 o'clock: the upper right quarter.
        canvas.dc.Pie(0, 0, 20, 20, 20, 10, 10, 0);
    }
    // (14, 5) lies in the upper right quarter; (5, 5) upper left and (14, 14) lower right stay
    // paper.
    EXPECT_EQ(canvas.At(14, 5), kFill);
    EXPECT_EQ(canvas.At(5, 5), kShapePaper);
    EXPECT_EQ(canvas.At(14, 14), kShapePaper);
    DibCanvas chord(20, 20, kShapePaper);
    {
        Tools tools(chord.dc, nullptr, &brush);
        // 12 o'clock to 6 o'clock through 9: the left half.
        chord.dc.Chord(0, 0, 20, 20, 10, 0, 10, 20);
    }
    // (4, 10) lies in the left half, (15, 10) in the right.
    EXPECT_EQ(chord.At(4, 10), kFill);
    EXPECT_EQ(chord.At(15, 10), kShapePaper);
}

} // namespace

// A shape reaching far past the device is drawn as its part near the device: the same pixels as a shape of
// the same near part that stays close enough to be drawn whole, fill, dashes and gaps alike.
struct FarShapeCase {
    const char* name;
    // ALTERNATE or WINDING, set before drawing.
    int polyFillMode;
    // Points reaching millions of units away from the 64 x 64 canvas.
    std::vector<POINT> far;
    // The same shape with the far points moved to within a few thousand units.
    std::vector<POINT> near;
    // True draws with Polygon, false with Polyline.
    bool closed;
};

class FarShapeTest : public testing::TestWithParam<FarShapeCase> {};

// Draws with a dash-dot pen over an opaque background, so dashes, gaps and fill all change pixels,
// and returns all 64 x 64 pixels row by row, so two results compare as plain vectors.
std::vector<COLORREF> Drawn(const FarShapeCase& c, const std::vector<POINT>& points) {
    DibCanvas canvas(64, 64, kShapePaper);
    CPen dashed(PS_DASHDOT, 1, kPenColor);
    CBrush brush(kFill);
    canvas.dc.SetBkColor(kShapeBack);
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetPolyFillMode(c.polyFillMode);
    {
        Tools tools(canvas.dc, &dashed, &brush);
        if (c.closed)
            canvas.dc.Polygon(points.data(), static_cast<int>(points.size()));
        else
            canvas.dc.Polyline(points.data(), static_cast<int>(points.size()));
    }
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 64; ++y)
        for (const COLORREF pixel : canvas.Row(y))
            pixels.push_back(pixel);
    return pixels;
}

TEST_P(FarShapeTest, DrawsItsNearPartAsAShapeThatStaysClose) {
    const FarShapeCase& c = GetParam();
    const std::vector<COLORREF> far = Drawn(c, c.far);
    // The far and near shapes must produce identical pixels.
    EXPECT_EQ(far, Drawn(c, c.near));
    // Requires some pen pixels, so the comparison is never between two canvases the shape missed.
    EXPECT_NE(std::count(far.begin(), far.end(), kPenColor), 0);
}

// Down through the device at x = 30, then twice around the device at a distance, and back to the start.
std::vector<POINT> LoopsAround(int distance) {
    // The square with corners (-d, -d) and (d, d) is traced twice, around the device when d is
    // large.
    const int d = distance;
    return {{30, -50}, {30, 120}, {d, 120}, {d, d},   {-d, d}, {-d, -d},
            {d, -d},   {d, d},    {-d, d},  {-d, -d}, {d, -d}, {d, -50}};
}

// Each far case pairs with a near one in which the far coordinates are replaced by values such as
// 3000 or -3000.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FarShapeTest,
    testing::Values(
        // Only its right edge crosses the device; the rest lies far to the left, above and below.
        FarShapeCase{"PolygonReachingLeft",
                     ALTERNATE,
                     {{-2000000, -20}, {40, -20}, {40, 90}, {-2000000, 90}},
                     {{-3000, -20}, {40, -20}, {40, 90}, {-3000, 90}},
                     true},
        // The loops around the device decide which side of the edge is filled, by each fill rule.
        FarShapeCase{"LoopsAroundAlternate", ALTERNATE, LoopsAround(2000000), LoopsAround(3000), true},
        FarShapeCase{"LoopsAroundWinding", WINDING, LoopsAround(2000000), LoopsAround(3000), true},
        // A dashed line that comes from far away and goes far away: its dashes start where the device sees
        // it.
        FarShapeCase{"PolylineFromFarAway",
                     ALTERNATE,
                     {{-5000000, 10}, {-100, 10}, {30, 10}, {30, 90}, {9000000, 90}},
                     {{-3000, 10}, {-100, 10}, {30, 10}, {30, 90}, {3000, 90}},
                     false}),
    [](const auto& info) { return info.param.name; });
