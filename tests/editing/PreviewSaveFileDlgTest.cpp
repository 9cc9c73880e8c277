// The save-picture dialog through the scripted chooser, on the program's codecs and resource module:
// the preselected depth, a type change, message 409, the size fields typed key by key and the result
// size; and through Qt's chooser, a name typed with another type's extension saved by that type's
// plug-in.

#include "editing/PreviewSaveFileDlg.h"

#include "editing/EffectsDialogs.h"
#include "image/ExtMgr.h"
#include "image/PictureInfo.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/QtFileChooser.h"
#include "platform/ui/WindowRecord.h"
#include "tests/editing/EditingFixtures.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/LibraryTestSupport.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gmock/gmock.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// PNG offers 1, 4, 8 and 24 bits; JPEG 24 bits with quality; nobody saves "xyz"; BMP offers 8, 16, 24, 32,
// 4 and 1 bits, in that order.
constexpr const char* kFilter = "PNG-Bild (*.png)|*.png|JPEG-Bild (*.jpg)|*.jpg;*.jpeg|Rohdaten "
                                "(*.xyz)|*.xyz|Windows-Bitmap (*.bmp)|*.bmp||";
constexpr int kPng = 0;
constexpr int kJpeg = 1;
constexpr int kNoDepths = 2;
constexpr int kBmp = 3;

constexpr int kDepthList = 7001;
constexpr int kPresetList = 1153;
constexpr int kPercentField = 1144;
constexpr int kSizeMode = 1146;
constexpr int kWidthField = 1147;
constexpr int kHeightField = 1149;
constexpr int kKeepProportions = 1151;

// The key that types a digit, a small letter or a dot.
Qt::Key KeyOf(char typed) {
    if (typed >= '0' && typed <= '9')
        return static_cast<Qt::Key>(Qt::Key_0 + (typed - '0'));
    if (typed >= 'a' && typed <= 'z')
        return static_cast<Qt::Key>(Qt::Key_A + (typed - 'a'));
    return typed == '.' ? Qt::Key_Period : Qt::Key_unknown;
}

class PreviewSaveFileDlgTest : public ProgramModulesTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(s_resources, nullptr);
        AfxSetResourceHandle(s_resources);
        m_codecs.LoadPlugins();
    }
    void TearDown() override {
        AfxSetResourceHandle(nullptr);
        UiTest::TearDown();
    }

    // A dialog for a picture of that size and colour count, starting in the test's folder.
    void Prepare(CPreviewSaveFileDlg& dialog, int width, int height, int colours) {
        dialog.m_ofn.lpstrInitialDir = m_folderPath.GetString();
        dialog.SetWidth(width);
        dialog.SetHeight(height);
        dialog.SetAspectRatio(static_cast<double>(width) / height);
        dialog.SetColorsUsed(colours);
    }

    static CComboBox& List(CPreviewSaveFileDlg& dialog, int id) {
        return *static_cast<CComboBox*>(dialog.GetDlgItem(id));
    }
    // The depth list's entries as "name=bits", the selected one marked with '*'.
    static std::vector<std::string> Depths(CPreviewSaveFileDlg& dialog) {
        CComboBox& list = List(dialog, kDepthList);
        std::vector<std::string> entries;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString name;
            list.GetLBText(i, name);
            entries.push_back((i == list.GetCurSel() ? "*" : "") + name.str() + "=" +
                              std::to_string(list.GetItemData(i)));
        }
        return entries;
    }
    static CString Field(const CPreviewSaveFileDlg& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    // What the user does: a click on a button; a click into a field, its text selected and typed anew key
    // by key (an empty text deletes it); the field left with Tab.
    static void Click(CPreviewSaveFileDlg& dialog, int id) { ClickAt(dialog.GetDlgItem(id), CPoint(4, 4)); }
    static void Type(CPreviewSaveFileDlg& dialog, int id, const char* text) {
        CWnd* field = dialog.GetDlgItem(id);
        ClickAt(field, CPoint(4, 4));
        TypeKey(field, Qt::Key_A, Qt::ControlModifier);
        if (!*text)
            TypeKey(field, Qt::Key_Backspace);
        for (const char* key = text; *key; ++key)
            TypeKey(field, KeyOf(*key));
    }
    static void Leave(CPreviewSaveFileDlg& dialog) { TypeKey(&dialog, Qt::Key_Tab); }
    static void Choose(CPreviewSaveFileDlg& dialog, int id, int index) {
        List(dialog, id).SetCurSel(index);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE), 0);
    }

    FakeAppServices m_services;
    ScriptedFileChooser m_chooser;
    TempFolder m_folder;
    CString m_folderPath = m_folder.Path();
    CExtMgr m_codecs{VC_PROGRAM_DIR};
};

struct PreselectionCase {
    const char* name;
    int type;
    int colours;
    std::vector<std::string> depths;
};

class PreselectionTest : public PreviewSaveFileDlgTest,
                         public ::testing::WithParamInterface<PreselectionCase> {};

TEST_P(PreselectionTest, PicksTheSmallestDepthThatKeepsEveryColour) {
    const PreselectionCase& c = GetParam();
    CPreviewSaveFileDlg dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    Prepare(dialog, 40, 30, c.colours);
    std::vector<std::string> shown;
    if (c.type != kPng)
        m_chooser.ChooseType(c.type);
    m_chooser.Do([&] { shown = Depths(dialog); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, c.depths);
}

// BMP's depths in its list order, the preselected one marked.
std::vector<std::string> BmpDepths(int preselected) {
    std::vector<std::string> depths;
    for (const auto& [name, bits] :
         {std::pair("8-bits", 8), std::pair("16-bits", 16), std::pair("24-bits", 24),
          std::pair("32-bits", 32), std::pair("4-bits", 4), std::pair("1-bit", 1)})
        depths.push_back((bits == preselected ? "*" : "") + std::string(name) + "=" + std::to_string(bits));
    return depths;
}

// 16 bits hold five bits a channel: above 256 colours only true colour keeps them all.
INSTANTIATE_TEST_SUITE_P(
    Colours, PreselectionTest,
    ::testing::Values(
        PreselectionCase{
            "ThreeHundredColoursTake24Bits", kPng, 300, {"1-bit=1", "4-bits=4", "8-bits=8", "*24-bits=24"}},
        PreselectionCase{"TwoColoursFitOneBit", kPng, 2, {"*1-bit=1", "4-bits=4", "8-bits=8", "24-bits=24"}},
        PreselectionCase{
            "UnknownCountTakesTheFirst", kPng, 0, {"*1-bit=1", "4-bits=4", "8-bits=8", "24-bits=24"}},
        PreselectionCase{
            "TrueColourKeepsAnyCount", kPng, 20000000, {"1-bit=1", "4-bits=4", "8-bits=8", "*24-bits=24"}},
        PreselectionCase{"BmpTwoColours", kBmp, 2, BmpDepths(1)},
        PreselectionCase{"BmpSixteenColours", kBmp, 16, BmpDepths(4)},
        PreselectionCase{"BmpSeventeenColours", kBmp, 17, BmpDepths(8)},
        PreselectionCase{"Bmp256Colours", kBmp, 256, BmpDepths(8)},
        PreselectionCase{"Bmp257Colours", kBmp, 257, BmpDepths(24)},
        PreselectionCase{"Bmp65535Colours", kBmp, 65535, BmpDepths(24)},
        PreselectionCase{"BmpUnknownCount", kBmp, 0, BmpDepths(8)}),
    [](const ::testing::TestParamInfo<PreselectionCase>& info) { return info.param.name; });

TEST_F(PreviewSaveFileDlgTest, ATypeChangeRefillsTheDepthsAndTheQualityChoice) {
    CPreviewSaveFileDlg dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    Prepare(dialog, 40, 30, 300);
    std::vector<std::string> png, jpeg, none;
    bool pngPresets = true, jpegPresets = false, noneDepths = true;
    int jpegDepth = 0;
    m_chooser.Do([&] {
        png = Depths(dialog);
        pngPresets = dialog.GetDlgItem(kPresetList)->IsWindowEnabled();
        Choose(dialog, kPresetList, 4);
    });
    m_chooser.ChooseType(kJpeg);
    m_chooser.Do([&] {
        jpeg = Depths(dialog);
        jpegDepth = dialog.GetColorDepth();
        jpegPresets = dialog.GetDlgItem(kPresetList)->IsWindowEnabled();
    });
    m_chooser.ChooseType(kNoDepths);
    m_chooser.Do([&] {
        none = Depths(dialog);
        noneDepths = dialog.GetDlgItem(kDepthList)->IsWindowEnabled();
    });
    // Nobody writes "xyz": the name is refused and the dialog stays until it is cancelled.
    m_chooser.Pick({"Bild.xyz"});
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_THAT(m_chooser.PickResults(), ElementsAre(false));
    EXPECT_EQ(png.size(), 4u);
    EXPECT_FALSE(pngPresets);
    EXPECT_THAT(jpeg, ElementsAre("*24-bits=24"));
    EXPECT_EQ(jpegDepth, 24);
    EXPECT_TRUE(jpegPresets);
    EXPECT_THAT(none, IsEmpty());
    EXPECT_FALSE(noneDepths);
    // No depths: the plug-in's default.
    EXPECT_EQ(dialog.GetColorDepth(), 0);
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(0u));
    EXPECT_EQ(dialog.GetPreset(), 4);
}

TEST_F(PreviewSaveFileDlgTest, FewerColoursAskFirstAndNoKeepsTheDialogOpen) {
    CPreviewSaveFileDlg dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    Prepare(dialog, 40, 30, 300);
    m_chooser.Do([&] { Choose(dialog, kDepthList, 2); });
    m_services.QueueAnswers({IDNO, IDYES});
    m_chooser.Pick({"Erst.png"});
    m_chooser.Pick({"Dann.png"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_THAT(m_chooser.PickResults(), ElementsAre(false, true));
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(409u, 409u));
    EXPECT_EQ(dialog.GetFileName(), "Dann.png");
    EXPECT_EQ(dialog.GetColorDepth(), 8);
}

TEST_F(PreviewSaveFileDlgTest, EnoughColoursAskNothing) {
    CPreviewSaveFileDlg dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    Prepare(dialog, 40, 30, 256);
    m_chooser.Do([&] { Choose(dialog, kDepthList, 2); });
    m_chooser.Pick({"Bild.png"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_THAT(m_services.MessageIds(), IsEmpty());
    EXPECT_EQ(dialog.GetColorDepth(), 8);
}

struct SizeCase {
    const char* name;
    std::vector<std::pair<int, const char*>> typed; // field id and text, in order; 0 clicks the id's button
    CSize result;                                   // for the 101 x 75 picture
};

class ResultSizeTest : public PreviewSaveFileDlgTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ResultSizeTest, FollowsTheSizeFields) {
    const SizeCase& c = GetParam();
    CPreviewSaveFileDlg dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    Prepare(dialog, 101, 75, 0);
    m_chooser.Do([&] {
        for (const auto& [id, text] : c.typed) {
            if (text)
                Type(dialog, id, text);
            else
                Click(dialog, id);
        }
    });
    m_chooser.Pick({"Bild.png"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CSize size;
    dialog.GetResultSize(size, 101, 75);
    EXPECT_EQ(size.cx, c.result.cx);
    EXPECT_EQ(size.cy, c.result.cy);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ResultSizeTest,
    ::testing::Values(
        SizeCase{"HundredPercentIsTheSourceSize", {}, CSize(101, 75)},
        SizeCase{"HalfDividesInIntegers", {{kPercentField, "50"}}, CSize(50, 37)},
        SizeCase{"PercentBeyondTheSpinRangeIsTaken", {{kPercentField, "9000"}}, CSize(9090, 6750)},
        SizeCase{"PercentZeroBecomesOneAndEachSideAtLeastOnePixel", {{kPercentField, "0"}}, CSize(1, 1)},
        SizeCase{
            "ExplicitSizeWithoutProportions",
            {{kSizeMode, nullptr}, {kKeepProportions, nullptr}, {kWidthField, "40"}, {kHeightField, "10"}},
            CSize(40, 10)},
        SizeCase{"KeptProportionsTakeTheHeightFromTheWidth",
                 {{kSizeMode, nullptr}, {kWidthField, "40"}},
                 CSize(40, 29)},
        // 40 wide gives 29.7 high: the narrowest width that reaches 30 is 41.
        SizeCase{"KeptProportionsTakeTheWidthFromTheHeight",
                 {{kSizeMode, nullptr}, {kHeightField, "30"}},
                 CSize(41, 30)},
        SizeCase{"KeptProportionsGoBeyondTheSpinRange",
                 {{kSizeMode, nullptr}, {kWidthField, "4040"}},
                 CSize(4040, 3000)},
        SizeCase{"TickingKeepProportionsAgainRecomputesTheHeight",
                 {{kSizeMode, nullptr},
                  {kKeepProportions, nullptr},
                  {kWidthField, "202"},
                  {kKeepProportions, nullptr}},
                 CSize(202, 150)},
        SizeCase{"ANonNumberKeepsTheLastValue", {{kPercentField, "30"}, {kPercentField, ""}}, CSize(30, 22)}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST_F(PreviewSaveFileDlgTest, AWrittenValueFiresNoRuleSoATypedSideStays) {
    CPreviewSaveFileDlg dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    // The height that a width of 100 gives (74) gives back 99.65 as the width.
    Prepare(dialog, 101, 75, 0);
    CString opening[3], afterWidth[2], afterHeight[2], afterLarge[2];
    m_chooser.Do([&] {
        opening[0] = Field(dialog, kPercentField);
        opening[1] = Field(dialog, kWidthField);
        opening[2] = Field(dialog, kHeightField);
        Click(dialog, kSizeMode);
        Type(dialog, kWidthField, "100");
        afterWidth[0] = Field(dialog, kWidthField);
        afterWidth[1] = Field(dialog, kHeightField);
        Type(dialog, kHeightField, "30");
        afterHeight[0] = Field(dialog, kWidthField);
        afterHeight[1] = Field(dialog, kHeightField);
        Type(dialog, kWidthField, "5000");
        afterLarge[0] = Field(dialog, kWidthField);
        afterLarge[1] = Field(dialog, kHeightField);
        Type(dialog, kWidthField, "100");
    });
    m_chooser.Pick({"Bild.png"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(opening[0], "100");
    EXPECT_EQ(opening[1], "101");
    EXPECT_EQ(opening[2], "75");
    EXPECT_EQ(afterWidth[0], "100");
    EXPECT_EQ(afterWidth[1], "74");
    // The narrowest width that reaches the typed height; the height stays as typed while it has the focus.
    EXPECT_EQ(afterHeight[0], "41");
    EXPECT_EQ(afterHeight[1], "30");
    // Beyond the spins' 3000 the height still follows the width.
    EXPECT_EQ(afterLarge[0], "5000");
    EXPECT_EQ(afterLarge[1], "3712");
    EXPECT_FALSE(dialog.IsPercentMode());
    CSize size;
    dialog.GetResultSize(size, 101, 75);
    EXPECT_EQ(size.cx, 100);
    EXPECT_EQ(size.cy, 74);
}

} // namespace

namespace {

// A page picture of 700 x 990.
constexpr int kPageWidth = 700;
constexpr int kPageHeight = 990;

struct TypedHeightCase {
    const char* name;
    const char* typed; // empty: the field's text deleted
    std::vector<std::string> heightsWhileTyping;
};

class TypedHeightTest : public PreviewSaveFileDlgTest,
                        public ::testing::WithParamInterface<TypedHeightCase> {};

// The save's size rule: the width a height gives (the narrowest whose height reaches it), and the height
// the source's proportions give for a width.
int WidthOfHeight(int height) {
    return (height * kPageWidth + kPageHeight - 1) / kPageHeight;
}
int HeightOfWidth(int width) {
    return kPageHeight * width / kPageWidth;
}

} // namespace

// A height typed key by key with kept proportions stays as typed while its field has the focus, and the
// width follows each key; left with Tab, both fields show the size that is written. An emptied height
// leaves the width alone and, left, shows the height of that width.
TEST_P(TypedHeightTest, StaysAsTypedAndShowsTheWrittenSizeOnceLeft) {
    const TypedHeightCase& c = GetParam();
    CPreviewSaveFileDlg dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    Prepare(dialog, kPageWidth, kPageHeight, 0);
    std::vector<std::string> heights, widths;
    CString left[2];
    m_chooser.Do([&] {
        Click(dialog, kSizeMode);
        CWnd* field = dialog.GetDlgItem(kHeightField);
        ClickAt(field, CPoint(4, 4));
        TypeKey(field, Qt::Key_A, Qt::ControlModifier);
        const auto record = [&] {
            heights.push_back(Field(dialog, kHeightField).str());
            widths.push_back(Field(dialog, kWidthField).str());
        };
        if (!*c.typed) {
            TypeKey(field, Qt::Key_Backspace);
            record();
        }
        for (const char* key = c.typed; *key; ++key) {
            TypeKey(field, KeyOf(*key));
            record();
        }
        Leave(dialog);
        left[0] = Field(dialog, kWidthField);
        left[1] = Field(dialog, kHeightField);
    });
    m_chooser.Pick({"Seite.bmp"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::vector<std::string> followingWidths;
    for (const std::string& height : c.heightsWhileTyping)
        followingWidths.push_back(
            std::to_string(height.empty() ? kPageWidth : WidthOfHeight(std::stoi(height))));
    const int width = *c.typed ? WidthOfHeight(std::atoi(c.typed)) : kPageWidth;
    EXPECT_EQ(heights, c.heightsWhileTyping);
    EXPECT_EQ(widths, followingWidths);
    EXPECT_EQ(left[0], std::to_string(width).c_str());
    EXPECT_EQ(left[1], std::to_string(HeightOfWidth(width)).c_str());
    CSize size;
    dialog.GetResultSize(size, kPageWidth, kPageHeight);
    EXPECT_EQ(size.cx, width);
    EXPECT_EQ(size.cy, HeightOfWidth(width));
}

INSTANTIATE_TEST_SUITE_P(
    Heights, TypedHeightTest,
    ::testing::Values(TypedHeightCase{"ThreeHundred", "300", {"3", "30", "300"}},
                      TypedHeightCase{"BeyondTheSpins", "3508", {"3", "35", "350", "3508"}},
                      TypedHeightCase{"Emptied", "", {""}}),
    [](const ::testing::TestParamInfo<TypedHeightCase>& info) { return info.param.name; });

namespace {

struct WrittenHeightCase {
    const char* name;
    CSize picture;
    const char* typed;
    CSize written;
};

class WrittenHeightTest : public PreviewSaveFileDlgTest,
                          public ::testing::WithParamInterface<WrittenHeightCase> {};

} // namespace

// A height typed key by key with kept proportions, the picture resampled and written as the main window
// does it, and the file's size read back by GraphicsMagick: a height that some width gives is written as
// typed; one that the widths of a tall picture step over (990 / 700 high per pixel of width) as the next.
TEST_P(WrittenHeightTest, ATypedHeightIsWrittenAsTyped) {
    const WrittenHeightCase& c = GetParam();
    const std::vector<BYTE> dib = GreyPicture(c.picture.cx, c.picture.cy);
    CPictureInfo picture;
    ASSERT_TRUE(picture.SetExternalDib(dib.data(), dib.size()));
    CPreviewSaveFileDlg dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    Prepare(dialog, c.picture.cx, c.picture.cy, 0);
    m_chooser.Do([&] {
        Click(dialog, kSizeMode);
        Type(dialog, kHeightField, c.typed);
    });
    m_chooser.Pick({"Seite.jpg"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CSize size;
    dialog.GetResultSize(size, c.picture.cx, c.picture.cy);
    const OwnedPicture resampled(picture.ResampledCopy(size, dialog.GetResampleMode()));
    ASSERT_NE(resampled, nullptr);
    const CString path = m_folderPath + "/Seite.jpg";
    ASSERT_EQ(m_codecs.SaveFile(resampled.get(), path, dialog.GetColorDepth(), dialog.GetPreset()), 1);
    EXPECT_EQ(ToolOutput("gm identify -format '%w x %h' '" + path.str() + "'"),
              std::to_string(c.written.cx) + " x " + std::to_string(c.written.cy) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Heights, WrittenHeightTest,
    ::testing::Values(WrittenHeightCase{"WideThreeHundred", CSize(990, 700), "300", CSize(425, 300)},
                      WrittenHeightCase{"WideA4", CSize(990, 700), "2480", CSize(3508, 2480)},
                      WrittenHeightCase{"TallA4", CSize(700, 990), "3508", CSize(2481, 3508)},
                      WrittenHeightCase{"TallSteppedOver", CSize(700, 990), "3509", CSize(2482, 3510)}),
    [](const ::testing::TestParamInfo<WrittenHeightCase>& info) { return info.param.name; });

namespace {

class HeightTableTest : public PreviewSaveFileDlgTest, public ::testing::WithParamInterface<CSize> {};

} // namespace

// Every height from 1 to 5000 put into the height field (no key typed, so each settles at once): the
// dialog's width is the narrowest whose height reaches the typed one, and the size it hands on is that
// width and its height, in whole pixels as the save computes them.
TEST_P(HeightTableTest, EachHeightTakesTheNarrowestWidthThatReachesIt) {
    const CSize picture = GetParam();
    CPreviewSaveFileDlg dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    Prepare(dialog, picture.cx, picture.cy, 0);
    int asTyped = 0;
    int wrong = 0;
    m_chooser.Do([&] {
        Click(dialog, kSizeMode);
        for (int height = 1; height <= 5000; ++height) {
            dialog.SetDlgItemText(kHeightField, std::to_string(height).c_str());
            CSize size;
            dialog.GetResultSize(size, picture.cx, picture.cy);
            // Each side is at least one pixel: one pixel wide reaches a height of one.
            const long long narrowest =
                height == 1 ? 1 : (static_cast<long long>(height) * picture.cx + picture.cy - 1) / picture.cy;
            const long long reached = std::max(1LL, narrowest * picture.cy / picture.cx);
            if (size.cx != narrowest || size.cy != reached) {
                if (++wrong <= 5)
                    ADD_FAILURE() << height << " gives " << size.cx << " x " << size.cy << ", not "
                                  << narrowest << " x " << reached;
            }
            asTyped += size.cy == height;
        }
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(wrong, 0);
    // A wide picture reaches every height; a tall one grows 990 / 700 per pixel of width and so reaches
    // 700 of every 990 heights.
    EXPECT_EQ(asTyped, picture.cx > picture.cy ? 5000 : 5000 * 700 / 990 + 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeightTableTest, ::testing::Values(CSize(990, 700), CSize(700, 990)),
                         [](const ::testing::TestParamInfo<CSize>& info) {
                             return info.param.cx > info.param.cy ? "Wide" : "Tall";
                         });

namespace {

class SpinStepTest : public PreviewSaveFileDlgTest, public ::testing::WithParamInterface<CSize> {};

constexpr int kWidthSpin = 1148;
constexpr int kHeightSpin = 1150;

} // namespace

// With kept proportions, ten clicks on each arrow of each spin (the upper arrow lowers) move the clicked
// side every time in the arrow's direction and the other side never against it; the fields always show a
// size the save writes, and the size handed on is the one shown. Once with the focus in the field the
// spin belongs to (the user typed there), once without.
TEST_P(SpinStepTest, EachArrowClickMovesToTheNextWrittenSize) {
    const CSize picture = GetParam();
    CPreviewSaveFileDlg dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    Prepare(dialog, picture.cx, picture.cy, 0);
    std::vector<std::string> wrong;
    CSize shown;
    m_chooser.Do([&] {
        Click(dialog, kSizeMode);
        for (const bool typing : {false, true}) {
            for (const auto& [spinId, fieldId, side] :
                 {std::tuple(kHeightSpin, kHeightField, 1), std::tuple(kWidthSpin, kWidthField, 0)}) {
                CWnd* spin = dialog.GetDlgItem(spinId);
                CRect client;
                spin->GetClientRect(&client);
                for (const int direction : {-1, 1}) {
                    if (typing)
                        ClickAt(dialog.GetDlgItem(fieldId), CPoint(4, 4));
                    const CPoint arrow(client.Width() / 2,
                                       direction < 0 ? client.Height() / 4 : 3 * client.Height() / 4);
                    for (int click = 0; click < 10; ++click) {
                        const int before[2] = {std::atoi(Field(dialog, kWidthField)),
                                               std::atoi(Field(dialog, kHeightField))};
                        ClickAt(spin, arrow);
                        const int after[2] = {std::atoi(Field(dialog, kWidthField)),
                                              std::atoi(Field(dialog, kHeightField))};
                        const long long written = static_cast<long long>(after[0]) * picture.cy / picture.cx;
                        if ((after[side] - before[side]) * direction <= 0 ||
                            (after[1 - side] - before[1 - side]) * direction < 0 || after[1] != written)
                            wrong.push_back(std::to_string(spinId) + (typing ? " typing " : " ") +
                                            std::to_string(before[0]) + "x" + std::to_string(before[1]) +
                                            " -> " + std::to_string(after[0]) + "x" +
                                            std::to_string(after[1]));
                    }
                }
            }
        }
        shown = CSize(std::atoi(Field(dialog, kWidthField)), std::atoi(Field(dialog, kHeightField)));
    });
    m_chooser.Pick({"Seite.png"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_THAT(wrong, IsEmpty());
    CSize size;
    dialog.GetResultSize(size, picture.cx, picture.cy);
    EXPECT_EQ(size, shown);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SpinStepTest,
                         ::testing::Values(CSize(700, 990), CSize(990, 700), CSize(400, 600)),
                         [](const ::testing::TestParamInfo<CSize>& info) {
                             return std::to_string(info.param.cx) + "x" + std::to_string(info.param.cy);
                         });

namespace {

constexpr int kTile = 16;

// Colour k of n, spread round the hue circle at full saturation: n different colours, none near grey.
COLORREF TileColour(int k, int n) {
    const int position = k * 6 * 255 / n;
    const int f = position % 255;
    switch (position / 255) {
    case 0:
        return RGB(255, f, 0);
    case 1:
        return RGB(255 - f, 255, 0);
    case 2:
        return RGB(0, 255, f);
    case 3:
        return RGB(0, 255 - f, 255);
    case 4:
        return RGB(f, 0, 255);
    default:
        return RGB(255, 0, 255 - f);
    }
}

// A page of the given number of colours: a row of tiles, one colour each.
std::vector<BYTE> ColouredPage(int colours) {
    const int width = kTile * colours;
    const int stride = (3 * width + 3) & ~3;
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * kTile);
    const BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), width, kTile, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(dib.data(), &header, sizeof header);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* pixel = dib.data() + sizeof header + static_cast<size_t>(y) * stride + 3 * x;
            const COLORREF colour = TileColour(x / kTile, colours);
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    return dib;
}

} // namespace

// The save dialog as the main window runs it, in Qt's own chooser with the program's save types.
class QtChooserTest : public PreviewSaveFileDlgTest {
protected:
    void SetUp() override {
        PreviewSaveFileDlgTest::SetUp();
        ASSERT_NE(s_texts, nullptr);
        for (const UINT id : {kPictureTypes, kUnwritableType})
            m_services.SetString(id, LoadWholeString(s_texts, id, 255));
        SetFileChooser(&m_qtChooser);
    }
    void TearDown() override {
        SetFileChooser(&m_chooser);
        PreviewSaveFileDlgTest::TearDown();
    }

    SavePictureRequest Request(const CPictureInfo& page, int colours) {
        SavePictureRequest request;
        request.filter = m_services.LoadString(kPictureTypes);
        request.folder = m_folderPath;
        request.width = page.GetWidth();
        request.height = page.GetHeight();
        request.colorsUsed = colours;
        return request;
    }
    // The dialog's page and Qt's chooser in it. Whatever fails while it lives, the chooser is cancelled
    // when it goes, so that the dialog does not wait for a user.
    struct ShownChooser {
        ShownChooser() = default;
        ShownChooser(const ShownChooser&) = delete;
        ShownChooser& operator=(const ShownChooser&) = delete;
        ~ShownChooser() {
            if (chooser)
                chooser->reject();
        }
        CWnd* page = nullptr;
        QPointer<QFileDialog> chooser;
    };
    // Finds both and shows the page active, with the focus in the chooser's name field.
    static void ShowChooser(ShownChooser& shown) {
        for (QWidget* widget : QApplication::allWidgets()) {
            const HWND window = WindowOfWidget(widget);
            if (CWnd* found = window ? CWnd::FromHandle(window) : nullptr;
                found && found->GetDlgItem(kPercentField))
                shown.page = found;
            if (auto* found = qobject_cast<QFileDialog*>(widget))
                shown.chooser = found;
        }
        if (shown.page)
            ShowActive(shown.page);
    }
    // A click in the middle of a widget of the chooser, which lies in the page's window.
    static void ClickOn(CWnd* page, const QWidget* widget) {
        const QPoint middle = widget->mapToGlobal(widget->rect().center());
        CPoint onPage(middle.x(), middle.y());
        page->ScreenToClient(&onPage);
        ClickAt(page, onPage);
    }
    static void TypeName(CWnd* page, const char* name) {
        for (const char* key = name; *key; ++key)
            TypeKey(page, KeyOf(*key));
    }

    // The main window's save types; the refusal of a type that no plug-in writes.
    static constexpr UINT kPictureTypes = 415;
    static constexpr UINT kUnwritableType = 7240;
    CQtFileChooser m_qtChooser;
};

class TypedExtensionTest : public QtChooserTest, public ::testing::WithParamInterface<int> {};

// The program's save types with the bitmap first. A page of two colours preselects the bitmap's 1 bit, one
// of a hundred its 8 bits; the name is typed with ".jpg" in Qt's own chooser and Enter pressed, as the
// main window's save runs it. The JPEG plug-in saves by the name, and its list is 24 bits only: the
// depth handed on is 24, nothing is asked, and the file is a colour JPEG with the page's colours, as
// libjpeg's own djpeg decodes it.
TEST_P(TypedExtensionTest, ANameTypedWithAnotherTypesExtensionTakesThatTypesDepths) {
    const int colours = GetParam();
    const std::vector<BYTE> dib = ColouredPage(colours);
    CPictureInfo page;
    ASSERT_TRUE(page.SetExternalDib(dib.data(), dib.size()));
    const SavePictureRequest request = Request(page, colours);
    ASSERT_TRUE(request.filter.Left(15) == "Windows-Bitmap ");
    QTimer::singleShot(0, [] {
        ShownChooser shown;
        ShowChooser(shown);
        ASSERT_NE(shown.chooser, nullptr);
        ASSERT_NE(shown.page, nullptr);
        CWnd* page = shown.page;
        const auto* nameField = shown.chooser->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nameField, nullptr);
        ASSERT_TRUE(nameField->hasFocus());
        TypeName(page, "bild.jpg");
        TypeKey(page, Qt::Key_Return);
    });
    CEffectsDialogs dialogs;
    SavePictureChoice choice;
    ASSERT_EQ(dialogs.RunSavePictureDialog(request, nullptr, choice), IDOK);
    EXPECT_EQ(choice.path, m_folderPath + "/bild.jpg");
    EXPECT_EQ(choice.bitsPerPixel, 24);
    EXPECT_THAT(m_services.MessageIds(), IsEmpty());
    // What the main window then does; a failure here is its message 155.
    ASSERT_EQ(m_codecs.SaveFile(&page, choice.path, choice.bitsPerPixel, choice.preset), 1);

    const std::string decoded = ToolOutput("djpeg -pnm '" + choice.path.str() + "'");
    const std::string colourHeader =
        "P6\n" + std::to_string(page.GetWidth()) + " " + std::to_string(page.GetHeight()) + "\n255\n";
    ASSERT_EQ(decoded.substr(0, colourHeader.size()), colourHeader);
    const size_t rowBytes = 3 * static_cast<size_t>(page.GetWidth());
    ASSERT_EQ(decoded.size(), colourHeader.size() + rowBytes * kTile);
    int farthest = 0;
    for (int k = 0; k < colours; ++k) {
        const auto* pixel = reinterpret_cast<const BYTE*>(
            decoded.data() + colourHeader.size() + rowBytes * (kTile / 2) + 3 * (kTile * k + kTile / 2));
        const COLORREF expected = TileColour(k, colours);
        for (const auto& [shown, wanted] :
             {std::pair(pixel[0], GetRValue(expected)), std::pair(pixel[1], GetGValue(expected)),
              std::pair(pixel[2], GetBValue(expected))})
            farthest = std::max(farthest, std::abs(shown - wanted));
    }
    // A grey picture is some 150 from these colours; the JPEG's loss in a tile's middle a few.
    EXPECT_LE(farthest, 24);
}

INSTANTIATE_TEST_SUITE_P(Pages, TypedExtensionTest, ::testing::Values(2, 100),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Colours";
                         });

// A name typed with an extension that no plug-in writes, and the chooser's save button clicked: the user
// reads which extensions can be written, the dialog stays, and the name typed anew is taken.
TEST_F(QtChooserTest, AnExtensionNoPluginWritesIsRefusedAndTheDialogStays) {
    const std::vector<BYTE> dib = GreyPicture(40, 30);
    CPictureInfo page;
    ASSERT_TRUE(page.SetExternalDib(dib.data(), dib.size()));
    std::vector<bool> shownAfterClick;
    QTimer::singleShot(0, [&] {
        ShownChooser shown;
        ShowChooser(shown);
        ASSERT_NE(shown.chooser, nullptr);
        ASSERT_NE(shown.page, nullptr);
        CWnd* page = shown.page;
        auto* buttons = shown.chooser->findChild<QDialogButtonBox*>("buttonBox");
        auto* nameField = shown.chooser->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(buttons, nullptr);
        ASSERT_NE(nameField, nullptr);
        QPushButton* save = buttons->button(QDialogButtonBox::Save);
        ASSERT_NE(save, nullptr);
        const auto click = [page](const QWidget* widget) { ClickOn(page, widget); };
        for (const char* name : {"bild.gif", "bild.xyz", "bild.png"}) {
            click(nameField);
            TypeKey(page, Qt::Key_A, Qt::ControlModifier);
            TypeName(page, name);
            click(save);
            PumpMessages();
            shownAfterClick.push_back(shown.chooser && shown.chooser->isVisible());
        }
    });
    CEffectsDialogs dialogs;
    SavePictureChoice choice;
    ASSERT_EQ(dialogs.RunSavePictureDialog(Request(page, 2), nullptr, choice), IDOK);
    EXPECT_EQ(choice.path, m_folderPath + "/bild.png");
    EXPECT_THAT(shownAfterClick, ElementsAre(true, true, false));
    ASSERT_EQ(m_services.Messages().size(), 2u);
    for (const auto& [shown, extension] : {std::pair(m_services.Messages()[0].text, ".gif"),
                                           std::pair(m_services.Messages()[1].text, ".xyz")}) {
        SCOPED_TRACE(extension);
        const std::string text = shown.str();
        EXPECT_EQ(text.rfind(std::string("Als „") + extension +
                                 "“ kann das Bild nicht gespeichert werden. "
                                 "Wählen Sie eine dieser Endungen: .",
                             0),
                  0u);
        for (const char* writable : {".bmp", ".jpg", ".png"})
            EXPECT_NE(text.find(writable), std::string::npos) << writable;
        EXPECT_EQ(text.find(extension, 10), std::string::npos);
    }
}

// On a page picture of 700 x 990: a name ending in '.' and a cursor larger than the cursor writer's 256
// pixels are refused with what is wrong, and the dialog stays; the cursor at a quarter (175 x 247) is
// taken, and the plug-in writes it.
TEST_F(QtChooserTest, ANameEndingInADotAndATooLargeCursorAreRefused) {
    for (const UINT id : {7241u, 7242u})
        m_services.SetString(id, LoadWholeString(s_texts, id, 255));
    const std::vector<BYTE> dib = GreyPicture(700, 990);
    CPictureInfo page;
    ASSERT_TRUE(page.SetExternalDib(dib.data(), dib.size()));
    std::vector<bool> shownAfterEnter;
    QTimer::singleShot(0, [&] {
        ShownChooser shown;
        ShowChooser(shown);
        ASSERT_NE(shown.chooser, nullptr);
        ASSERT_NE(shown.page, nullptr);
        CWnd* page = shown.page;
        auto* nameField = shown.chooser->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nameField, nullptr);
        for (const char* name : {"bild.", "bild.cur", "bild.cur"}) {
            if (shownAfterEnter.size() == 2) {
                // A quarter of the page: within the cursor's sides.
                CWnd* percent = page->GetDlgItem(kPercentField);
                ClickAt(percent, CPoint(4, 4));
                TypeKey(percent, Qt::Key_A, Qt::ControlModifier);
                TypeKey(percent, Qt::Key_2);
                TypeKey(percent, Qt::Key_5);
            }
            ClickOn(page, nameField);
            TypeKey(page, Qt::Key_A, Qt::ControlModifier);
            TypeName(page, name);
            TypeKey(page, Qt::Key_Return);
            PumpMessages();
            shownAfterEnter.push_back(shown.chooser && shown.chooser->isVisible());
        }
    });
    CEffectsDialogs dialogs;
    SavePictureChoice choice;
    ASSERT_EQ(dialogs.RunSavePictureDialog(Request(page, 0), nullptr, choice), IDOK);
    EXPECT_THAT(shownAfterEnter, ElementsAre(true, true, false));
    ASSERT_EQ(m_services.Messages().size(), 2u);
    const std::string dot = m_services.Messages()[0].text.str();
    EXPECT_EQ(dot.rfind("Der Name „bild.“ endet mit einem Punkt und hat so keine Endung. Wählen Sie eine "
                        "dieser Endungen: .",
                        0),
              0u)
        << dot;
    EXPECT_NE(dot.find(".jpg"), std::string::npos) << dot;
    EXPECT_EQ(m_services.Messages()[1].text,
              "Ein Mauszeiger („.cur“) ist höchstens 256 × 256 Pixel groß, das Bild hätte 700 × 990 Pixel. "
              "Wählen Sie unter „Bildgröße“ eine kleinere Größe oder eine andere Endung.");
    EXPECT_EQ(choice.path, m_folderPath + "/bild.cur");
    EXPECT_EQ(choice.size, CSize(175, 247));
    const OwnedPicture quarter(page.ResampledCopy(choice.size, choice.resampleMode));
    ASSERT_NE(quarter, nullptr);
    ASSERT_EQ(m_codecs.SaveFile(quarter.get(), choice.path, choice.bitsPerPixel, choice.preset), 1);
    EXPECT_EQ(ToolOutput("LC_ALL=C.UTF-8 identify -format '%w x %h' '" + choice.path.str() + "'"),
              "175 x 247");
}
