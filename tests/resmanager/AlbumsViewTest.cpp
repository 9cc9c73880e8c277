// The album tree: its nodes and the notices it sends, the label rules read back from the archive by a
// fresh manager, delete and copy, the context menu, red labels by pixel, and the tree's side of the object
// view's own drag. Files dropped from another program are dragged for real by ResManager.RealDropsUnderX.

#include "resmanager/AlbumsView.h"

#include "library/DSAlbum.h"
#include "library/DSObj.h"
#include "library/ResType.h"
#include "platform/ui/OleDataObject.h"
#include "resmanager/ResManagerMessages.h"
#include "tests/resmanager/ViewsFixture.h"
#include "tests/support/RunTool.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the whole file as raw bytes, so a test can compare an archive byte for byte before and
// after an action. If the file cannot be opened, the stream yields nothing and the result is an
// empty string.
std::string FileBytes(const CString& path) {
    std::ifstream file(path.str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class AlbumsViewTest : public ViewsTest {
protected:
    // Two user albums are made through the manager and one built-in album through the kind itself
    // in the data directory. The view gets only the photo kind's node, and the built-in album
    // starts without a node of its own; the drop tests add it with UpdateAlbumNode.
    void SetUp() override {
        ViewsTest::SetUp();
        m_app.SetString(62017, "%d Album der Art „%s“ löschen?");
        m_app.SetString(62053, "Neues Bild");
        m_app.SetString(65519, "Das Album enthält Bilder aus dem Bildordner.");
        m_summer = m_manager->CreateAlbum(Photos(), "Sommer");
        m_winter = m_manager->CreateAlbum(Photos(), "Winter");
        m_builtIn = Photos()->CreateAlbum("Beispiele", m_manager->GetDataDir(), true);
        ASSERT_NE(m_summer, nullptr);
        ASSERT_NE(m_winter, nullptr);
        ASSERT_NE(m_builtIn, nullptr);
        m_view = MakeView<CAlbumsView>();
        ASSERT_NE(m_view, nullptr);
        ASSERT_EQ(m_view->AddResTypeNode(Photos()), 0);
        // Adding the kind node selects it and can send notices. Clearing them here lets each test
        // count only the notices of its own actions.
        m_frame->m_sent.clear();
    }

    CTreeCtrl& Tree() { return m_view->GetTreeCtrl(); }
    HTREEITEM KindNode() { return Tree().GetRootItem(); }
    // Searches only the first level under the kind node and matches each node's item data against
    // the album pointer. It returns null for an album that has no node yet.
    HTREEITEM AlbumNode(const CDSAlbum* album) {
        for (HTREEITEM child = Tree().GetChildItem(KindNode()); child;
             child = Tree().GetNextSiblingItem(child))
            if (reinterpret_cast<const CDSAlbum*>(Tree().GetItemData(child)) == album)
                return child;
        return nullptr;
    }
    // Labels of the kind's album nodes in tree order, which is the order the view keeps for the
    // kind's albums.
    std::vector<std::string> AlbumLabels() {
        std::vector<std::string> labels;
        for (HTREEITEM child = Tree().GetChildItem(KindNode()); child;
             child = Tree().GetNextSiblingItem(child))
            labels.emplace_back(Tree().GetItemText(child).str());
        return labels;
    }
    // Types the label into the open editor and ends the edit with Return.
    void Rename(const CDSAlbum* album, const char* label) {
        CEdit* editor = Tree().EditLabel(AlbumNode(album));
        ASSERT_NE(editor, nullptr);
        editor->SetWindowText(label);
        // While the label editor is open, the view's ID_RM_OPEN command is what ends the edit.
        // Pumping lets any message box and storing that follow the edit run before the test checks
        // the result.
        m_view->SendMessage(WM_COMMAND, ID_RM_OPEN, 0);
        PumpMessages();
    }
    // Texts of every message box the fake app was asked to show, in the order they were shown.
    std::vector<CString> Shown() const {
        std::vector<CString> texts;
        for (const FakeAppServices::ShownMessage& shown : m_app.Messages())
            texts.push_back(shown.text);
        return texts;
    }
    // A fresh manager's titles of the photo kind's albums, read from the disk.
    std::vector<std::string> StoredTitles() {
        // A separate manager loads what is on disk rather than the fixture manager's memory. Its
        // titles therefore prove that the archive itself was written.
        CDSObjMgr fresh;
        fresh.LoadInstallSettings();
        std::vector<std::string> titles;
        CTypedPtrList<CObList, CDSAlbum*>& albums = fresh.GetResType(kResTypePictures)->GetAlbumList(false);
        for (POSITION position = albums.GetHeadPosition(); position;)
            titles.emplace_back(albums.GetNext(position)->GetTitle().str());
        return titles;
    }
    // Scrolls the node into view first, because the label rectangle is only reported for a visible
    // item. The point is in the tree's client coordinates; callers convert it to screen
    // coordinates where the view expects them.
    CPoint LabelCentre(HTREEITEM node) {
        Tree().EnsureVisible(node);
        CRect label;
        Tree().GetItemRect(node, &label, TRUE);
        return label.CenterPoint();
    }

    CDSAlbum* m_summer = nullptr;
    CDSAlbum* m_winter = nullptr;
    CDSAlbum* m_builtIn = nullptr;
    CAlbumsView* m_view = nullptr;
};

// The kind node carries the kind's name and the CResType pointer as item data. Only the user
// albums appear under it, not the built-in "Beispiele".
TEST_F(AlbumsViewTest, KindNodeHoldsTheUserAlbumsAndIsSelected) {
    EXPECT_EQ(std::string(Tree().GetItemText(KindNode()).str()), std::string(Photos()->GetName().str()));
    EXPECT_EQ(AlbumLabels(), (std::vector<std::string>{"Sommer", "Winter"}));
    EXPECT_EQ(Tree().GetSelectedItem(), KindNode());
    EXPECT_EQ(Tree().GetItemData(KindNode()), reinterpret_cast<DWORD_PTR>(Photos()));
}

// Kinds 9 and 13 are accepted with 0 but get no node, and a null kind gives RM_E_NULLARG. A kind
// without albums still gets a node that is marked as having children but holds none. Adding it
// does not take the selection from the photo kind.
TEST_F(AlbumsViewTest, KindsWithoutNodesAndAKindWithoutAlbums) {
    CResType hidden9(9, "Texte", 0), hidden13(13, "Andere", 0), empty(3, "Cliparts", 0);
    EXPECT_EQ(m_view->AddResTypeNode(&hidden9), 0);
    EXPECT_EQ(m_view->AddResTypeNode(&hidden13), 0);
    EXPECT_EQ(m_view->AddResTypeNode(nullptr), RM_E_NULLARG);
    EXPECT_EQ(Tree().GetNextSiblingItem(KindNode()), nullptr);
    EXPECT_EQ(m_view->AddResTypeNode(&empty), 0);
    const HTREEITEM emptyNode = Tree().GetNextSiblingItem(KindNode());
    ASSERT_NE(emptyNode, nullptr);
    EXPECT_TRUE(Tree().ItemHasChildren(emptyNode));
    EXPECT_EQ(Tree().GetChildItem(emptyNode), nullptr);
    EXPECT_EQ(Tree().GetSelectedItem(), KindNode());
    // The node's item data points at the local kind, so the node is removed before that object
    // goes out of scope.
    Tree().DeleteItem(emptyNode);
}

// Each selection change sends one notice to the frame: WM_RM_SHOWALBUM with the album as lParam,
// or WM_RM_SHOWRESTYPE with the kind as lParam.
TEST_F(AlbumsViewTest, SelectingANodeShowsItsKindOrAlbum) {
    Tree().SelectItem(AlbumNode(m_winter));
    Tree().SelectItem(KindNode());
    ASSERT_EQ(m_frame->m_sent.size(), 2u);
    EXPECT_EQ(m_frame->m_sent[0].message, WM_RM_SHOWALBUM);
    EXPECT_EQ(m_frame->m_sent[0].lParam, reinterpret_cast<LPARAM>(m_winter));
    EXPECT_EQ(m_frame->m_sent[1].message, WM_RM_SHOWRESTYPE);
    EXPECT_EQ(m_frame->m_sent[1].lParam, reinterpret_cast<LPARAM>(Photos()));
}

// UpdateAlbumNode relabels a listed album or appends a node for a new one, as with Herbst. It
// works only while a kind node is selected. SortAlbumNodes reorders the nodes to the kind's album
// order after MoveAlbumToFront. Null arguments and a missing selection each return their own error
// code.
TEST_F(AlbumsViewTest, MessagesOfTheObjectViewWorkUnderTheSelectedKind) {
    EXPECT_EQ(m_view->SelectAlbumNode(m_winter), 0);
    EXPECT_EQ(Tree().GetSelectedItem(), AlbumNode(m_winter));
    // An album node is selected now: no kind to work under.
    EXPECT_EQ(m_view->UpdateAlbumNode(m_summer), RM_E_NOTAKIND);
    EXPECT_EQ(m_view->SelectAlbumNode(nullptr), RM_E_NULLARG);
    Tree().SelectItem(KindNode());
    m_summer->SetTitle("Hochsommer");
    EXPECT_EQ(m_view->UpdateAlbumNode(m_summer), 0);
    CDSAlbum* autumn = m_manager->CreateAlbum(Photos(), "Herbst");
    EXPECT_EQ(m_view->UpdateAlbumNode(autumn), 0);
    EXPECT_EQ(AlbumLabels(), (std::vector<std::string>{"Hochsommer", "Winter", "Herbst"}));
    ASSERT_TRUE(Photos()->MoveAlbumToFront(autumn));
    EXPECT_EQ(m_view->SortAlbumNodes(Photos()), 0);
    EXPECT_EQ(AlbumLabels(), (std::vector<std::string>{"Herbst", "Hochsommer", "Winter"}));
    EXPECT_EQ(m_view->DeleteAlbumNode(autumn), 0);
    EXPECT_EQ(AlbumLabels(), (std::vector<std::string>{"Hochsommer", "Winter"}));
    EXPECT_EQ(m_view->SortAlbumNodes(nullptr), RM_E_NOTARGET);
    Tree().SelectItem(nullptr);
    EXPECT_EQ(m_view->DeleteAlbumNode(m_winter), RM_E_NOSELECTION);
}

// The kind label refuses the editor and an album label opens it. Cancelling the edit leaves the
// title unchanged.
TEST_F(AlbumsViewTest, OnlyUserAlbumLabelsOpenForEditing) {
    EXPECT_EQ(Tree().EditLabel(KindNode()), nullptr);
    EXPECT_NE(Tree().EditLabel(AlbumNode(m_summer)), nullptr);
    EXPECT_TRUE(m_view->IsEditingLabel());
    m_view->CancelLabelEdit();
    PumpMessages();
    EXPECT_FALSE(m_view->IsEditingLabel());
    EXPECT_EQ(m_summer->GetTitle(), "Sommer");
}

// A valid rename changes the album, its node and the archive, and shows no message.
TEST_F(AlbumsViewTest, ValidRenameIsStoredInTheArchive) {
    Rename(m_summer, "Ostsee");
    EXPECT_EQ(m_summer->GetTitle(), "Ostsee");
    EXPECT_EQ(AlbumLabels(), (std::vector<std::string>{"Ostsee", "Winter"}));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(StoredTitles(), (std::vector<std::string>{"Ostsee", "Winter"}));
}

// The album's own title, the same title in capitals and another album's title in lower case are
// all refused. So the comparison ignores letter case and includes the album itself. Each refusal
// shows one message quoting the typed label, and the archive's bytes stay unchanged.
TEST_F(AlbumsViewTest, RefusedLabelsShowTheMessageAndLeaveTheArchiveAlone) {
    const CString archive = m_manager->GetAlbumPath(m_summer);
    const std::string before = FileBytes(archive);
    ASSERT_FALSE(before.empty());
    for (const char* label : {"Sommer", "SOMMER", "winter"}) {
        Rename(m_summer, label);
        EXPECT_EQ(m_summer->GetTitle(), "Sommer") << label;
    }
    ASSERT_EQ(Shown().size(), 3u);
    EXPECT_EQ(Shown()[1],
              "Der Albumtitel „SOMMER“ kann nicht verwendet werden. Bitte wählen Sie einen anderen Titel.");
    EXPECT_EQ(AlbumLabels(), (std::vector<std::string>{"Sommer", "Winter"}));
    EXPECT_EQ(FileBytes(archive), before);
}

TEST_F(AlbumsViewTest, RenameWhoseStoreFailsKeepsTheOldTitle) {
    // A folder where the archive was: the index cannot be saved.
    const CString archive = m_manager->GetAlbumPath(m_summer);
    // With a directory in place of the archive file, writing fails, and the rename rolls back both
    // the title and the node's label.
    std::filesystem::remove(archive.str());
    std::filesystem::create_directory(archive.str());
    Rename(m_summer, "Ostsee");
    EXPECT_EQ(m_summer->GetTitle(), "Sommer");
    EXPECT_EQ(AlbumLabels(), (std::vector<std::string>{"Sommer", "Winter"}));
}

// The first delete is answered No: nothing is sent and both albums stay. The second is answered
// Yes: the question is built from string 62017 with the count 1 and the kind's name, in Yes/No
// style. The notices then run WM_RM_SHOWDETAILS with kDetailsNothing first and two
// WM_RM_SHOWRESTYPE after it. The album, its node and its archive file go, and the kind node is
// selected.
TEST_F(AlbumsViewTest, DeleteAsksThenLetsGoOfTheAlbumBeforeDeletingIt) {
    const CString archive = m_manager->GetAlbumPath(m_winter);
    Tree().SelectItem(AlbumNode(m_winter));
    // Selecting the album node sent WM_RM_SHOWALBUM; clearing it leaves only the delete's notices.
    m_frame->m_sent.clear();
    m_app.QueueAnswers({IDNO, IDYES});
    m_view->SendMessage(WM_COMMAND, ID_RM_DELETE, 0);
    EXPECT_TRUE(m_frame->m_sent.empty());
    EXPECT_EQ(AlbumLabels(), (std::vector<std::string>{"Sommer", "Winter"}));

    m_view->SendMessage(WM_COMMAND, ID_RM_DELETE, 0);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1], "1 Album der Art „" + Photos()->GetName() + "“ löschen?");
    EXPECT_EQ(m_app.Messages()[1].style & MB_YESNO, MB_YESNO);
    std::vector<UINT> messages;
    for (const RecordingFrame::Sent& sent : m_frame->m_sent)
        messages.push_back(sent.message);
    EXPECT_EQ(messages, (std::vector<UINT>{WM_RM_SHOWDETAILS, WM_RM_SHOWRESTYPE, WM_RM_SHOWRESTYPE}));
    EXPECT_EQ(m_frame->m_sent[0].wParam, MAKEWPARAM(1, kDetailsNothing));
    EXPECT_EQ(AlbumLabels(), (std::vector<std::string>{"Sommer"}));
    EXPECT_FALSE(Photos()->HasAlbum(m_winter));
    EXPECT_FALSE(std::filesystem::exists(archive.str()));
    EXPECT_EQ(Tree().GetSelectedItem(), KindNode());
}

// The album from MakeAlbum is refused with string 65519 before any Yes/No question is asked, so
// exactly one message is shown and the album stays.
TEST_F(AlbumsViewTest, AlbumWithPicturesOfTheKindsFolderIsNotDeleted) {
    CDSAlbum* pictures = MakeAlbum("Bilder", 1);
    ASSERT_NE(pictures, nullptr);
    Tree().SelectItem(KindNode());
    ASSERT_EQ(m_view->UpdateAlbumNode(pictures), 0);
    Tree().SelectItem(AlbumNode(pictures));
    m_view->SendMessage(WM_COMMAND, ID_RM_DELETE, 0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "Das Album enthält Bilder aus dem Bildordner.");
    EXPECT_TRUE(Photos()->HasAlbum(pictures));
}

// While the label editor is open, ID_RM_DELETE acts on the editor's text. With the caret at 0 it
// removes the "S" of "Sommer", leaving "ommer", and asks nothing about the album.
TEST_F(AlbumsViewTest, DeleteKeyInTheLabelEditorDeletesACharacterOnly) {
    CEdit* editor = Tree().EditLabel(AlbumNode(m_summer));
    ASSERT_NE(editor, nullptr);
    editor->SetSel(0, 0);
    m_view->SendMessage(WM_COMMAND, ID_RM_DELETE, 0);
    CString text;
    editor->GetWindowText(text);
    EXPECT_EQ(text, "ommer");
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Photos()->HasAlbum(m_summer));
    m_view->CancelLabelEdit();
    PumpMessages();
}

// Each copy takes the first free title of the form "Sommer (n)" starting at 2. The first copy gets
// "Sommer (2)"; the second finds that taken and gets "Sommer (3)". Both are appended after Winter,
// in the tree and on disk.
TEST_F(AlbumsViewTest, CopyAddsTheCopyUnderAFreeTitle) {
    Tree().SelectItem(AlbumNode(m_summer));
    m_view->SendMessage(WM_COMMAND, ID_RM_DUPLICATE, 0);
    m_view->SendMessage(WM_COMMAND, ID_RM_DUPLICATE, 0);
    EXPECT_EQ(AlbumLabels(), (std::vector<std::string>{"Sommer", "Winter", "Sommer (2)", "Sommer (3)"}));
    EXPECT_EQ(StoredTitles(), (std::vector<std::string>{"Sommer", "Winter", "Sommer (2)", "Sommer (3)"}));
}

// Menu entries are recorded as "<command> <text>" from strings 62019 to 62024. A point on the
// kind's label, in screen coordinates as WM_CONTEXTMENU carries it, gives only New. The point (-1,
// -1) opens the menu for the selected album, which has four entries. m_items holds only the last
// popup's entries, and m_shown counts both popups.
TEST_F(AlbumsViewTest, ContextMenuHasOneEntryOnAKindAndFourOnAnAlbum) {
    m_app.SetString(62019, "Neu");
    m_app.SetString(62020, "Umbenennen");
    m_app.SetString(62021, "Löschen");
    m_app.SetString(62024, "Kopieren");
    CPoint kind = LabelCentre(KindNode());
    m_view->ClientToScreen(&kind);
    m_view->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_view->m_hWnd), MAKELPARAM(kind.x, kind.y));
    EXPECT_EQ(m_menus.m_items, (std::vector<std::string>{"32873 Neu"}));
    Tree().SelectItem(AlbumNode(m_winter));
    m_view->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_view->m_hWnd), MAKELPARAM(-1, -1));
    EXPECT_EQ(m_menus.m_items,
              (std::vector<std::string>{"32873 Neu", "32878 Kopieren", "32875 Umbenennen", "32876 Löschen"}));
    EXPECT_EQ(m_menus.m_shown, 2);
}

// The tree is expanded and left without a selection, so no selection highlight colours the label,
// and it is repainted before the pixels are read. Any pixel with a red value below 100 counts as
// dark. So neither the text nor the background may be dark, while more than ten pixels must be
// strongly red.
TEST_F(AlbumsViewTest, LabelsAreRed) {
    Tree().Expand(KindNode(), TVE_EXPAND);
    Tree().SelectItem(nullptr);
    m_view->UpdateWindow();
    CRect label;
    ASSERT_TRUE(Tree().GetItemRect(AlbumNode(m_winter), &label, TRUE));
    CDC* dc = m_view->GetDC();
    int red = 0;
    int dark = 0;
    for (int y = label.top; y < label.bottom; ++y) {
        for (int x = label.left; x < label.right; ++x) {
            const COLORREF pixel = dc->GetPixel(x, y);
            // Smoothed glyph edges blend the ink with the background.
            red += GetRValue(pixel) > 200 && GetGValue(pixel) < 120 && GetBValue(pixel) < 120;
            dark += GetRValue(pixel) < 100;
        }
    }
    m_view->ReleaseDC(dc);
    EXPECT_GT(red, 10);
    EXPECT_EQ(dark, 0);
}

// A built-in album takes no files dropped on it. The drop target's calls are made here as it makes them:
// the drop peer of ResManager.RealDropsUnderX, which drags files for real onto the kind's node and the
// tree's empty space, has no built-in album in its library.
TEST_F(AlbumsViewTest, DropsOnABuiltInAlbumAddNothing) {
    // The data object carries the path of that file as a file drop. A built-in album answers the
    // drag with DROPEFFECT_NONE, and OnDrop with that effect returns false without a notice or a
    // new entry. Pumping shows that no message box is raised later either.
    WritePicture("eins.bmp", CSize(4, 3), RGB(200, 0, 0));
    COleDataObject data(std::vector<CString>{PhotoFolder() + "/eins.bmp"});
    Tree().SelectItem(KindNode());
    ASSERT_EQ(m_view->UpdateAlbumNode(m_builtIn), 0);
    m_frame->m_sent.clear();
    const CPoint at = LabelCentre(AlbumNode(m_builtIn));
    const DROPEFFECT answer = m_view->OnDragOver(&data, 0, at);
    EXPECT_EQ(answer, DROPEFFECT_NONE);
    EXPECT_FALSE(m_view->OnDrop(&data, answer, at));
    EXPECT_TRUE(m_frame->m_sent.empty());
    EXPECT_EQ(m_builtIn->GetObjectCount(), 0);
    PumpMessages();
    EXPECT_TRUE(m_app.Messages().empty());
}

// The object view's drag asks the tree through the frame, with the pointer's screen point, which album
// lies under it and then which album takes the drop. The calls are made here as the frame makes them:
// ResManagerDragTest drives that drag with real mouse input against a recording tree, and this test gives
// the real tree those calls.
TEST_F(AlbumsViewTest, DragOverHighlightsAnAlbumAndTheDropTakesOnlyAUserAlbum) {
    Tree().SelectItem(KindNode());
    ASSERT_EQ(m_view->UpdateAlbumNode(m_builtIn), 0);
    // For each album, the screen point over its label returns that album and drop-highlights its
    // node, the built-in album included. After the loop, Winter's highlight is gone, so the
    // highlight follows the pointer. TakeDropAlbum gives null while the built-in album was last
    // under the pointer. Over Winter it gives Winter and clears that node's highlight.
    for (CDSAlbum* album : {m_winter, m_builtIn}) {
        CPoint point = LabelCentre(AlbumNode(album));
        m_view->ClientToScreen(&point);
        EXPECT_EQ(m_view->DragOverAlbum(point, nullptr), album);
        EXPECT_EQ(Tree().GetItemState(AlbumNode(album), TVIS_DROPHILITED), TVIS_DROPHILITED);
    }
    EXPECT_EQ(Tree().GetItemState(AlbumNode(m_winter), TVIS_DROPHILITED), 0u);
    EXPECT_EQ(m_view->TakeDropAlbum(), nullptr);
    CPoint point = LabelCentre(AlbumNode(m_winter));
    m_view->ClientToScreen(&point);
    m_view->DragOverAlbum(point, nullptr);
    EXPECT_EQ(m_view->TakeDropAlbum(), m_winter);
    EXPECT_EQ(Tree().GetItemState(AlbumNode(m_winter), TVIS_DROPHILITED), 0u);
}

} // namespace
