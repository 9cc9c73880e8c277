// The two modeless progress dialogs: the bar follows range, step and position, the label beside it shows
// the percentage, Cancel only raises a flag, and the pumping variant disables its owner while it is up.

#include "app/ProgressDlg.h"

#include "app/ProgDlg.h"
#include "platform/ui/ProgressCtrl.h"
#include "tests/app/DialogTestSupport.h"

namespace {

// Control ids inside both dialogs: kBar is read as a progress bar through PBM_GETPOS, and kLabel
// is the text beside it.
constexpr int kBar = 1003;
constexpr int kLabel = 1004;

// Fixture for both dialogs; m_owner, m_services and ItemText come from AppDialogTest.
class ProgressDlgTest : public AppDialogTest {
protected:
    // Reads the position from the bar control itself, so the tests check what the window shows
    // rather than what the dialog object keeps.
    int BarPos(const CWnd& dialog) const {
        return static_cast<int>(dialog.GetDlgItem(kBar)->SendMessage(PBM_GETPOS));
    }
};

TEST_F(ProgressDlgTest, OpensWithTheCaptionStringAndTheBarAtTheStart) {
    m_services.SetString(900, "Vorlage wird übernommen");
    // The id given to the constructor is looked up in the services' strings for the window title;
    // the default-constructed dialog below shows another string.
    CProgressDlg custom(900);
    ASSERT_TRUE(custom.Create(&m_owner));
    CString title;
    custom.GetWindowText(title);
    EXPECT_EQ(title, "Vorlage wird übernommen");
    EXPECT_EQ(BarPos(custom), 0);
    EXPECT_EQ(ItemText(custom, kLabel), "0%");

    CProgressDlg standard;
    ASSERT_TRUE(standard.Create(&m_owner));
    standard.GetWindowText(title);
    EXPECT_EQ(title, "Bitte warten …") << "string 175 by default";
}

// A sequence of calls on a dialog with range 0..200 and step 25.5 (the bar moves by 25).
struct ProgressCall {
    // Serves both as the generated test name and, through operator<<, as what gtest prints for a
    // failing parameter.
    const char* name;
    enum Kind { kSetPos, kOffset, kStep } kind;
    // The position for kSetPos and the offset for kOffset; kStep ignores it.
    int argument;
    int barAfter;
    const char* label;
};

std::ostream& operator<<(std::ostream& out, const ProgressCall& call) {
    return out << call.name;
}

class ProgressCallTest : public ProgressDlgTest, public ::testing::WithParamInterface<ProgressCall> {};

// Every call starts from position 100 in 0..200, so each one must return 100 as the position
// before it.
TEST_P(ProgressCallTest, BarAndLabelFollowTheCall) {
    const ProgressCall& call = GetParam();
    CProgressDlg dialog;
    dialog.SetRange(0, 200);
    // The step is fractional, but the bar moves by the whole part only: 25.5 takes position 100 to
    // 125, and 125 of 200 is 62.5, shown as 62%.
    dialog.SetStep(25.5f);
    // Range and step are set before Create, so this also checks that the window takes them up when
    // it is made.
    ASSERT_TRUE(dialog.Create(&m_owner));
    dialog.SetPos(100);
    switch (call.kind) {
    case ProgressCall::kSetPos:
        EXPECT_EQ(dialog.SetPos(call.argument), 100);
        break;
    case ProgressCall::kOffset:
        EXPECT_EQ(dialog.OffsetPos(call.argument), 100);
        break;
    case ProgressCall::kStep:
        EXPECT_EQ(dialog.StepIt(), 100);
        break;
    }
    EXPECT_EQ(BarPos(dialog), call.barAfter);
    EXPECT_EQ(ItemText(dialog, kLabel), call.label);
}

// Worked shares of 0..200: 50 is 25%, 200 is 100%, and an offset of 30 from 100 gives 130, which
// is 65%.
INSTANTIATE_TEST_SUITE_P(
    Calls, ProgressCallTest,
    ::testing::Values(ProgressCall{"SetPosShowsItsShare", ProgressCall::kSetPos, 50, 50, "25%"},
                      ProgressCall{"SetPosAtHighShowsHundred", ProgressCall::kSetPos, 200, 200, "100%"},
                      ProgressCall{"OffsetAddsToThePositionBefore", ProgressCall::kOffset, 30, 130, "65%"},
                      ProgressCall{"StepItMovesByTheWholeStep", ProgressCall::kStep, 0, 125, "62%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressDlgTest, RangeChangedWhileOpenReachesBarAndLabel) {
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create(&m_owner));
    // Set after Create, the new range must reach the open bar: 15 in 10..20 is (15 − 10) / (20 −
    // 10) = 50%.
    dialog.SetRange(10, 20);
    dialog.SetPos(15);
    EXPECT_EQ(BarPos(dialog), 15);
    EXPECT_EQ(ItemText(dialog, kLabel), "50%");
    // 30 lies 20 past the low end of a span of 10, which is 200 percent; the label is expected to
    // read 0%.
    dialog.SetPos(30);
    EXPECT_EQ(ItemText(dialog, kLabel), "0%") << "beyond high: the excess modulo 100";
}

// The span is zero, so the test reads the label just below the single value and then at it.
TEST_F(ProgressDlgTest, RangeWithHighEqualToLowShowsZeroThenHundred) {
    CProgressDlg dialog;
    dialog.SetRange(5, 5);
    ASSERT_TRUE(dialog.Create(&m_owner));
    dialog.SetPos(4);
    EXPECT_EQ(ItemText(dialog, kLabel), "0%");
    dialog.SetPos(5);
    EXPECT_EQ(ItemText(dialog, kLabel), "100%");
}

TEST_F(ProgressDlgTest, CancelRaisesAFlagOnceAndKeepsTheDialogOpen) {
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create(&m_owner));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_FALSE(dialog.CheckCancel());
    // A WM_COMMAND carrying BN_CLICKED and the button's own handle, as a real click on Cancel
    // sends it.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDCANCEL)->GetSafeHwnd()));
    EXPECT_TRUE(dialog.CheckCancel());
    EXPECT_FALSE(dialog.CheckCancel()) << "reading the flag clears it";
    EXPECT_TRUE(dialog.IsWindowVisible());

    // A typed key goes to the active window, so the dialog must be active first; PumpMessages then
    // delivers the key before the flag is read.
    ASSERT_TRUE(WaitUntilActive(&dialog));
    TypeKey(&dialog, Qt::Key_Escape);
    PumpMessages();
    EXPECT_TRUE(dialog.CheckCancel()) << "Esc cancels as the button does";
    EXPECT_TRUE(dialog.IsWindowVisible());
}

TEST_F(ProgressDlgTest, DestroyingTheObjectDestroysItsWindow) {
    HWND window = nullptr;
    {
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Create(&m_owner));
        // The handle is kept so the window can still be checked after the object is destroyed at
        // the end of the block.
        window = dialog.GetSafeHwnd();
        EXPECT_TRUE(::IsWindow(window));
    }
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(ProgressDlgTest, PumpingDialogDisablesItsOwnerUntilDestroyed) {
    // CProgDlg disables its owner on Create and enables it again when destroyed, but only if the
    // owner was enabled to begin with, as the next test shows.
    CProgDlg dialog;
    ASSERT_TRUE(dialog.Create(&m_owner));
    EXPECT_FALSE(m_owner.IsWindowEnabled());
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, "Vellumcraft");
    dialog.DestroyWindow();
    EXPECT_TRUE(m_owner.IsWindowEnabled());
}

TEST_F(ProgressDlgTest, PumpingDialogLeavesAnAlreadyDisabledOwnerDisabled) {
    m_owner.EnableWindow(FALSE);
    CProgDlg dialog;
    ASSERT_TRUE(dialog.Create(&m_owner));
    dialog.DestroyWindow();
    EXPECT_FALSE(m_owner.IsWindowEnabled());
}

// A window that counts the private messages it receives.
class CountingOtherWnd : public CWnd {
public:
    // A private message id; a posted one waits in the thread's queue until messages are pumped.
    static constexpr UINT kPing = WM_USER + 77;
    int pings = 0;
    // Counts kPing and passes every message on to CWnd, so the window otherwise behaves as usual.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kPing)
            ++pings;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ProgressDlgTest, PumpingDialogHandlesWaitingMessagesBeforeEachUpdate) {
    CountingOtherWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "anderes", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    CProgDlg dialog;
    ASSERT_TRUE(dialog.Create(&m_owner));
    dialog.SetStep(30);
    // Posted, not sent: the ping waits in the queue, so the count only rises if StepIt pumps
    // messages before it returns.
    other.PostMessage(CountingOtherWnd::kPing);
    dialog.StepIt();
    EXPECT_EQ(other.pings, 1) << "handled by the time the position moves";
    // No range is set here; the test expects one step of 30 to show as bar position 30 and label
    // 30%.
    EXPECT_EQ(BarPos(dialog), 30);
    EXPECT_EQ(ItemText(dialog, kLabel), "30%");
    other.PostMessage(CountingOtherWnd::kPing);
    dialog.SetPos(100);
    EXPECT_EQ(other.pings, 2);
    EXPECT_EQ(ItemText(dialog, kLabel), "100%");
    other.DestroyWindow();
}

} // namespace

namespace {

TEST_F(ProgressDlgTest, PageOperationsOpenStepAndCloseItThroughTheirInterface) {
    CProgressDlg dialog;
    // The same object is driven only through IProgressReport: Open creates and shows the window
    // with the given title, and Close destroys it and clears m_hWnd.
    IProgressReport& report = dialog;
    report.SetRange(0, 4);
    report.SetStep(1.0f);
    report.Open("Vellumcraft");
    ASSERT_NE(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(dialog.IsWindowVisible());
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, "Vellumcraft");
    // StepIt returns the position before the step; with 0..4 and a step of 1 the bar reaches 1,
    // which is 25%.
    EXPECT_EQ(report.StepIt(), 0);
    EXPECT_EQ(BarPos(dialog), 1);
    EXPECT_EQ(ItemText(dialog, kLabel), "25%");
    report.Close();
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

} // namespace
