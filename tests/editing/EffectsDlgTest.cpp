// The effects dialog on a photo, offscreen: the strength bar and its drag, rotations, colour modes with
// undo, the whole state after each of many undos, the presets, OK with and without changes, reset and its
// undo, a missing skin and a top-down original.

#include "editing/EffectsDlg.h"

#include "editing/EffModifWnd.h"
#include "editing/EffOrigWnd.h"
#include "editing/EffectImgWnd.h"
#include "editing/EffectsComboBox.h"
#include "editing/EffectsDialogs.h"
#include "editing/PreviewPicture.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/Cursor.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/LibraryTestSupport.h"
#include "tests/support/TextSweep.h"
#include "tests/support/UiTestSupport.h"
#include "tools/photoscene/PhotoScene.h"

#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Stands in for the main window. It counts redraws and two-colour button updates, records each
// sound file name in the order played, and answers the colour choice only when chooseColours is
// set.
class RecordingOwner final : public IEffectsDialogOwner {
public:
    CAdjustImage* GetEffectsTarget() override { return target; }
    void RedrawPreview() override { ++redraws; }
    void UpdateTwoColorsButton() override { ++colourUpdates; }
    void PlayButtonSound(LPCTSTR fileName) override { sounds.emplace_back(fileName); }
    // When chooseColours is false it returns FALSE and leaves both references as the dialog passed
    // them. Otherwise it writes the preset pair and returns TRUE.
    BOOL ChooseTwoColors(CWnd*, COLORREF& first, COLORREF& second) override {
        if (!chooseColours)
            return FALSE;
        first = chosenFirst;
        second = chosenSecond;
        return TRUE;
    }

    // What GetEffectsTarget hands out. Tests that edit a picture of their own point it there
    // before opening the dialog.
    CAdjustImage* target = nullptr;
    int redraws = 0;
    int colourUpdates = 0;
    // Compared as one whole sequence, so an extra or missing sound anywhere fails the test.
    std::vector<std::string> sounds;
    bool chooseColours = false;
    COLORREF chosenFirst = 0;
    COLORREF chosenSecond = 0;
};

// Command ids the tests send to the dialog as WM_COMMAND, named after the control each test
// presses.
constexpr UINT kPlus = 1053;
constexpr UINT kMinus = 1052;
constexpr UINT kRotate = 1035;
constexpr UINT kMirror = 1034;
constexpr UINT kGray = 1050;
constexpr UINT kTwoColors = 1048;
constexpr UINT kUndo = 3;
constexpr UINT kReset = 1037;
constexpr UINT kEffectList = 2045;

// x of the bar that stands for a strength.
int BarX(int strength) {
    // Strength 0..100 to a bar x, rounding up: 43 + ceil(strength * 1.84). Strength 50 gives 43 +
    // 9299 / 100 = 135, 30 gives 43 + 5619 / 100 = 99, and 100 gives 227. The test below checks
    // that StrengthAtX reads every such x back as its strength.
    return 43 + (strength * 184 + 99) / 100;
}

// Each test gets a 240 x 160 photo in m_picture, the recording owner aimed at it, and a visible
// 300 x 200 popup as the dialog's parent. The suite also loads one further resource module for the
// test of a missing background.
class EffectsDlgTest : public ProgramModulesTest {
protected:
    static void SetUpTestSuite() {
        ProgramModulesTest::SetUpTestSuite();
        // Loaded once for the whole suite and freed in TearDownTestSuite. The only test that needs
        // it asserts it is non-null first.
        s_lacking = LoadLibrary(VC_TEST_BINARY_DIR "/without_EFFEKTE_WND.deu");
    }
    static void TearDownTestSuite() {
        ProgramModulesTest::TearDownTestSuite();
        FreeLibrary(s_lacking);
    }

    // A fatal assertion here skips the test body, so no test runs without resources or a loaded
    // picture.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(s_resources, nullptr);
        UseModule(s_resources);
        const std::vector<BYTE> photo = MakePhotoScene(240, 160);
        ASSERT_TRUE(m_picture.SetTo(static_cast<DWORD>(photo.size()), photo.data()));
        m_picture.Rebuild(true);
        m_owner.target = &m_picture;
        ASSERT_TRUE(m_main.CreateEx(0, nullptr, "Hauptfenster", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                    nullptr, nullptr));
    }

    // Clearing the resource handle leaves no module selected between tests, whichever one
    // UseModule chose last.
    void TearDown() override {
        m_main.DestroyWindow();
        AfxSetResourceHandle(nullptr);
        UiTest::TearDown();
    }

    // Dialog resources and the fake services' module must stay in step, so both are switched
    // together.
    void UseModule(HMODULE module) {
        AfxSetResourceHandle(module);
        m_services.SetResourceModule(module);
    }

    // Runs the dialog modally; step runs inside its loop once it is open.
    INT_PTR Run(CEffectsDlg& dialog, std::function<void()> step) {
        // The zero-delay timer fires only once DoModal's loop runs, so step sees an open dialog.
        // Step must end the dialog itself, with OK, Cancel or EndDialog, or DoModal does not
        // return.
        QTimer::singleShot(0, [step = std::move(step)] { step(); });
        return dialog.DoModal();
    }

    // Sent synchronously: the handler has finished when this returns. The notification code goes
    // into the high word, for example CBN_SELCHANGE for the effect list.
    static void Command(CEffectsDlg& dialog, UINT id, WORD code = 0) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    }

    static HMODULE s_lacking;
    FakeAppServices m_services;
    RecordingOwner m_owner;
    CWorkBitmap m_picture;
    CWnd m_main;
};

HMODULE EffectsDlgTest::s_lacking = nullptr;

} // namespace

// The bar runs from x 43 (strength 0) to 228 (strength 100). The marker for 100 sits at 227, one
// pixel short of the bar's right end.
TEST(EffectsStrengthBarTest, MapsTheBarsEndsAndItsMarker) {
    EXPECT_EQ(CEffectsDlg::StrengthAtX(43), 0);
    EXPECT_EQ(CEffectsDlg::StrengthAtX(228), 100);
    EXPECT_EQ(CEffectsDlg::StrengthAtX(135), 50);
    EXPECT_EQ(CEffectsDlg::MarkerX(0), 43);
    EXPECT_EQ(CEffectsDlg::MarkerX(100), 227);
    for (int strength = 0; strength <= 100; ++strength)
        EXPECT_EQ(CEffectsDlg::StrengthAtX(BarX(strength)), strength) << strength;
}

// Opening shows strength 50 and 20 effects with the first selected. OK with nothing changed
// returns IDOK, asks no question, writes nothing back, never redraws the owner's preview and plays
// a single sound.
TEST_F(EffectsDlgTest, OpensOnThePictureAndOkWithoutChangesAsksNothing) {
    CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
    const INT_PTR result = Run(dialog, [&] {
        EXPECT_EQ(dialog.GetStrength(), 50);
        EXPECT_EQ(dialog.GetEffectList()->GetCount(), 20);
        EXPECT_EQ(dialog.GetEffectList()->GetCurSel(), 0);
        EXPECT_NE(dialog.GetPreviewPicture().GetPicture(), nullptr);
        EXPECT_FALSE(dialog.GetModifWnd()->GetPictureRect().IsRectEmpty());
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(m_services.Messages().empty());
    EXPECT_FALSE(dialog.IsApplied());
    EXPECT_EQ(m_owner.redraws, 0);
    EXPECT_EQ(m_owner.sounds, std::vector<std::string>{"camera2.wav"});
}

// The initial text is not empty, so the test fails if the step never ran.
TEST_F(EffectsDlgTest, EveryTextShowsWholeAndSoDoTheEffectListsItems) {
    CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
    std::string cuts = "not shown";
    Run(dialog, [&] {
        const HWND list = dialog.GetEffectList()->m_hWnd;
        cuts = CutTextsOfShownWindows(dialog.m_hWnd) + CutTextsOfOpenList(list, Describe(list));
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(cuts, "");
}

// Each key moves the strength by one and applies it to the work bitmap at once. At 100 and at 0
// the keys hold still.
TEST_F(EffectsDlgTest, PlusAndMinusStopAtTheEndsAndApplyTheStrength) {
    CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
    Run(dialog, [&] {
        Command(dialog, kPlus);
        EXPECT_EQ(dialog.GetStrength(), 51);
        EXPECT_EQ(dialog.GetWorkBitmap()->GetAdjustPercent(0), 51);
        dialog.SetStrength(100);
        Command(dialog, kPlus);
        EXPECT_EQ(dialog.GetStrength(), 100);
        dialog.SetStrength(0);
        Command(dialog, kMinus);
        EXPECT_EQ(dialog.GetStrength(), 0);
        EXPECT_EQ(dialog.GetWorkBitmap()->GetAdjustPercent(0), 0);
        // Strength changes by the keys push no snapshot.
        EXPECT_EQ(dialog.GetUndoCount(), 0u);
        Command(dialog, IDCANCEL);
    });
    // Cancel writes nothing back.
    EXPECT_EQ(m_picture.GetAdjustPercent(0), 50);
}

// While dragging, the strength shown follows the pointer but is applied only at the bar's ends or
// on release. A release where the press began pushes no snapshot. Reaching 0 and then 100 pushes
// one snapshot each; returning to the middle pushes none until the release.
TEST_F(EffectsDlgTest, ADragPushesASnapshotOnlyAtTheEndsAndAtAChangedRelease) {
    CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
    Run(dialog, [&] {
        // Released where it started: nothing.
        PressAt(&dialog, CPoint(BarX(50), 205));
        ReleaseAt(&dialog, CPoint(BarX(50), 205));
        EXPECT_EQ(dialog.GetUndoCount(), 0u);
        EXPECT_EQ(dialog.GetWorkBitmap()->GetAdjustPercent(0), 50);

        PressAt(&dialog, CPoint(BarX(50), 205));
        MoveTo(&dialog, CPoint(BarX(30), 205));
        EXPECT_EQ(dialog.GetStrength(), 30);
        EXPECT_EQ(dialog.GetUndoCount(), 0u);
        EXPECT_EQ(dialog.GetWorkBitmap()->GetAdjustPercent(0), 50);
        // x 43 is the bar's left end: strength 0, applied with a snapshot while the button is
        // still down.
        MoveTo(&dialog, CPoint(43, 205));
        EXPECT_EQ(dialog.GetUndoCount(), 1u);
        EXPECT_EQ(dialog.GetWorkBitmap()->GetAdjustPercent(0), 0);
        MoveTo(&dialog, CPoint(228, 205));
        EXPECT_EQ(dialog.GetUndoCount(), 2u);
        EXPECT_EQ(dialog.GetWorkBitmap()->GetAdjustPercent(0), 100);
        MoveTo(&dialog, CPoint(BarX(70), 205));
        EXPECT_EQ(dialog.GetUndoCount(), 2u);
        ReleaseAt(&dialog, CPoint(BarX(70), 205));
        EXPECT_EQ(dialog.GetUndoCount(), 3u);
        EXPECT_EQ(dialog.GetWorkBitmap()->GetAdjustPercent(0), 70);
        Command(dialog, IDCANCEL);
    });
}

// Each turn adds 900 and wraps at 3600. From 2700 the first turn gives 0, so four turns always
// come back to the opening rotation. The work bitmap's rotation must track the dialog's after
// every turn.
TEST_F(EffectsDlgTest, FourQuarterTurnsComeBackToTheOpeningRotation) {
    for (const int opening : {0, 2700}) {
        m_picture.SetRotation(opening);
        m_picture.Rebuild(true);
        CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
        std::vector<int> met;
        Run(dialog, [&] {
            for (int turn = 0; turn < 4; ++turn) {
                Command(dialog, kRotate);
                met.push_back(dialog.GetRotation());
                EXPECT_EQ(dialog.GetWorkBitmap()->rotation, dialog.GetRotation());
            }
            // At zoom 1 each turn refits: the picture always lies inside the preview.
            const CRect shown = dialog.GetModifWnd()->GetPictureRect();
            EXPECT_GE(shown.left, 0);
            EXPECT_GE(shown.top, 0);
            Command(dialog, IDCANCEL);
        });
        const std::vector<int> expected =
            opening == 0 ? std::vector<int>{900, 1800, 2700, 0} : std::vector<int>{0, 900, 1800, 2700};
        EXPECT_EQ(met, expected) << opening;
    }
}

// Grey sets colour mode 1 and pushes one snapshot. Undo pops it and restores mode 3, with settings
// equal to the untouched picture's. A second undo finds the list empty and changes nothing.
TEST_F(EffectsDlgTest, AColourModePressThenUndoGivesTheOpeningSettings) {
    CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
    Run(dialog, [&] {
        Command(dialog, kGray);
        EXPECT_EQ(dialog.GetWorkBitmap()->colourMode, 1);
        EXPECT_EQ(dialog.GetUndoCount(), 1u);
        Command(dialog, kUndo);
        EXPECT_EQ(dialog.GetUndoCount(), 0u);
        EXPECT_EQ(dialog.GetColorMode(), 3);
        EXPECT_TRUE(dialog.GetWorkBitmap()->HasSameSettings(&m_picture));
        // An empty list only ticks.
        Command(dialog, kUndo);
        Command(dialog, IDCANCEL);
    });
    EXPECT_EQ(m_owner.sounds, (std::vector<std::string>{"quickcl.wav", "tick.wav", "tick.wav", "tick.wav"}));
}

// Selecting an effect decides how many preset windows are visible: 2 for effect 12, 5 for 19, and
// 5 again after going back to effect 0.
TEST_F(EffectsDlgTest, PresetsShowTwoForNegativeAndFiveForRedEye) {
    CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
    Run(dialog, [&] {
        struct Case {
            int effect;
            int visible;
        };
        for (const Case c : {Case{12, 2}, Case{19, 5}, Case{0, 5}}) {
            dialog.GetEffectList()->SetCurSel(c.effect);
            Command(dialog, kEffectList, CBN_SELCHANGE);
            int visible = 0;
            for (int i = 0; i < CEffectsDlg::kPresetCount; ++i)
                visible += dialog.GetPresetWnd(i)->IsWindowVisible() ? 1 : 0;
            EXPECT_EQ(visible, c.visible) << c.effect;
        }
        // Negative at 100 leaves the picture as it is: the original's pixels that the thumbnail shows.
        dialog.GetEffectList()->SetCurSel(12);
        Command(dialog, kEffectList, CBN_SELCHANGE);
        const CPictureInfo* unchanged = dialog.GetPresetWnd(1)->GetThumbnail();
        ASSERT_NE(unchanged, nullptr);
        EXPECT_EQ(dialog.GetPresetWnd(1)->GetValue(), 100);
        const CPictureInfo& original = *m_picture.GetOriginalDib();
        // The expected thumbnail is built by sampling the original at the thumbnail's size. The
        // two are then compared byte for byte over the thumbnail's image size.
        const OwnedPicture shown(SamplePicture(original,
                                               DrawnPixels(original.GetWidth(), unchanged->GetWidth()),
                                               DrawnPixels(original.GetHeight(), unchanged->GetHeight())));
        ASSERT_TRUE(shown);
        EXPECT_LT(unchanged->GetWidth(), original.GetWidth());
        EXPECT_EQ(std::memcmp(unchanged->GetBits(), shown->GetBits(),
                              static_cast<size_t>(unchanged->GetHeader()->biSizeImage)),
                  0);
        Command(dialog, IDCANCEL);
    });
}

// Each case uses a fresh picture of its own, so a write-back by the yes case cannot leak into the
// no case.
TEST_F(EffectsDlgTest, OkAsksAndWritesBackOnlyOnYes) {
    struct Case {
        const char* name;
        int answer;
        INT_PTR result;
        bool applied;
    };
    for (const Case c : {Case{"yes writes back", IDYES, IDOK, true},
                         Case{"no closes without writing", IDNO, IDCANCEL, false}}) {
        CWorkBitmap picture;
        const std::vector<BYTE> photo = MakePhotoScene(120, 80);
        ASSERT_TRUE(picture.SetTo(static_cast<DWORD>(photo.size()), photo.data()));
        m_owner.target = &picture;
        m_services.ClearMessages();
        // The fake services answer the next question with this value. Both cases ask question 220
        // exactly once.
        m_services.QueueAnswers({c.answer});
        CEffectsDlg dialog(&picture, &m_main, &m_owner);
        const INT_PTR result = Run(dialog, [&] {
            Command(dialog, kGray);
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(m_services.MessageIds(), std::vector<UINT>{220}) << c.name;
        EXPECT_EQ(dialog.IsApplied() != FALSE, c.applied) << c.name;
        EXPECT_EQ(picture.colourMode, c.applied ? 1 : 3) << c.name;
    }
}

// Choosing colours outside two-colour mode pushes no snapshot, yet OK still counts it as a change.
// It asks question 220, writes both colours back and updates the owner's button once.
TEST_F(EffectsDlgTest, AChangeOfOnlyTheTwoColoursCountsAtOk) {
    m_owner.chooseColours = true;
    m_owner.chosenFirst = RGB(10, 20, 30);
    m_owner.chosenSecond = RGB(240, 230, 220);
    m_services.QueueAnswers({IDYES});
    CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
    const INT_PTR result = Run(dialog, [&] {
        Command(dialog, kTwoColors, 5);
        // Not in two-colour mode: no snapshot.
        EXPECT_EQ(dialog.GetUndoCount(), 0u);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_services.MessageIds(), std::vector<UINT>{220});
    EXPECT_EQ(m_picture.GetDarkColor(), RGB(10, 20, 30));
    EXPECT_EQ(m_picture.GetLightColor(), RGB(240, 230, 220));
    EXPECT_EQ(m_owner.colourUpdates, 1);
}

// Reset asks question 213 and OK asks 220; the two queued answers are used in that order. Writing
// back after a reset gives the defaults (mode 3, no mirror) but keeps the file path.
TEST_F(EffectsDlgTest, AfterAResetOkStillWritesTheDefaultsBackKeepingThePath) {
    m_picture.SetFilePath("/fotos/urlaub.bmp");
    m_picture.colourMode = 1;
    m_picture.mirror = 1;
    m_services.QueueAnswers({IDYES, IDYES});
    CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
    const INT_PTR result = Run(dialog, [&] {
        Command(dialog, kReset);
        EXPECT_EQ(dialog.GetColorMode(), 3);
        EXPECT_FALSE(dialog.GetMirror());
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_services.MessageIds(), (std::vector<UINT>{213, 220}));
    EXPECT_TRUE(dialog.IsApplied());
    EXPECT_EQ(m_picture.colourMode, 3);
    EXPECT_EQ(m_picture.mirror, 0);
    EXPECT_EQ(m_picture.GetFilePath(), "/fotos/urlaub.bmp");
}

// DoModal is called directly because the dialog never opens its loop here: it ends with IDCANCEL
// at once. The rotation of -1 shows that RunEffectsDialog wrote nothing into the result. The
// picture's ADJUST part compares equal to the copy taken before.
TEST_F(EffectsDlgTest, AMissingBackgroundEndsWithCancelAndLeavesThePicture) {
    ASSERT_NE(s_lacking, nullptr);
    UseModule(s_lacking);
    ADJUST before = m_picture;
    CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Through the main window's interface alike.
    CEffectsDialogs dialogs;
    EffectsDialogResult result;
    result.rotation = -1;
    EXPECT_EQ(dialogs.RunEffectsDialog(&m_picture, &m_main, &m_owner, &result, nullptr), IDCANCEL);
    EXPECT_EQ(result.rotation, -1);
    EXPECT_TRUE(static_cast<const ADJUST&>(m_picture) == before);
    EXPECT_TRUE(m_services.Messages().empty());
}

// Before red eye is chosen, a press on the preview neither pans nor pushes a snapshot. With red
// eye, the whole drag of the region pushes exactly one snapshot.
TEST_F(EffectsDlgTest, ThePreviewTakesMouseAndMenuOnlyForRedEye) {
    CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
    Run(dialog, [&] {
        CEffModifWnd* preview = dialog.GetModifWnd();
        const CRect shown = preview->GetPictureRect();
        PressAt(preview, shown.CenterPoint());
        EXPECT_FALSE(preview->IsPanning());
        ReleaseAt(preview, shown.CenterPoint());
        EXPECT_EQ(dialog.GetUndoCount(), 0u);

        dialog.GetEffectList()->SetCurSel(19);
        Command(dialog, kEffectList, CBN_SELCHANGE);
        const size_t afterChange = dialog.GetUndoCount();
        // Grab the region's middle and move it: one snapshot for the whole drag.
        double left, right, top, bottom;
        dialog.GetWorkBitmap()->GetCurrentShapeEntry(left, right, top, bottom, true);
        // The shape entry's edges are scaled by the shown rectangle's size, so they are fractions
        // of it. Their midpoint lands on the region's middle.
        const CRect rect = preview->GetPictureRect();
        const CPoint middle(rect.left + static_cast<int>(rect.Width() * (left + right) / 2),
                            rect.top + static_cast<int>(rect.Height() * (top + bottom) / 2));
        PressAt(preview, middle);
        EXPECT_EQ(preview->GetDragMode(), kDragWholeFrame);
        MoveTo(preview, middle + CPoint(10, 5));
        MoveTo(preview, middle + CPoint(20, 10));
        ReleaseAt(preview, middle + CPoint(20, 10));
        EXPECT_EQ(dialog.GetUndoCount(), afterChange + 1);
        double movedLeft, movedRight, movedTop, movedBottom;
        dialog.GetWorkBitmap()->GetCurrentShapeEntry(movedLeft, movedRight, movedTop, movedBottom, true);
        EXPECT_GT(movedLeft, left);
        // The region moved right by the drag but kept its width.
        EXPECT_NEAR(movedRight - movedLeft, right - left, 1e-9);

        // Outside the region a press pans.
        PressAt(preview, CPoint(rect.left + 2, rect.top + 2));
        EXPECT_TRUE(preview->IsPanning());
        ReleaseAt(preview, CPoint(rect.left + 2, rect.top + 2));
        EXPECT_FALSE(preview->IsPanning());
        EXPECT_EQ(dialog.GetUndoCount(), afterChange + 1);

        // Zoom by the menu's commands.
        preview->SendMessage(WM_COMMAND, 32788, 0);
        EXPECT_EQ(preview->GetZoom(), 4.0);
        preview->SendMessage(WM_COMMAND, 32781, 0);
        EXPECT_EQ(preview->GetZoom(), 5.0);
        preview->SendMessage(WM_COMMAND, 32785, 0);
        EXPECT_EQ(preview->GetZoom(), 1.0);
        Command(dialog, IDCANCEL);
    });
}

TEST_F(EffectsDlgTest, ThePanCursorComesFromTheResourceModule) {
    // The cursor is shared: loading it again gives the same handle, and destroying it is refused.
    // A resource id the module lacks gives null.
    const HCURSOR pan = LoadCursor(s_resources, MAKEINTRESOURCE(CEffModifWnd::kPanCursorId));
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(LoadCursor(s_resources, MAKEINTRESOURCE(CEffModifWnd::kPanCursorId)), pan);
    EXPECT_FALSE(DestroyCursor(pan));
    EXPECT_EQ(LoadCursor(s_resources, MAKEINTRESOURCE(1002)), nullptr);
}

namespace {

// The pixels a window shows in a part of its client area (all of it by default), row by row.
std::vector<COLORREF> WindowPixels(CWnd* window, CRect part = CRect()) {
    // Pending painting is flushed first so the pixels read are current. An empty part means the
    // whole client area. Pixels come row by row, left to right.
    window->UpdateWindow();
    if (part.IsRectEmpty())
        window->GetClientRect(&part);
    CDC* dc = window->GetDC();
    std::vector<COLORREF> pixels;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            pixels.push_back(dc->GetPixel(x, y));
    window->ReleaseDC(dc);
    return pixels;
}

// Where the two-colour button paints its first and its second colour; the rest of it shows whether it
// has the focus.
constexpr CRect kFirstColourShown(7, 7, 13, 13);
// Six-pixel squares inside the button; only these are compared, so a change of focus frame does
// not count.
constexpr CRect kSecondColourShown(13, 13, 19, 19);

// What the user sees of the dialog and what it would hand back. The strength is the selected effect's,
// which an undo does not choose again.
struct DialogState {
    // The defaulted == compares every member, pixel vectors included. Strength is left out because
    // an undo does not select the effect again.
    ADJUST settings;
    COLORREF colours[2];
    int colourMode;
    BOOL mirror;
    int rotation;
    BOOL cropOn;
    double crop[4];
    std::vector<COLORREF> preview;
    std::vector<COLORREF> original;
    std::vector<COLORREF> twoColorsButton[2];

    bool operator==(const DialogState&) const = default;
};

// The work bitmap is sliced to its ADJUST part for the settings member. Each call reads the
// preview, the original and the button from the screen.
DialogState StateOf(CEffectsDlg& dialog) {
    const CWorkBitmap& work = *dialog.GetWorkBitmap();
    return {work,
            {work.GetDarkColor(), work.GetLightColor()},
            dialog.GetColorMode(),
            dialog.GetMirror(),
            dialog.GetRotation(),
            dialog.GetCropEnabled(),
            {dialog.GetCropValueA(), dialog.GetCropValueB(), dialog.GetCropValueC(), dialog.GetCropValueD()},
            WindowPixels(dialog.GetModifWnd()),
            WindowPixels(dialog.GetOrigWnd()),
            {WindowPixels(dialog.GetDlgItem(kTwoColors), kFirstColourShown),
             WindowPixels(dialog.GetDlgItem(kTwoColors), kSecondColourShown)}};
}

} // namespace

// Each step pushes one snapshot; undoing them one by one gives back, after each undo, everything the
// dialog held and showed before that step: settings, geometry, the preview, the original with its crop
// frame and the two-colour button's colours; the strength shows the selected effect's value.
TEST_F(EffectsDlgTest, EachUndoRestoresTheWholeStateBeforeItsStep) {
    // The owner's colours are preset so that the last step really changes something. Each step
    // must push exactly one snapshot and change the state, except the change of effect. The undos
    // then run in reverse order, comparing field by field for readable failures and then as a
    // whole.
    m_owner.chooseColours = true;
    m_owner.chosenFirst = RGB(10, 20, 120);
    m_owner.chosenSecond = RGB(250, 240, 90);
    CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
    Run(dialog, [&] {
        ShowActive(&dialog);
        const auto drag = [&](int fromStrength, int toX) {
            PressAt(&dialog, CPoint(BarX(fromStrength), 205));
            MoveTo(&dialog, CPoint(toX, 205));
            ReleaseAt(&dialog, CPoint(toX, 205));
        };
        // A change of effect changes no setting; its snapshot is pushed all the same.
        const struct {
            const char* name;
            std::function<void()> step;
            bool changes = true;
        } steps[] = {
            {"drag to 100", [&] { drag(50, 228); }},
            {"quarter turn", [&] { ClickAt(dialog.GetDlgItem(kRotate), CPoint(20, 20)); }},
            {"mirror", [&] { ClickAt(dialog.GetDlgItem(1034), CPoint(20, 20)); }},
            {"grey", [&] { ClickAt(dialog.GetDlgItem(kGray), CPoint(12, 12)); }},
            {"change of effect",
             [&] {
                 dialog.GetEffectList()->SetCurSel(1);
                 Command(dialog, kEffectList, CBN_SELCHANGE);
             },
             false},
            {"strength 30", [&] { drag(30, BarX(30)); }},
            {"crop", [&] { ClickAt(dialog.GetDlgItem(1036), CPoint(10, 10)); }},
            {"two colours", [&] { ClickAt(dialog.GetDlgItem(kTwoColors), CPoint(12, 12)); }},
            {"chosen colours", [&] { Command(dialog, kTwoColors, 5); }},
        };
        // before[i] holds the state just before step i, so undo number i must restore it.
        std::vector<DialogState> before;
        for (const auto& step : steps) {
            before.push_back(StateOf(dialog));
            step.step();
            EXPECT_EQ(dialog.GetUndoCount(), before.size()) << step.name;
            EXPECT_EQ(StateOf(dialog) == before.back(), !step.changes) << step.name;
        }
        // The crop step must have taken effect, so the original window's crop frame is part of
        // what the undos restore.
        ASSERT_TRUE(dialog.GetCropEnabled());
        // Counts down from the last step to 0; the test sits in the post-decrement, so the
        // unsigned index never wraps.
        for (size_t i = std::size(steps); i-- > 0;) {
            ClickAt(dialog.GetDlgItem(5), CPoint(30, 10));
            const DialogState after = StateOf(dialog);
            EXPECT_TRUE(after.settings == before[i].settings) << "settings after undoing " << steps[i].name;
            // Strength is not part of DialogState; it must match the percent of whichever effect
            // the list now shows.
            EXPECT_EQ(dialog.GetStrength(),
                      dialog.GetWorkBitmap()->GetAdjustPercent(dialog.GetEffectList()->GetCurSel()))
                << steps[i].name;
            EXPECT_TRUE(after.preview == before[i].preview) << "preview after undoing " << steps[i].name;
            EXPECT_TRUE(after.original == before[i].original) << "original after undoing " << steps[i].name;
            EXPECT_TRUE(after.twoColorsButton[0] == before[i].twoColorsButton[0] &&
                        after.twoColorsButton[1] == before[i].twoColorsButton[1])
                << "two-colour button after undoing " << steps[i].name;
            EXPECT_TRUE(after == before[i]) << steps[i].name;
        }
        EXPECT_EQ(dialog.GetUndoCount(), 0u);
        Command(dialog, IDCANCEL);
    });
}

// A reset pushes the state before it and nothing after it: after a mirror and contrast 90, one undo
// takes the reset back, with everything the dialog showed before it.
TEST_F(EffectsDlgTest, OneUndoTakesAResetBack) {
    // Only the reset asks a question here, so one answer is queued and the only id expected is
    // 213.
    m_services.QueueAnswers({IDYES});
    CEffectsDlg dialog(&m_picture, &m_main, &m_owner);
    Run(dialog, [&] {
        ShowActive(&dialog);
        ClickAt(dialog.GetDlgItem(kMirror), CPoint(20, 20));
        // Contrast lies two below brightness: chosen with two keys to the list, which the pointer gives
        // the focus.
        CWnd* list = dialog.GetEffectList();
        // Hovering gives the list the focus, so the two Down keys reach it and select contrast.
        MoveTo(list, CPoint(40, 8));
        ASSERT_EQ(CWnd::GetFocus(), list);
        TypeKey(list, Qt::Key_Down);
        TypeKey(list, Qt::Key_Down);
        ASSERT_EQ(dialog.GetEffectList()->GetCurSel(), kAdjustContrast);
        // A single click on the bar sets and applies the strength without any drag.
        ClickAt(&dialog, CPoint(BarX(90), 205));
        ASSERT_EQ(dialog.GetWorkBitmap()->GetAdjustPercent(kAdjustContrast), 90);
        const DialogState beforeReset = StateOf(dialog);
        const size_t snapshots = dialog.GetUndoCount();

        // The reset pushes one snapshot and clears the mirror. The strength falls back to 50.
        ClickAt(dialog.GetDlgItem(kReset), CPoint(21, 21));
        EXPECT_EQ(dialog.GetUndoCount(), snapshots + 1);
        EXPECT_FALSE(dialog.GetMirror());
        EXPECT_EQ(dialog.GetStrength(), 50);
        EXPECT_FALSE(StateOf(dialog) == beforeReset);

        ClickAt(dialog.GetDlgItem(5), CPoint(30, 10));
        EXPECT_EQ(dialog.GetUndoCount(), snapshots);
        EXPECT_TRUE(dialog.GetMirror());
        EXPECT_EQ(dialog.GetStrength(), 90);
        EXPECT_EQ(dialog.GetWorkBitmap()->GetAdjustPercent(kAdjustContrast), 90);
        EXPECT_TRUE(StateOf(dialog) == beforeReset);
        Command(dialog, IDCANCEL);
    });
    EXPECT_EQ(m_services.MessageIds(), std::vector<UINT>{213});
}

// A top-down picture (negative height) shows in the original window as its bottom-up twin does.
TEST_F(EffectsDlgTest, TheOriginalShowsATopDownPicture) {
    std::vector<BYTE> bottomUp = MakePhotoScene(240, 160);
    std::vector<BYTE> topDown = bottomUp;
    BITMAPINFOHEADER header;
    std::memcpy(&header, topDown.data(), sizeof header);
    ASSERT_EQ(header.biBitCount, 24);
    // Rows of a 24-bit DIB are padded to a multiple of 4 bytes. 240 * 3 = 720 needs no padding.
    const size_t rowBytes = (static_cast<size_t>(header.biWidth) * 3 + 3) / 4 * 4;
    BYTE* rows = topDown.data() + header.biSize;
    // Swaps row y with row height - 1 - y for the first half. With 160 rows every row moves; an
    // odd height would leave its middle row in place.
    for (LONG y = 0; y < header.biHeight / 2; ++y)
        std::swap_ranges(rows + rowBytes * y, rows + rowBytes * (y + 1),
                         rows + rowBytes * (header.biHeight - 1 - y));
    header.biHeight = -header.biHeight;
    std::memcpy(topDown.data(), &header, sizeof header);

    std::vector<COLORREF> shown[2];
    for (const int i : {0, 1}) {
        // Taken as it is, as a codec hands it over.
        const std::vector<BYTE>& dib = i ? topDown : bottomUp;
        OwnedPicture original(new CPictureInfo);
        // The DIB is copied in as it stands, with its negative height, and nothing flips it first.
        std::memcpy(original->Allocate(static_cast<DWORD>(dib.size())), dib.data(), dib.size());
        CWorkBitmap picture;
        picture.SetOriginalDib(original.get());
        m_owner.target = &picture;
        CEffectsDlg dialog(&picture, &m_main, &m_owner);
        Run(dialog, [&] {
            shown[i] = WindowPixels(dialog.GetOrigWnd());
            Command(dialog, IDCANCEL);
        });
    }
    ASSERT_FALSE(shown[0].empty());
    // The bottom-up original is not a single colour, so the equality below shows the rows were
    // really drawn in the same order.
    EXPECT_NE(std::count(shown[0].begin(), shown[0].end(), shown[0].front()),
              static_cast<std::ptrdiff_t>(shown[0].size()));
    EXPECT_TRUE(shown[1] == shown[0]);
}
