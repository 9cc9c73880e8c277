// The thumbnail settings: their defaults in the profile, and the dialog that limits, squares and
// saves them. Only the save button writes the profile.

#include "albums/BrowseFileSettingsDlg.h"

#include "platform/base/Module.h"
#include "platform/base/Profile.h"
#include "platform/base/Resource.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/SliderCtrl.h"
#include "skin/ColorPicker.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Lets googletest print the settings in failure messages as size, gaps, then both colours in hex.
// The colours would otherwise appear only as raw bytes.
void PrintTo(const BrowseThumbnailSettings& s, std::ostream* os) {
    *os << s.thumbWidth << "x" << s.thumbHeight << " gaps " << s.spacingX << "," << s.spacingY << " colours "
        << std::hex << s.backgroundColor << "," << s.textColor;
}

namespace {

// The profile section that the reads, the writes and the dialog's SetSection all share. Every test
// reads and writes this section.
constexpr char kSection[] = "Settings\\Thumbnails\\Browse";

// Fixture for the settings tests. It loads the resource library once for the suite. Each test gets
// an empty temporary profile, the library as the resource handle, and a visible owner window for
// the dialogs.
class ThumbnailSettingsTest : public UiTest {
protected:
    static void SetUpTestSuite() {
        UiTest::SetUpTestSuite();
        // Loaded once per suite. SetUp asserts that the load succeeded, so a missing library fails
        // each test individually.
        s_resources = LoadLibrary(VC_PROGRAM_DIR "/qz_res.deu");
    }
    static void TearDownTestSuite() {
        FreeLibrary(s_resources);
        s_resources = nullptr;
    }

    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(s_resources, nullptr);
        // Points the profile at a fresh temporary folder, so each test starts with no stored
        // values. The defaults test depends on this.
        SetProfileFolderForTesting(m_profile.Path());
        // The previous handle is kept so that TearDown can restore it for later suites, because
        // the dialog templates come from the library set here.
        m_previousHandle = AfxGetResourceHandle();
        AfxSetResourceHandle(s_resources);
        m_services.SetResourceModule(s_resources);
        m_services.SetString(61527, "Standardfarbe");
        // The owner window is what each dialog is constructed against and parented to.
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "Besitzer", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                     nullptr));
    }

    // Undoes SetUp in reverse order: the owner window first, then the resource handle and the
    // profile folder.
    void TearDown() override {
        m_owner.DestroyWindow();
        AfxSetResourceHandle(m_previousHandle);
        SetProfileFolderForTesting("");
        UiTest::TearDown();
    }

    // Runs the dialog on settings; step runs inside its loop and ends it.
    INT_PTR Run(CBrowseFileSettingsDlg& dialog, const BrowseThumbnailSettings& settings,
                std::function<void()> step) {
        // Settings and section must be set before DoModal. The step is queued with a zero-delay
        // timer so that it runs only once the modal loop is pumping and the controls exist. The
        // step must close the dialog, or DoModal never returns.
        dialog.SetSettings(settings);
        dialog.SetSection(kSection);
        QTimer::singleShot(0, std::move(step));
        return dialog.DoModal();
    }

    // The casts assume that the dialog's control with that id has that class. A wrong id yields a
    // null or mistyped pointer.
    static CSliderCtrl* Slider(CWnd& dialog, int id) {
        return static_cast<CSliderCtrl*>(dialog.GetDlgItem(id));
    }
    static CColorPicker* Picker(CWnd& dialog, int id) {
        return static_cast<CColorPicker*>(dialog.GetDlgItem(id));
    }

    // Moves a slider one step on by the keyboard, as the user does.
    static void StepSlider(CWnd& dialog, int id, int from, Qt::Key key) {
        // Focus is needed for the key to reach the slider. Setting the position first makes the
        // key start from a known value; the tests show Right and Down each add one, for example 63
        // becomes 64.
        CSliderCtrl* slider = Slider(dialog, id);
        slider->SetFocus();
        slider->SetPos(from);
        TypeKey(slider, key);
    }

    // Clicks at (5, 5), a point inside the button, so that the press goes through the button's own
    // click handling.
    static void Press(CWnd& dialog, int id) { ClickAt(dialog.GetDlgItem(id), CPoint(5, 5)); }

    static HMODULE s_resources;
    TempFolder m_profile;
    FakeAppServices m_services;
    CWnd m_owner;
    HINSTANCE m_previousHandle = nullptr;
};

HMODULE ThumbnailSettingsTest::s_resources = nullptr;

TEST_F(ThumbnailSettingsTest, WithoutProfileValuesThumbnailsTakeTheSystemIconSizeAndSpacing) {
    // With an empty profile the sizes are 32 by 32 with gaps of 43, and the colours are the system
    // window background and text colours.
    const BrowseThumbnailSettings expected{
        32, 32, 43, 43, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
    EXPECT_EQ(ReadBrowseThumbnailSettings(kSection), expected);
}

// The gap defaults in this test fit gap = 75 − stored size, floored at zero. So 60 gives 15 and 50
// gives 25, while 100 and 75 both give 0. The sum 75 matches the defaults 32 + 43.
TEST_F(ThumbnailSettingsTest, GapDefaultsFollowTheStoredThumbnailSize) {
    WriteProfileInt(kSection, "thumbcx", 60);
    WriteProfileInt(kSection, "thumbcy", 50);
    const BrowseThumbnailSettings read = ReadBrowseThumbnailSettings(kSection);
    EXPECT_EQ(read.spacingX, 15);
    EXPECT_EQ(read.spacingY, 25);
    // Thumbnails larger than the system's icon cell get no gap rather than overlapping.
    WriteProfileInt(kSection, "thumbcx", 100);
    WriteProfileInt(kSection, "thumbcy", 75);
    const BrowseThumbnailSettings large = ReadBrowseThumbnailSettings(kSection);
    EXPECT_EQ(large.spacingX, 0);
    EXPECT_EQ(large.spacingY, 0);
}

// The settings handed to the dialog, and what its sliders and pickers are expected to show for
// them.
struct LimitCase {
    const char* name;
    BrowseThumbnailSettings given;
    BrowseThumbnailSettings shown;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsLimitTest : public ThumbnailSettingsTest, public testing::WithParamInterface<LimitCase> {};

// OK without a slider moved changes nothing: a size outside a range is only shown at its end.
TEST_P(SettingsLimitTest, SlidersShowTheLimitedValuesAndOkKeepsTheGivenOnes) {
    // The sliders are checked against the limited values, but GetSettings must still equal the
    // given values, because pressing OK without moving a slider writes nothing back.
    CBrowseFileSettingsDlg dialog(&m_owner);
    const BrowseThumbnailSettings& shown = GetParam().shown;
    EXPECT_EQ(Run(dialog, GetParam().given,
                  [&] {
                      EXPECT_EQ(Slider(dialog, 6011)->GetPos(), shown.thumbWidth);
                      EXPECT_EQ(Slider(dialog, 6012)->GetPos(), shown.thumbHeight);
                      EXPECT_EQ(Slider(dialog, 6013)->GetPos(), shown.spacingX);
                      EXPECT_EQ(Slider(dialog, 6014)->GetPos(), shown.spacingY);
                      EXPECT_EQ(Picker(dialog, 1369)->GetColor(), shown.backgroundColor);
                      EXPECT_EQ(Picker(dialog, 1370)->GetColor(), shown.textColor);
                      Press(dialog, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetSettings(), GetParam().given);
}

// The ranges these cases imply are 32 to 100 for both sizes and 20 to 50 for both gaps. For
// example, a width of 150 is shown as 100, and a horizontal gap of 5 is shown as 20. Colours are
// never limited.
const LimitCase kLimitCases[] = {
    {"BelowTheRangesRiseToTheirLows",
     {20, 10, 5, 0, RGB(1, 2, 3), RGB(4, 5, 6)},
     {32, 32, 20, 20, RGB(1, 2, 3), RGB(4, 5, 6)}},
    {"AboveTheRangesFallToTheirHighs",
     {150, 120, 70, 51, RGB(1, 2, 3), RGB(4, 5, 6)},
     {100, 100, 50, 50, RGB(1, 2, 3), RGB(4, 5, 6)}},
    {"InsideTheRangesStayAsGiven",
     {48, 80, 25, 40, RGB(250, 240, 230), RGB(0, 0, 128)},
     {48, 80, 25, 40, RGB(250, 240, 230), RGB(0, 0, 128)}},
};

// The case name becomes the test name, so names must stay valid identifiers without blanks.
INSTANTIATE_TEST_SUITE_P(Dialog, SettingsLimitTest, testing::ValuesIn(kLimitCases),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// The slider that is stepped, the key that steps it, and the other size slider expected to follow.
struct SquareCase {
    const char* name;
    int moved;
    Qt::Key key;
    int other;
};

void PrintTo(const SquareCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsSquareTest : public ThumbnailSettingsTest, public testing::WithParamInterface<SquareCase> {};

TEST_P(SettingsSquareTest, MovingOneSizeSliderToSixtyFourMakesBothSidesSixtyFour) {
    CBrowseFileSettingsDlg dialog(&m_owner);
    // Starts from unequal sizes, 40 by 90, so that the check shows the other side really jumping
    // to 64 and not just keeping its value.
    EXPECT_EQ(Run(dialog, {40, 90, 30, 30, 0, 0},
                  [&] {
                      StepSlider(dialog, GetParam().moved, 63, GetParam().key);
                      EXPECT_EQ(Slider(dialog, GetParam().other)->GetPos(), 64);
                      Press(dialog, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetSettings().thumbWidth, 64);
    EXPECT_EQ(dialog.GetSettings().thumbHeight, 64);
}

INSTANTIATE_TEST_SUITE_P(Dialog, SettingsSquareTest,
                         testing::Values(SquareCase{"WidthSlider", 6011, Qt::Key_Right, 6012},
                                         SquareCase{"HeightSlider", 6012, Qt::Key_Down, 6011}),
                         [](const testing::TestParamInfo<SquareCase>& info) { return info.param.name; });

// Each gap moves by one from the position it was stepped from: 44 becomes 45 and 21 becomes 22.
// Both sizes stay at 40, so moving a gap slider never changes the other gap or the sizes.
TEST_F(ThumbnailSettingsTest, GapSlidersChangeOnlyTheirOwnGap) {
    CBrowseFileSettingsDlg dialog(&m_owner);
    EXPECT_EQ(Run(dialog, {40, 40, 30, 30, 0, 0},
                  [&] {
                      StepSlider(dialog, 6013, 44, Qt::Key_Right);
                      StepSlider(dialog, 6014, 21, Qt::Key_Down);
                      Press(dialog, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetSettings(), (BrowseThumbnailSettings{40, 40, 45, 22, 0, 0}));
}

// A width stepped to 80 reaches GetSettings after OK, but the profile still reads back exactly as
// before, because OK alone never writes the profile.
TEST_F(ThumbnailSettingsTest, OkWithoutSavingLeavesTheProfileForTheNextBrowser) {
    WriteProfileInt(kSection, "thumbcx", 48);
    WriteProfileInt(kSection, "thumbcy", 48);
    const BrowseThumbnailSettings before = ReadBrowseThumbnailSettings(kSection);
    CBrowseFileSettingsDlg dialog(&m_owner);
    EXPECT_EQ(Run(dialog, before,
                  [&] {
                      StepSlider(dialog, 6011, 79, Qt::Key_Right);
                      Press(dialog, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetSettings().thumbWidth, 80);
    EXPECT_EQ(ReadBrowseThumbnailSettings(kSection), before);
}

// Width 71 becomes 72, and the height follows it to 72; the vertical gap 24 becomes 25. Pressing
// the save button, id 6015, writes those values and leaves the dialog visible. The Cancel pressed
// afterwards does not undo what was written.
TEST_F(ThumbnailSettingsTest, SaveWritesWhatTheDialogShowsAndKeepsItOpen) {
    CBrowseFileSettingsDlg dialog(&m_owner);
    bool openAfterSaving = false;
    EXPECT_EQ(Run(dialog, {40, 40, 30, 30, RGB(10, 20, 30), RGB(40, 50, 60)},
                  [&] {
                      StepSlider(dialog, 6011, 71, Qt::Key_Right);
                      StepSlider(dialog, 6014, 24, Qt::Key_Down);
                      Press(dialog, 6015);
                      // Recorded between the save and the cancel, because IsWindowVisible can only
                      // be asked while the dialog still exists.
                      openAfterSaving = dialog.IsWindowVisible();
                      Press(dialog, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_TRUE(openAfterSaving);
    EXPECT_EQ(ReadBrowseThumbnailSettings(kSection),
              (BrowseThumbnailSettings{72, 72, 30, 25, RGB(10, 20, 30), RGB(40, 50, 60)}));
}

// Each picker's colour is set first, then CPN_SELENDOK is sent with the colour and the picker id,
// as a picker would send it. The handler returns 1 for every id, and only the two ids it knows
// change the settings.
TEST_F(ThumbnailSettingsTest, ChosenColoursBecomeTheSettingsOfTheirPicker) {
    CBrowseFileSettingsDlg dialog(&m_owner);
    EXPECT_EQ(Run(dialog, {40, 40, 30, 30, RGB(10, 20, 30), RGB(40, 50, 60)},
                  [&] {
                      for (const auto& [id, color] :
                           {std::pair{1369, RGB(200, 0, 0)}, std::pair{1370, RGB(0, 200, 0)}}) {
                          Picker(dialog, id)->SetColor(color);
                          EXPECT_EQ(dialog.SendMessage(CPN_SELENDOK, color, id), 1);
                      }
                      // A picker the dialog does not know changes nothing.
                      EXPECT_EQ(dialog.SendMessage(CPN_SELENDOK, RGB(0, 0, 200), 1371), 1);
                      Press(dialog, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetSettings().backgroundColor, RGB(200, 0, 0));
    EXPECT_EQ(dialog.GetSettings().textColor, RGB(0, 200, 0));
}

} // namespace
