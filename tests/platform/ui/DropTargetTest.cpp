// Drops from other programs: local files reach the window's handlers as a CF_HDROP block, other
// addresses are left out; the enter is taken at Qt's level whatever the window answers, each move answers
// for its point alone, and a drop after a refusing move reaches the window as a leave.
// Qt events stand in for the desktop here, to pin the answers to each step; Ui.RealDropUnderX drags for real.

#include "platform/ui/OleDropTarget.h"
#include "platform/ui/WindowRecord.h"
#include "tests/platform/ui/FileDropView.h"
#include "tests/support/UiTestSupport.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <gmock/gmock.h>
#include <memory>

using ::testing::ElementsAre;

namespace {

class DropTargetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(m_main.CreatePopup(CRect(0, 0, 300, 200)));
        ASSERT_TRUE(m_view.CreateChild(&m_main, CRect(10, 10, 210, 160), 1));
        ShowActive(&m_main);
        ASSERT_TRUE(m_target.Register(&m_view));
        m_mime.setUrls({QUrl::fromLocalFile("/a/eins.jpg")});
        m_log.clear();
    }

    QWidget* View() const { return WidgetOf(m_view.m_hWnd); }
    // Each step sent alone; whether the view's widget took it.
    bool Enter(QPoint at) {
        QDragEnterEvent enter(at, Qt::CopyAction, &m_mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(View(), &enter);
        return enter.isAccepted();
    }
    // What a move was answered.
    struct Answer {
        bool taken;
        QRect rect;
        Qt::DropAction action;
    };
    Answer Move(QPoint at) {
        QDragMoveEvent move(at, Qt::CopyAction, &m_mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(View(), &move);
        return {move.isAccepted(), move.answerRect(), move.dropAction()};
    }
    bool DropAt(QPoint at) {
        QDropEvent drop(at, Qt::CopyAction, &m_mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(View(), &drop);
        return drop.isAccepted();
    }
    // Enter, move and drop of the addresses at a client point; whether the drop was taken.
    bool Drop(const QList<QUrl>& urls, QPoint at) {
        m_mime.setUrls(urls);
        Enter(at);
        Move(at);
        return DropAt(at);
    }

    MessageLog m_log;
    LoggingWnd m_main{&m_log, "main"};
    // Files are taken from column 100 of the view on.
    FileDropView m_view{&m_log, 100};
    COleDropTarget m_target;
    QMimeData m_mime;
};

TEST_F(DropTargetTest, LocalFilesReachTheViewAndOtherAddressesAreLeftOut) {
    const QList<QUrl> urls = {QUrl::fromLocalFile("/home/anna/Bilder/Sommer am See.jpg"),
                              QUrl("http://example.org/bild.jpg"),
                              QUrl::fromLocalFile(QString::fromUtf8("/home/anna/Bilder/Grüße.png"))};
    EXPECT_TRUE(Drop(urls, QPoint(130, 40)));
    EXPECT_THAT(m_view.m_files,
                ElementsAre("/home/anna/Bilder/Sommer am See.jpg", "/home/anna/Bilder/Grüße.png"));
    EXPECT_THAT(m_log, ElementsAre("view enter", "view over 1", "view drop effect 1 at 130,40"));
}

TEST_F(DropTargetTest, OnlyAWebAddressIsRefused) {
    EXPECT_FALSE(Drop({QUrl("http://example.org/bild.jpg")}, QPoint(150, 5)));
    EXPECT_TRUE(m_view.m_files.empty());
    EXPECT_THAT(m_log, ElementsAre("view enter", "view leave"));
}

// The view refuses every enter: Qt would send it no moves if the refusal reached Qt.
TEST_F(DropTargetTest, ARefusedEnterIsTakenAndEachMoveAnswersForItsPointAlone) {
    struct Case {
        const char* name;
        QPoint at;
        bool taken;
    };
    const Case cases[] = {
        {"LeftOfTheColumn", QPoint(40, 50), false},
        {"AtTheColumn", QPoint(100, 50), true},
        {"RightOfIt", QPoint(180, 20), true},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Enter(c.at)) << c.name;
        const Answer move = Move(c.at);
        EXPECT_EQ(move.taken, c.taken) << c.name;
        EXPECT_EQ(move.rect, QRect(c.at, QSize(1, 1))) << c.name;
        if (c.taken)
            EXPECT_EQ(move.action, Qt::CopyAction) << c.name;
        m_target.OnDragLeave(&m_view);
    }
}

// OLE asks for a drop only where the last answer took it; elsewhere the window hears a leave.
TEST_F(DropTargetTest, ADropWhereTheLastMoveRefusedReachesTheViewAsALeave) {
    EXPECT_TRUE(Enter(QPoint(150, 50)));
    EXPECT_TRUE(Move(QPoint(150, 50)).taken);
    EXPECT_FALSE(Move(QPoint(50, 50)).taken);
    EXPECT_FALSE(DropAt(QPoint(50, 50)));
    EXPECT_TRUE(m_view.m_files.empty());
    EXPECT_THAT(m_log, ElementsAre("view enter", "view over 1", "view over 0", "view leave"));

    m_log.clear();
    EXPECT_TRUE(Enter(QPoint(50, 50)));
    EXPECT_FALSE(Move(QPoint(50, 50)).taken);
    EXPECT_TRUE(Move(QPoint(120, 50)).taken);
    EXPECT_TRUE(DropAt(QPoint(120, 50)));
    EXPECT_THAT(m_log, ElementsAre("view enter", "view over 1", "view drop effect 1 at 120,50"));
}

TEST_F(DropTargetTest, TheBlockCutsLongPathsAndCountsItsFiles) {
    COleDataObject data({"/a/eins.jpg", "/b/zwei.jpg"});
    STGMEDIUM medium{};
    ASSERT_TRUE(data.GetData(CF_HDROP, &medium));
    EXPECT_FALSE(data.GetData(1, &medium)) << "only CF_HDROP";
    const auto drop = static_cast<HDROP>(medium.hGlobal);
    char shortBuffer[6];
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 2U);
    EXPECT_EQ(DragQueryFile(drop, 1, shortBuffer, sizeof(shortBuffer)), 5U);
    EXPECT_STREQ(shortBuffer, "/b/zw");
    EXPECT_EQ(DragQueryFile(drop, 2, nullptr, 0), 0U);
    ReleaseStgMedium(&medium);
    EXPECT_EQ(medium.hGlobal, nullptr);
}

// A view that deletes itself with its window, as the program's views do.
class SelfDeletingDropView : public FileDropView {
public:
    using FileDropView::FileDropView;

protected:
    void PostNcDestroy() override { delete this; }
};

// A target may end after the view it registered: once the view's window is gone, the target touches
// neither the view nor its window.
TEST_F(DropTargetTest, ATargetThatOutlivesItsSelfDeletingViewTouchesNothingOfIt) {
    auto* view = new SelfDeletingDropView(&m_log);
    ASSERT_TRUE(view->CreateChild(&m_main, CRect(220, 10, 290, 160), 2));
    auto target = std::make_unique<COleDropTarget>();
    ASSERT_TRUE(target->Register(view));
    m_log.clear();
    EXPECT_TRUE(view->DestroyWindow());
    target.reset();
    EXPECT_THAT(m_log, ElementsAre("view destroy", "view ncdestroy"));
}

TEST_F(DropTargetTest, ARevokedWindowTakesNoDrops) {
    m_target.Revoke();
    EXPECT_FALSE(Drop({QUrl::fromLocalFile("/a/eins.jpg")}, QPoint(150, 5)));
    EXPECT_TRUE(m_view.m_files.empty());
    EXPECT_TRUE(m_log.empty());
}

} // namespace
