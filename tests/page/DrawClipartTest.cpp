/*
 * Tests for the clipart page object: how it draws with and without a clipart, the turned copy it
 * keeps for rotations that are not whole turns, its archive record, printing in page units,
 * cloning and the frame it outlines. Each test builds its objects directly on a PageFixture.
 * RedClipart writes a red bitmap into the fixture's resource folder before a clipart entry points
 * at it, so the entry has a file to load. Rotations are counted so that 3600 is a whole turn and
 * 900 a quarter of one.
 */
#include "page/DrawClipart.h"

#include "library/Clipart.h"
#include "platform/base/Archive.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/page/PageFixture.h"
#include "tests/page/PageTestSupport.h"
#include "tests/page/SpelledRecords.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// COLORREF keeps blue in its high byte, so the bitmap written as RGB 0xFF0000 reads back from the
// canvas as 0x0000FF.
constexpr COLORREF kClipartRed = 0x0000FF;
// The colour of the placeholder's hatch lines.
constexpr COLORREF kHatchGrey = 0x808080;

class DrawClipartTest : public PageFixture {
protected:
    // A loaded clipart of a red 8 x 8 picture, opaque all over.
    CClipart* RedClipart() {
        // Every call writes the same file again, so each clipart made here shows the same red 8 x
        // 8 picture.
        WriteBmp(Res("rot.bmp"), 8, 8, {0xFF0000});
        auto* clipart = new CClipart;
        clipart->SetFilePath(Res("rot.bmp"));
        return clipart;
    }
};

// Row 20 crosses the placeholder: columns 0 and 39 belong to the black frame, and columns 2 to 37
// inside it must show at least three hatch pixels and at least three white ones.
TEST_F(DrawClipartTest, WithoutClipartAHatchedPlaceholderInABlackFrame) {
    CDrawClipart object(CRect(0, 0, 40, 40));
    CCanvas canvas(40, 40);
    object.Draw(&canvas.Dc(), 0, 0, 1.0f);
    EXPECT_EQ(canvas.Pixel(0, 20), kBlack);
    EXPECT_EQ(canvas.Pixel(39, 20), kBlack);
    int grey = 0;
    int white = 0;
    for (int x = 2; x < 38; ++x) {
        grey += canvas.Pixel(x, 20) == kHatchGrey ? 1 : 0;
        white += canvas.Pixel(x, 20) == kWhite ? 1 : 0;
    }
    EXPECT_GT(grey, 2) << "the hatch";
    EXPECT_GT(white, 2) << "between its lines";
}

TEST_F(DrawClipartTest, WholeTurnsDrawTheClipartItselfOtherTurnsItsTurnedCopy) {
    // 0 % 3600 and 3600 % 3600 are 0, so no turned copy is made and the clipart itself is drawn;
    // 900 % 3600 is 900, so a turned copy must exist. The centre is red in every case because the
    // picture has one colour.
    for (int rotation : {0, 3600, 900}) {
        SCOPED_TRACE(rotation);
        CDrawClipart object(CRect(0, 0, 40, 40));
        object.SetClipart(RedClipart());
        ASSERT_TRUE(object.GetClipart()->IsLoaded());
        object.SetRotation(rotation);
        object.UpdateRotated();
        EXPECT_EQ(object.GetRotatedPicture().IsValid(), rotation % 3600 != 0);
        CCanvas canvas(40, 40);
        object.Draw(&canvas.Dc(), 0, 0, 1.0f);
        EXPECT_EQ(canvas.Pixel(20, 20), kClipartRed);
    }
}

// An object without a clipart rebuilds successfully, while one whose file is missing reports
// failure.
TEST_F(DrawClipartTest, RebuildLoadsTheClipartAndReportsAMissingOne) {
    CDrawClipart empty(CRect(0, 0, 40, 40));
    EXPECT_TRUE(empty.RebuildRotated());
    CDrawClipart missing(CRect(0, 0, 40, 40));
    auto* gone = new CClipart;
    gone->SetFilePath(Res("fehlt.bmp"));
    missing.SetClipart(gone);
    EXPECT_FALSE(missing.RebuildRotated());
}

// The record is stored twice: first without a clipart, where a zero dword after the rotation says
// no entry follows, then with an entry whose fields follow a dword of 1.
TEST_F(DrawClipartTest, ArchiveKeepsRotationAndEntry) {
    CDrawClipart object(CRect(1, 2, 3, 4));
    object.SetBrushFlag(TRUE);
    object.SetRotation(450);
    // The pen and brush a clipart object is made with: an inside-frame pen 1 x 1 in black, a grey brush
    // hatched diagonally crosswise.
    const Bytes common = CommonPart(CRect(1, 2, 3, 4), 1, {PS_INSIDEFRAME, {1, 1}, 0x000000}, 1,
                                    {BS_HATCHED, 0x808080, HS_DIAGCROSS});
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { object.Serialize(ar); }),
              Joined({common, Dword(450), Dword(0)}));

    CClipart* entry = RedClipart();
    entry->SetSecondName("rot2");
    entry->SetTitle("R\xC3\xB6tlich");
    object.SetClipart(entry);
    const Bytes stored = StoredBytes([&](CArchive& ar) { object.Serialize(ar); });
    EXPECT_EQ(stored, Joined({
                          common,
                          Dword(450),                // rotation
                          Dword(1),                  // an entry follows
                          Str(Res("rot.bmp").str()), // file path
                          Str("rot2"),               // second name
                          Str("R\xF6tlich"),         // title in Windows-1252
                          Dword(0),                  // not relative
                      }));

    // Reading the stored bytes back restores the rotation and every field of the entry.
    CDrawClipart loaded;
    LoadFromBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetRotation(), 450);
    ASSERT_NE(loaded.GetClipart(), nullptr);
    EXPECT_EQ(loaded.GetClipart()->GetFilePath(), Res("rot.bmp"));
    EXPECT_EQ(loaded.GetClipart()->GetSecondName(), CString("rot2"));
    EXPECT_EQ(loaded.GetClipart()->GetTitle(), CString("R\xC3\xB6tlich"));
    EXPECT_FALSE(loaded.GetClipart()->IsLoaded()) << "not loaded while reading";
}

TEST_F(DrawClipartTest, PrintingUsesPageUnitsWithTheYAxisUpAndOffsetsBelowAnInch) {
    CDrawClipart object(CRect(10, 20, 50, 60));
    object.SetClipart(RedClipart());
    object.SetRotation(900);
    object.UpdateRotated();
    CCanvas canvas(60, 100);
    CDC& dc = canvas.Dc();
    // 50 of 600 dots is 21 tenths of a millimetre: integer division first would make it 0.
    dc.SetDeviceCaps(LOGPIXELSX, 600);
    dc.SetDeviceCaps(LOGPIXELSY, 600);
    // 50 dots times 254 tenths of a millimetre per inch, divided by 600, is 21.16, so the offset
    // counts as 21; the window origin of -21 takes it back.
    dc.SetDeviceCaps(PHYSICALOFFSETX, 50);
    dc.SetDeviceCaps(PHYSICALOFFSETY, 0);
    // Logical y -100..0 on the device's rows 0..100, x moved right by 21.
    dc.SetWindowOrg(-21, -100);
    object.DrawToPrinter(&dc);
    // The ink spans columns 10 to 50, the object's own left and right, so the 21 of offset and the
    // window origin cancel.
    const CRect ink = canvas.InkBounds(kWhite);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.right, 50);
    // Rows 100 - 60 .. 100 - 20; a destination given upside down starts one row lower.
    EXPECT_NEAR(ink.top, 40, 1);
    EXPECT_NEAR(ink.bottom, 80, 1);

    // Left and right are both 10, so the rectangle has zero width while its height is 40.
    CDrawClipart flat(CRect(10, 20, 10, 60));
    flat.SetClipart(RedClipart());
    flat.SetRotation(900);
    flat.UpdateRotated();
    CCanvas empty(60, 100);
    empty.Dc().SetWindowOrg(0, -100);
    flat.DrawToPrinter(&empty.Dc());
    EXPECT_EQ(empty.CountOther(kWhite), 0) << "zero width prints nothing";
}

// The clone must carry rotation, brush flag and a clipart entry of its own, not the same pointer,
// and must have built its turned picture already.
TEST_F(DrawClipartTest, CloneTakesToolsRotationAndAClipartCopy) {
    CDrawClipart object(CRect(1, 2, 3, 4));
    object.SetClipart(RedClipart());
    object.SetRotation(900);
    object.SetBrushFlag(FALSE);
    std::unique_ptr<CDrawObj> cloned(object.Clone());
    auto* copy = DYNAMIC_DOWNCAST(CDrawClipart, cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRotation(), 900) << "a turned clipart comes back turned";
    EXPECT_TRUE(copy->GetRotatedPicture().IsValid()) << "and shows turned at once";
    EXPECT_EQ(copy->HasBrush(), FALSE);
    ASSERT_NE(copy->GetClipart(), nullptr);
    EXPECT_NE(copy->GetClipart(), object.GetClipart());
    EXPECT_EQ(copy->GetKind(), kDrawKindClipart);
}

// The 40 x 10 rectangle centred on (30, 25), turned a quarter, becomes 10 x 40 about the same
// centre: columns 25 to 35, rows 5 to 45. The bounds end at 36 and 46, so the lines also cover
// column 35 and row 45.
TEST_F(DrawClipartTest, FrameOutlinesTheTurnedPosition) {
    CDrawClipart object(CRect(10, 20, 50, 30));
    object.SetRotation(900);
    CCanvas canvas(60, 60, 0x00FF00);
    object.DrawFrame(&canvas.Dc(), 1.0f, 0, 0);
    EXPECT_EQ(canvas.InkBounds(0x00FF00), CRect(25, 5, 36, 46));
}

} // namespace
