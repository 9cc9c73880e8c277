// Window geometry: rectangles and coordinate conversions, moves and sizes with their messages,
// stacking, visibility, and the desktop that stands for the screen.

#include "platform/gdi/Dc.h"
#include "platform/ui/WindowInternals.h"
#include "tests/platform/ui/LoggingWnd.h"
#include "tests/support/UiTestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Records the size, move and show notifications of a popup and its child, from which the tests
// check window and client rectangles, coordinate mapping, which moves and sizes send messages,
// ShowWindow's return value, stacking order, and the desktop window. SizeLoggingWnd logs each
// notification with its arguments through LoggingWnd's log. SetUp makes the main popup at (100,
// 50), 800 by 600 in size, and the child at (197, 40) within it, then clears the log so each test
// sees only its own messages.
class SizeLoggingWnd : public LoggingWnd {
public:
    using LoggingWnd::LoggingWnd;

protected:
    void OnSize(UINT type, int cx, int cy) override {
        Log("size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    void OnMove(int x, int y) override { Log("move " + std::to_string(x) + "," + std::to_string(y)); }
    void OnShowWindow(BOOL show, UINT) override { Log(show ? "show" : "hide"); }
};

class GeometryTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(m_main.CreatePopup(CRect(100, 50, 900, 650)));
        ASSERT_TRUE(m_child.CreateChild(&m_main, CRect(197, 40, 767, 475), 1202));
        m_log.clear();
    }

    MessageLog m_log;
    SizeLoggingWnd m_main{&m_log, "main"};
    SizeLoggingWnd m_child{&m_log, "child"};
};

TEST_F(GeometryTest, RectanglesAndConversionsAgreeBetweenClientAndScreen) {
    CRect rect;
    m_child.GetWindowRect(&rect);
    // The child's offset within main, (197, 40), plus main's origin, (100, 50), gives (297, 90),
    // and the size stays 570 by 435.
    EXPECT_EQ(rect, CRect(297, 90, 867, 525));
    m_child.GetClientRect(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 570, 435));

    CPoint point(10, 20);
    m_child.ClientToScreen(&point);
    // (10, 20) plus the child's screen origin, (297, 90).
    EXPECT_EQ(point, CPoint(307, 110));
    m_main.ScreenToClient(&point);
    // (307 - 100, 110 - 50), relative to main's client origin.
    EXPECT_EQ(point, CPoint(207, 60));
    CRect mapped(0, 0, 5, 5);
    m_child.MapWindowPoints(&m_main, &mapped);
    EXPECT_EQ(mapped, CRect(197, 40, 202, 45));
}

TEST_F(GeometryTest, MovingAndSizingSendTheirMessagesOnlyForWhatChanged) {
    // The size stays 570 by 435, so this call logs only a move.
    m_child.MoveWindow(309, 124, 570, 435);
    m_child.SetWindowPos(nullptr, 0, 0, 100, 50, SWP_NOMOVE | SWP_NOZORDER);
    // Repeating the same size changes nothing, so the log gets no second size line.
    m_child.SetWindowPos(nullptr, 0, 0, 100, 50, SWP_NOMOVE | SWP_NOZORDER);

    EXPECT_THAT(m_log, ElementsAre("child move 309,124", "child size 0 100x50"));
    CRect rect;
    m_child.GetWindowRect(&rect);
    // Main's origin (100, 50) plus (309, 124), with a size of 100 by 50.
    EXPECT_EQ(rect, CRect(409, 174, 509, 224));
}

TEST_F(GeometryTest, ShowingAndHidingTellTheWindowAndReportTheStateBefore) {
    // ShowWindow returns whether the window was visible before the call.
    EXPECT_TRUE(m_child.ShowWindow(SW_HIDE)) << "the child was made visible";
    EXPECT_FALSE(m_child.ShowWindow(SW_HIDE));
    // Main was not yet visible, so it returns false and main logs "show".
    EXPECT_FALSE(m_main.ShowWindow(SW_SHOW));
    EXPECT_FALSE(m_child.IsWindowVisible());
    // SWP_SHOWWINDOW makes the child visible again, and the child logs "show".
    m_child.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_TRUE(m_child.IsWindowVisible());

    EXPECT_THAT(m_log, ElementsAre("child hide", "main show", "child show"));
}

TEST_F(GeometryTest, StackingFollowsInsertAfterAndBringToTop) {
    LoggingWnd second(&m_log, "second");
    ASSERT_TRUE(second.CreateChild(&m_main, CRect(197, 40, 767, 475), 2));
    // Children stack in creation order, with the first made on top.
    EXPECT_EQ(m_main.GetWindow(GW_CHILD), &m_child);
    EXPECT_EQ(m_child.GetWindow(GW_HWNDNEXT), &second);

    // Putting m_child after second leaves second at the top.
    m_child.SetWindowPos(&second, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(m_main.GetWindow(GW_CHILD), &second);
    m_child.BringWindowToTop();
    EXPECT_EQ(m_main.GetWindow(GW_CHILD), &m_child);
    // wndBottom moves m_child to the end of the list, so second leads again.
    m_child.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(m_main.GetWindow(GW_CHILD), &second);
    EXPECT_EQ(second.GetWindow(GW_HWNDLAST), &m_child);
}

// A window made after the desktop has gone may lie where the desktop lay and get its handle: it must not
// be taken for the desktop, whose child windows would then have no parent and could not be made.
TEST_F(GeometryTest, AGoneDesktopIsNoWindowsDesktop) {
    CWnd* desktop = CWnd::GetDesktopWindow();
    ASSERT_NE(desktop, nullptr);
    ASSERT_TRUE(::DestroyWindow(desktop->m_hWnd));
    // Once the desktop is destroyed, DesktopWindowIfMade reports none until GetDesktopWindow makes
    // a new one.
    EXPECT_EQ(DesktopWindowIfMade(), nullptr);
    CWnd* again = CWnd::GetDesktopWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(DesktopWindowIfMade(), again->m_hWnd);
}

TEST_F(GeometryTest, TheDesktopHasTheScreensRectangleAndDepth) {
    CWnd* desktop = CWnd::GetDesktopWindow();
    ASSERT_NE(desktop, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    CRect rect;
    desktop->GetWindowRect(&rect);
    // Adding width and height to left and top gives CRect's exclusive right and bottom.
    EXPECT_EQ(rect, CRect(screen.left(), screen.top(), screen.left() + screen.width(),
                          screen.top() + screen.height()));
    CDC* dc = desktop->GetDC();
    EXPECT_EQ(dc->GetDeviceCaps(BITSPIXEL), QGuiApplication::primaryScreen()->depth());
    desktop->ReleaseDC(dc);
    // A popup whose owner is the desktop has no owner.
    LoggingWnd popup(&m_log, "popup");
    // The desktop is passed as owner, yet GetParent returns null.
    ASSERT_TRUE(popup.CreatePopup(CRect(0, 0, 10, 10), nullptr, desktop));
    EXPECT_EQ(popup.GetParent(), nullptr);
}

} // namespace
