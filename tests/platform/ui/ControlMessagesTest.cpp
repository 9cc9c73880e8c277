// What controls and windows say to each other: WM_NOTIFY offered to the sending control before its
// parent, colour requests before a control erases, the context-menu request, the application's
// activation, and the dialog keys a control keeps for itself.

#include "platform/gdi/Dc.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Static.h"
#include "platform/ui/TopLevelMessages.h"
#include "tests/platform/ui/LoggingWnd.h"
#include "tests/support/UiTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Filled by ParentWnd::OnPaint; a label erased with the hollow brush shows this colour.
constexpr COLORREF kParentColor = RGB(200, 30, 40);
// Colour of the solid brush the parent answers with in the label test.
constexpr COLORREF kBrushColor = RGB(20, 40, 220);
// NotifyingControl handles code 1 itself; code 2 goes on to the parent.
constexpr UINT kHandledByControl = 1;
constexpr UINT kForTheParent = 2;

// Paints itself in one colour and answers the colour requests of its children with m_brush.
class ParentWnd : public LoggingWnd {
public:
    using LoggingWnd::LoggingWnd;
    // Brush given to children that ask; null falls back to CWnd::OnCtlColor, which the default
    // case expects to paint COLOR_3DFACE.
    HBRUSH m_brush = nullptr;

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, kParentColor);
    }
    // Logs the sender's id from wParam and the code, and answers 7, which Notify returns whenever
    // the control leaves a code to the parent.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        const auto* header = reinterpret_cast<LPNMHDR>(lParam);
        Log("notify " + std::to_string(wParam) + " code " + std::to_string(header->code));
        *result = 7;
        return TRUE;
    }
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor) override {
        Log("ctlcolor " + std::to_string(ctlColor));
        return m_brush ? m_brush : CWnd::OnCtlColor(dc, control, ctlColor);
    }
    // The point is in screen coordinates, or -1,-1 when the menu key asked.
    void OnContextMenu(CWnd* window, CPoint point) override {
        CString text;
        window->GetWindowText(text);
        Log("contextmenu " + std::string(text.GetString()) + " " + std::to_string(point.x) + "," +
            std::to_string(point.y));
    }
    void OnActivateApp(BOOL active, DWORD) override { Log("activateapp " + std::to_string(active)); }
    // WM_DISPLAYCHANGE is logged here before the base processes the message: wParam is the depth,
    // and lParam's low and high words are the width and height.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DISPLAYCHANGE)
            Log("displaychange " + std::to_string(wParam) + " " + std::to_string(LOWORD(lParam)) + "x" +
                std::to_string(HIWORD(lParam)));
        return LoggingWnd::WindowProc(message, wParam, lParam);
    }
};

class NotifyingControl : public LoggingWnd {
public:
    using LoggingWnd::LoggingWnd;
    // Sends the header from the stack synchronously and returns the result set by the control's
    // reflection or by the parent.
    LRESULT Notify(UINT code) {
        NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
        return GetParent()->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }
    // Offered WM_NOTIFY before the parent's OnNotify; returning TRUE with result 3 keeps code 1
    // from reaching the parent.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_NOTIFY && reinterpret_cast<LPNMHDR>(lParam)->code == kHandledByControl) {
            Log("reflected");
            *result = 3;
            return TRUE;
        }
        return LoggingWnd::OnChildNotify(message, wParam, lParam, result);
    }
};

// Keeps the dialog keys it is told to.
class KeyKeepingControl : public CWnd {
public:
    // DLGC_ flags that OnGetDlgCode reports; 0 leaves every dialog key to IsDialogMessage.
    UINT m_wants = 0;

protected:
    UINT OnGetDlgCode() override { return m_wants; }
};

class ControlMessagesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.CreatePopup(CRect(50, 50, 250, 200)));
        ShowActive(&m_parent);
        // Clears what creating and showing the parent logged.
        m_log.clear();
    }
    // Declared before m_parent, so the log exists when the parent is built with its address.
    MessageLog m_log;
    ParentWnd m_parent{&m_log, "parent"};
};

TEST_F(ControlMessagesTest, TheSenderHandlesItsNotificationBeforeTheParentSeesIt) {
    NotifyingControl control(&m_log, "control");
    ASSERT_TRUE(control.CreateChild(&m_parent, CRect(0, 0, 20, 20), 41));
    m_log.clear();

    // Code 1 returns 3 from the control, code 2 returns 7 from the parent, and only code 2 reaches
    // the parent's log.
    EXPECT_EQ(control.Notify(kHandledByControl), 3);
    EXPECT_EQ(control.Notify(kForTheParent), 7);
    EXPECT_THAT(m_log, ElementsAre("control reflected", "parent notify 41 code 2"));
}

TEST_F(ControlMessagesTest, ALabelErasesWithTheBrushItsParentAnswers) {
    CBrush blue(kBrushColor);
    // Each brush with the colour expected inside the label: no brush gives the default face, and
    // the hollow brush leaves the parent's paint showing.
    const struct {
        const char* name;
        HBRUSH brush;
        COLORREF shown;
    } cases[] = {
        {"default", nullptr, GetSysColor(COLOR_3DFACE)},
        {"solid", static_cast<HBRUSH>(blue.m_hObject), kBrushColor},
        {"hollow shows the parent", static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)), kParentColor}};
    for (const auto& c : cases) {
        m_parent.m_brush = c.brush;
        CStatic label;
        // A fresh label each round, destroyed at the end of it, so exactly one label asks for its
        // brush.
        ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, 10, 60, 30), &m_parent, 5));
        m_log.clear();
        // Updating the parent paints its children too, the label asking its parent for the brush.
        m_parent.UpdateWindow();
        EXPECT_EQ(WindowPixel(&label, CPoint(20, 10)), c.shown) << c.name;
        EXPECT_THAT(m_log, ElementsAre("parent ctlcolor " + std::to_string(CTLCOLOR_STATIC))) << c.name;
        label.DestroyWindow();
    }
}

TEST_F(ControlMessagesTest, ARightClickAndTheMenuKeyAskTheParentForAContextMenu) {
    LoggingWnd child(&m_log, "child");
    ASSERT_TRUE(child.CreateChild(&m_parent, CRect(20, 30, 80, 90), 9));
    m_log.clear();

    // The logged flags 2 is MK_RBUTTON. The context menu point is the child's 20,30, plus the
    // parent's 50,50, plus the click's 5,6, which gives 75,86 on the screen.
    ClickAt(&child, CPoint(5, 6), Qt::RightButton);
    child.SetFocus();
    TypeKey(&child, Qt::Key_Menu);
    PumpMessages();
    EXPECT_THAT(m_log, ElementsAre("child rdown 5,6 flags 2", "child rup 5,6 flags 0",
                                   "parent contextmenu child 75,86", "parent contextmenu child -1,-1"));
}

TEST_F(ControlMessagesTest, TopLevelWindowsHearWhenTheApplicationLosesTheActivation) {
    LoggingWnd child(&m_log, "child");
    ASSERT_TRUE(child.CreateChild(&m_parent, CRect(0, 0, 10, 10), 9));
    m_log.clear();
    // A second loss with no gain in between sends nothing; the child, not being top-level, logs
    // nothing.
    NotifyApplicationActive(false);
    NotifyApplicationActive(false);
    NotifyApplicationActive(true);
    EXPECT_THAT(m_log, ElementsAre("parent activateapp 0", "parent activateapp 1"));
}

TEST_F(ControlMessagesTest, TopLevelWindowsHearOfEachNewScreenSizeOrDepthOnce) {
    ParentWnd childParent(&m_log, "child");
    ASSERT_TRUE(childParent.CreateChild(&m_parent, CRect(0, 0, 10, 10), 9));
    m_log.clear();
    // Repeating the same depth and size sends nothing; a change of depth (16 to 24) or of size
    // (1280x1024 to 1920x1080) sends once. The child, though a ParentWnd, logs nothing.
    NotifyDisplayChange(16, 1280, 1024);
    NotifyDisplayChange(16, 1280, 1024);
    NotifyDisplayChange(24, 1280, 1024);
    NotifyDisplayChange(24, 1920, 1080);
    EXPECT_THAT(m_log, ElementsAre("parent displaychange 16 1280x1024", "parent displaychange 24 1280x1024",
                                   "parent displaychange 24 1920x1080"));
}

TEST_F(ControlMessagesTest, AControlKeepsTheDialogKeysItAsksFor) {
    KeyKeepingControl control;
    ASSERT_TRUE(control.Create(nullptr, "keys", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10),
                               &m_parent, 3));
    control.SetFocus();
    // TRUE from IsDialogMessage means the dialog took the key; FALSE means the focused control
    // keeps it.
    MSG escape{nullptr, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    MSG tab{nullptr, WM_KEYDOWN, VK_TAB, 0, 0, {}};

    // With no codes Escape is a dialog key; DLGC_WANTTAB keeps Tab only, and DLGC_WANTALLKEYS
    // keeps Escape as well.
    EXPECT_TRUE(IsDialogMessage(m_parent.m_hWnd, &escape));
    control.m_wants = DLGC_WANTTAB;
    EXPECT_FALSE(IsDialogMessage(m_parent.m_hWnd, &tab));
    EXPECT_TRUE(IsDialogMessage(m_parent.m_hWnd, &escape));
    control.m_wants = DLGC_WANTALLKEYS;
    EXPECT_FALSE(IsDialogMessage(m_parent.m_hWnd, &escape));
}

} // namespace
