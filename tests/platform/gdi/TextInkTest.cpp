// The whole-ink watch sees what a text output cuts: glyph pixels outside its box or the clip region,
// rendered as the context renders the shown ones.

#include "GdiTestSupport.h"
#include "platform/gdi/DcTextInk.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr COLORREF kTextInkPaper = RGB(255, 255, 255);
constexpr const char* kWorstCase = "ÄÖÜ gjpqy";

// Each case chooses how far the box falls short of the font's cell, the DrawText flags, and
// whether a clip region hides the box's top quarter; cut is whether the output must lose some
// glyph pixels.
struct BoxCase {
    const char* name;
    int heightLess; // the box's height below the font's cell
    UINT format;
    bool clipTop; // a clip region without the box's top quarter
    bool cut;
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class TextInkTest : public testing::TestWithParam<BoxCase> {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
};

TEST_P(TextInkTest, SeesTheGlyphPixelsTheOutputCuts) {
    const BoxCase& c = GetParam();
    DibCanvas canvas(240, 80, kTextInkPaper);
    LOGFONT logFont{};
    logFont.lfHeight = -16;
    std::strcpy(logFont.lfFaceName, "Arial");
    CFont font;
    font.CreateFontIndirect(&logFont);
    CFont* previous = canvas.dc.SelectObject(&font);
    TEXTMETRIC metrics{};
    canvas.dc.GetTextMetrics(&metrics);
    // The box is the cell height less heightLess: with 4, DT_TOP puts the lowest four rows of the
    // cell, where the descenders are, below the box.
    CRect box(10, 20, 210, 20 + metrics.tmHeight - c.heightLess);
    if (c.clipTop) {
        CRgn clip;
        // The clip starts a quarter of the box height below its top, so the tops of the glyphs are
        // clipped away while the rest shows.
        clip.CreateRectRgn(0, box.top + box.Height() / 4, 240, 80);
        canvas.dc.SelectClipRgn(&clip);
    }
    std::vector<TextInk> seen;
    {
        // The watch reports each text output made while it exists; the block ends it before the
        // checks, so exactly one DrawText is seen.
        const TextInkWatch watch([&](const TextInk& ink) { seen.push_back(ink); });
        canvas.dc.DrawText(kWorstCase, &box, c.format);
    }
    // The font is deselected before the ASSERT, which can return early, so it is never left
    // selected.
    canvas.dc.SelectObject(previous);
    ASSERT_EQ(seen.size(), 1u);
    const TextInk& ink = seen[0];
    EXPECT_EQ(ink.text, QString::fromUtf8(kWorstCase));
    EXPECT_EQ(ink.PixelsCut() > 0, c.cut);
    // What shows of the whole ink is what the context drew.
    int differing = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 240; ++x) {
            const QPoint at(x, y);
            const QPoint inMask = at - ink.bounds.topLeft();
            // The bounds test runs first so the mask is only indexed inside it; a covered pixel
            // must be exactly a pixel that differs from the paper.
            const bool covered = ink.bounds.contains(at) && ink.shown.contains(at) &&
                                 ink.coverage.constScanLine(inMask.y())[inMask.x()] > 0;
            differing += covered != (canvas.At(x, y) != kTextInkPaper);
        }
    }
    EXPECT_EQ(differing, 0);
}

// With DT_NOCLIP the glyphs may overhang the short box, so nothing counts as cut.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TextInkTest,
    testing::Values(BoxCase{"WholeCell", 0, DT_SINGLELINE | DT_TOP, false, false},
                    BoxCase{"ShortBoxCutsDescenders", 4, DT_SINGLELINE | DT_TOP, false, true},
                    BoxCase{"ShortCentredBoxCutsDotsAndDescenders", 6, DT_SINGLELINE | DT_VCENTER, false,
                            true},
                    BoxCase{"UnclippedShortBoxCutsNothing", 6, DT_SINGLELINE | DT_NOCLIP, false, false},
                    BoxCase{"ClipRegionCutsTheDots", 0, DT_SINGLELINE | DT_TOP, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
