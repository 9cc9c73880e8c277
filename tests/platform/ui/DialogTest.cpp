// Dialogs from the templates of a language module: modal runs with data exchange, the dialog keys,
// EndDialog before the loop, modeless dialogs, and templates that cannot be built.

#include "platform/ui/Dialog.h"

#include "platform/base/Module.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowRecord.h"
#include "tests/platform/ui/LoggingWnd.h"
#include "tests/support/UiTestSupport.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <gmock/gmock.h>

namespace {

constexpr UINT kSettingsTemplate = 500;

class SettingsDialog : public CDialog {
public:
    explicit SettingsDialog(CWnd* parent, UINT templateId = kSettingsTemplate)
        : CDialog(templateId, parent) {}

    int m_step = 3;
    CString m_name = "Album 1";
    int m_sound = BST_CHECKED;
    int m_orientation = 1;
    CProgressCtrl m_progress;
    std::function<void(SettingsDialog&)> m_onInit;

protected:
    // Called by the base class in both directions. While the dialog initialises it copies the
    // members into the controls, and on OK it reads the controls back into the members. A text in
    // 1001 that does not parse as a whole number stops the read-back, as the test with "sieben"
    // shows.
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Text(exchange, 1001, m_step);
        DDX_Text(exchange, 1002, m_name);
        DDX_Check(exchange, 1003, m_sound);
        DDX_Radio(exchange, 1004, m_orientation);
        DDX_Control(exchange, 1006, m_progress);
    }
    // The base OnInitDialog runs first because it runs the data exchange, so the hook sees filled
    // controls and a live progress control. Returning TRUE leaves the choice of initial focus to
    // the framework.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (m_onInit)
            m_onInit(*this);
        return TRUE;
    }
};

// Loads the test resource module once for the suite and makes it the resource handle for each
// test. It also shows an active 640x480 popup that owns most of the dialogs made here.
class DialogTest : public UiTest {
protected:
    static void SetUpTestSuite() {
        UiTest::SetUpTestSuite();
        // The library stays loaded for the whole suite. SetUp asserts that it loaded, so each test
        // fails on its own instead of running with no templates.
        s_module = LoadLibrary(VC_UI_TEST_MODULE);
    }
    static void TearDownTestSuite() { FreeLibrary(s_module); }

    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(s_module, nullptr);
        // Dialog templates are looked up through this handle.
        // ADialogWithoutAResourceHandleCannotBeMade clears it to show that DoModal then gives -1.
        AfxSetResourceHandle(s_module);
        ASSERT_TRUE(m_main.CreatePopup(CRect(0, 0, 640, 480)));
        ShowActive(&m_main);
    }
    void TearDown() override {
        UiTest::TearDown();
        // Cleared so that no later code finds a handle to the module, which is freed when the
        // suite ends.
        AfxSetResourceHandle(nullptr);
    }

    // Runs step once the dialog's loop runs.
    static void InLoop(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }
    // Reads a control's text through its parent, so it serves modal and modeless dialogs alike.
    static CString ItemText(CWnd* dialog, int id) {
        CString text;
        dialog->GetDlgItemText(id, text);
        return text;
    }

    static HMODULE s_module;
    MessageLog m_log;
    // Logs messages under the name "main" into m_log. The EndDialog test searches that log for
    // "main ldown".
    LoggingWnd m_main{&m_log, "main"};
};

HMODULE DialogTest::s_module = nullptr;

TEST_F(DialogTest, ModalDialogShowsTheMembersAndTakesBackWhatTheUserChanged) {
    SettingsDialog dialog(&m_main);
    // The hook runs after the exchange has filled the controls, so position 40 must still show
    // when the loop starts.
    dialog.m_onInit = [](SettingsDialog& d) { d.m_progress.SetPos(40); };
    bool ownerDisabledMeanwhile = false;
    InLoop([&] {
        // This is read inside the running loop because a modal dialog disables its owner only
        // while it runs. The check after DoModal expects the owner enabled again.
        ownerDisabledMeanwhile = !m_main.IsWindowEnabled();
        EXPECT_EQ(ItemText(&dialog, 1001), "3");
        EXPECT_EQ(ItemText(&dialog, 1002), "Album 1");
        EXPECT_EQ(dialog.IsDlgButtonChecked(1003), BST_CHECKED);
        // m_orientation 1 is an index from 1004, so the second button of the group 1004..1005 is
        // the checked one.
        EXPECT_EQ(dialog.GetCheckedRadioButton(1004, 1005), 1005);
        EXPECT_EQ(dialog.m_progress.m_hWnd, dialog.GetDlgItem(1006)->m_hWnd);
        EXPECT_EQ(dialog.m_progress.GetPos(), 40);
        // The blanks around 7 are expected to be dropped when the text is parsed back, which
        // leaves m_step at 7.
        dialog.SetDlgItemText(1001, " 7 ");
        dialog.SetDlgItemText(1002, "Reise nach Köln");
        // Clicking the check box turns it from checked to unchecked, and clicking 1004 selects the
        // first radio button. That is why m_sound ends as BST_UNCHECKED and m_orientation as 0.
        ClickAt(dialog.GetDlgItem(1003), CPoint(5, 5));
        ClickAt(dialog.GetDlgItem(1004), CPoint(5, 5));
        ClickAt(dialog.GetDlgItem(IDOK), CPoint(5, 5));
    });

    EXPECT_EQ(dialog.DoModal(), IDOK);

    EXPECT_TRUE(ownerDisabledMeanwhile);
    EXPECT_TRUE(m_main.IsWindowEnabled());
    // The window is gone once DoModal returns, but the object's members stay readable and hold the
    // values taken back.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.m_step, 7);
    EXPECT_EQ(dialog.m_name, "Reise nach Köln");
    EXPECT_EQ(dialog.m_sound, BST_UNCHECKED);
    EXPECT_EQ(dialog.m_orientation, 0);
}

TEST_F(DialogTest, AValueThatIsNoNumberKeepsTheDialogOpenWithTheFocusOnIt) {
    SettingsDialog dialog(&m_main);
    InLoop([&] {
        // A value that fails to parse aborts the OK. The dialog stays visible, exactly one message
        // box is recorded, and the focus is placed on the failing control.
        dialog.SetDlgItemText(1001, "sieben");
        ClickAt(dialog.GetDlgItem(IDOK), CPoint(5, 5));
        EXPECT_TRUE(dialog.IsWindowVisible());
        ASSERT_EQ(m_messageBoxes.Boxes().size(), 1u);
        EXPECT_EQ(m_messageBoxes.Boxes()[0].text, "Bitte geben Sie eine ganze Zahl ein.");
        EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(1001));
        dialog.SetDlgItemText(1001, "8");
        // Return acts like the default OK button, which now parses 8 and ends the run.
        TypeKey(&dialog, Qt::Key_Return);
    });

    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_step, 8);
}

TEST_F(DialogTest, EscapeAndClosingCancelWithoutTakingValues) {
    // Each pass builds a fresh dialog, so m_step starts at 3 in both the Escape run and the close
    // run.
    for (const bool byEscape : {true, false}) {
        SettingsDialog dialog(&m_main);
        InLoop([&] {
            // A 99 here would change m_step if cancelling took values. The check for 3 shows that
            // it does not.
            dialog.SetDlgItemText(1001, "99");
            if (byEscape)
                TypeKey(&dialog, Qt::Key_Escape);
            else
                dialog.PostMessage(WM_CLOSE);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_step, 3);
    }
}

TEST_F(DialogTest, TabMovesThroughTheControlsThatAreTabStopsInOrder) {
    SettingsDialog dialog(&m_main);
    std::vector<int> order;
    InLoop([&] {
        ASSERT_TRUE(WaitUntilActive(&dialog));
        // There are seven steps for six expected tab stops. The seventh entry checks that focus
        // wraps from IDCANCEL back to 1001.
        for (int i = 0; i < 7; ++i) {
            // A missing focus is recorded as 0, so lost focus shows up in the list instead of
            // dereferencing null.
            order.push_back(CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0);
            TypeKey(&dialog, Qt::Key_Tab);
        }
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_THAT(order, ::testing::ElementsAre(1001, 1002, 1003, 1004, IDOK, IDCANCEL, 1001));
}

TEST_F(DialogTest, EndingTheDialogWhileItInitialisesSkipsTheLoop) {
    SettingsDialog dialog(&m_main);
    // EndDialog is called from OnInitDialog, before any loop runs. DoModal must return 42 at once
    // and leave the owner enabled.
    dialog.m_onInit = [](SettingsDialog& d) { d.EndDialog(42); };
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_TRUE(m_main.IsWindowEnabled());
}

// A dialog whose OK ends it and then goes on with work of its own, as a panel that ends itself before
// its command runs.
class EndingDialog : public SettingsDialog {
public:
    using SettingsDialog::SettingsDialog;
    // Called by OnOK after EndDialog, while DoModal has not yet returned.
    std::function<void()> m_afterEnd;

protected:
    // The dialog ends first and the callback runs afterwards, so the callback sees the state right
    // after EndDialog, inside the same loop.
    void OnOK() override {
        EndDialog(IDOK);
        m_afterEnd();
    }
};

TEST_F(DialogTest, EndDialogHidesTheDialogAndFreesItsOwnerBeforeDoModalReturns) {
    EndingDialog dialog(&m_main);
    bool visibleAfterEnd = true;
    bool ownerEnabledAfterEnd = false;
    dialog.m_afterEnd = [&] {
        visibleAfterEnd = dialog.IsWindowVisible() != FALSE;
        ownerEnabledAfterEnd = m_main.IsWindowEnabled() != FALSE;
        // The log is cleared so that only the click below can add a "main ldown" entry.
        m_log.clear();
        // A click where the dialog was reaches the owner under it, not the ended dialog.
        CRect place;
        dialog.GetWindowRect(&place);
        // The dialog's screen rectangle is turned into main's client coordinates, so the click
        // lands where the dialog was.
        m_main.ScreenToClient(&place);
        ClickAt(&m_main, place.CenterPoint());
    };
    InLoop([&] { ClickAt(dialog.GetDlgItem(IDOK), CPoint(5, 5)); });

    EXPECT_EQ(dialog.DoModal(), IDOK);

    EXPECT_FALSE(visibleAfterEnd);
    EXPECT_TRUE(ownerEnabledAfterEnd);
    EXPECT_THAT(m_log, ::testing::Contains(::testing::StartsWith("main ldown")));
}

// Without a parent a dialog belongs to the program's main window, whichever window is active, and to the
// modal window running over it while one does (also without a main window); its owner alone takes no
// input while it runs.
struct ParentlessCase {
    const char* name;
    bool modalRunning; // else another top-level window is active
    bool mainWindow = true;
};

class ParentlessDialogTest : public DialogTest, public ::testing::WithParamInterface<ParentlessCase> {};

TEST_P(ParentlessDialogTest, BelongsToTheMainWindowOrTheModalWindowOverIt) {
    // A per-test application object. m_pMainWnd is set only when the case asks for a main window.
    CWinApp application("Vellumcraft");
    if (GetParam().mainWindow)
        application.m_pMainWnd = &m_main;
    LoggingWnd other(&m_log, "other");
    ASSERT_TRUE(other.CreatePopup(CRect(700, 0, 800, 100)));
    SettingsDialog running(&m_main);
    // With a null parent, the owner is chosen when DoModal runs, not at construction.
    SettingsDialog parentless(nullptr);
    CWnd* owner = nullptr;
    bool mainEnabled = true;
    bool ownerEnabled = true;
    bool otherEnabled = false;
    // Reads the owner and the enabled states from inside the parentless dialog's own loop, then
    // ends that loop.
    const auto runParentless = [&] {
        InLoop([&] {
            owner = parentless.GetWindow(GW_OWNER);
            // A missing owner counts as not disabled, so the EXPECT_FALSE below fails in that
            // case.
            ownerEnabled = owner && owner->IsWindowEnabled();
            mainEnabled = m_main.IsWindowEnabled();
            otherEnabled = other.IsWindowEnabled();
            parentless.EndDialog(IDCANCEL);
        });
        parentless.DoModal();
    };
    // When modalRunning is set, the parentless dialog runs nested in the loop of running, which
    // makes running the innermost modal window. That holds with or without a main window.
    if (GetParam().modalRunning) {
        InLoop([&] {
            runParentless();
            running.EndDialog(IDCANCEL);
        });
        running.DoModal();
    } else {
        // Otherwise another top-level window is active, showing that merely being active does not
        // make a window the owner.
        ShowActive(&other);
        runParentless();
    }

    EXPECT_EQ(owner, GetParam().modalRunning ? static_cast<CWnd*>(&running) : &m_main);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_FALSE(mainEnabled);
    // The other window stays enabled, so only the owner is blocked, not every top-level window.
    EXPECT_TRUE(otherEnabled);
    EXPECT_TRUE(m_main.IsWindowEnabled());
}

INSTANTIATE_TEST_SUITE_P(Owners, ParentlessDialogTest,
                         ::testing::Values(ParentlessCase{"AnotherWindowActive", false},
                                           ParentlessCase{"ModalDialogRunning", true},
                                           ParentlessCase{"ModalDialogRunningWithoutMainWindow", true,
                                                          false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a window manager nobody else activates the owner: keys would go nowhere until the next click.
TEST_F(DialogTest, WhenAModalDialogEndsItsOwnerIsActiveWithTheFocusOnItsControlAgain) {
    CEdit field;
    // Gives main a focused child control, whose focus must come back after the dialog ends.
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 210, 34), &m_main, 1001));
    field.SetFocus();
    // The focus change is processed before it is checked.
    PumpMessages();
    ASSERT_EQ(CWnd::GetFocus(), &field);
    SettingsDialog dialog(&m_main);
    bool dialogHadFocus = false;
    InLoop([&] {
        ASSERT_TRUE(WaitUntilActive(&dialog));
        dialogHadFocus = dialog.IsChild(CWnd::GetFocus());
        ClickAt(dialog.GetDlgItem(IDCANCEL), CPoint(5, 5));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Main must become active again. The pump then lets the focus return to the field before the
    // check.
    ASSERT_TRUE(WaitUntilActive(&m_main));
    PumpMessages();

    EXPECT_TRUE(dialogHadFocus);
    EXPECT_EQ(CWnd::GetFocus(), &field);
}

// A click that activates the owner of a running modal dialog brings the innermost modal window forward
// instead, as the window system does: without it the owner would hold the keyboard, and Esc would end it
// under the dialog. The owner's activation may also come late, from before the dialogs showed.
struct ActivationCase {
    const char* name;
    bool mainWindow;
    bool inner;         // a second dialog runs inside the first
    bool innerForOwner; // made for the first one's owner, else without a parent
};

class OwnerActivationTest : public DialogTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(OwnerActivationTest, GoesToTheInnermostModalWindow) {
    CWinApp application("Vellumcraft");
    if (GetParam().mainWindow)
        application.m_pMainWnd = &m_main;
    SettingsDialog dialog(&m_main);
    // innerForOwner makes the second dialog a second modal child of main. Otherwise it is
    // parentless.
    SettingsDialog inner(GetParam().innerForOwner ? &m_main : nullptr);
    // The dialog expected to end up active after the owner is activated.
    SettingsDialog& innermost = GetParam().inner ? inner : dialog;
    CWnd* activeAfter = nullptr;
    const auto activateOwner = [&] {
        InLoop([&] {
            ASSERT_TRUE(WaitUntilActive(&innermost));
            // Activates main's host widget directly, which is what a click on the owner would do
            // under the running dialogs.
            m_main.m_hWnd->host->Widget()->activateWindow();
            PumpMessages();
            // Recorded before the innermost dialog ends, so it shows where the activation went.
            activeAfter = CWnd::GetActiveWindow();
            innermost.EndDialog(IDCANCEL);
        });
    };
    // Nested case: the inner dialog runs inside the outer dialog's loop, and the outer dialog ends
    // once the inner DoModal returns.
    if (GetParam().inner) {
        InLoop([&] {
            activateOwner();
            inner.DoModal();
            dialog.EndDialog(IDCANCEL);
        });
    } else {
        activateOwner();
    }
    dialog.DoModal();

    EXPECT_EQ(activeAfter, &innermost);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OwnerActivationTest,
    ::testing::Values(ActivationCase{"OneDialog", false, false, false},
                      ActivationCase{"ParentlessInsideWithMainWindow", true, true, false},
                      ActivationCase{"ParentlessInsideWithoutMainWindow", false, true, false},
                      ActivationCase{"SecondForTheSameOwner", false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenTemplate {
    const char* name;
    UINT id;
};

class BrokenTemplateTest : public DialogTest, public ::testing::WithParamInterface<BrokenTemplate> {};

// The same template fails both ways. DoModal gives -1 and leaves no window, and a modeless Create
// returns FALSE.
TEST_P(BrokenTemplateTest, ATemplateThatCannotBeBuiltGivesMinusOneAndLeavesNoWindow) {
    SettingsDialog dialog(&m_main, GetParam().id);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_FALSE(dialog.Create(GetParam().id, &m_main));
    // The owner is not left disabled by a modal run that never started.
    EXPECT_TRUE(m_main.IsWindowEnabled());
}

// Each case pairs a template id with the name of the reason it cannot be built.
INSTANTIATE_TEST_SUITE_P(Templates, BrokenTemplateTest,
                         ::testing::Values(BrokenTemplate{"Missing", 999},
                                           BrokenTemplate{"UnknownStyle", 501},
                                           BrokenTemplate{"UnknownControlClass", 502}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, AModelessDialogShowsByItsTemplateAndEndDialogOnlyHidesIt) {
    // Default-constructed, so the template id comes only from Create.
    CDialog progress;
    ASSERT_TRUE(progress.Create(503, &m_main));
    EXPECT_TRUE(progress.IsWindowVisible());
    // A modeless dialog does not disable its owner.
    EXPECT_TRUE(m_main.IsWindowEnabled());
    CString title;
    progress.GetWindowText(title);
    EXPECT_EQ(title, "Bitte warten");
    EXPECT_EQ(ItemText(&progress, 1004), "0%");

    // Cancel on a modeless dialog ends it, which only hides it. The window stays valid until
    // DestroyWindow.
    ClickAt(progress.GetDlgItem(IDCANCEL), CPoint(5, 5));
    EXPECT_FALSE(progress.IsWindowVisible());
    EXPECT_TRUE(IsWindow(progress.m_hWnd));
    EXPECT_TRUE(progress.DestroyWindow());
}

// A form that appears inside a window while the user works in another control of it leaves the keyboard
// there, also when the window is not yet active again; a dialog window of its own takes it.
TEST_F(DialogTest, AChildFormLeavesTheKeyboardWithTheControlBesideItAndATopLevelDialogTakesIt) {
    constexpr UINT kChildForm = 515;
    constexpr int kFormName = 1151;
    enum class Before { FieldFocused, FieldFocusedInInactiveWindow, NoControlFocused };
    struct Case {
        const char* name;
        Before before;
        bool fieldKeeps;
    };
    const Case cases[] = {
        {"a field beside it has the keyboard", Before::FieldFocused, true},
        {"the field gets the keyboard back when its window is activated",
         Before::FieldFocusedInInactiveWindow, true},
        {"no control has the keyboard", Before::NoControlFocused, false},
    };
    // Each case builds its own field and form and destroys them at the end, so the focus starts
    // anew every time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEdit field;
        ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 300, 200, 324),
                                 &m_main, 1141));
        CWnd other;
        if (c.before == Before::NoControlFocused) {
            // Main itself takes the focus, so no child control has the keyboard when the form
            // appears.
            m_main.SetFocus();
        } else {
            field.SetFocus();
            ASSERT_EQ(CWnd::GetFocus(), &field);
        }
        // Another top-level window is made active, so main is inactive while the form is created
        // and gets activated only afterwards.
        if (c.before == Before::FieldFocusedInInactiveWindow) {
            ASSERT_TRUE(other.CreateEx(0, nullptr, "Anderes Programm", WS_POPUP | WS_VISIBLE, 500, 0, 200,
                                       100, nullptr, nullptr));
            ShowActive(&other);
        }
        CDialog form;
        ASSERT_TRUE(form.Create(kChildForm, &m_main));
        EXPECT_TRUE(form.IsWindowVisible());
        if (c.before == Before::FieldFocusedInInactiveWindow) {
            ShowActive(&m_main);
            other.DestroyWindow();
        }
        // Deferred focus changes are processed before the focus is checked.
        PumpMessages();
        // The form's control 1151 takes the keyboard only when no control beside it had it.
        EXPECT_EQ(CWnd::GetFocus(), c.fieldKeeps ? &field : form.GetDlgItem(kFormName));
        form.DestroyWindow();
        field.DestroyWindow();
    }

    // The same focused field, but now a top-level dialog is created. Its Cancel button must take
    // the keyboard from the field.
    CEdit field;
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 300, 200, 324),
                             &m_main, 1141));
    field.SetFocus();
    CDialog progress;
    ASSERT_TRUE(progress.Create(503, &m_main));
    ASSERT_TRUE(WaitUntilActive(&progress));
    EXPECT_EQ(CWnd::GetFocus(), progress.GetDlgItem(IDCANCEL)) << "a dialog window takes the keyboard";
    progress.DestroyWindow();
}

TEST_F(DialogTest, ADialogWithoutAResourceHandleCannotBeMade) {
    // This overrides the handle set in SetUp, and TearDown clears it again.
    AfxSetResourceHandle(nullptr);
    SettingsDialog dialog(&m_main);
    EXPECT_EQ(dialog.DoModal(), -1);
}

} // namespace
