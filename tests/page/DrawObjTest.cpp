/*
 * Checks the drawing objects (the base, the rectangle and the polygon) against fixed archive
 * bytes, loading rules, handle positions, tracker drawing, hit testing, rotation arithmetic,
 * scaled drawing and cloning. Expected archive bytes are built by joining Word and Dword pieces in
 * field order, and StoredBytes and LoadFromBytes run Serialize against in-memory bytes. Outfit
 * sets up an object and OutfitBytes gives the 48-byte common prefix that it should produce. The
 * rectangle and polygon tests add their own tail after that prefix. Drawing tests render onto a
 * white canvas and count or sample the pixels that are no longer white.
 */
#include "page/DrawObj.h"

#include "page/DrawPoly.h"
#include "page/DrawRect.h"
#include "platform/base/Archive.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/page/PageTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace {

// A position, a dashed pen 3 x 4 wide in 0x112233 and a hatched brush in 0x445566.
template <class Object>
void Outfit(Object& object) {
    object.SetPosition(CRect(10, 20, 300, 400));
    // A TRUE flag is stored as the word 1 and FALSE as 0, as OutfitBytes expects.
    object.SetPenFlag(TRUE);
    object.SetLogPen({PS_DOT, {3, 4}, 0x112233});
    object.SetBrushFlag(FALSE);
    object.SetLogBrush({2, 0x445566, 5});
}

// The 48 bytes of Outfit's common part.
Bytes OutfitBytes() {
    // 48 = 16 for the rectangle + 2 for the pen flag + 16 for pen style, widths and colour + 2 for
    // the brush flag + 12 for the three brush values, in the same order Outfit sets them.
    return Joined({RectBytes(10, 20, 300, 400), Word(1), Dword(PS_DOT), Dword(3), Dword(4), Dword(0x112233),
                   Word(0), Dword(2), Dword(0x445566), Dword(5)});
}

TEST(DrawObjArchive, CommonPartIs48BytesInFieldOrder) {
    CDrawObj object;
    Outfit(object);
    const Bytes stored = StoredBytes([&](CArchive& ar) { object.Serialize(ar); });
    EXPECT_EQ(stored.size(), 48u);
    EXPECT_EQ(stored, OutfitBytes());
}

TEST(DrawObjArchive, RectangleAddsShapeWordAndRoundness) {
    CDrawRect rect(CRect(0, 0, 1, 1));
    Outfit(rect);
    rect.SetShape(kShapeRoundRectangle);
    rect.SetRoundness(CPoint(7, -8));
    const Bytes stored = StoredBytes([&](CArchive& ar) { rect.Serialize(ar); });
    // 58 = the 48 common bytes + a 2-byte shape word + 8 bytes for the roundness point.
    EXPECT_EQ(stored.size(), 58u);
    // The -8 goes through DWORD so the expected bytes are its two's complement.
    EXPECT_EQ(stored, Joined({OutfitBytes(), Word(1), Dword(7), Dword(DWORD(-8))}));
}

TEST(DrawObjArchive, PolygonStoresCountAllocationAndUsedPoints) {
    CDrawPoly poly;
    Outfit(poly);
    const CPoint points[] = {{1, 2}, {-3, 4}};
    poly.SetPoints(points, 2);
    const Bytes stored = StoredBytes([&](CArchive& ar) { poly.Serialize(ar); });
    // The polygon tail is the used point count, then the allocated count, then only the used
    // points. SetPoints with 2 points leaves both counts at 2.
    EXPECT_EQ(stored,
              Joined({OutfitBytes(), Word(2), Word(2), Dword(1), Dword(2), Dword(DWORD(-3)), Dword(4)}));
}

// Any non-zero flag word loads as TRUE. The saved position is overwritten by the loaded position
// whatever it held before. The shape word 0x0102 is kept as read, with no range check.
TEST(DrawObjArchive, LoadingReadsNonZeroFlagsAsSetAndResetsSavedPosition) {
    // Flags 2 and 0xFFFF as a foreign writer may leave them.
    Bytes bytes = Joined({RectBytes(5, 6, 7, 8), Word(2), Dword(0), Dword(1), Dword(1), Dword(0xFF),
                          Word(0xFFFF), Dword(1), Dword(0xAB), Dword(0), Word(0x0102), Dword(30), Dword(40)});
    CDrawRect rect;
    rect.SetSavedPosition(CRect(1, 1, 2, 2));
    LoadFromBytes(bytes, [&](CArchive& ar) { rect.Serialize(ar); });
    EXPECT_EQ(rect.GetPosition(), CRect(5, 6, 7, 8));
    EXPECT_EQ(rect.GetSavedPosition(), rect.GetPosition());
    EXPECT_EQ(rect.HasPen(), TRUE);
    EXPECT_EQ(rect.HasBrush(), TRUE);
    EXPECT_EQ(rect.GetLogPen().lopnColor, 0xFFu);
    EXPECT_EQ(rect.GetLogBrush().lbColor, 0xABu);
    EXPECT_EQ(rect.GetShape(), 0x0102);
    EXPECT_EQ(rect.GetRoundness(), CPoint(30, 40));
}

TEST(DrawObjArchive, PolygonRoundTripKeepsPointsAndAllocation) {
    // The allocation (5) is larger than the point count (2). It is kept on load and written back
    // on store, so the bytes round-trip exactly.
    Bytes bytes = Joined({OutfitBytes(), Word(2), Word(5), Dword(1), Dword(2), Dword(3), Dword(4)});
    CDrawPoly poly;
    LoadFromBytes(bytes, [&](CArchive& ar) { poly.Serialize(ar); });
    ASSERT_EQ(poly.GetPointCount(), 2);
    EXPECT_EQ(poly.GetAllocated(), 5);
    EXPECT_EQ(poly.GetPoints()[1], CPoint(3, 4));
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { poly.Serialize(ar); }), bytes);
}

TEST(DrawObjArchive, PolygonCountAboveAllocationIsRefusedAndChangesNothing) {
    CDrawPoly poly;
    const CPoint points[] = {{9, 9}};
    poly.SetPoints(points, 1);
    Bytes bytes =
        Joined({OutfitBytes(), Word(3), Word(2), Dword(1), Dword(2), Dword(3), Dword(4), Dword(5), Dword(6)});
    // A count of 3 against an allocation of 2 must throw the generic archive cause before the
    // existing single point is replaced.
    EXPECT_EQ(ArchiveCause([&] { LoadFromBytes(bytes, [&](CArchive& ar) { poly.Serialize(ar); }); }),
              CArchiveException::generic);
    ASSERT_EQ(poly.GetPointCount(), 1);
    EXPECT_EQ(poly.GetPoints()[0], CPoint(9, 9));
}

// Each case records the shape to set, the expected GetHandleCount and the point that GetHandle
// should return for handle.
struct HandleCase {
    const char* name;
    int shape;
    int count;
    int handle;
    CPoint expected;
};

// The handles go clockwise from the top left. Middle handles use a truncated midpoint: (10+31)/2 =
// 20 and (20+41)/2 = 30. The round rectangle's ninth handle is right - roundness.x/2, bottom -
// roundness.y/2 = (31-7, 41-3).
TEST(DrawObjHandles, FollowTheShape) {
    // Position 10,20 - 31,41 given right-to-left for the round rectangle's ninth handle.
    const HandleCase cases[] = {
        {"TopLeft", kShapeRectangle, 8, 1, {10, 20}},
        {"TopMiddleTruncates", kShapeRectangle, 8, 2, {20, 20}},
        {"TopRight", kShapeRectangle, 8, 3, {31, 20}},
        {"RightMiddle", kShapeRectangle, 8, 4, {31, 30}},
        {"BottomRight", kShapeRectangle, 8, 5, {31, 41}},
        {"BottomMiddle", kShapeRectangle, 8, 6, {20, 41}},
        {"BottomLeft", kShapeRectangle, 8, 7, {10, 41}},
        {"LeftMiddle", kShapeRectangle, 8, 8, {10, 30}},
        {"ZeroIsTopLeft", kShapeRectangle, 8, 0, {10, 20}},
        {"NineIsTopLeft", kShapeEllipse, 8, 9, {10, 20}},
        {"RoundNinth", kShapeRoundRectangle, 9, 9, {31 - 7, 41 - 3}},
        {"LineStart", kShapeLine, 2, 1, {10, 20}},
        {"LineEnd", kShapeLine, 2, 2, {31, 41}},
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawRect rect(CRect(10, 20, 31, 41));
        rect.SetShape(c.shape);
        // The roundness is set on every case, but only the round rectangle's ninth handle reads
        // it.
        rect.SetRoundness(CPoint(15, 7));
        EXPECT_EQ(rect.GetHandleCount(), c.count);
        EXPECT_EQ(rect.GetHandle(c.handle), c.expected);
    }
    CDrawRect reversed(CRect(31, 41, 10, 20));
    reversed.SetShape(kShapeRoundRectangle);
    reversed.SetRoundness(CPoint(15, 7));
    // Given reversed, the ninth handle lands at the same point, so the position is normalized
    // before it is used.
    EXPECT_EQ(reversed.GetHandle(9), CPoint(31 - 7, 41 - 3));

    CDrawPoly poly;
    const CPoint points[] = {{1, 2}, {3, 4}, {5, 6}};
    poly.SetPoints(points, 3);
    // A polygon has one handle per point, and handle n is the n-th point (handle 3 is (5, 6)).
    EXPECT_EQ(poly.GetHandleCount(), 3);
    EXPECT_EQ(poly.GetHandle(3), CPoint(5, 6));
}

// States 0 and 3 leave the canvas white. States 1 and 2 draw eight 7x7 handles: 8 * 49 pixels. A
// corner handle at (10, 10) spans 7..13, so (7, 7) is inked and (6, 6) is not. The second
// identical call must undo the first, leaving no ink.
TEST(DrawObjTracker, DrawnTwiceErasesAndOnlyStatesOneAndTwoDraw) {
    CDrawRect rect(CRect(10, 10, 30, 30));
    for (int state : {0, 3}) {
        CCanvas canvas(40, 40);
        rect.DrawTracker(&canvas.Dc(), state);
        EXPECT_EQ(canvas.CountOther(kWhite), 0) << state;
    }
    for (int state : {1, 2}) {
        CCanvas canvas(40, 40);
        rect.DrawTracker(&canvas.Dc(), state);
        EXPECT_EQ(canvas.CountOther(kWhite), 8 * 49) << state;
        EXPECT_EQ(canvas.Pixel(7, 7), kBlack);
        EXPECT_EQ(canvas.Pixel(33, 33), kBlack);
        EXPECT_EQ(canvas.Pixel(6, 6), kWhite);
        rect.DrawTracker(&canvas.Dc(), state);
        EXPECT_EQ(canvas.CountOther(kWhite), 0) << state;
    }
}

struct IntersectCase {
    const char* name;
    CRect position;
    CRect other;
    BOOL expected;
};

// Overlap must be strict: sharing an edge or a corner is not an intersection. Either rectangle may
// be given reversed.
TEST(DrawObjHitTest, IntersectsNormalizedRectanglesThatOverlap) {
    const IntersectCase cases[] = {
        {"Overlapping", {0, 0, 10, 10}, {5, 5, 20, 20}, TRUE},
        {"TouchingAtAnEdge", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE},
        {"TouchingAtACorner", {0, 0, 10, 10}, {10, 10, 20, 20}, FALSE},
        {"GivenRightToLeft", {0, 0, 10, 10}, {8, 8, 2, 2}, TRUE},
        {"PositionUpsideDown", {10, 10, 0, 0}, {5, 5, 6, 6}, TRUE},
        {"Apart", {0, 0, 10, 10}, {11, 11, 20, 20}, FALSE},
    };
    for (const IntersectCase& c : cases) {
        CDrawRect rect(c.position);
        EXPECT_EQ(rect.Intersects(c.other), c.expected) << c.name;
    }
}

// A rotation of 450 is an eighth turn. The offset (-100, -50) from the centre gives cos products
// -70.7 and -35.4, which are truncated one by one to -70 and -35. The third argument 1 turns the
// opposite way, so the signs of the sine terms flip.
TEST(DrawObjRotation, EachProductIsTruncatedOnItsOwn) {
    CDrawObj object(CRect(0, 0, 200, 100));
    object.SetRotation(450);
    CPoint p(0, 0);
    object.RotatePoint(CPoint(100, 50), p, 0);
    // trunc(-70.7) + trunc(-35.4), not trunc(-106.1).
    EXPECT_EQ(p, CPoint(100 - 70 - 35, 50 + 70 - 35));
    CPoint back(0, 0);
    object.RotatePoint(CPoint(100, 50), back, 1);
    EXPECT_EQ(back, CPoint(100 - 70 + 35, 50 - 70 - 35));
}

TEST(DrawObjRotation, BoundsFollowTheRotation) {
    CDrawObj object(CRect(0, 0, 200, 100));
    EXPECT_EQ(object.GetRotatedBounds(), object.GetPosition());
    object.SetRotation(900);
    // A quarter turn of the 200x100 box about its centre (100, 50) gives a 100x200 box: (50, -50,
    // 150, 150). A full turn of 3600 gives back the position.
    EXPECT_EQ(object.GetRotatedBounds(), CRect(50, -50, 150, 150));
    object.SetRotation(3600);
    EXPECT_EQ(object.GetRotatedBounds(), object.GetPosition());
}

TEST(DrawObjRotatedTracker, OutlinesTheSavedPositionAndErasesWhenDrawnAgain) {
    CCanvas canvas(60, 60);
    CStandInWindow window(canvas, 10);
    CDrawObj object(CRect(100, 100, 500, 300));
    // The ink matches page coordinates divided by the window's 10: 100..500 by 100..300 becomes
    // 10..50 by 10..30, and InkBounds reports the right and bottom one past the last pixel.
    object.DrawRotatedTracker(&window);
    EXPECT_EQ(canvas.InkBounds(kWhite), CRect(10, 10, 51, 31));
    EXPECT_EQ(canvas.Pixel(30, 20), kWhite) << "the inside stays unfilled";
    EXPECT_GT(canvas.CountOther(kWhite), 0);
    // A solid outline would ink about 2 * (40 + 20) pixels, so fewer means the line is broken.
    EXPECT_LT(canvas.CountOther(kWhite), 2 * (40 + 20)) << "dotted";
    object.DrawRotatedTracker(&window);
    EXPECT_EQ(canvas.CountOther(kWhite), 0);
    // Each client DC the tracker takes must be released again.
    EXPECT_EQ(window.m_clientDCs, window.m_released);
}

TEST(DrawObjRotatedTracker, QuarterTurnStandsTheOutlineUp) {
    CCanvas canvas(60, 60);
    CStandInWindow window(canvas, 10);
    CDrawObj object(CRect(100, 200, 500, 400));
    object.SetRotation(900);
    object.DrawRotatedTracker(&window);
    // Centre (300, 300): the 400x200 box turns to (200, 100, 400, 500), which at a tenth is (20,
    // 10, 40, 50).
    EXPECT_EQ(canvas.InkBounds(kWhite), CRect(20, 10, 41, 51));
}

TEST(DrawObjMoveTo, RedrawsTheShownOutlineAtTheNewPlaceOnly) {
    CDrawObj object(CRect(100, 100, 300, 300));
    CCanvas unchanged(60, 60);
    CStandInWindow still(unchanged, 10);
    object.SetTrackerShown(TRUE);
    // Moving to the saved position it already has takes no client DC at all.
    object.MoveTo(object.GetSavedPosition(), &still);
    EXPECT_EQ(still.m_clientDCs, 0);

    CCanvas canvas(60, 60);
    CStandInWindow window(canvas, 10);
    object.DrawRotatedTracker(&window);
    // MoveTo changes only the saved position. The shown outline at 10..30 is erased and redrawn at
    // 200..450 / 10 = (20, 25, 40, 45).
    object.MoveTo(CRect(200, 250, 400, 450), &window);
    EXPECT_EQ(object.GetSavedPosition(), CRect(200, 250, 400, 450));
    EXPECT_EQ(object.GetPosition(), CRect(100, 100, 300, 300));
    EXPECT_EQ(canvas.InkBounds(kWhite), CRect(20, 25, 41, 46));

    object.SetTrackerShown(FALSE);
    // With the tracker marked hidden, MoveTo leaves the canvas as it was.
    object.MoveTo(CRect(0, 0, 10, 10), &window);
    EXPECT_EQ(canvas.InkBounds(kWhite), CRect(20, 25, 41, 46));
}

TEST(DrawRectDraw, WritesGreyAndInsideFrameIntoTheObject) {
    CDrawRect rect(CRect(4, 4, 36, 36));
    rect.SetBrushFlag(TRUE);
    rect.SetLogBrush({BS_SOLID, 0x0000FF, 0});
    rect.SetLogPen({PS_SOLID, {1, 1}, 0x00FF00});
    CCanvas canvas(40, 40);
    // Draw changes the stored tools itself: the brush colour becomes grey and the pen becomes a
    // black inside-frame pen, whatever was set.
    rect.Draw(&canvas.Dc(), 0, 0, 1.0f);
    EXPECT_EQ(rect.GetLogBrush().lbColor, 0x808080u);
    EXPECT_EQ(rect.GetLogPen().lopnStyle, PS_INSIDEFRAME);
    EXPECT_EQ(rect.GetLogPen().lopnColor, kBlack);
    EXPECT_EQ(canvas.Pixel(20, 20), 0x808080u);
    EXPECT_EQ(canvas.Pixel(3, 3), kWhite);
}

TEST(DrawRectDraw, ScalesAndOffsetsEachShape) {
    struct ShapeCase {
        const char* name;
        int shape;
        COLORREF cornerInside;
    };
    const ShapeCase cases[] = {{"Rectangle", kShapeRectangle, 0x808080},
                               {"Ellipse", kShapeEllipse, kWhite},
                               {"RoundRectangle", kShapeRoundRectangle, kWhite}};
    for (const ShapeCase& c : cases) {
        CDrawRect rect(CRect(10, 10, 70, 70));
        rect.SetShape(c.shape);
        rect.SetRoundness(CPoint(40, 40));
        rect.SetBrushFlag(TRUE);
        rect.SetPenFlag(FALSE);
        CCanvas canvas(50, 50);
        // Scale 0.5 and offset 5 map 10..70 to 5+5 = 10 .. 5+35 = 40. Without a pen, the last
        // inked column is 39. The roundness of 40 becomes 20 at this scale, so the ellipse and the
        // round rectangle leave the corner pixel (11, 11) white.
        rect.Draw(&canvas.Dc(), 5, 5, 0.5f);
        // Without a pen the fill leaves out the right and bottom edge.
        const CRect ink = canvas.InkBounds(kWhite);
        EXPECT_EQ(ink.left, 10) << c.name;
        EXPECT_EQ(ink.right, 39) << c.name;
        EXPECT_EQ(ink.bottom, 39) << c.name;
        EXPECT_EQ(canvas.Pixel(11, 11), c.cornerInside) << c.name;
    }
}

// The corners' ellipse is the roundness at the scale drawn: at a thumbnail's scale the unscaled corners
// made an oval of a rounded frame. What the corners leave out of the box is (1 - pi / 4) of the ellipse's
// box, give or take half a pixel along the arcs.
TEST(DrawRectDraw, RoundedCornersScaleWithTheDrawing) {
    // At scale 1 the corner ellipse is 80 wide. The four rounded corners leave out (1 - pi/4) *
    // 6400 ≈ 1373 pixels, within pi * 80 / 2 + 4 ≈ 130 of that.
    for (const float scale : {1.0F, 0.5F, 0.25F}) {
        CDrawRect rect(CRect(0, 0, 200, 200));
        rect.SetShape(kShapeRoundRectangle);
        rect.SetRoundness(CPoint(80, 80));
        rect.SetBrushFlag(TRUE);
        rect.SetPenFlag(FALSE);
        CCanvas canvas(220, 220);
        rect.Draw(&canvas.Dc(), 10, 10, scale);
        const CRect ink = canvas.InkBounds(kWhite);
        // Without a pen the fill leaves out the right and bottom edge.
        ASSERT_EQ(ink.Width(), static_cast<int>(200 * scale) - 1) << scale;
        // The pixels left out are the ink box area minus the pixels that were inked.
        const int leftOut = ink.Width() * ink.Height() - canvas.CountOther(kWhite);
        const double corner = 80.0 * scale;
        const double expected = (1.0 - std::numbers::pi / 4.0) * corner * corner;
        EXPECT_NEAR(leftOut, expected, std::numbers::pi * corner / 2.0 + 4.0) << scale;
    }
}

TEST(DrawRectDraw, LineIsInsetByItsPenWidth) {
    CDrawRect line(CRect(10, 20, 50, 20));
    line.SetShape(kShapeLine);
    line.SetPenFlag(TRUE);
    line.SetLogPen({PS_SOLID, {1, 1}, 0});
    CCanvas canvas(60, 40);
    line.Draw(&canvas.Dc(), 0, 0, 1.0f);
    const CRect ink = canvas.InkBounds(kWhite);
    EXPECT_EQ(ink.left, 11);
    EXPECT_LE(ink.right, 50);
}

TEST(DrawRectDraw, NoPenAndNoBrushDrawsNothing) {
    CDrawRect rect(CRect(10, 10, 30, 30));
    CCanvas canvas(40, 40);
    // A newly built rectangle leaves the canvas white.
    rect.Draw(&canvas.Dc(), 0, 0, 1.0f);
    EXPECT_EQ(canvas.CountOther(kWhite), 0);
}

TEST(DrawPolyDraw, DrawsItsScaledPointsWithTheStoredPen) {
    CDrawPoly poly;
    poly.SetLogPen({PS_SOLID, {1, 1}, 0x0000FF});
    const CPoint points[] = {{20, 20}, {60, 20}, {60, 60}};
    poly.SetPoints(points, 3);
    CCanvas canvas(40, 40);
    // Half scale plus the offset (2, 3) maps the points to (12, 13), (32, 13) and (32, 33), so the
    // ink box is (12, 13)..(33, 34).
    poly.Draw(&canvas.Dc(), 2, 3, 0.5f);
    const CRect ink = canvas.InkBounds(kWhite);
    EXPECT_EQ(ink.TopLeft(), CPoint(12, 13));
    EXPECT_EQ(ink.right, 33);
    EXPECT_EQ(canvas.Pixel(20, 13), 0x0000FFu);
    EXPECT_EQ(canvas.Pixel(32, 20), 0x0000FFu);
}

TEST(DrawObjClone, RectangleCopiesShapeAndToolsButNotRotationOrSelection) {
    CDrawRect rect(CRect(1, 2, 3, 4));
    Outfit(rect);
    rect.SetSavedPosition(CRect(5, 6, 7, 8));
    rect.SetShape(kShapeEllipse);
    rect.SetRoundness(CPoint(3, 5));
    rect.SetRotation(450);
    rect.SetSelected(TRUE);
    // The clone must serialize to the same bytes and keep the saved position. The rotation returns
    // to 0 and the selection is cleared. The base object's Clone gives nullptr.
    std::unique_ptr<CDrawObj> clone(rect.Clone());
    auto* copy = DYNAMIC_DOWNCAST(CDrawRect, clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { copy->Serialize(ar); }),
              StoredBytes([&](CArchive& ar) { rect.Serialize(ar); }));
    EXPECT_EQ(copy->GetSavedPosition(), CRect(5, 6, 7, 8));
    EXPECT_EQ(copy->GetRotation(), 0);
    EXPECT_EQ(copy->IsSelected(), FALSE);
    EXPECT_EQ(CDrawObj().Clone(), nullptr);
}

TEST(DrawObjClone, PolygonCopiesPointsAndItsTools) {
    CDrawPoly poly(CRect(0, 0, 9, 9));
    Outfit(poly);
    poly.SetPenFlag(FALSE);
    poly.SetBrushFlag(TRUE);
    const CPoint points[] = {{1, 1}, {8, 1}, {4, 8}};
    poly.SetPoints(points, 3);
    std::unique_ptr<CDrawObj> clone(poly.Clone());
    auto* copy = DYNAMIC_DOWNCAST(CDrawPoly, clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPosition(), poly.GetPosition());
    ASSERT_EQ(copy->GetPointCount(), 3);
    // The points are copied into a separate buffer, not shared with the original.
    EXPECT_NE(copy->GetPoints(), poly.GetPoints());
    EXPECT_EQ(copy->GetPoints()[2], CPoint(4, 8));
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { copy->Serialize(ar); }),
              StoredBytes([&](CArchive& ar) { poly.Serialize(ar); }))
        << "a filled polygon stays filled in the copies of a page";
}

TEST(DrawPolyScale, TruncatesTowardZero) {
    CDrawPoly poly;
    const CPoint points[] = {{3, -3}, {10, 5}};
    poly.SetPoints(points, 2);
    // 3 * 0.5 = 1.5 becomes 1 and -1.5 becomes -1 rather than -2, so values are truncated toward
    // zero. 5 * 0.5 = 2.5 becomes 2.
    poly.ScalePoints(0.5f);
    EXPECT_EQ(poly.GetPoints()[0], CPoint(1, -1));
    EXPECT_EQ(poly.GetPoints()[1], CPoint(5, 2));
}

TEST(DrawObjKinds, ShapesReportKindThree) {
    // The base, rectangle and polygon each report the same kind constant.
    EXPECT_EQ(CDrawObj().GetKind(), kDrawKindShape);
    EXPECT_EQ(CDrawRect().GetKind(), kDrawKindShape);
    EXPECT_EQ(CDrawPoly().GetKind(), kDrawKindShape);
}

} // namespace
