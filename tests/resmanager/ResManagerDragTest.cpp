// The object view's own drag with synthetic mouse and keyboard input: the cursor for the album under the
// pointer, changing as Ctrl is pressed and released while the pointer rests, and Ctrl at the button's
// release choosing between copy and move; a drop on the shown album or on another kind's album does
// nothing, an entry whose clone the target refuses stays, and several entries are dragged without a drag
// image. Every result is read back by a fresh manager.

#include "library/DSAlbum.h"
#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "platform/base/Resource.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ListCtrl.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerWnd.h"
#include "tests/resmanager/ResManagerFixture.h"

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct DragCase {
    const char* name;
    bool onShownAlbum;
    Qt::KeyboardModifiers atRelease;
    UINT cursorOverTarget;
    UINT cursorWithCtrl;
    int sourceAfter;
    int targetAfter;
};

const DragCase kDragCases[] = {
    {"MoveWithoutCtrl", false, Qt::NoModifier, 149, 717, 1, 1},
    {"CopyWithCtrlAtRelease", false, Qt::ControlModifier, 149, 717, 2, 1},
    {"ShownAlbumIsRefused", true, Qt::NoModifier, 148, 148, 2, 0},
};

// The frame over the album, and the own drag of its first entry started.
class OwnDragTest : public ResManagerTest {
protected:
    static CPoint EntryCentre(CObjectsView* view) {
        CRect icon;
        view->GetListCtrl().GetItemRect(0, &icon, LVIR_ICON);
        return icon.CenterPoint();
    }
    // Null when the frame does not open. The entries clicked before, the later ones with Ctrl held; the
    // drag starts on the last one.
    CObjectsView* DragFirstEntryOf(CDSAlbum* album, std::initializer_list<int> entries = {0}) {
        if (!OpenFrame())
            return nullptr;
        ShowActive(&m_owner);
        CObjectsView* view = Objects();
        EXPECT_EQ(view->ShowAlbum(album), 0);
        CPoint start;
        Qt::KeyboardModifiers keys;
        for (const int entry : entries) {
            CRect icon;
            view->GetListCtrl().GetItemRect(entry, &icon, LVIR_ICON);
            start = icon.CenterPoint();
            ClickAt(view, start, Qt::LeftButton, keys);
            keys = Qt::ControlModifier;
        }
        m_windowsBefore = VisibleWindows();
        PressAt(view, start);
        MoveTo(view, start + CPoint(30, 30));
        return view;
    }
    static int VisibleWindows() {
        int count = 0;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            count += widget->isVisible() ? 1 : 0;
        return count;
    }
    // The entry counts of the two albums as the next start reads them, e.g. "2 0".
    std::string StoredCounts(const char* first, const char* second, int secondKind = kResTypePictures) {
        std::unique_ptr<CDSObjMgr> fresh = ReadBack();
        std::string counts;
        for (const auto& [title, kind] :
             {std::pair{first, int(kResTypePictures)}, std::pair{second, secondKind}}) {
            CDSAlbum* stored = fresh->GetResType(kind)->FindAlbumByTitle(title);
            counts += (counts.empty() ? "" : " ") +
                      (stored && stored->Load() ? std::to_string(stored->GetObjectCount()) : "-");
        }
        return counts;
    }

    int m_windowsBefore = 0;
};

class DragTest : public OwnDragTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, DropOnAnAlbumOfTheTree) {
    const DragCase& c = GetParam();
    CDSAlbum* source = MakeAlbum("Quelle", 2);
    CDSAlbum* target = MakeAlbum("Ziel", 0);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    FakeAlbumsView::m_pointed = c.onShownAlbum ? source : target;
    CObjectsView* view = DragFirstEntryOf(source);
    ASSERT_TRUE(view && view->IsDragging());
    const CPoint drop = EntryCentre(view) + CPoint(40, 45);
    MoveTo(view, drop);
    const auto cursor = [](UINT id) { return LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id)); };
    EXPECT_EQ(GetCursor(), cursor(c.cursorOverTarget));
    PressKey(view, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(GetCursor(), cursor(c.cursorWithCtrl));
    ReleaseKey(view, Qt::Key_Control);
    EXPECT_EQ(GetCursor(), cursor(c.cursorOverTarget));
    ReleaseAt(view, drop, Qt::LeftButton, c.atRelease);
    PumpMessages();
    EXPECT_FALSE(view->IsDragging());
    EXPECT_EQ(view->GetListCtrl().GetItemCount(), c.sourceAfter);

    std::unique_ptr<CDSObjMgr> fresh = ReadBack();
    CResType* photos = fresh->GetResType(kResTypePictures);
    CDSAlbum* storedSource = photos->FindAlbumByTitle("Quelle");
    CDSAlbum* storedTarget = photos->FindAlbumByTitle("Ziel");
    ASSERT_TRUE(storedSource && storedTarget);
    storedSource->Load();
    storedTarget->Load();
    EXPECT_EQ(storedSource->GetObjectCount(), c.sourceAfter);
    EXPECT_EQ(storedTarget->GetObjectCount(), c.targetAfter);
}

// The drop loads the target album, and the manager makes room by unloading its oldest: never the album
// whose entries the view lists.
TEST_F(OwnDragTest, ADropThatLoadsItsTargetKeepsTheShownAlbumLoaded) {
    CDSAlbum* target = MakeAlbum("Ziel", 1);
    std::vector<CDSAlbum*> loaded{MakeAlbum("Quelle", 2)};
    for (int i = 0; i < CDSObjMgr::kAlbumCacheLimit - 1; ++i) {
        CString title;
        title.Format("Weitere %d", i);
        loaded.push_back(MakeAlbum(title, 1));
    }
    // As after a start: the source loaded first, then others up to the limit; the target not yet.
    ASSERT_NE(target, nullptr);
    target->Unload();
    for (CDSAlbum* album : loaded) {
        ASSERT_NE(album, nullptr);
        album->Unload();
        ASSERT_TRUE(m_manager->LoadAlbum(album));
    }
    CDSAlbum* source = loaded.front();
    FakeAlbumsView::m_pointed = target;
    CObjectsView* view = DragFirstEntryOf(source);
    ASSERT_TRUE(view && view->IsDragging());
    ReleaseAt(view, EntryCentre(view) + CPoint(40, 45));
    PumpMessages();
    EXPECT_TRUE(source->IsIndexOpen());
    EXPECT_EQ(view->GetListCtrl().GetItemCount(), 1);
    EXPECT_EQ(source->GetObjectCount(), 1);
    EXPECT_EQ(target->GetObjectCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(OwnDrag, DragTest, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwnDragTest, ADropOnAnotherKindsAlbumIsRefused) {
    OpenLibrary(VC_PROGRAM_DIR, {kLibraryPhotos, {"ClipartInstallType", "ClipartDataPath", "/Cliparts"}});
    CDSAlbum* source = MakeAlbum("Quelle", 2);
    CResType* cliparts = m_manager->GetResType(kResTypeClipart);
    ASSERT_NE(cliparts, nullptr);
    CDSAlbum* other = m_manager->CreateAlbum(cliparts, "Fremd");
    ASSERT_TRUE(source && other);
    FakeAlbumsView::m_pointed = other;
    CObjectsView* view = DragFirstEntryOf(source);
    ASSERT_TRUE(view && view->IsDragging());
    const CPoint drop = EntryCentre(view) + CPoint(40, 45);
    MoveTo(view, drop);
    EXPECT_EQ(GetCursor(), LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(148)));
    ReleaseAt(view, drop);
    PumpMessages();
    EXPECT_FALSE(view->IsDragging());
    EXPECT_EQ(view->GetListCtrl().GetItemCount(), 2);
    EXPECT_EQ(StoredCounts("Quelle", "Fremd", kResTypeClipart), "2 0");
}

// The target's archive cannot take the clone: the entry stays where it was, in the view and in its album.
TEST_F(OwnDragTest, AnEntryWhoseCloneTheTargetRefusesStays) {
    CDSAlbum* source = MakeAlbum("Quelle", 2);
    CDSAlbum* target = MakeAlbum("Ziel", 0);
    ASSERT_TRUE(source && target);
    const std::string archive = m_manager->GetAlbumPath(target).str();
    std::filesystem::rename(archive, archive + ".weg");
    std::filesystem::create_directory(archive);
    FakeAlbumsView::m_pointed = target;
    CObjectsView* view = DragFirstEntryOf(source);
    ASSERT_TRUE(view && view->IsDragging());
    ReleaseAt(view, EntryCentre(view) + CPoint(40, 45));
    PumpMessages();
    EXPECT_EQ(view->GetListCtrl().GetItemCount(), 2);
    EXPECT_EQ(source->GetObjectCount(), 2);
    EXPECT_EQ(target->GetObjectCount(), 0);
    std::filesystem::remove(archive);
    std::filesystem::rename(archive + ".weg", archive);
    EXPECT_EQ(StoredCounts("Quelle", "Ziel"), "2 0");
}

struct ImageCase {
    const char* name;
    std::initializer_list<int> entries;
    // Windows that the drag shows beside those there before: the drag image.
    int dragWindows;
    const char* storedAfterMove;
};

class DragImageTest : public OwnDragTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(DragImageTest, OneEntryIsDraggedWithItsImageSeveralWithTheCursorAlone) {
    const ImageCase& c = GetParam();
    CDSAlbum* source = MakeAlbum("Quelle", 3);
    CDSAlbum* target = MakeAlbum("Ziel", 0);
    ASSERT_TRUE(source && target);
    FakeAlbumsView::m_pointed = target;
    CObjectsView* view = DragFirstEntryOf(source, c.entries);
    ASSERT_TRUE(view && view->IsDragging());
    const CPoint drop = EntryCentre(view) + CPoint(40, 45);
    MoveTo(view, drop);
    EXPECT_EQ(VisibleWindows() - m_windowsBefore, c.dragWindows);
    EXPECT_EQ(GetCursor(), LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(149)));
    ReleaseAt(view, drop);
    PumpMessages();
    EXPECT_EQ(VisibleWindows(), m_windowsBefore);
    EXPECT_EQ(StoredCounts("Quelle", "Ziel"), c.storedAfterMove);
}

const ImageCase kImageCases[] = {
    {"OneEntry", {1}, 1, "2 1"},
    {"TwoEntries", {0, 2}, 0, "1 2"},
    {"ThreeEntries", {0, 1, 2}, 0, "0 3"},
};

INSTANTIATE_TEST_SUITE_P(Selections, DragImageTest, ::testing::ValuesIn(kImageCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
