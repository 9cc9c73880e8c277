// Property sheets over pages from the test module: pages made on first activation, pages that refuse to
// go or to apply, Cancel that a page refuses, the buttons by the header's and pages' flags and their
// German texts, EndDialog from a page, page switches by tab clicks and keys, and the button Return
// presses.

#include "platform/ui/PropertySheet.h"

#include "platform/base/AppServices.h"
#include "platform/base/LanguageModuleServices.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/SheetTabStrip.h"
#include "tests/support/UiTestSupport.h"

#include <QTimer>
#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <string>

namespace {

using ::testing::ElementsAre;

// Resource ids of the page templates in the test module that SetUpTestSuite loads; each
// LoggingPage and SendingPage is built from one of them.
constexpr UINT kGeneralTemplate = 510;
constexpr UINT kPreviewTemplate = 511;
constexpr UINT kExtrasTemplate = 512;
constexpr UINT kSendTemplate = 513;
// The id under which GetDlgItem finds the sheet's tab strip; Tabs casts the result without a
// check, so it is only usable while the sheet's window exists.
constexpr int kTabStripId = 0x3020;

// A page that writes what the sheet asks of it into a shared log and answers as told.
class LoggingPage : public CPropertyPage {
public:
    // The log is borrowed, not owned: the fixture declares m_log before the pages, so the vector
    // is built before them and destroyed after them.
    LoggingPage(UINT templateId, std::string name, std::vector<std::string>* log)
        : CPropertyPage(templateId), m_name(std::move(name)), m_log(log) {}

    // The answers the page gives the sheet; when a flag is FALSE the base class is not asked,
    // because && stops at the first FALSE.
    BOOL m_letGo = TRUE;
    BOOL m_apply = TRUE;
    BOOL m_allowCancel = TRUE;
    // Runs after the base OnInitDialog, while the start page is being made, so tests can hide or
    // rename the sheet's buttons there or end the dialog before the sheet's loop runs.
    std::function<void(LoggingPage&)> m_onInit;
    // Bound to control 1101 by DoDataExchange and filled when the page's data is read, which the
    // OK test shows happens as the page is left.
    CString m_text;

    // Notes "init" before the base call and returns TRUE whatever the base returned.
    BOOL OnInitDialog() override {
        Note("init");
        CPropertyPage::OnInitDialog();
        if (m_onInit)
            m_onInit(*this);
        return TRUE;
    }
    BOOL OnSetActive() override {
        Note("set");
        return CPropertyPage::OnSetActive();
    }
    // "kill" is noted on every attempt to leave, even a refused one, so the log shows each request
    // the sheet made.
    BOOL OnKillActive() override {
        Note("kill");
        return m_letGo && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override {
        Note("apply");
        return m_apply && CPropertyPage::OnApply();
    }
    // OnOK only notes and does not call the base, so each page made logs "ok" right after its
    // "apply".
    void OnOK() override { Note("ok"); }
    // Answers with the flag alone; the base class is not consulted.
    BOOL OnQueryCancel() override {
        Note("query");
        return m_allowCancel;
    }
    void OnCancel() override { Note("cancel"); }

protected:
    // Exchanges only when the template has control 1101, so a page whose template lacks it
    // exchanges nothing.
    void DoDataExchange(CDataExchange* exchange) override {
        if (GetDlgItem(1101))
            DDX_Text(exchange, 1101, m_text);
    }

private:
    // Entries read like "general:kill": the page's name, a colon and the event.
    void Note(const char* what) { m_log->push_back(m_name + ":" + what); }

    std::string m_name;
    std::vector<std::string>* m_log;
};

class PropertySheetTest : public UiTest {
protected:
    // The modules are loaded once for the whole suite; SetUp asserts on them, so a module that
    // failed to load fails each test instead of being used as null.
    static void SetUpTestSuite() {
        UiTest::SetUpTestSuite();
        s_module = LoadLibrary(VC_UI_TEST_MODULE);
        s_texts = LoadLibrary(VC_GERMAN_TEXT_MODULE);
    }
    static void TearDownTestSuite() {
        FreeLibrary(s_module);
        FreeLibrary(s_texts);
    }

    // The order matters: the resource handle must be set before the pages' templates are loaded,
    // and the pages are added in the order general, preview, extras, which gives them indexes 0, 1
    // and 2.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(s_module, nullptr);
        ASSERT_NE(s_texts, nullptr);
        AfxSetResourceHandle(s_module);
        SetAppServices(&m_services);
        ASSERT_TRUE(m_main.CreateEx(0, nullptr, "Hauptfenster", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                    nullptr, nullptr));
        ShowActive(&m_main);
        for (LoggingPage* page : {&m_general, &m_preview, &m_extras})
            m_sheet.AddPage(page);
    }
    // The base teardown runs first, then the services and the resource handle are cleared, so the
    // next test starts without them.
    void TearDown() override {
        UiTest::TearDown();
        SetAppServices(nullptr);
        AfxSetResourceHandle(nullptr);
    }

    // Runs step once the sheet's loop runs.
    static void InLoop(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

    CSheetTabStrip* Tabs() { return static_cast<CSheetTabStrip*>(m_sheet.GetDlgItem(kTabStripId)); }
    // The tab's rectangle is in the strip's coordinates, and ClickAt is given the strip, so the
    // click lands in the middle of that tab.
    void ClickTab(int index) {
        const CRect tab = Tabs()->GetTabRect(index);
        ClickAt(Tabs(), tab.CenterPoint());
    }
    static CString Text(const CWnd* window) {
        CString text;
        window->GetWindowText(text);
        return text;
    }

    static HMODULE s_module;
    static HMODULE s_texts;
    // Built from s_texts, which SetUpTestSuite loaded before any fixture exists; the button text
    // test expects the strings this module supplies.
    CLanguageModuleServices m_services{s_texts};
    CWnd m_main;
    std::vector<std::string> m_log;
    LoggingPage m_general{kGeneralTemplate, "general", &m_log};
    LoggingPage m_preview{kPreviewTemplate, "preview", &m_log};
    LoggingPage m_extras{kExtrasTemplate, "extras", &m_log};
    CPropertySheet m_sheet{"Eigenschaften", &m_main};
};

HMODULE PropertySheetTest::s_module = nullptr;
HMODULE PropertySheetTest::s_texts = nullptr;

// The sheet is driven from InLoop, which runs once DoModal's loop turns, and it ends with
// EndDialog so DoModal returns.
TEST_F(PropertySheetTest, PagesAreMadeOnTheirFirstActivationOnlyAndSizedToTheLargest) {
    m_sheet.m_psh.dwFlags = PSH_NOAPPLYNOW; // two buttons, narrower than the pages
    std::vector<bool> madeAtStart;
    CRect previewArea;
    InLoop([&] {
        for (LoggingPage* page : {&m_general, &m_preview, &m_extras})
            madeAtStart.push_back(page->m_hWnd != nullptr);
        ClickTab(1);
        ClickTab(0);
        ClickTab(1);
        m_preview.GetClientRect(&previewArea);
        EXPECT_EQ(m_preview.GetParent(), &m_sheet);
        EXPECT_FALSE(m_general.IsWindowVisible());
        EXPECT_TRUE(m_preview.IsWindowVisible());
        m_sheet.EndDialog(IDCANCEL);
    });

    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);

    EXPECT_THAT(madeAtStart, ElementsAre(true, false, false));
    // Preview is activated twice but initialised once; each switch logs the old page's kill before
    // the new page's init or set.
    EXPECT_THAT(m_log,
                ElementsAre("general:init", "general:set", "general:kill", "preview:init", "preview:set",
                            "preview:kill", "general:set", "general:kill", "preview:set"));
    // The preview page is sized to the area shared by all pages, 260 x 140 here, not to its own
    // template alone.
    EXPECT_EQ(previewArea.Size(), CSize(260, 140));
    // Extras was never activated, so it was never made.
    EXPECT_EQ(m_extras.m_hWnd, nullptr);
}

// The start page refuses to go, so a tab click, Ctrl+Tab and SetActivePage all leave it active;
// once it lets go, SetActivePage by index moves to extras.
TEST_F(PropertySheetTest, APageThatRefusesToGoStaysActive) {
    m_general.m_letGo = FALSE;
    InLoop([&] {
        ClickTab(2);
        TypeKey(&m_sheet, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(m_sheet.SetActivePage(&m_preview), FALSE);
        EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
        EXPECT_EQ(m_sheet.GetActivePage(), &m_general);
        EXPECT_EQ(Tabs()->GetCurrent(), 0);
        EXPECT_TRUE(m_general.IsWindowVisible());
        m_general.m_letGo = TRUE;
        EXPECT_TRUE(m_sheet.SetActivePage(2));
        EXPECT_EQ(m_sheet.GetActivePage(), &m_extras);
        m_sheet.EndDialog(IDCANCEL);
    });

    m_sheet.DoModal();

    // Every attempt to reach preview was refused, so its window was never made.
    EXPECT_EQ(m_preview.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, OkTakesTheActivePagesDataAndAppliesEveryPageMade) {
    InLoop([&] {
        m_general.SetDlgItemText(1101, "Urlaub 2026");
        ClickTab(2);
        EXPECT_EQ(m_general.m_text, "Urlaub 2026"); // read when the page was left
        // Cleared so the log holds only what OK causes.
        m_log.clear();
        ClickAt(m_sheet.GetDlgItem(IDOK), CPoint(5, 5));
    });

    EXPECT_EQ(m_sheet.DoModal(), IDOK);

    // OK first kills the active page, reading its data, then gives apply and ok to each page made
    // in page order; preview was never made and is skipped.
    EXPECT_THAT(m_log,
                ElementsAre("extras:kill", "general:apply", "general:ok", "extras:apply", "extras:ok"));
}

TEST_F(PropertySheetTest, APageThatRefusesToApplyShowsAndKeepsTheSheetOpen) {
    m_general.m_apply = FALSE;
    bool openAfterOk = false;
    InLoop([&] {
        ClickTab(1);
        m_log.clear();
        // General refuses to apply, so OK stops there: the sheet stays open and shows general in
        // place of preview.
        ClickAt(m_sheet.GetDlgItem(IDOK), CPoint(5, 5));
        openAfterOk = m_sheet.IsWindowVisible();
        EXPECT_EQ(m_sheet.GetActivePage(), &m_general);
        EXPECT_TRUE(m_general.IsWindowVisible());
        EXPECT_FALSE(m_preview.IsWindowVisible());
        m_sheet.EndDialog(IDCANCEL);
    });

    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);

    EXPECT_TRUE(openAfterOk);
    // Preview is left, general refuses, general is shown again; no later page is applied.
    EXPECT_THAT(m_log, ElementsAre("preview:kill", "general:apply", "general:set"));
}

// Escape asks the active page, which refuses, so the sheet stays open; the Cancel button then asks
// again and, allowed, cancels each page made: general and preview, not extras.
TEST_F(PropertySheetTest, CancelAsksTheActivePageAndCancelsEveryPageMade) {
    m_preview.m_allowCancel = FALSE;
    bool openAfterRefusal = false;
    InLoop([&] {
        ClickTab(1);
        m_log.clear();
        TypeKey(&m_sheet, Qt::Key_Escape);
        openAfterRefusal = m_sheet.IsWindowVisible();
        m_preview.m_allowCancel = TRUE;
        ClickAt(m_sheet.GetDlgItem(IDCANCEL), CPoint(5, 5));
    });

    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);

    EXPECT_TRUE(openAfterRefusal);
    EXPECT_THAT(m_log, ElementsAre("preview:query", "preview:query", "general:cancel", "preview:cancel"));
}

TEST_F(PropertySheetTest, ApplyIsEnabledWhileAPageIsModifiedAndAppliesWithoutClosing) {
    std::vector<BOOL> enabled;
    InLoop([&] {
        // Apply starts disabled, is enabled by SetModified, disabled again by SetModified(FALSE),
        // and after a click on it, it is disabled while the sheet stays open.
        CWnd* apply = m_sheet.GetDlgItem(ID_APPLY_NOW);
        ASSERT_NE(apply, nullptr);
        enabled.push_back(apply->IsWindowEnabled());
        m_general.SetModified();
        enabled.push_back(apply->IsWindowEnabled());
        m_general.SetModified(FALSE);
        enabled.push_back(apply->IsWindowEnabled());
        m_general.SetModified();
        m_log.clear();
        ClickAt(apply, CPoint(5, 5));
        enabled.push_back(apply->IsWindowEnabled());
        EXPECT_TRUE(m_sheet.IsWindowVisible());
        m_sheet.EndDialog(IDCANCEL);
    });

    m_sheet.DoModal();

    EXPECT_THAT(enabled, ElementsAre(FALSE, TRUE, FALSE, FALSE));
    // Clicking Apply kills the active page, reading its data, then applies it and calls its OnOK
    // without closing the sheet.
    EXPECT_THAT(m_log, ElementsAre("general:kill", "general:apply", "general:ok"));
}

struct ButtonCase {
    const char* name;
    DWORD sheetFlags; // set in the header after the pages were added
    bool clearSheetHelp;
    bool pageHelp; // the start page's PSP_HASHELP
    bool apply;    // the Apply button exists
    bool help;     // the Help button exists
    // Checked only when the Help button exists.
    bool helpEnabled;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetButtonTest : public PropertySheetTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SheetButtonTest, TheHeaderAndPageFlagsChooseTheButtons) {
    const ButtonCase& c = GetParam();
    // Set after the pages were added, so these flags alone change the header the sheet is built
    // from.
    m_sheet.m_psh.dwFlags |= c.sheetFlags;
    // Clearing PSH_HASHELP here, and PSP_HASHELP for the page below, means both are set unless a
    // case clears them.
    if (c.clearSheetHelp)
        m_sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    if (!c.pageHelp)
        m_general.m_psp.dwFlags &= ~PSP_HASHELP;
    InLoop([&] {
        EXPECT_EQ(m_sheet.GetDlgItem(ID_APPLY_NOW) != nullptr, c.apply);
        CWnd* help = m_sheet.GetDlgItem(IDHELP);
        EXPECT_EQ(help != nullptr, c.help);
        if (help) {
            EXPECT_EQ(help->IsWindowEnabled() != FALSE, c.helpEnabled);
        }
        // The buttons stand right-aligned in a row: the last one ends where the tabs end.
        CRect last;
        // The rightmost button is Help when it exists, else Apply, else Cancel.
        m_sheet.GetDlgItem(help ? IDHELP : c.apply ? ID_APPLY_NOW : IDCANCEL)->GetWindowRect(&last);
        CRect tabs;
        Tabs()->GetWindowRect(&tabs);
        EXPECT_EQ(last.right, tabs.right);
        m_sheet.EndDialog(IDCANCEL);
    });
    m_sheet.DoModal();
}

// All buttons by default; PSH_NOAPPLYNOW drops Apply; a start page without PSP_HASHELP keeps Help
// but disables it; without the header's help flag there is no Help button.
INSTANTIATE_TEST_SUITE_P(
    Flags, SheetButtonTest,
    ::testing::Values(ButtonCase{"AllButtonsByDefault", 0, false, true, true, true, true},
                      ButtonCase{"NoApplyNow", PSH_NOAPPLYNOW, false, true, false, true, true},
                      ButtonCase{"HelpDisabledForAPageWithout", 0, false, false, true, true, false},
                      ButtonCase{"NoHelpWithoutTheHeaderFlag", PSH_NOAPPLYNOW, true, true, false, false,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertySheetTest, TheButtonsHaveGermanTextsAndPagesMayHideOrRenameThem) {
    // Runs while the start page initialises, and the texts read later show that the hidden OK and
    // the renamed Cancel stay that way.
    m_general.m_onInit = [this](LoggingPage&) {
        m_sheet.GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
        m_sheet.GetDlgItem(IDCANCEL)->SetWindowText("Schließen");
    };
    std::vector<CString> texts;
    bool okVisible = true;
    InLoop([&] {
        // GetDlgItem finds OK though it is hidden, so each of the four ids yields a text.
        for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP})
            texts.push_back(Text(m_sheet.GetDlgItem(id)));
        okVisible = m_sheet.GetDlgItem(IDOK)->IsWindowVisible();
        EXPECT_EQ(Text(&m_sheet), "Eigenschaften");
        m_sheet.EndDialog(IDCANCEL);
    });

    m_sheet.DoModal();

    EXPECT_THAT(texts, ElementsAre("OK", "Schließen", "Ü&bernehmen", "Hilfe"));
    EXPECT_FALSE(okVisible);
}

// A page with a default button of its own, which notes its clicks.
class SendingPage : public CPropertyPage {
public:
    static constexpr int kSendId = 1132;
    // Built from kSendTemplate, which holds the page's own default button kSendId.
    explicit SendingPage(std::vector<std::string>* log) : CPropertyPage(kSendTemplate), m_log(log) {}
    // Notes clicks of kSendId and passes every command on to the base.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kSendId && HIWORD(wParam) == BN_CLICKED)
            m_log->push_back("send:clicked");
        return CPropertyPage::OnCommand(wParam, lParam);
    }

private:
    std::vector<std::string>* m_log;
};

struct ReturnCase {
    const char* name;
    int page; // 0: the page with its own default button, 1: one without
    bool okHidden;
    bool sendDisabled;
    const char* pressed; // empty: nothing
};

class SheetReturnTest : public PropertySheetTest, public ::testing::WithParamInterface<ReturnCase> {};

// A sheet of its own: the sending page is index 0 and general, with no default button of its own,
// is index 1.
TEST_P(SheetReturnTest, ReturnPressesTheShownPagesDefaultButtonButNoHiddenOrDisabledOne) {
    const ReturnCase& c = GetParam();
    SendingPage send(&m_log);
    CPropertySheet sheet("Senden", &m_main);
    sheet.AddPage(&send);
    sheet.AddPage(&m_general);
    bool openAfterReturn = false;
    InLoop([&] {
        ASSERT_TRUE(WaitUntilActive(&sheet));
        if (c.okHidden)
            sheet.GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
        if (c.sendDisabled)
            send.GetDlgItem(SendingPage::kSendId)->EnableWindow(FALSE);
        // The page shows after the other one: the default follows the page shown.
        sheet.SetActivePage(1 - c.page);
        sheet.SetActivePage(c.page);
        PumpMessages();
        // Return goes to the control with the focus, so the focus must be inside the page shown.
        ASSERT_TRUE(sheet.GetActivePage()->IsChild(CWnd::GetFocus()));
        TypeKey(&sheet, Qt::Key_Return);
        openAfterReturn = sheet.IsWindowVisible() != FALSE;
        if (openAfterReturn)
            sheet.EndDialog(IDCANCEL);
    });
    const INT_PTR result = sheet.DoModal();

    // Derived: "Senden" when the send button logged a click, else "OK" when DoModal returned IDOK,
    // else empty for nothing pressed.
    const bool sent = std::find(m_log.begin(), m_log.end(), "send:clicked") != m_log.end();
    const std::string pressed = sent ? "Senden" : result == IDOK ? "OK" : "";
    EXPECT_EQ(pressed, c.pressed);
    // Only OK closes the sheet; after the send button or nothing, the sheet stays open until
    // EndDialog.
    EXPECT_EQ(openAfterReturn, pressed != "OK");
}

// Return presses the shown page's own default, even with OK hidden, but not when that button is
// disabled; a page without one gets OK, but not when OK is hidden.
INSTANTIATE_TEST_SUITE_P(Pages, SheetReturnTest,
                         ::testing::Values(ReturnCase{"ThePagesOwnDefault", 0, false, false, "Senden"},
                                           ReturnCase{"ThePagesOwnDefaultWithOkHidden", 0, true, false,
                                                      "Senden"},
                                           ReturnCase{"NotTheDisabledDefault", 0, false, true, ""},
                                           ReturnCase{"OkForAPageWithoutDefault", 1, false, false, "OK"},
                                           ReturnCase{"NotTheHiddenOk", 1, true, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertySheetTest, EndDialogFromAPageEndsTheSheet) {
    // While the start page initialises: the sheet never runs its loop.
    m_general.m_onInit = [](LoggingPage& page) { page.EndDialog(IDCANCEL); };
    // EndDialog during init makes DoModal return at once, and the owner is enabled again.
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(m_main.IsWindowEnabled());

    // Later, from a page's own handler, with a result of its own.
    m_general.m_onInit = nullptr;
    InLoop([&] {
        ClickTab(1);
        // The page's EndDialog ends the sheet with the page's result, 77, and destroys the pages'
        // windows.
        m_preview.EndDialog(77);
    });
    EXPECT_EQ(m_sheet.DoModal(), 77);
    EXPECT_EQ(m_preview.m_hWnd, nullptr);
}

struct SwitchStep {
    const char* input;
    int expectedPage;
};

TEST_F(PropertySheetTest, TabsSwitchPagesByClickAndKeys) {
    // Ctrl+Tab and Ctrl+PageDown wrap from the last page to the first, Ctrl+Shift+Tab and
    // Ctrl+PageUp from the first to the last; clicking the current tab keeps it, and PageDown
    // without Ctrl switches nothing.
    const std::vector<SwitchStep> steps{
        {"click 2", 2},        {"ctrl+tab", 0},      {"ctrl+tab", 1},    {"ctrl+shift+tab", 0},
        {"ctrl+shift+tab", 2}, {"ctrl+pagedown", 0}, {"ctrl+pageup", 2}, {"click 1", 1},
        {"click 1", 1},        {"pagedown", 1},
    };
    std::vector<int> pages;
    InLoop([&] {
        ASSERT_TRUE(WaitUntilActive(&m_sheet));
        for (const SwitchStep& step : steps) {
            const std::string input = step.input;
            // rfind at position 0 tests for the "click " prefix; the last character is the tab
            // index as a digit.
            if (input.rfind("click ", 0) == 0)
                ClickTab(input.back() - '0');
            else if (input == "ctrl+tab")
                TypeKey(&m_sheet, Qt::Key_Tab, Qt::ControlModifier);
            else if (input == "ctrl+shift+tab")
                TypeKey(&m_sheet, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            else if (input == "ctrl+pagedown")
                TypeKey(&m_sheet, Qt::Key_PageDown, Qt::ControlModifier);
            else if (input == "ctrl+pageup")
                TypeKey(&m_sheet, Qt::Key_PageUp, Qt::ControlModifier);
            else if (input == "pagedown")
                TypeKey(&m_sheet, Qt::Key_PageDown);
            pages.push_back(m_sheet.GetActiveIndex());
            EXPECT_EQ(m_sheet.GetActiveIndex(), step.expectedPage) << step.input;
            EXPECT_EQ(Tabs()->GetCurrent(), step.expectedPage) << step.input;
        }
        // Return ends the loop through OK, so DoModal returns IDOK.
        TypeKey(&m_sheet, Qt::Key_Return);
    });

    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    // Each step is recorded even when its expectations failed, so every step ran.
    EXPECT_EQ(pages.size(), steps.size());
}

// Apply is no stop while it is disabled.
TEST_F(PropertySheetTest, TabMovesFromThePagesControlsToTheSheetsButtons) {
    std::vector<int> order;
    InLoop([&] {
        ASSERT_TRUE(WaitUntilActive(&m_sheet));
        PumpMessages();
        for (int i = 0; i < 7; ++i) {
            // 0 when no window has the focus; one id is read before each Tab, seven in all, so the
            // last two show the cycle starting over.
            order.push_back(CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0);
            TypeKey(&m_sheet, Qt::Key_Tab);
        }
        m_sheet.EndDialog(IDCANCEL);
    });
    m_sheet.DoModal();
    EXPECT_THAT(order, ElementsAre(1101, 1102, IDOK, IDCANCEL, IDHELP, 1101, 1102));
}

TEST_F(PropertySheetTest, TheStartPageCanBeChosenBeforeTheSheetShows) {
    // Chosen before DoModal, so the sheet opens on extras and never makes general.
    EXPECT_TRUE(m_sheet.SetActivePage(&m_extras));
    EXPECT_EQ(m_sheet.GetActiveIndex(), 2);
    InLoop([&] {
        EXPECT_EQ(m_sheet.GetActivePage(), &m_extras);
        EXPECT_EQ(m_general.m_hWnd, nullptr);
        m_sheet.EndDialog(IDCANCEL);
    });
    m_sheet.DoModal();
    EXPECT_EQ(m_sheet.GetPageCount(), 3);
    EXPECT_EQ(m_sheet.GetPage(1), &m_preview);
    // An index past the last page yields nullptr.
    EXPECT_EQ(m_sheet.GetPage(3), nullptr);
}

// DoModal returns -1 both for a sheet without pages and for one page whose template is missing,
// leaves the owner enabled, and no page logs anything.
TEST_F(PropertySheetTest, ASheetWithoutPagesOrWithAMissingTemplateIsNotShown) {
    CPropertySheet empty("Leer", &m_main);
    EXPECT_EQ(empty.DoModal(), -1);
    LoggingPage missing(999, "missing", &m_log);
    m_sheet.AddPage(&missing);
    EXPECT_EQ(m_sheet.DoModal(), -1);
    EXPECT_TRUE(m_main.IsWindowEnabled());
    EXPECT_TRUE(m_log.empty());
}

} // namespace
