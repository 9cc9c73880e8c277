// The internet panel: its place beside the button that opened it, dragging by its background, its two
// commands that end it first, and a resource module without its background.

#include "output/InternetDlg.h"

#include "output/PrintMainWnd.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/UiTestSupport.h"

#include <QTimer>
#include <functional>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Notes the main window's commands the panel starts.
class CommandMainWnd final : public IPrintMainWnd {
public:
    // These overrides are stubs; the panel is expected to use only ExportHtml and SendByMail.
    CTemplate* GetPrintTemplate() override { return nullptr; }
    CWnd* GetPrintParent() override { return nullptr; }
    void RunPrintJob(DEVMODE*, LPCTSTR, LPCTSTR, LPCTSTR, float, BOOL, int) override {}
    BOOL SavePageImageScaled(const CString&, int) override { return FALSE; }
    CPictureInfo* RenderPagePictureScaled(int) override { return nullptr; }
    void ExportHtml() override { Start("publish"); }
    void SendByMail() override { Start("mail"); }

    std::vector<std::string> commands;
    // Runs once, as the next command starts.
    std::function<void()> whileStarting;

private:
    void Start(const char* command) {
        // The hook is moved out and set to nullptr before it is called, because a moved-from
        // std::function is in an unspecified state. The hook therefore runs at most once and sees
        // the state before the command is recorded.
        const std::function<void()> once = std::move(whileStarting);
        whileStarting = nullptr;
        if (once)
            once();
        commands.push_back(command);
    }
};

class InternetDlgTest : public UiTest {
protected:
    // The modules are loaded once for the suite and checked for null in each test, so a missing
    // file fails the tests that need it.
    static void SetUpTestSuite() {
        UiTest::SetUpTestSuite();
        s_resources = LoadLibrary(VC_PROGRAM_DIR "/qz_res.deu");
        s_lacking = LoadLibrary(VC_TEST_BINARY_DIR "/without_INTERNET_WINDOW.deu");
    }
    static void TearDownTestSuite() {
        FreeLibrary(s_resources);
        FreeLibrary(s_lacking);
    }
    // The owner is a visible 600x400 popup at the origin, and m_mainWnd receives the panel's
    // commands.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(nullptr, s_resources);
        UseModule(s_resources);
        SetPrintMainWnd(&m_mainWnd);
        ASSERT_TRUE(m_main.CreateEx(0, nullptr, "Hauptfenster", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400,
                                    nullptr, nullptr));
    }
    void TearDown() override {
        // The owner is destroyed and the main window detached before the resource handle is
        // cleared.
        m_main.DestroyWindow();
        SetPrintMainWnd(nullptr);
        AfxSetResourceHandle(nullptr);
        UiTest::TearDown();
    }
    void UseModule(HMODULE module) {
        // Both the MFC handle and the fake services get the module, so every resource lookup uses
        // the same one.
        AfxSetResourceHandle(module);
        m_services.SetResourceModule(module);
    }

    // Runs the panel anchored at (300, 40); step runs once it is open.
    INT_PTR Run(const std::function<void(CInternetDlg&)>& step) {
        const POINT anchor{300, 40};
        CInternetDlg panel(&anchor, &m_main);
        // The step is queued for the modal loop of DoModal. It must end the panel itself, or
        // DoModal never returns; capturing panel by reference is fine because DoModal blocks until
        // the panel ends.
        QTimer::singleShot(0, [&] { step(panel); });
        return panel.DoModal();
    }

    static HMODULE s_resources;
    static HMODULE s_lacking;
    FakeAppServices m_services;
    CommandMainWnd m_mainWnd;
    CWnd m_main;
};

HMODULE InternetDlgTest::s_resources = nullptr;
HMODULE InternetDlgTest::s_lacking = nullptr;

TEST_F(InternetDlgTest, OpensTwoPixelsRightOfTheAnchorWithItsThreeKeys) {
    CRect place;
    std::vector<bool> keys;
    EXPECT_EQ(IDOK, Run([&](CInternetDlg& panel) {
                  panel.GetWindowRect(&place);
                  for (int id : {IDOK, 150, 151})
                      keys.push_back(panel.GetDlgItem(id) != nullptr);
                  panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
              }));
    // The left edge is the anchor's x plus 2, and the top is the anchor's y.
    EXPECT_EQ(CRect(302, 40, 474, 97), place);
    EXPECT_THAT(keys, ElementsAre(true, true, true));
    EXPECT_TRUE(m_mainWnd.commands.empty()) << "closing starts nothing";
}

TEST_F(InternetDlgTest, IsDraggedByItsBackgroundButNotByAKey) {
    CRect dragged;
    CRect pressedOnKey;
    // The press at (120, 45) followed by the move to (140, 50) shifts the panel by (20, 5), from
    // (302, 40) to (322, 45).
    Run([&](CInternetDlg& panel) {
        ShowActive(&panel);
        PressAt(&panel, CPoint(120, 45));
        MoveTo(&panel, CPoint(140, 50));
        ReleaseAt(&panel, CPoint(120, 45));
        PumpMessages();
        panel.GetWindowRect(&dragged);
        // A press on the e-mail key that ends outside it is no click and moves nothing.
        CWnd* key = panel.GetDlgItem(151);
        PressAt(key, CPoint(10, 10));
        MoveTo(key, CPoint(10, 40));
        ReleaseAt(key, CPoint(10, 40));
        PumpMessages();
        panel.GetWindowRect(&pressedOnKey);
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(CPoint(322, 45), dragged.TopLeft());
    EXPECT_EQ(dragged, pressedOnKey);
    EXPECT_TRUE(m_mainWnd.commands.empty());
}

TEST_F(InternetDlgTest, PublishAndMailEndThePanelWithOkAndStartTheirCommand) {
    struct CommandCase {
        int id;
        const char* command;
    };
    // Each key must end the panel with IDOK and start exactly its own command.
    for (const CommandCase& c : {CommandCase{150, "publish"}, CommandCase{151, "mail"}}) {
        m_mainWnd.commands.clear();
        EXPECT_EQ(IDOK, Run([&](CInternetDlg& panel) { ClickAt(panel.GetDlgItem(c.id), CPoint(12, 12)); }));
        EXPECT_THAT(m_mainWnd.commands, ElementsAre(c.command));
    }
}

// The panel is gone before its command starts: off the screen and its owner usable again, so the
// command's own windows are not covered and the panel's keys cannot start a second command.
TEST_F(InternetDlgTest, ThePanelIsGoneBeforeItsCommandStarts) {
    for (int id : {150, 151}) {
        m_mainWnd.commands.clear();
        CInternetDlg* shown = nullptr;
        bool panelShown = true;
        bool ownerEnabled = false;
        // The hook samples the panel's visibility and the owner's enabled state at the moment the
        // command starts. shown is set in the step before the click, so it is valid when the hook
        // runs.
        m_mainWnd.whileStarting = [&] {
            panelShown = shown->IsWindowVisible();
            ownerEnabled = m_main.IsWindowEnabled();
        };
        Run([&](CInternetDlg& panel) {
            shown = &panel;
            ShowActive(&panel);
            ClickAt(panel.GetDlgItem(id), CPoint(12, 12));
        });
        // If the panel were still visible, or the owner still disabled by the modal loop, the
        // command would start while the panel was active.
        EXPECT_FALSE(panelShown) << id;
        EXPECT_TRUE(ownerEnabled) << id;
        EXPECT_EQ(1u, m_mainWnd.commands.size()) << id;
    }
}

TEST_F(InternetDlgTest, WithoutItsBackgroundThePanelCancelsAtOnce) {
    ASSERT_NE(nullptr, s_lacking);
    UseModule(s_lacking);
    const POINT anchor{300, 40};
    CInternetDlg panel(&anchor, &m_main);
    // No step is queued here, because DoModal is expected to return IDCANCEL without showing the
    // panel, and the test also checks that no message box was shown.
    EXPECT_EQ(IDCANCEL, panel.DoModal());
    EXPECT_TRUE(m_services.Messages().empty());
}

} // namespace
