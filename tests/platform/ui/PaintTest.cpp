// Painting: WM_PAINT draws the invalid part through a device context, WM_ERASEBKGND erases first when
// asked, a window context draws at once, painting waits for the queued messages, the synchronous paints
// paint before they return, and paint messages served alone leave the posted messages for the loop.

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/PaintServing.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/WindowRecord.h"
#include "tests/platform/ui/LoggingWnd.h"
#include "tests/support/UiTestSupport.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gmock/gmock.h>
#include <optional>
#include <string>

using ::testing::ElementsAre;

namespace {

constexpr COLORREF kPaintRed = RGB(255, 0, 0);
constexpr COLORREF kPaintBlue = RGB(0, 0, 255);
constexpr COLORREF kPaintGreen = RGB(0, 200, 0);

// Fills its client area with m_color on every paint, optionally leaving the background alone.
class ColorWnd : public LoggingWnd {
public:
    using LoggingWnd::LoggingWnd;
    COLORREF m_color = kPaintRed;
    bool m_eraseNothing = false;

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        Log("paint " + std::to_string(dc.m_ps.rcPaint.left) + "," + std::to_string(dc.m_ps.rcPaint.top) +
            "-" + std::to_string(dc.m_ps.rcPaint.right) + "," + std::to_string(dc.m_ps.rcPaint.bottom));
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, m_color);
    }
    BOOL OnEraseBkgnd(CDC* dc) override {
        Log("erase");
        return m_eraseNothing ? TRUE : CWnd::OnEraseBkgnd(dc);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override { return LoggingWnd::OnCommand(wParam, lParam); }
};

class PaintTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(m_window.CreatePopup(CRect(0, 0, 100, 80)));
        m_window.ShowWindow(SW_SHOW);
        PumpMessages();
        m_log.clear();
    }

    // A bar 100 x 20 in the window, shown empty, counting 0 .. range in steps of one.
    void ShowBar(CProgressCtrl& bar, int range) {
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &m_window, 2));
        bar.SetRange32(0, range);
        bar.SetStep(1);
        PumpMessages();
    }

    MessageLog m_log;
    ColorWnd m_window{&m_log, "w"};
};

TEST_F(PaintTest, InvalidatedAreasArePaintedAndTheRestKeepsItsPixels) {
    EXPECT_EQ(WindowPixel(&m_window, CPoint(50, 40)), kPaintRed);
    m_window.m_color = kPaintBlue;
    const CRect part(10, 10, 30, 20);
    m_window.InvalidateRect(&part, FALSE);
    PumpMessages();

    EXPECT_EQ(WindowPixel(&m_window, CPoint(15, 15)), kPaintBlue);
    EXPECT_EQ(WindowPixel(&m_window, CPoint(50, 40)), kPaintRed);
    EXPECT_THAT(m_log, ElementsAre("w paint 10,10-30,20"));
}

// Grown through the size from which its pixels lie on huge pages (2 MB) up to a screen's: each size is
// painted whole, a window context draws into the pixels shown, and what a size drew stays at the next.
TEST_F(PaintTest, AGrowingWindowPaintsEachSizeWholeAndShowsItsContextsDrawing) {
    const auto shown = [this](CPoint point) {
        const QRgb pixel = m_window.m_hWnd->host->Widget()->grab().toImage().pixel(point.x, point.y);
        return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    };
    std::optional<CPoint> lastCorner;
    for (const CSize size : {CSize(120, 90), CSize(724, 724), CSize(725, 724), CSize(1024, 768)}) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        m_window.m_color = m_window.m_color == kPaintRed ? kPaintBlue : kPaintRed;
        m_window.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        if (lastCorner) {
            CDC* before = m_window.GetDC();
            EXPECT_EQ(before->GetPixel(*lastCorner), kPaintGreen)
                << "the last size's pixels before the new paint";
            m_window.ReleaseDC(before);
        }
        const CPoint corner(size.cx - 1, size.cy - 1);
        EXPECT_EQ(WindowPixel(&m_window, corner), m_window.m_color);
        CDC* dc = m_window.GetDC();
        dc->SetPixel(corner, kPaintGreen);
        m_window.ReleaseDC(dc);
        EXPECT_EQ(shown(corner), kPaintGreen);
        EXPECT_EQ(shown(CPoint(0, 0)), m_window.m_color);
        lastCorner = corner;
    }
}

TEST_F(PaintTest, EraseComesWithPaintingOnlyWhenAsked) {
    m_window.Invalidate(TRUE);
    m_window.UpdateWindow();
    m_window.Invalidate(FALSE);
    m_window.UpdateWindow();

    EXPECT_THAT(m_log, ElementsAre("w erase", "w paint 0,0-100,80", "w paint 0,0-100,80"));
}

TEST_F(PaintTest, TheClassBackgroundErasesUnlessTheWindowSaysItErasedItself) {
    class PlainWnd : public LoggingWnd {
    public:
        using LoggingWnd::LoggingWnd;
        bool m_eraseNothing = false;

    protected:
        BOOL OnEraseBkgnd(CDC* dc) override { return m_eraseNothing ? TRUE : CWnd::OnEraseBkgnd(dc); }
    };
    CBrush green(kPaintGreen);
    PlainWnd plain(&m_log, "plain");
    ASSERT_TRUE(plain.CreatePopup(CRect(0, 0, 20, 20),
                                  AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(green.m_hObject))));
    plain.ShowWindow(SW_SHOW);
    plain.UpdateWindow();
    EXPECT_EQ(WindowPixel(&plain, CPoint(5, 5)), kPaintGreen);

    CDC* dc = plain.GetDC();
    dc->FillSolidRect(0, 0, 20, 20, kPaintBlue);
    plain.ReleaseDC(dc);
    plain.m_eraseNothing = true;
    plain.Invalidate(TRUE);
    plain.UpdateWindow();
    EXPECT_EQ(WindowPixel(&plain, CPoint(5, 5)), kPaintBlue);
}

TEST_F(PaintTest, AWindowContextDrawsAtOnceAndXorTwiceRestores) {
    CClientDC dc(&m_window);
    dc.SetROP2(R2_XORPEN);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* previous = dc.SelectObject(&pen);
    dc.MoveTo(0, 5);
    dc.LineTo(100, 5);
    EXPECT_EQ(dc.GetPixel(50, 5), RGB(0, 255, 255));
    dc.MoveTo(0, 5);
    dc.LineTo(100, 5);
    EXPECT_EQ(dc.GetPixel(50, 5), kPaintRed);
    dc.SelectObject(previous);
    EXPECT_TRUE(m_log.empty()) << "drawing through a window context paints nothing";
}

TEST_F(PaintTest, PaintingWaitsUntilTheQueuedMessagesAreHandled) {
    m_window.Invalidate(FALSE);
    m_window.PostMessage(WM_COMMAND, 1, 0);
    m_window.PostMessage(WM_COMMAND, 2, 0);
    PumpMessages();

    EXPECT_THAT(m_log,
                ElementsAre("w command 1 code 0 from -", "w command 2 code 0 from -", "w paint 0,0-100,80"));
}

TEST_F(PaintTest, HiddenWindowsPaintWhenShown) {
    m_window.ShowWindow(SW_HIDE);
    m_window.m_color = kPaintBlue;
    m_window.Invalidate(FALSE);
    PumpMessages();
    EXPECT_TRUE(m_log.empty());

    m_window.ShowWindow(SW_SHOW);
    PumpMessages();
    EXPECT_EQ(WindowPixel(&m_window, CPoint(1, 1)), kPaintBlue);
}

TEST_F(PaintTest, RedrawWindowPaintsTheWindowAndItsChildrenNow) {
    ColorWnd child(&m_log, "child");
    ASSERT_TRUE(child.CreateChild(&m_window, CRect(0, 0, 10, 10), 1));
    PumpMessages();
    m_log.clear();

    m_window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    EXPECT_THAT(m_log, ElementsAre("w erase", "w paint 0,0-100,80", "child erase", "child paint 0,0-10,10"));
}

TEST_F(PaintTest, UpdateWindowPaintsTheWindowAndItsChildrenNow) {
    ColorWnd child(&m_log, "child");
    ASSERT_TRUE(child.CreateChild(&m_window, CRect(0, 0, 10, 10), 1));
    PumpMessages();
    m_log.clear();
    m_window.Invalidate(FALSE);
    child.Invalidate(FALSE);

    m_window.UpdateWindow();
    EXPECT_THAT(m_log, ElementsAre("w paint 0,0-100,80", "child paint 0,0-10,10"));
}

// A pixel of a bar's middle row as it is on the screen, without updating the window first.
COLORREF ShownPixel(CProgressCtrl& bar, int x) {
    CDC* dc = bar.GetDC();
    const COLORREF colour = dc->GetPixel(x, 10);
    bar.ReleaseDC(dc);
    return colour;
}

TEST_F(PaintTest, AProgressBarShowsEachStepBeforeTheStepReturns) {
    CProgressCtrl bar;
    ASSERT_NO_FATAL_FAILURE(ShowBar(bar, 4));
    const COLORREF fill = GetSysColor(COLOR_HIGHLIGHT);
    for (int step = 1; step <= 4; ++step) {
        bar.StepIt();
        // The filled part reaches a quarter further with each step.
        EXPECT_EQ(ShownPixel(bar, step * 24 - 2), fill) << step;
        if (step < 4) {
            EXPECT_NE(ShownPixel(bar, step * 24 + 4), fill) << step;
        }
    }
}

// A bar that counts the paints it receives.
class CountingProgressCtrl : public CProgressCtrl {
public:
    int paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT)
            ++paints;
        return CProgressCtrl::WindowProc(message, wParam, lParam);
    }
};

// A thousand steps over a bar 96 pixels long inside its frame: the steps that fill no pixel more change
// nothing on the screen and cost no paint, and the bar still shows where it stands.
TEST_F(PaintTest, AProgressBarPaintsOnlyTheStepsThatFillAnotherPixel) {
    CountingProgressCtrl bar;
    ASSERT_NO_FATAL_FAILURE(ShowBar(bar, 1000));
    const COLORREF fill = GetSysColor(COLOR_HIGHLIGHT);
    const int paintsBefore = bar.paints;
    for (int step = 1; step <= 1000; ++step) {
        bar.StepIt();
        if (step % 250 == 0) {
            // 96 * step / 1000 pixels are filled from x = 2 on.
            const int filledEnd = 2 + 96 * step / 1000;
            EXPECT_EQ(ShownPixel(bar, filledEnd - 1), fill) << step;
            if (step < 1000) {
                EXPECT_NE(ShownPixel(bar, filledEnd), fill) << step;
            }
        }
    }
    EXPECT_EQ(bar.paints - paintsBefore, 96);
}

TEST_F(PaintTest, PaintMessagesServedAloneLeaveThePostedMessagesForTheLoopInTheirOrder) {
    m_window.Invalidate(FALSE);
    m_window.PostMessage(WM_COMMAND, 1, 0);
    m_window.PostMessage(WM_COMMAND, 2, 0);

    ServePaintMessages();
    EXPECT_THAT(m_log, ElementsAre("w paint 0,0-100,80"));

    PumpMessages();
    EXPECT_THAT(m_log,
                ElementsAre("w paint 0,0-100,80", "w command 1 code 0 from -", "w command 2 code 0 from -"));
}

} // namespace
