// The frame on a temporary library: pane sizes, the sort box and its choices, albums made and deleted,
// entries removed and dropped from the desktop, each read back by a fresh manager.

#include "image/DibGeometry.h"
#include "image/PictureInfo.h"
#include "library/DSAlbum.h"
#include "library/DSObj.h"
#include "library/ResType.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/OleDataObject.h"
#include "platform/ui/ProgressCtrl.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerDetailsView.h"
#include "resmanager/ResManagerMessages.h"
#include "resmanager/ResManagerSplitterView.h"
#include "resmanager/ResManagerWnd.h"
#include "tests/resmanager/ResManagerFixture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <gmock/gmock.h>
#include <iterator>
#include <memory>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Album titles of a kind in the order its list holds them, so ElementsAre checks order as well as
// content.
std::vector<CString> Titles(CResType* kind) {
    std::vector<CString> titles;
    auto& albums = kind->GetAlbumList(false);
    for (POSITION pos = albums.GetHeadPosition(); pos != nullptr;)
        titles.push_back(albums.GetNext(pos)->GetTitle());
    return titles;
}

// Loads the index first when it is not open, because the walk below reads the album's entries,
// which a fresh manager has not loaded yet.
std::vector<CString> EntryTitles(CDSAlbum* album) {
    std::vector<CString> titles;
    if (!album->IsIndexOpen())
        album->Load();
    POSITION pos = nullptr;
    for (CDSObj* entry = album->GetFirstObject(pos); entry != nullptr; entry = album->GetNextObject(pos))
        titles.push_back(entry->GetTitle());
    return titles;
}

// Item data of each choice in box order: the sort choice ids, not their texts or indexes.
std::vector<DWORD_PTR> ChoiceIds(CComboBox& box) {
    std::vector<DWORD_PTR> ids;
    for (int i = 0; i < box.GetCount(); ++i)
        ids.push_back(box.GetItemData(i));
    return ids;
}

using FrameTest = ResManagerTest;

// A 901 pixel wide frame makes the rounding of the first column's third visible.
TEST_F(FrameTest, FirstColumnIsAThirdOfTheWidthAndTheUpperRowThreeQuarters) {
    ASSERT_NE(OpenFrame(CSize(901, 600)), nullptr);
    int width = 0;
    int minimum = 0;
    m_frame->GetSplitter().GetColumnInfo(0, width, minimum);
    EXPECT_EQ(width, 300); // int(901 / 3.0 + 0.5)
    auto* right = dynamic_cast<CResManagerSplitterView*>(m_frame->GetSplitter().GetPane(0, 1));
    ASSERT_NE(right, nullptr);
    CRect client;
    right->GetClientRect(&client);
    int height = 0;
    right->GetSplitter().GetRowInfo(0, height, minimum);
    // Three quarters of the right pane's height, but never below the minimum of 100; e.g. a client
    // 450 high gives 337.
    EXPECT_EQ(height, std::max(client.Height() * 3 / 4, 100));
    EXPECT_EQ(minimum, 100);
    EXPECT_NE(m_frame->GetObjectsView(), nullptr);
}

// Adding a kind that is already listed must neither reach the albums view again nor grow the
// frame's own list.
TEST_F(FrameTest, KindsAreListedOnceAndPrintTemplatesNever) {
    ASSERT_NE(OpenFrame(), nullptr);
    EXPECT_EQ(
        std::count(FakeAlbumsView::s_kinds.begin(), FakeAlbumsView::s_kinds.end(), kResTypePrintTemplates),
        0);
    const size_t listed = FakeAlbumsView::s_kinds.size();
    m_frame->AddResType(Photos());
    EXPECT_EQ(FakeAlbumsView::s_kinds.size(), listed);
    EXPECT_EQ(m_frame->GetResTypes().GetCount(), static_cast<INT_PTR>(listed));
}

// The box sits in toolbar slot 5, is 100 wide, and answers the choice query with the item data of
// its selection.
TEST_F(FrameTest, SortBoxSitsOnTheSecondSeparatorAndHoldsChoiceIds) {
    CDSAlbum* album = MakeAlbum("Urlaub", 1);
    ASSERT_NE(album, nullptr);
    ASSERT_NE(OpenFrame(), nullptr);
    CResManagerSortToolBar& bar = m_frame->GetSortToolBar();
    EXPECT_EQ(bar.GetItemID(5), kSortBoxId);
    CRect slot;
    bar.GetItemRect(5, &slot);
    EXPECT_EQ(slot.Width(), 100);
    CComboBox& box = bar.GetSortBox();
    // With neither a kind nor an album shown, the query answers 0.
    EXPECT_EQ(m_frame->SendMessage(WM_RM_GETSORTCHOICE), 0);

    ASSERT_EQ(Objects()->ShowResType(Photos()), 0);
    // Kind mode offers three choices with ids 2, 1 and 0, the first selected, so the query answers
    // 2, the id and not the index.
    EXPECT_THAT(ChoiceIds(box), ElementsAre(2u, 1u, 0u));
    EXPECT_EQ(box.GetCurSel(), 0);
    EXPECT_EQ(m_frame->SendMessage(WM_RM_GETSORTCHOICE), 2);
    ASSERT_EQ(Objects()->ShowAlbum(album), 0);
    // Album mode offers two; selecting index 1 makes the query answer 0, again the id of the
    // selection.
    EXPECT_THAT(ChoiceIds(box), ElementsAre(1u, 0u));
    box.SetCurSel(1);
    EXPECT_EQ(m_frame->SendMessage(WM_RM_GETSORTCHOICE), 0);
}

TEST_F(FrameTest, TwoNewAlbumsAreNamed62016AndThenWithTwo) {
    ASSERT_NE(OpenFrame(), nullptr);
    ASSERT_EQ(Objects()->ShowResType(Photos()), 0);
    for (int i = 0; i < 2; ++i) {
        // Each new album opens its label for editing; cancelling keeps the given name, and pumping
        // lets the queued work finish before the next one.
        Objects()->RunCommand(ID_RM_NEW);
        Objects()->CancelLabelEdit();
        PumpMessages();
    }
    EXPECT_EQ(Objects()->GetListCtrl().GetItemCount(), 2);
    // The second album gets the suffix " (2)" because the plain name is taken.
    EXPECT_EQ(Objects()->GetListCtrl().GetItemText(1, 0), "Neues Album (2)");
    std::unique_ptr<CDSObjMgr> fresh = ReadBack();
    // A fresh manager reads both albums back, in the order they were made.
    EXPECT_THAT(Titles(fresh->GetResType(kResTypePictures)), ElementsAre("Neues Album", "Neues Album (2)"));
}

// A wide thumbnail, red above and blue below, fitted into the square cell: the painted item shows it upright
// in the middle, with the view's background above and below it.
TEST_F(FrameTest, AlbumModePaintsEachThumbnailUprightInTheMiddleOfItsCell) {
    CDSAlbum* album = MakeAlbum("Urlaub", 1);
    ASSERT_NE(album, nullptr);
    std::unique_ptr<CPictureInfo> thumbnail(CPictureInfo::CreateFilled(CSize(120, 60), RGB(0, 0, 255), 24));
    // Rows run from the bottom: the upper half is the second half of the rows.
    const std::int64_t stride = DibRowBytes(120, 24);
    for (int y = 30; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            std::memcpy(thumbnail->GetBits() + y * stride + x * 3, "\x00\x00\xFF", 3);
    // The thumbnail is handed over to the entry, so the unique_ptr releases it.
    album->GetObjectAt(0)->SetThumbnail(thumbnail.release());
    ASSERT_NE(OpenFrame(), nullptr);
    ASSERT_EQ(Objects()->ShowAlbum(album), 0);
    CListCtrl& list = Objects()->GetListCtrl();
    CRect icon;
    ASSERT_TRUE(list.GetItemRect(0, &icon, LVIR_ICON));
    const CSize cell = Objects()->GetThumbSize();
    ASSERT_EQ(icon.Size(), cell);
    // 120 x 60 fitted into the cell is as wide as the cell and half as high.
    const int top = icon.top + (cell.cy - cell.cx / 2) / 2;
    const int middle = icon.left + cell.cx / 2;
    const COLORREF background = list.GetBkColor();
    // Probes lie 2 or 3 pixels inside or outside the upper and lower edges, away from any rounding
    // at the border.
    EXPECT_EQ(WindowPixel(&list, CPoint(middle, top - 2)), background);
    EXPECT_EQ(WindowPixel(&list, CPoint(middle, top + 2)), RGB(255, 0, 0));
    EXPECT_EQ(WindowPixel(&list, CPoint(middle, top + cell.cx / 2 - 3)), RGB(0, 0, 255));
    EXPECT_EQ(WindowPixel(&list, CPoint(middle, top + cell.cx / 2 + 2)), background);
}

TEST_F(FrameTest, RemovingThreeEntriesKeepsTheRelativeOneSelectedWithOneMessage) {
    CDSAlbum* album = MakeAlbum("Urlaub", 3, {2});
    ASSERT_NE(album, nullptr);
    ASSERT_NE(OpenFrame(), nullptr);
    ASSERT_EQ(Objects()->ShowAlbum(album), 0);
    CListCtrl& list = Objects()->GetListCtrl();
    ASSERT_EQ(list.GetItemCount(), 3);
    // All three entries are selected, and a single yes answers the confirmation for the whole
    // removal.
    Objects()->RunCommand(ID_RM_SELECTALL);
    m_app.QueueAnswers({IDYES});
    Objects()->RunCommand(ID_RM_DELETE);
    // Exactly these two message records, in this order, are expected for the whole removal.
    EXPECT_THAT(m_app.MessageIds(), ElementsAre(0u, 65520u));
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, 0), "Bild2");
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED), LVIS_SELECTED);
    // The thumbnail image list shrinks with the list, one image per remaining entry.
    EXPECT_EQ(Objects()->GetThumbnailList()->GetImageCount(), 1);
    std::unique_ptr<CDSObjMgr> fresh = ReadBack();
    CDSAlbum* stored = fresh->GetResType(kResTypePictures)->FindAlbumByTitle("Urlaub");
    ASSERT_NE(stored, nullptr);
    EXPECT_THAT(EntryTitles(stored), ElementsAre("Bild2"));
}

// A click selects and focuses an entry at once: its form shows and stays; the arrow keys move it on.
TEST_F(FrameTest, AClickedEntryShowsItsFormAndTheArrowKeysFollow) {
    CDSAlbum* album = MakeAlbum("Urlaub", 3);
    ASSERT_NE(album, nullptr);
    ASSERT_NE(OpenFrame(), nullptr);
    ShowActive(&m_owner);
    ASSERT_EQ(Objects()->ShowAlbum(album), 0);
    CRect icon;
    ASSERT_TRUE(Objects()->GetListCtrl().GetItemRect(0, &icon, LVIR_ICON));
    // A single click at the first icon's centre must select and focus it, which is what makes the
    // details form show it.
    ClickAt(Objects(), icon.CenterPoint());
    PumpMessages();
    auto* details = dynamic_cast<CResManagerDetailsView*>(m_frame->GetDetailsView());
    ASSERT_NE(details, nullptr);
    const auto shownName = [details] {
        CDialog* form = details->GetShownDialog();
        CString name;
        if (form && form->IsWindowVisible())
            form->GetDlgItemText(1360, name);
        return name;
    };
    EXPECT_EQ(shownName(), "Bild1");
    // The view needs focus for the typed key to reach its list; Right moves to the second entry.
    Objects()->SetFocus();
    TypeKey(Objects(), Qt::Key_Right);
    PumpMessages();
    EXPECT_EQ(shownName(), "Bild2");
}

// The tree lets go of the album before it goes, and the view stops listing it (the sanitizers watch).
TEST_F(FrameTest, DeletingAListedAlbumTakesItOutOfViewTreeAndLibrary) {
    ASSERT_NE(MakeAlbum("Urlaub", 2), nullptr);
    ASSERT_NE(MakeAlbum("Garten", 1), nullptr);
    ASSERT_NE(OpenFrame(), nullptr);
    ASSERT_EQ(Objects()->ShowResType(Photos()), 0);
    CListCtrl& list = Objects()->GetListCtrl();
    // Only the first listed album is selected, so the delete command acts on it alone.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // One yes answers the delete confirmation.
    m_app.QueueAnswers({IDYES});
    Objects()->RunCommand(ID_RM_DELETE);
    PumpMessages();
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, 0), "Garten");
    // The albums view has to have been told of the deletion, so the tree no longer refers to the
    // album.
    EXPECT_NE(std::find(FakeAlbumsView::s_calls.begin(), FakeAlbumsView::s_calls.end(), "delete"),
              FakeAlbumsView::s_calls.end());
    std::unique_ptr<CDSObjMgr> fresh = ReadBack();
    EXPECT_THAT(Titles(fresh->GetResType(kResTypePictures)), ElementsAre("Garten"));
}

// Every dropped path is offered to the library, which makes entries of the pictures only. Both entries
// are named by string 62053; message 103 tells of the text once the drop has been answered.
TEST_F(FrameTest, DesktopDropOfTwoPicturesAndATextAddsTwoNamedEntries) {
    CDSAlbum* album = MakeAlbum("Urlaub", 0);
    ASSERT_NE(album, nullptr);
    ASSERT_NE(OpenFrame(), nullptr);
    ASSERT_EQ(Objects()->ShowAlbum(album), 0);
    const CString text = m_folder.Path() + "/drops/notiz.txt";
    // A text file among the dropped paths; the library is offered it but makes no entry from it.
    std::ofstream(text.str()) << "kein Bild";
    COleDataObject drop({WritePicture("a.bmp", CSize(30, 20), RGB(200, 0, 0)), text,
                         WritePicture("b.bmp", CSize(20, 30), RGB(0, 200, 0))});
    m_app.ClearMessages();
    Objects()->OnDrop(&drop, DROPEFFECT_COPY, CPoint(10, 10));
    // The box about the text must not open inside OnDrop, while the dragging program still waits
    // for the answer.
    EXPECT_TRUE(m_app.Messages().empty()) << "no box while the dragging program waits";
    PumpMessages();
    // Only after the queued messages run does message 103 appear, once.
    EXPECT_EQ(m_app.MessageIds(), std::vector<UINT>{103});
    CListCtrl& list = Objects()->GetListCtrl();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(Objects()->GetThumbnailList()->GetImageCount(), 2);
    // The progress bar used for the import is hidden again once the drop is done.
    EXPECT_FALSE(m_frame->GetStatusBar().GetProgressBar()->IsWindowVisible());
    std::unique_ptr<CDSObjMgr> fresh = ReadBack();
    CDSAlbum* stored = fresh->GetResType(kResTypePictures)->FindAlbumByTitle("Urlaub");
    ASSERT_NE(stored, nullptr);
    // Both pictures are named "Neues Bild" whatever their file names.
    EXPECT_THAT(EntryTitles(stored), ElementsAre("Neues Bild", "Neues Bild"));
}

// A damaged archive: the view stays empty, the progress hidden, a German message names the album, and
// neither showing it nor a drop on it writes the file.
TEST_F(FrameTest, DamagedAlbumShowsAMessageAndWritesNothing) {
    CDSAlbum* album = MakeAlbum("Urlaub", 2);
    ASSERT_NE(album, nullptr);
    const CString archive = m_manager->GetAlbumPath(album);
    // Unloading makes the showing read the archive from disk.
    album->Unload();
    // Begins like a zip archive but holds nothing an album can be read from.
    const std::string damaged = "PK\x03\x04 kein Album";
    std::ofstream(archive.str(), std::ios::binary) << damaged;
    ASSERT_NE(OpenFrame(), nullptr);
    m_app.ClearMessages();

    // Showing fails with RM_E_NOTARGET, and exactly one message names the album.
    EXPECT_EQ(Objects()->ShowAlbum(album), RM_E_NOTARGET);
    EXPECT_EQ(Objects()->GetListCtrl().GetItemCount(), 0);
    EXPECT_FALSE(m_frame->GetStatusBar().GetProgressBar()->IsWindowVisible());
    ASSERT_EQ(m_app.Messages().size(), 1u);
    EXPECT_EQ(m_app.Messages()[0].text, "Das Album „Urlaub“ ist beschädigt und kann nicht geöffnet werden.");

    COleDataObject drop({WritePicture("a.bmp", CSize(30, 20), RGB(200, 0, 0))});
    // A drop on the album that failed to show adds nothing either.
    Objects()->OnDrop(&drop, DROPEFFECT_COPY, CPoint(10, 10));
    EXPECT_EQ(Objects()->GetListCtrl().GetItemCount(), 0);
    EXPECT_FALSE(m_frame->GetStatusBar().GetProgressBar()->IsWindowVisible());
    std::ifstream file(archive.str(), std::ios::binary);
    // The archive is still byte for byte the damaged content, so neither step rewrote it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), damaged);
}

TEST_F(FrameTest, DesktopDropOnKindModeOutsideAnyAlbumAddsNothing) {
    CDSAlbum* album = MakeAlbum("Urlaub", 0);
    ASSERT_NE(OpenFrame(), nullptr);
    ASSERT_EQ(Objects()->ShowResType(Photos()), 0);
    COleDataObject drop({WritePicture("a.bmp", CSize(30, 20), RGB(200, 0, 0))});
    // In kind mode this point hits no album's icon, so the drop has no target and the album stays
    // empty.
    Objects()->OnDrop(&drop, DROPEFFECT_COPY, CPoint(600, 400));
    EXPECT_EQ(album->GetObjectCount(), 0);
}

} // namespace
