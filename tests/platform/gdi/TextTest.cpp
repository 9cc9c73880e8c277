/*
 * Exercises the GDI text layer on DIB canvases: font metrics and enumeration, DrawText measuring,
 * wrapping, prefixes, alignment, ellipsis, opaque and transparent backgrounds, ExtTextOut clipping
 * and escapement. Most tests select a font into a canvas through Writer, draw, then find the ink
 * with InkBox and compare that rectangle with text extents or the reference point.
 * EnsureGuiApplication runs once per suite before anything draws.
 */
#include "GdiTestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

constexpr COLORREF kTextPaper = RGB(255, 255, 255);
constexpr COLORREF kTextInk = RGB(0, 0, 0);
constexpr COLORREF kTextBack = RGB(250, 200, 0);

// A negative height asks for the character height and a positive one for the cell height, as the
// tests below check; the zeroed struct and the LF_FACESIZE - 1 limit keep the face name
// terminated.
LOGFONT Font(const char* face, LONG height, LONG weight = FW_NORMAL) {
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The rectangle around every pixel that differs from the paper.
CRect InkBox(const DibCanvas& canvas, int width, int height) {
    // The box starts inverted, so the first ink pixel sets every edge; with no ink it stays
    // (width, height, -1, -1), which tests compare against to mean "nothing drawn". Right and
    // bottom are exclusive: a single ink pixel at (3, 4) gives (3, 4, 4, 5).
    CRect box(width, height, -1, -1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (canvas.At(x, y) == kTextPaper)
                continue;
            box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    }
    return box;
}

class TextTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // A canvas with a font selected; the font is deselected before it is deleted.
    struct Writer {
        // The destructor body runs before the members are destroyed, so the font is deselected
        // from the canvas's context while both still exist.
        Writer(int width, int height, const LOGFONT& logFont) : canvas(width, height, kTextPaper) {
            font.CreateFontIndirect(&logFont);
            previous = canvas.dc.SelectObject(&font);
        }
        ~Writer() { canvas.dc.SelectObject(previous); }
        DibCanvas canvas;
        CFont font;
        CFont* previous = nullptr;
    };
};

TEST_F(TextTest, ArialIsTheMetricCompatibleSansFace) {
    // Both faces must give the same extent for the same string, so layouts match whichever face is
    // chosen.
    Writer arial(10, 10, Font("Arial", -12)), liberation(10, 10, Font("Liberation Sans", -12));
    TEXTMETRIC metrics{};
    ASSERT_TRUE(arial.canvas.dc.GetTextMetrics(&metrics));
    // For a height of -12 the cell height minus its internal leading is exactly 12 pixels.
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 12)
        << "a negative height is the character height";
    EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
    EXPECT_EQ(arial.canvas.dc.GetTextExtent("Vellumcraft Seite 12"),
              liberation.canvas.dc.GetTextExtent("Vellumcraft Seite 12"));
}

TEST_F(TextTest, FamiliesIncludeTheSystemFaceNamesAsOutlineFonts) {
    std::map<std::string, DWORD> families;
    // Each face name's font type is stored in the map passed through LPARAM; returning nonzero
    // continues the enumeration, and EnumFontFamilies returns the last callback value, hence 1.
    const auto collect = [](const LOGFONT* font, const TEXTMETRIC*, DWORD type, LPARAM data) {
        (*reinterpret_cast<std::map<std::string, DWORD>*>(data))[font->lfFaceName] = type;
        return 1;
    };
    EXPECT_EQ(EnumFontFamilies(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&families)), 1);
    EXPECT_EQ(families["Arial"], TRUETYPE_FONTTYPE);
    EXPECT_EQ(families["Liberation Sans"], TRUETYPE_FONTTYPE);
    families.clear();
    // The face name lookup ignores letter case: "arial" finds exactly one family.
    EnumFontFamilies(nullptr, "arial", collect, reinterpret_cast<LPARAM>(&families));
    EXPECT_EQ(families.size(), 1u);
    int calls = 0;
    // Returning 0 stops the enumeration after the first face, so the callback runs once and the
    // call returns 0.
    const auto stopAtOnce = [](const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM data) {
        ++*reinterpret_cast<int*>(data);
        return 0;
    };
    EXPECT_EQ(EnumFontFamilies(nullptr, nullptr, stopAtOnce, reinterpret_cast<LPARAM>(&calls)), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TextTest, PositiveHeightIsTheCellHeight) {
    Writer writer(10, 10, Font("Arial", 30));
    TEXTMETRIC metrics{};
    writer.canvas.dc.GetTextMetrics(&metrics);
    EXPECT_NEAR(metrics.tmHeight, 30, 1);
    EXPECT_GT(metrics.tmInternalLeading, 0);
}

TEST_F(TextTest, BoldIsWiderThanNormal) {
    Writer normal(10, 10, Font("Arial", -20)), bold(10, 10, Font("Arial", -20, FW_BOLD));
    EXPECT_GT(bold.canvas.dc.GetTextExtent("Bilder und Rahmen").cx,
              normal.canvas.dc.GetTextExtent("Bilder und Rahmen").cx);
    TEXTMETRIC metrics{};
    bold.canvas.dc.GetTextMetrics(&metrics);
    EXPECT_EQ(metrics.tmWeight, FW_BOLD);
}

TEST_F(TextTest, CalcRectMeasuresLinesWithoutDrawing) {
    Writer writer(200, 100, Font("Arial", -14));
    CDC& dc = writer.canvas.dc;
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    CRect one(10, 10, 10, 10);
    // With DT_CALCRECT the return value is the text height and the rectangle grows from its
    // unchanged top-left corner to the text's width.
    EXPECT_EQ(dc.DrawText("Fotoseite", &one, DT_CALCRECT | DT_SINGLELINE), metrics.tmHeight);
    EXPECT_EQ(one.Width(), dc.GetTextExtent("Fotoseite").cx);
    EXPECT_EQ(one.TopLeft(), CPoint(10, 10));
    CRect two(0, 0, 0, 0);
    // The CR LF pair starts a second line, so the height is two cells and the width is that of the
    // longer line.
    dc.DrawText("kurz\r\neine längere Zeile", &two, DT_CALCRECT);
    EXPECT_EQ(two.Height(), 2 * metrics.tmHeight);
    EXPECT_EQ(two.Width(), dc.GetTextExtent("eine längere Zeile").cx);
    EXPECT_EQ(InkBox(writer.canvas, 200, 100), CRect(200, 100, -1, -1)) << "measuring draws nothing";
}

TEST_F(TextTest, EmptyTextIsAnEmptyBlock) {
    Writer writer(50, 30, Font("Arial", -14));
    CRect box(5, 5, 40, 25);
    EXPECT_EQ(writer.canvas.dc.DrawText("", &box, DT_CALCRECT | DT_WORDBREAK), 0);
    EXPECT_EQ(box, CRect(5, 5, 5, 5));
    CRect area(0, 0, 50, 30);
    EXPECT_EQ(writer.canvas.dc.DrawText("", -1, &area, DT_WORDBREAK), 0);
    EXPECT_EQ(InkBox(writer.canvas, 50, 30), CRect(50, 30, -1, -1));
}

TEST_F(TextTest, WordBreakWrapsAtBlanksToTheRectangleWidth) {
    Writer writer(200, 200, Font("Arial", -14));
    CDC& dc = writer.canvas.dc;
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    const int wordWidth = dc.GetTextExtent("Rahmen").cx;
    // The width fits one "Rahmen" plus 2 pixels but not two words with their blank, so each word
    // gets its own line: 3 cell heights.
    CRect narrow(0, 0, wordWidth + 2, 0);
    const int height = dc.DrawText("Rahmen Rahmen Rahmen", &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(height, 3 * metrics.tmHeight);
    EXPECT_LE(narrow.Width(), wordWidth + 2);
    CRect tooNarrow(0, 0, 5, 0);
    // A word wider than the rectangle is not split; the measured rectangle widens to the word's
    // whole extent instead.
    dc.DrawText("Unzerbrechlich", &tooNarrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(tooNarrow.Width(), dc.GetTextExtent("Unzerbrechlich").cx) << "a long word keeps its line";
}

TEST_F(TextTest, WrappedLinesAreMeasuredAndPlacedWithoutTheirEndingBlanks) {
    Writer writer(200, 60, Font("Arial", -16));
    CDC& dc = writer.canvas.dc;
    dc.SetBkMode(TRANSPARENT);
    CRect measured(0, 0, 200, 0);
    // Trailing blanks are left out both when measuring and when centring, so the ink's centre is
    // that of "HHHH" alone.
    dc.DrawText("HHHH      ", &measured, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(measured.Width(), dc.GetTextExtent("HHHH").cx);
    CRect box(0, 0, 200, 60);
    dc.DrawText("HHHH      ", &box, DT_CENTER | DT_WORDBREAK);
    const CRect ink = InkBox(writer.canvas, 200, 60);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 2) << "centred as HHHH alone";
}

TEST_F(TextTest, PrefixAmpersandsAreRemovedUnlessNoPrefix) {
    Writer writer(100, 30, Font("Arial", -14));
    CDC& dc = writer.canvas.dc;
    CRect prefixed(0, 0, 0, 0), plain(0, 0, 0, 0);
    // Without DT_NOPREFIX "&&" shows as a single ampersand, so the width equals that of "A&B".
    dc.DrawText("A&&B", &prefixed, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(prefixed.Width(), dc.GetTextExtent("A&B").cx);
    dc.DrawText("A&&B", &plain, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(plain.Width(), dc.GetTextExtent("A&&B").cx);
}

TEST_F(TextTest, CentredSingleLineLandsInTheMiddle) {
    Writer writer(200, 60, Font("Arial", -16));
    CDC& dc = writer.canvas.dc;
    dc.SetBkMode(TRANSPARENT);
    CRect box(0, 0, 200, 60);
    dc.DrawText("HHHH", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const CRect ink = InkBox(writer.canvas, 200, 60);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 2);
    // The vertical tolerance is wider because DT_VCENTER centres the line's cell, not the ink of
    // capitals without descenders.
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 4);
}

TEST_F(TextTest, EllipsisKeepsALongLineInsideItsRectangle) {
    Writer writer(300, 30, Font("Arial", -14));
    CDC& dc = writer.canvas.dc;
    dc.SetBkMode(TRANSPARENT);
    // DT_NOCLIP leaves only the ellipsis to keep the text inside the 80-pixel box; right may reach
    // 91 for one pixel of overhang, and a width over 40 shows the text was shortened, not dropped.
    CRect box(10, 5, 90, 25);
    dc.DrawText("Ein sehr langer Albumtitel, der nicht passt", &box,
                DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    const CRect ink = InkBox(writer.canvas, 300, 30);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 91);
    EXPECT_GT(ink.Width(), 40);
}

TEST_F(TextTest, OpaqueTextFillsItsCellTransparentTextOnlyInks) {
    Writer writer(100, 30, Font("Arial", -14));
    CDC& dc = writer.canvas.dc;
    dc.SetTextColor(kTextInk);
    dc.SetBkColor(kTextBack);
    const CSize extent = dc.GetTextExtent("Album");
    // In the default opaque mode the whole cell is filled with the background colour: its first
    // and last pixels are kBack, and the pixel just past the extent stays paper.
    dc.TextOut(2, 2, "Album");
    EXPECT_EQ(writer.canvas.At(2, 2), kTextBack);
    EXPECT_EQ(writer.canvas.At(2 + extent.cx - 1, 2 + extent.cy - 1), kTextBack);
    EXPECT_EQ(writer.canvas.At(2 + extent.cx, 2), kTextPaper);
    // After repainting, transparent mode inks only the glyphs, so the cell's corner stays paper;
    // one pixel of overhang past the extent is allowed.
    writer.canvas.Fill(kTextPaper);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(2, 2, "Album");
    EXPECT_EQ(writer.canvas.At(2, 2), kTextPaper);
    const CRect ink = InkBox(writer.canvas, 100, 30);
    EXPECT_GE(ink.left, 2);
    EXPECT_LE(ink.right, 2 + extent.cx + 1);
    EXPECT_GT(ink.Height(), 6);
}

TEST_F(TextTest, BottomUpSectionShowsTextUpright) {
    // The same text on a bottom-up DIB section and on a top-down device bitmap gives the same picture.
    Writer section(60, 24, Font("Arial", -16));
    section.canvas.dc.SetBkMode(TRANSPARENT);
    section.canvas.dc.TextOut(3, 2, "Tg");
    // A context compatible with the screen, with a device-dependent bitmap read back through
    // GetPixel, is the top-down reference for the DIB section.
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap device;
    device.CreateCompatibleBitmap(&memory, 60, 24);
    CBitmap* previousBitmap = memory.SelectObject(&device);
    CFont font;
    const LOGFONT logFont = Font("Arial", -16);
    font.CreateFontIndirect(&logFont);
    CFont* previousFont = memory.SelectObject(&font);
    memory.FillSolidRect(0, 0, 60, 24, kTextPaper);
    memory.SetBkMode(TRANSPARENT);
    memory.TextOut(3, 2, "Tg");
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(section.canvas.At(x, y), memory.GetPixel(x, y)) << x << ", " << y;
    // The descender of "g" hangs below the bar of "T": ink reaches lower than it starts.
    const CRect ink = InkBox(section.canvas, 60, 24);
    // A -16 font drawn at y = 2 must ink from near the cap top down past the baseline into the
    // descender of "g".
    EXPECT_LE(ink.top, 5);
    EXPECT_GE(ink.bottom, 16);
    // Deselecting before the locals go out of scope keeps the font and bitmap from being destroyed
    // while still selected into the context.
    memory.SelectObject(previousFont);
    memory.SelectObject(previousBitmap);
}

TEST_F(TextTest, TextAlignPutsTheReferencePointRightOrAtTheBaseline) {
    Writer left(120, 40, Font("Arial", -16));
    left.canvas.dc.SetBkMode(TRANSPARENT);
    left.canvas.dc.TextOut(60, 10, "Wm");
    const CRect leftInk = InkBox(left.canvas, 120, 40);
    Writer right(120, 40, Font("Arial", -16));
    right.canvas.dc.SetBkMode(TRANSPARENT);
    // SetTextAlign returns the previous alignment, which by default is top-left.
    EXPECT_EQ(right.canvas.dc.SetTextAlign(TA_RIGHT | TA_BASELINE), TA_TOP | TA_LEFT);
    // With TA_BASELINE, y = 30 is the baseline, so the ink ends at or above it; with TA_RIGHT, x =
    // 60 is where the text ends.
    right.canvas.dc.TextOut(60, 30, "Wm");
    const CRect rightInk = InkBox(right.canvas, 120, 40);
    EXPECT_LE(rightInk.right, 61);
    EXPECT_GE(leftInk.left, 59);
    EXPECT_LE(rightInk.bottom, 31);
    EXPECT_EQ(rightInk.Width(), leftInk.Width());
}

TEST_F(TextTest, ExtTextOutFillsAndClipsToItsRectangle) {
    Writer writer(80, 30, Font("Arial", -20));
    writer.canvas.dc.SetBkColor(RGB(0, 200, 0));
    const RECT rect{10, 5, 30, 25};
    // ETO_OPAQUE fills the whole rectangle with the background colour and ETO_CLIPPED keeps the
    // glyphs inside it, so the ink box is exactly the rectangle.
    ASSERT_TRUE(writer.canvas.dc.ExtTextOut(12, 5, ETO_OPAQUE | ETO_CLIPPED, &rect, "WWWW", 4, nullptr));
    EXPECT_EQ(writer.canvas.At(10, 24), RGB(0, 200, 0));
    const CRect ink = InkBox(writer.canvas, 80, 30);
    EXPECT_EQ(ink, CRect(10, 5, 30, 25));
}

} // namespace

namespace {

// For "Upwards" {0, -1, 2, 0} the ink may lie from x = 100 to 100 + h and from y = 100 - w to 100.
struct EscapementCase {
    const char* name;
    LONG escapement;
    // Where the ink lies around the reference point (100, 100), by the text's width w and height h.
    int left, top, right, bottom; // in units: 1 = w, 2 = h, 0 = none, negated for "before the point"
};

class EscapementTest : public testing::TestWithParam<EscapementCase> {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
};

TEST(EscapementExtents, StayUnturned) {
    EnsureGuiApplication();
    DibCanvas canvas(10, 10, kTextPaper);
    LOGFONT plain = Font("Arial", -20);
    LOGFONT turned = plain;
    // Escapement is given in tenths of a degree: 900 turns the text by 90 degrees.
    turned.lfEscapement = 900;
    CFont a, b;
    a.CreateFontIndirect(&plain);
    b.CreateFontIndirect(&turned);
    CFont* previous = canvas.dc.SelectObject(&a);
    const CSize unturned = canvas.dc.GetTextExtent("Seite");
    canvas.dc.SelectObject(&b);
    // The extent is measured along the baseline, so turning the font leaves it unchanged.
    EXPECT_EQ(canvas.dc.GetTextExtent("Seite"), unturned);
    canvas.dc.SelectObject(previous);
}

TEST_P(EscapementTest, TurnsTheTextCounterClockwiseAboutTheReferencePoint) {
    const EscapementCase& c = GetParam();
    LOGFONT font = Font("Arial", -20);
    font.lfEscapement = c.escapement;
    DibCanvas canvas(200, 200, kTextPaper);
    CFont turned;
    turned.CreateFontIndirect(&font);
    CFont* previous = canvas.dc.SelectObject(&turned);
    const CSize extent = canvas.dc.GetTextExtent("Seite");
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.TextOut(100, 100, "Seite");
    canvas.dc.SelectObject(previous);
    const CRect ink = InkBox(canvas, 200, 200);
    // Maps a unit to a coordinate: 1 gives 100 + w, -2 gives 100 - h, and 0 gives the reference
    // point itself.
    const auto expected = [&](int unit) {
        const int size = std::abs(unit) == 1 ? extent.cx : std::abs(unit) == 2 ? extent.cy : 0;
        return 100 + (unit < 0 ? -size : size);
    };
    // Glyphs do not fill their cells: the ink lies inside the turned cell, near its far edges.
    EXPECT_GE(ink.left, expected(c.left) - 2);
    EXPECT_GE(ink.top, expected(c.top) - 2);
    EXPECT_LE(ink.right, expected(c.right) + 2);
    EXPECT_LE(ink.bottom, expected(c.bottom) + 2);
    EXPECT_GT(ink.Width() * ink.Height(), 0);
    // At 0 or 180 degrees the text runs across, otherwise up or down; either way its run along
    // that direction must exceed three quarters of the unturned width.
    const bool upright = c.escapement % 1800 == 0;
    EXPECT_GT(upright ? ink.Width() : ink.Height(), extent.cx * 3 / 4) << "the text runs along its direction";
}

INSTANTIATE_TEST_SUITE_P(Turns, EscapementTest,
                         testing::Values(EscapementCase{"None", 0, 0, 0, 1, 2},
                                         EscapementCase{"Upwards", 900, 0, -1, 2, 0},
                                         EscapementCase{"Downwards", 2700, -2, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
