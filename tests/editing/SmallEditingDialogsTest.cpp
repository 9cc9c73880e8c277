// The move pad, the adjustment panel and the two-colour dialog, offscreen: the pad's place, its step
// fields and its cancel; the panel's bar, keys and cancel; the swatches of the colour dialog.

#include "app/StepSettings.h"
#include "editing/EffectsDialogs.h"
#include "editing/MoveDlg.h"
#include "editing/SetColorDlg.h"
#include "editing/ToolbarEffectsDlg.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/ColorDialogPresenter.h"
#include "platform/ui/WinApp.h"
#include "skin/ColorButton.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/LibraryTestSupport.h"
#include "tests/support/UiTestSupport.h"

#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class RecordingPadOwner final : public IMovePadOwner {
public:
    void DecreasePictureOffsetX() override { calls.emplace_back("left"); }
    void IncreasePictureOffsetX() override { calls.emplace_back("right"); }
    void DecreasePictureOffsetY() override { calls.emplace_back("up"); }
    void IncreasePictureOffsetY() override { calls.emplace_back("down"); }
    void IncreasePictureZoom() override { calls.emplace_back("zoom in"); }
    void DecreasePictureZoom() override { calls.emplace_back("zoom out"); }
    void IncreasePictureRotation() override { calls.emplace_back("turn left"); }
    void DecreasePictureRotation() override { calls.emplace_back("turn right"); }
    void OnUndo() override { calls.emplace_back("undo"); }

    std::vector<std::string> calls;
};

class RecordingPanelOwner final : public IToolPanelOwner {
public:
    void SetAdjustmentValue(int value) override { values.push_back(value); }

    std::vector<int> values;
};

// The application with its step settings, as the pad finds it.
class StepApp final : public CWinApp, public IStepSettings {
public:
    StepApp() : CWinApp("Vellumcraft") {}
    void SetZoomStep(int step) override { zoom = step; }
    void SetShiftStep(int step) override { shift = step; }
    void SetRotateStep(int step) override { rotate = step; }

    int zoom = -1;
    int shift = -1;
    int rotate = -1;
};

// Picks the scripted colours in order; an empty entry cancels.
class ScriptedColorChooser final : public IColorDialogPresenter {
public:
    ScriptedColorChooser() { SetColorDialogPresenter(this); }
    ~ScriptedColorChooser() override { SetColorDialogPresenter(nullptr); }
    ScriptedColorChooser(const ScriptedColorChooser&) = delete;
    ScriptedColorChooser& operator=(const ScriptedColorChooser&) = delete;

    BOOL Choose(CHOOSECOLOR& request) override {
        shown.push_back(request.rgbResult);
        if (answers.empty() || answers.front() < 0) {
            if (!answers.empty())
                answers.pop_front();
            return FALSE;
        }
        request.rgbResult = static_cast<COLORREF>(answers.front());
        answers.pop_front();
        return TRUE;
    }

    std::deque<long> answers;
    std::vector<COLORREF> shown;
};

// The modal dialog that a runner shows, once it is active; null when none comes.
template <class Dialog>
Dialog* ShownDialog() {
    for (int round = 0; round < 200; ++round) {
        if (auto* dialog = dynamic_cast<Dialog*>(CWnd::GetActiveWindow()))
            return dialog;
        PumpMessages();
    }
    return nullptr;
}

constexpr RECT kCanvas = {100, 60, 700, 520};

class SmallEditingDialogsTest : public ProgramModulesTest {
protected:
    static void SetUpTestSuite() {
        ProgramModulesTest::SetUpTestSuite();
        s_lacking = LoadLibrary(VC_TEST_BINARY_DIR "/without_MOVE_DLG_TOOLBAR_EFFECTS.deu");
    }
    static void TearDownTestSuite() {
        ProgramModulesTest::TearDownTestSuite();
        FreeLibrary(s_lacking);
    }

    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(s_resources, nullptr);
        UseModule(s_resources);
        ASSERT_TRUE(m_main.CreateEx(0, nullptr, "Hauptfenster", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                    nullptr, nullptr));
    }

    void TearDown() override {
        m_main.DestroyWindow();
        AfxSetResourceHandle(nullptr);
        UiTest::TearDown();
    }

    void UseModule(HMODULE module) {
        AfxSetResourceHandle(module);
        m_services.SetResourceModule(module);
    }

    // Runs the dialog modally; step runs inside its loop once it is open.
    static INT_PTR Run(CDialog& dialog, std::function<void()> step) {
        QTimer::singleShot(0, [step = std::move(step)] { step(); });
        return dialog.DoModal();
    }

    static void Command(CDialog& dialog, int id, WORD code = BN_CLICKED) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    }

    static HMODULE s_lacking;
    FakeAppServices m_services;
    CWnd m_main;
};

HMODULE SmallEditingDialogsTest::s_lacking = nullptr;

} // namespace

TEST_F(SmallEditingDialogsTest, ThePadOpensAtTheCanvasTopRightWithItsStepsAndAllItsKeys) {
    RecordingPadOwner owner;
    // The pad is built with zoom step 10, shift step 5 and rotate step 15, which is what its three
    // step fields must show below.
    CMoveDlg pad(10, 5, 15, &m_main, kCanvas, &owner);
    const INT_PTR result = Run(pad, [&] {
        CRect place;
        pad.GetWindowRect(&place);
        // The pad's left edge is the canvas's right edge (700) minus 122 and its top is the
        // canvas's top (60), so it overlaps the canvas's right side; the pad itself is 142 by 206.
        EXPECT_EQ(place, CRect(700 - 122, 60, 700 - 122 + 142, 60 + 206));
        CString text;
        pad.GetDlgItemText(CMoveDlg::kZoomStepId, text);
        EXPECT_EQ(text, "10");
        pad.GetDlgItemText(CMoveDlg::kShiftStepId, text);
        EXPECT_EQ(text, "5");
        pad.GetDlgItemText(CMoveDlg::kRotateStepId, text);
        EXPECT_EQ(text, "15");
        // This order of ids gives up, down, left, right, zoom in, zoom out, turn left, turn right,
        // so 1120 is up, 1123 down, 1122 left, 1121 right, 1124 zoom in, 1125 zoom out, 1001 turn
        // left and 1002 turn right.
        for (int id : {1120, 1123, 1122, 1121, 1124, 1125, 1001, 1002})
            Command(pad, id);
        // A right click on a key is no step.
        Command(pad, 1120, 5);
        // A real click in the middle of the zoom-in key's disc.
        ASSERT_TRUE(WaitUntilActive(&pad));
        // The point 70,119 in the pad's client area lies inside the zoom-in key, so this real
        // click adds the ninth entry, a second "zoom in".
        ClickAt(&pad, CPoint(56 + 14, 103 + 16));
        // The click's messages are handled before OK is sent, otherwise OK could close the pad
        // before the click is recorded.
        PumpMessages();
        Command(pad, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // OK keeps the nudges: no undo.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"up", "down", "left", "right", "zoom in", "zoom out",
                                                     "turn left", "turn right", "zoom in"}));
}

// The typed texts show how a step field is read: "25" gives 25, "abc" gives 0 and "7x" gives its
// leading digits, 7.
TEST_F(SmallEditingDialogsTest, ATypedStepIsStoredWhenItsFieldLosesTheFocus) {
    StepApp app;
    RecordingPadOwner owner;
    CMoveDlg pad(10, 5, 15, &m_main, kCanvas, &owner);
    Run(pad, [&] {
        ASSERT_TRUE(WaitUntilActive(&pad));
        // Each case points at the StepApp field that should receive its step, so one loop checks
        // all three fields.
        const struct {
            int field;
            const char* typed;
            const int* stored;
            int expected;
        } cases[] = {{CMoveDlg::kZoomStepId, "25", &app.zoom, 25},
                     {CMoveDlg::kShiftStepId, "abc", &app.shift, 0},
                     {CMoveDlg::kRotateStepId, "7x", &app.rotate, 7}};
        // Key 1120 is only used as a target for the focus; the pointer never clicks it, so no
        // nudge is made.
        CWnd* key = pad.GetDlgItem(1120);
        for (const auto& c : cases) {
            CWnd* field = pad.GetDlgItem(c.field);
            field->SetWindowText(c.typed);
            // Pumping after SetFocus lets the focus change settle before the pointer messages are
            // sent.
            field->SetFocus();
            PumpMessages();
            // Pointing at the pad's background leaves the focus in the field: nothing stored yet.
            pad.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pad.GetSafeHwnd()),
                            MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
            EXPECT_EQ(CWnd::GetFocus(), field) << c.typed;
            // StepApp's fields start at -1, and no case expects -1, so this holds only while
            // nothing has been stored.
            EXPECT_NE(*c.stored, c.expected) << c.typed;
            // Pointing at a key moves the focus there, and the field stores its step.
            pad.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(key->GetSafeHwnd()),
                            MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            // The focus moves only once the queued messages are handled, and the field stores its
            // step when it loses the focus.
            PumpMessages();
            EXPECT_EQ(CWnd::GetFocus(), key) << c.typed;
            EXPECT_EQ(*c.stored, c.expected) << c.typed;
        }
        // Away from the fields, the background hands the focus to the template's holder.
        pad.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pad.GetSafeHwnd()),
                        MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
        // After the last field has stored its step, pointing at the background moves the focus to
        // control 1066, not back into a field.
        EXPECT_EQ(CWnd::GetFocus(), pad.GetDlgItem(1066));
        Command(pad, IDOK);
    });
    EXPECT_EQ(app.zoom, 25);
    EXPECT_EQ(app.shift, 0);
    EXPECT_EQ(app.rotate, 7);
}

// Three nudges followed by Cancel still produce only one "undo", so Cancel undoes all nudges in a
// single step instead of one per nudge.
TEST_F(SmallEditingDialogsTest, CancelTakesBackEveryNudgeWithOneUndo) {
    RecordingPadOwner owner;
    CMoveDlg pad(10, 5, 15, &m_main, kCanvas, &owner);
    EXPECT_EQ(Run(pad,
                  [&] {
                      // 1121 is right and 1124 is zoom in, matching the recorded "right", "right",
                      // "zoom in".
                      Command(pad, 1121);
                      Command(pad, 1121);
                      Command(pad, 1124);
                      Command(pad, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"right", "right", "zoom in", "undo"}));
    // Escape is the same cancel.
    owner.calls.clear();
    CMoveDlg second(10, 5, 15, &m_main, kCanvas, &owner);
    EXPECT_EQ(Run(second,
                  [&] {
                      Command(second, 1120);
                      ASSERT_TRUE(WaitUntilActive(&second));
                      // Escape needs a real key press, so the test waits until the pad is the
                      // active window first.
                      TypeKey(&second, Qt::Key_Escape);
                  }),
              IDCANCEL);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"up", "undo"}));
}

// With the other resource module in use, both runners return IDCANCEL without calling their owners
// at all: no nudge, no applied value and no undo.
TEST_F(SmallEditingDialogsTest, WithoutTheirBackgroundsPadAndPanelEndUnappliedAndUndone) {
    ASSERT_NE(s_lacking, nullptr);
    // UseModule switches both the MFC resource handle and the fake services, so the dialogs load
    // their resources from this module.
    UseModule(s_lacking);
    CEffectsDialogs dialogs;
    RecordingPadOwner padOwner;
    EXPECT_EQ(dialogs.RunMoveDlg(10, 5, 15, &m_main, kCanvas, &padOwner), IDCANCEL);
    EXPECT_TRUE(padOwner.calls.empty());
    RecordingPanelOwner panelOwner;
    EXPECT_EQ(dialogs.RunToolbarEffectsDlg(40, &m_main, &panelOwner), IDCANCEL);
    EXPECT_TRUE(panelOwner.values.empty());
}

// The bar runs from x 27 (value 0) to x 211 (value 100), so its midpoint 119 is 50. The marker for
// 100 starts at 210, not 211, so a marker two pixels wide still ends on the bar.
TEST(ToolPanelBarTest, MapsTheBarsEndsAndItsMarker) {
    EXPECT_EQ(CToolbarEffectsDlg::ValueAtX(27), 0);
    EXPECT_EQ(CToolbarEffectsDlg::ValueAtX(211), 100);
    EXPECT_EQ(CToolbarEffectsDlg::ValueAtX(119), 50);
    EXPECT_EQ(CToolbarEffectsDlg::MarkerX(0), 27);
    EXPECT_EQ(CToolbarEffectsDlg::MarkerX(100), 210);
    // Every x on the bar, both ends included, must map into 0 to 100.
    for (int x = 27; x < 212; ++x) {
        const int value = CToolbarEffectsDlg::ValueAtX(x);
        EXPECT_GE(value, 0) << x;
        EXPECT_LE(value, 100) << x;
    }
}

TEST_F(SmallEditingDialogsTest, ThePanelAppliesPressesOnTheBarAndItsKeysAndShowsTheMarker) {
    RecordingPanelOwner owner;
    CToolbarEffectsDlg panel(40, &m_main, &owner);
    const INT_PTR result = Run(panel, [&] {
        CRect place;
        panel.GetWindowRect(&place);
        // Only the panel's size is checked, not its position.
        EXPECT_EQ(place.Size(), CSize(252, 76));
        ASSERT_TRUE(WaitUntilActive(&panel));
        // Presses at the two ends of the bar apply 0 and then 100.
        ClickAt(&panel, CPoint(27, 20));
        ClickAt(&panel, CPoint(211, 20));
        // Outside the bar a press moves the panel and changes nothing.
        ClickAt(&panel, CPoint(100, 40));
        // The press at 100,40 lies outside the bar, so the value stays at the 100 set before it.
        EXPECT_EQ(panel.GetValue(), 100);
        EXPECT_EQ(panel.GetDlgItem(2052)->GetSafeHwnd() != nullptr, true);
        PumpMessages();
        // The marker at 100 covers x 210 and 211.
        EXPECT_EQ(WindowPixel(&panel, CPoint(210, 24)), RGB(0, 0, 0));
        EXPECT_EQ(WindowPixel(&panel, CPoint(211, 24)), RGB(0, 0, 0));
        EXPECT_NE(WindowPixel(&panel, CPoint(209, 24)), RGB(0, 0, 0));
        // Plus at 100 and minus at 0 change nothing but apply again.
        Command(panel, 1053);
        ClickAt(&panel, CPoint(27, 20));
        Command(panel, 1052);
        Command(panel, 1053);
        Command(panel, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(owner.values, (std::vector<int>{0, 100, 100, 0, 0, 1}));
}

TEST_F(SmallEditingDialogsTest, ThePanelsCancelAppliesTheOpeningValueOnceMore) {
    for (const bool byEscape : {false, true}) {
        RecordingPanelOwner owner;
        CToolbarEffectsDlg panel(37, &m_main, &owner);
        const INT_PTR result = Run(panel, [&] {
            // Starting at 37, plus, plus and minus apply 38, 39 and 38; then either way of
            // cancelling applies the opening 37 once more.
            Command(panel, 1053);
            Command(panel, 1053);
            Command(panel, 1052);
            if (byEscape) {
                ASSERT_TRUE(WaitUntilActive(&panel));
                TypeKey(&panel, Qt::Key_Escape);
            } else {
                Command(panel, IDCANCEL);
            }
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(owner.values, (std::vector<int>{38, 39, 38, 37})) << byEscape;
    }
}

TEST_F(SmallEditingDialogsTest, TheColourDialogChangesASwatchOnlyWhenAColourIsChosen) {
    ScriptedColorChooser chooser;
    // Traced: answers {0x123456, -1} set the first swatch and cancel the second; {-1, 0x00FF00}
    // cancel the first and set the second; with IDCANCEL, neither chosen colour reaches first or
    // second.
    const struct {
        std::vector<long> answers;
        int closeWith;
        COLORREF first;
        COLORREF second;
    } cases[] = {
        // The first swatch takes a colour, the second one's choice is cancelled; OK hands both back.
        {{0x123456, -1}, IDOK, 0x123456, 0xFFFFFF},
        {{-1, 0x00FF00}, IDOK, 0x000000, 0x00FF00},
        // Cancel hands nothing back.
        {{0x123456, 0x00FF00}, IDCANCEL, 0x000000, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        // The same chooser is reused for every case, so its queue is refilled and its log cleared
        // each time.
        chooser.answers.assign(c.answers.begin(), c.answers.end());
        chooser.shown.clear();
        CSetColorDlg* shownDialog = nullptr;
        // The swatches must open with these colours, black and white, as the checks inside the
        // step show.
        COLORREF first = 0x000000;
        COLORREF second = 0xFFFFFF;
        CEffectsDialogs dialogs;
        // The dialog object is created inside RunSetColorDlg, so the queued step cannot hold it
        // and has to find it with ShownDialog once it is active.
        QTimer::singleShot(0, [&] {
            shownDialog = ShownDialog<CSetColorDlg>();
            ASSERT_NE(shownDialog, nullptr);
            auto* firstSwatch =
                dynamic_cast<CColorButton*>(shownDialog->GetDlgItem(CSetColorDlg::kFirstSwatchId));
            auto* secondSwatch =
                dynamic_cast<CColorButton*>(shownDialog->GetDlgItem(CSetColorDlg::kSecondSwatchId));
            ASSERT_NE(firstSwatch, nullptr);
            ASSERT_NE(secondSwatch, nullptr);
            EXPECT_EQ(firstSwatch->GetColor(), 0x000000u);
            EXPECT_EQ(secondSwatch->GetColor(), 0xFFFFFFu);
            // Each swatch press asks the chooser once, which consumes one scripted answer and logs
            // the colour offered.
            Command(*shownDialog, CSetColorDlg::kFirstSwatchId);
            Command(*shownDialog, CSetColorDlg::kSecondSwatchId);
            // After the choices, each swatch and the colour the dialog reports agree, whether the
            // choice was taken or cancelled.
            EXPECT_EQ(firstSwatch->GetColor(), shownDialog->GetFirstColor());
            EXPECT_EQ(secondSwatch->GetColor(), shownDialog->GetSecondColor());
            Command(*shownDialog, c.closeWith);
        });
        // first and second are passed in and written back only when the dialog is closed with OK;
        // the cancel case shows them unchanged.
        EXPECT_EQ(dialogs.RunSetColorDlg(first, second, &m_main), c.closeWith);
        // The chooser is offered each swatch's current colour, black then white, in every case,
        // before any answer is applied.
        EXPECT_EQ(chooser.shown, (std::vector<COLORREF>{0x000000, 0xFFFFFF}));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}
