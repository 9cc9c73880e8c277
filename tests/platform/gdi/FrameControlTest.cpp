// Edges, frame controls and focus rectangles: which system colour lands on which pixel.

#include "platform/gdi/SystemColors.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

// Background of every canvas in this file; a pixel still in this colour was left alone by the
// drawing call.
constexpr COLORREF kFramePaper = RGB(1, 2, 3);

// The four int fields are system colour indices passed to GetSysColor: the outer and inner line on
// the top/left sides, then the inner and outer line on the bottom/right sides of a two-pixel edge.
struct EdgeCase {
    const char* name;
    UINT edge;
    UINT flags;
    int outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
};

class EdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeTest, EachLineHasItsColourOnItsSide) {
    const EdgeCase& c = GetParam();
    DibCanvas canvas(10, 10, kFramePaper);
    CRect r(0, 0, 10, 10);
    // BF_ADJUST makes DrawEdge shrink r by the width it drew, so the last check expects two pixels
    // off each side: (0, 0, 10, 10) becomes (2, 2, 8, 8).
    ASSERT_TRUE(canvas.dc.DrawEdge(&r, c.edge, c.flags | BF_ADJUST));
    // Column 0 and row 0 hold the outer top/left line, column 1 the inner one; column 8 holds the
    // inner bottom/right line and row 9 the outer one.
    EXPECT_EQ(canvas.At(0, 5), GetSysColor(c.outerTopLeft));
    EXPECT_EQ(canvas.At(5, 0), GetSysColor(c.outerTopLeft));
    EXPECT_EQ(canvas.At(1, 5), GetSysColor(c.innerTopLeft));
    EXPECT_EQ(canvas.At(8, 5), GetSysColor(c.innerBottomRight));
    EXPECT_EQ(canvas.At(5, 9), GetSysColor(c.outerBottomRight));
    EXPECT_EQ(canvas.At(5, 5), kFramePaper) << "the middle is left alone";
    EXPECT_EQ(r, CRect(2, 2, 8, 8));
}

// The Flat case keeps EDGE_SUNKEN but adds BF_FLAT, which expects the shadow colour on both outer
// lines and the face colour on both inner ones.
INSTANTIATE_TEST_SUITE_P(Edges, EdgeTest,
                         ::testing::Values(EdgeCase{"Sunken", EDGE_SUNKEN, BF_RECT, COLOR_3DSHADOW,
                                                    COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_3DHILIGHT},
                                           EdgeCase{"Raised", EDGE_RAISED, BF_RECT, COLOR_3DLIGHT,
                                                    COLOR_3DHILIGHT, COLOR_3DSHADOW, COLOR_3DDKSHADOW},
                                           EdgeCase{"Etched", EDGE_ETCHED, BF_RECT, COLOR_3DSHADOW,
                                                    COLOR_3DHILIGHT, COLOR_3DSHADOW, COLOR_3DHILIGHT},
                                           EdgeCase{"Flat", EDGE_SUNKEN, BF_RECT | BF_FLAT, COLOR_3DSHADOW,
                                                    COLOR_3DFACE, COLOR_3DFACE, COLOR_3DSHADOW}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FrameControlTest, TheScrollArrowPointsItsWayAndMovesWhenPushed) {
    DibCanvas canvas(16, 16, kFramePaper);
    CRect r(0, 0, 16, 16);
    ASSERT_TRUE(canvas.dc.DrawFrameControl(&r, DFC_SCROLL, DFCS_SCROLLDOWN));
    const COLORREF arrow = GetSysColor(COLOR_BTNTEXT);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    // Row 7 is checked at columns 8 and 5, while (5, 10) lower down is face, so the arrow is
    // expected to narrow downwards.
    EXPECT_EQ(canvas.At(8, 7), arrow) << "the arrow's wide end lies above its tip";
    EXPECT_EQ(canvas.At(5, 7), arrow);
    EXPECT_EQ(canvas.At(5, 10), face);
    // Unpushed, the top-left pixel takes the light colour; after the pushed draw below it takes
    // the shadow colour instead.
    EXPECT_EQ(canvas.At(0, 0), GetSysColor(COLOR_3DLIGHT));

    canvas.Fill(kFramePaper);
    // Pushed and inactive, the arrow is gray text and is checked at (6, 8), one pixel right and
    // down of the (5, 7) checked before.
    ASSERT_TRUE(canvas.dc.DrawFrameControl(&r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED | DFCS_INACTIVE));
    EXPECT_EQ(canvas.At(6, 8), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(canvas.At(0, 0), GetSysColor(COLOR_3DSHADOW));
    // DFC_CAPTION with a zero state is expected to fail and return false.
    EXPECT_FALSE(canvas.dc.DrawFrameControl(&r, DFC_CAPTION, 0));
}

TEST(FrameControlTest, AFocusRectangleDrawnTwiceLeavesNoTrace) {
    DibCanvas canvas(12, 8, kFramePaper);
    const CRect r(1, 1, 11, 7);
    canvas.dc.DrawFocusRect(&r);
    // Each channel of the paper is inverted: 255 - 1, 255 - 2, 255 - 3.
    EXPECT_EQ(canvas.At(1, 1), RGB(254, 253, 252));
    EXPECT_EQ(canvas.At(2, 1), kFramePaper) << "every other pixel";
    EXPECT_EQ(canvas.At(5, 4), kFramePaper) << "the inside stays";
    // A second identical call inverts the same dotted pixels again, so the loop below expects the
    // paper everywhere.
    canvas.dc.DrawFocusRect(&r);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(canvas.At(x, y), kFramePaper) << x << "," << y;
}

} // namespace
