// The small skinned controls: labels over the owner's skin, the picture preview's placement and its
// cross, the spin button's release message and the step field's hand-over on losing the focus.

#include "image/ExtMgr.h"
#include "image/PictureInfo.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/Edit.h"
#include "platform/ui/PaintDC.h"
#include "skin/CustomSpinButtonCtrl.h"
#include "skin/DIBStatic1.h"
#include "skin/EditZoom.h"
#include "skin/TransparentStatic.h"
#include "tests/skin/SkinOwnerWnd.h"
#include "tests/skin/SkinTestWindow.h"
#include "tests/support/TempFolder.h"

#include <QImage>
#include <fstream>
#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

// The preview's field colour and its cross colour, compared exactly against pixels read back.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class SmallControlsTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        // The owner's 400 x 300 area holds every control the tests create, so their messages and
        // calls reach its log.
        ASSERT_TRUE(m_owner.CreateChild(&m_parent, CRect(0, 0, 400, 300), kOwnerId));
        // Drops what creating the owner logged, so each test's log starts empty.
        TakeLog();
    }

    SkinOwnerWnd m_owner{&m_log};
};

// Whether any pixel of the window's rectangle has the colour.
bool ShowsColour(CWnd* window, const CRect& rect, COLORREF color) {
    // One WindowPixel call per pixel of the rectangle; an empty rectangle gives false.
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (WindowPixel(window, CPoint(x, y)) == color)
                return true;
        }
    }
    return false;
}

TEST_F(SmallControlsTest, LabelCopiesItsPieceOfTheOwnersBackgroundUnderItsText) {
    // The owner's skin: left half one colour, right half another; the label lies in the right half.
    CClientDC screen(&m_owner);
    CDC skin;
    skin.CreateCompatibleDC(&screen);
    CBitmap skinBitmap;
    skinBitmap.CreateCompatibleBitmap(&screen, 200, 100);
    CBitmap* old = skin.SelectObject(&skinBitmap);
    // Red covers skin columns 0 to 99 and green covers 100 to 199.
    skin.FillSolidRect(0, 0, 100, 100, RGB(200, 10, 10));
    skin.FillSolidRect(100, 0, 100, 100, RGB(10, 200, 10));

    const COLORREF textColor = RGB(0, 0, 255);
    CTransparentStatic label(-20, textColor, "Arial", DT_LEFT);
    ASSERT_TRUE(label.Create("Seite", WS_CHILD | WS_VISIBLE, CRect(20, 20, 100, 50), &m_owner));
    // Before SetText the label reports the text it was created with.
    EXPECT_EQ(CString("Seite"), label.GetText());
    // The expectations need the label's piece to start at skin (120, 10): label pixel (75, 25)
    // then comes from skin (195, 35) in the green half, and no pixel of the 80 x 30 label reaches
    // the red half below x 100.
    label.SetStyle(TRUE, 120, 10, &skin);
    label.SetText("Seite 1");
    EXPECT_EQ(RGB(10, 200, 10), WindowPixel(&label, CPoint(75, 25)));
    // Left-aligned text starts at the label's left, so its colour must appear within the first 40
    // columns.
    EXPECT_TRUE(ShowsColour(&label, CRect(0, 0, 40, 25), textColor));
    EXPECT_FALSE(ShowsColour(&label, CRect(0, 0, 80, 30), RGB(200, 10, 10)));
    skin.SelectObject(old);
}

TEST_F(SmallControlsTest, LabelWithoutBackgroundDrawsItsTextOverWhatIsThere) {
    const COLORREF textColor = RGB(0, 0, 255);
    CTransparentStatic label(-20, textColor, "Arial", DT_CENTER);
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, CRect(20, 20, 100, 50), &m_owner));
    {
        // The inner scope ends this DC before SetText, so the grey is already painted when the
        // text is drawn over it.
        CClientDC dc(&label);
        dc.FillSolidRect(0, 0, 80, 30, RGB(40, 50, 60));
    }
    label.SetText("Hallo");
    // The corner keeps the grey, because without a background the label paints nothing under its
    // text.
    EXPECT_EQ(RGB(40, 50, 60), WindowPixel(&label, CPoint(1, 1)));
    // DT_CENTER puts the text in the middle, so it is looked for between columns 10 and 70.
    EXPECT_TRUE(ShowsColour(&label, CRect(10, 0, 70, 25), textColor));
}

// The preview: a 102 x 82 control, so its field is (1, 1, 101, 81), 100 x 80.
struct PreviewCase {
    const char* name;
    CSize picture;
    CRect expected; // where the picture lands
};

// Lets gtest print a case by its name rather than its bytes.
std::ostream& operator<<(std::ostream& out, const PreviewCase& c) {
    return out << c.name;
}

// Smaller: 40 x 20 centred in 100 x 80 gives left 1 + 60/2 = 31 and top 1 + 60/2 = 31. Wider: 200
// x 50 halves to 100 x 25 with top 1 + 55/2, here 28. Taller: 50 x 200 shrinks to 20 x 80 with
// left 1 + 80/2 = 41. Equal width: 100 x 40 at factor 1 gets top 1 + 40/2 = 21.
const PreviewCase kPreviewCases[] = {
    {"SmallerShowsUnscaledAndCentred", {40, 20}, {31, 31, 71, 51}},
    {"WiderFillsTheWidthCentredVertically", {200, 50}, {1, 28, 101, 53}},
    {"TallerFillsTheHeightCentredHorizontally", {50, 200}, {41, 1, 61, 81}},
    {"JustAsWideIsScaledToo", {100, 40}, {1, 21, 101, 61}},
};

class PreviewTest : public SmallControlsTest, public ::testing::WithParamInterface<PreviewCase> {
protected:
    void SetUp() override {
        SmallControlsTest::SetUp();
        // The codec plug-ins are loaded before any picture is read.
        m_codecs.LoadPlugins();
        // 102 x 82 at (10, 10) in the owner, which leaves the 100 x 80 field inside a one-pixel
        // edge.
        ASSERT_TRUE(m_preview.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 112, 92), &m_owner));
    }

    CString Write(const char* name, CSize size, COLORREF color) {
        // A solid picture of the given size, saved as BMP through Qt; a failed save is reported,
        // but the path is still returned.
        QImage image(size.cx, size.cy, QImage::Format_RGB32);
        image.fill(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        const CString path = m_folder.Path() + "/" + name;
        EXPECT_TRUE(image.save(QString::fromUtf8(path.GetString()), "BMP"));
        return path;
    }

    CString WriteBytes(const char* name, const std::string& bytes) {
        const CString path = m_folder.Path() + "/" + name;
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the path is returned.
        std::ofstream(path.GetString(), std::ios::binary) << bytes;
        return path;
    }

    // The cross: both diagonals of the field meet in its middle; the field is white beside them.
    void ExpectCross() {
        // The two diagonals run from (1, 1) to (101, 81) and from (1, 81) to (101, 1). At column
        // 10 they pass rows near 8 and 74, so (10, 40) lies between them. At column 51 both pass
        // row 41, so (51, 70) is off both.
        EXPECT_EQ(kBlack, WindowPixel(&m_preview, CPoint(51, 41)));
        EXPECT_EQ(kBlack, WindowPixel(&m_preview, CPoint(1, 1)));
        EXPECT_EQ(kWhite, WindowPixel(&m_preview, CPoint(10, 40)));
        EXPECT_EQ(kWhite, WindowPixel(&m_preview, CPoint(51, 70)));
    }

    TempFolder m_folder;
    CExtMgr m_codecs{VC_PROGRAM_DIR};
    CDIBStatic1 m_preview;
};

TEST_P(PreviewTest, PlacesThePictureOnTheWhiteField) {
    const COLORREF probe = RGB(30, 120, 210);
    EXPECT_TRUE(m_preview.LoadPicture(Write("picture.bmp", GetParam().picture, probe)));
    ASSERT_NE(m_preview.GetPicture(), nullptr);
    const CRect& at = GetParam().expected;
    // Both the first and the last pixel of the expected rectangle must carry the probe colour.
    EXPECT_EQ(probe, WindowPixel(&m_preview, at.TopLeft()));
    EXPECT_EQ(probe, WindowPixel(&m_preview, CPoint(at.right - 1, at.bottom - 1)));
    // The neighbour beyond each edge must be white only where that edge lies inside the field; at
    // 1, 101 or 81 the neighbour is the control's edge.
    if (at.left > 1) {
        EXPECT_EQ(kWhite, WindowPixel(&m_preview, CPoint(at.left - 1, at.top)));
    }
    if (at.top > 1) {
        EXPECT_EQ(kWhite, WindowPixel(&m_preview, CPoint(at.left, at.top - 1)));
    }
    if (at.right < 101) {
        EXPECT_EQ(kWhite, WindowPixel(&m_preview, CPoint(at.right, at.bottom - 1)));
    }
    if (at.bottom < 81) {
        EXPECT_EQ(kWhite, WindowPixel(&m_preview, CPoint(at.right - 1, at.bottom)));
    }
}

// Each instance is named after its case, for example
// Pictures/PreviewTest.WiderFillsTheWidthCentredVertically/….
INSTANTIATE_TEST_SUITE_P(Pictures, PreviewTest, ::testing::ValuesIn(kPreviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewTest, WithoutAPictureShowsTheCross) {
    // This forces a repaint with no picture loaded.
    m_preview.Invalidate();
    ExpectCross();
}

TEST_F(PreviewTest, AFileNoPlugInReadsLeavesTheCross) {
    // A readable picture comes first, so the cross below shows that the failed load dropped it.
    EXPECT_TRUE(m_preview.LoadPicture(Write("picture.bmp", {40, 20}, RGB(1, 2, 3))));
    // A file that starts with "BM" but holds no picture still makes LoadPicture return true.
    EXPECT_TRUE(m_preview.LoadPicture(WriteBytes("broken.bmp", "BM this is no picture")));
    EXPECT_EQ(nullptr, m_preview.GetPicture());
    ExpectCross();
}

TEST_F(PreviewTest, APictureWithoutWidthOrHeightShowsTheCross) {
    for (const CSize size : {CSize(0, 20), CSize(20, 0)}) {
        // A BMP header that declares no pixels on one axis.
        std::string bytes(54, '\0');
        const auto put = [&bytes](size_t at, uint32_t value) {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        };
        bytes[0] = 'B';
        bytes[1] = 'M';
        // The file size and the pixel offset are both 54, so there is a header with no pixel data.
        put(2, 54);
        put(10, 54);
        // A 40-byte info header, width at 18, height at 22, one plane at 26 and 24 bits a pixel at
        // 28.
        put(14, 40);
        put(18, static_cast<uint32_t>(size.cx));
        put(22, static_cast<uint32_t>(size.cy));
        bytes[26] = 1;
        bytes[28] = 24;
        EXPECT_TRUE(m_preview.LoadPicture(WriteBytes("empty.bmp", bytes)));
        ExpectCross();
    }
}

TEST_F(SmallControlsTest, SpinButtonTellsItsParentWhenReleased) {
    CCustomSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 30, 50), &m_owner, 2200));
    spin.SetRange(0, 10);
    // (8, 5) lies in the upper half of the 20 x 40 button; pressing alone must not report a
    // release yet.
    PressAt(&spin, CPoint(8, 5));
    EXPECT_THAT(TakeLog(), Not(Contains("owner spinreleased")));
    ReleaseAt(&spin, CPoint(8, 5));
    EXPECT_THAT(TakeLog(), Contains("owner spinreleased"));
    // One press and release moves the position from 0 to 1.
    EXPECT_EQ(1, spin.GetPos()) << "the standard handling still runs";
}

TEST_F(SmallControlsTest, StepFieldHandsItsValueOverWhenItLosesTheFocus) {
    CEditZoom field;
    CEdit other;
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 60, 30), &m_owner, 2201));
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 40, 60, 60), &m_owner, 2202));
    field.SetFocus();
    // This drops what focusing the field logged, so only the focus change to other is checked.
    TakeLog();
    other.SetFocus();
    const MessageLog log = TakeLog();
    EXPECT_THAT(log, Contains("owner stepfielddone"));
    // 512 is EN_KILLFOCUS. The owner tries reflection first, so this notification is missing from
    // the log when the field handles it itself.
    EXPECT_THAT(log, Not(Contains("owner command 2201 code 512 from ")));
}

} // namespace
