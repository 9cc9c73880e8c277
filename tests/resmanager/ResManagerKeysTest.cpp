// The resource manager's keys as a user reaches them: a click puts the focus into the album tree or the
// object view, the frame's active view follows the focus into a label editor, and the keys that the
// frame's accelerators hand on to the editor (Return, Delete) act there as keys. Albums and entries are
// renamed through the editor in both modes of the object view.

#include "library/DSAlbum.h"
#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Static.h"
#include "platform/ui/TreeView.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerStatusBar.h"
#include "resmanager/ResManagerWnd.h"
#include "tests/resmanager/ResManagerFixture.h"
#include "tests/support/UiTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ResManagerKeysTest : public ResManagerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ResManagerTest::SetUp());
        CResManagerWnd::SetAlbumsViewClass(nullptr);
        m_album = MakeAlbum("Urlaub", 0);
        ShowActive(&m_owner);
        ASSERT_NE(OpenFrame(), nullptr);
    }

    CTreeCtrl& Tree() const { return static_cast<CTreeView*>(m_frame->GetAlbumsView())->GetTreeCtrl(); }
    // A click on the photo kind's node, which lists its albums in the object view.
    void ClickPhotoKind() {
        HTREEITEM kind = Tree().GetRootItem();
        while (kind && Tree().GetItemText(kind) != Photos()->GetName())
            kind = Tree().GetNextSiblingItem(kind);
        ASSERT_NE(kind, nullptr);
        CRect label;
        ASSERT_TRUE(Tree().GetItemRect(kind, &label, TRUE));
        ClickAt(&Tree(), label.CenterPoint());
        PumpMessages();
    }
    void ClickListedAlbum(int item) {
        CRect label;
        ASSERT_TRUE(Objects()->GetListCtrl().GetItemRect(item, &label, LVIR_LABEL));
        ClickAt(&Objects()->GetListCtrl(), label.CenterPoint());
        PumpMessages();
    }
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        TypeKey(&m_owner, key, modifiers);
        PumpMessages();
    }
    void TypeLetters(const std::string& letters) {
        for (const char letter : letters)
            Type(static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')));
    }

    // The kind's album titles, or its first album's entry titles, as the next start reads them.
    std::string StoredTitles(bool entries) {
        std::unique_ptr<CDSObjMgr> fresh = ReadBack();
        CResType* kind = fresh->GetResType(kResTypePictures);
        std::string titles;
        const auto add = [&titles](const CString& title) {
            titles += (titles.empty() ? "" : " ") + title.str();
        };
        CTypedPtrList<CObList, CDSAlbum*>& albums = kind->GetAlbumList(false);
        if (!entries) {
            for (POSITION pos = albums.GetHeadPosition(); pos;)
                add(albums.GetNext(pos)->GetTitle());
            return titles;
        }
        CDSAlbum* album = albums.GetHead();
        if (!fresh->LoadAlbum(album))
            return "(not read)";
        for (int i = 0; i < album->GetObjectCount(); ++i)
            add(album->GetObjectAt(i)->GetTitle());
        return titles;
    }

    CDSAlbum* m_album = nullptr;
};

TEST_F(ResManagerKeysTest, NewFromTheTreeThenTypingAndReturnNamesTheNewAlbum) {
    ClickPhotoKind();
    Type(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(Objects()->IsEditingLabel());
    EXPECT_EQ(m_frame->GetActiveView(), Objects());
    // The status line counts what the list shows selected.
    CString status;
    m_frame->GetStatusBar().GetTextControl()->GetWindowText(status);
    CString counts;
    counts.Format(m_app.LoadString(62057), Objects()->GetListCtrl().GetItemCount(),
                  static_cast<int>(Objects()->GetListCtrl().GetSelectedCount()));
    EXPECT_EQ(status, counts);
    TypeLetters("reise");
    Type(Qt::Key_Return);

    EXPECT_FALSE(Objects()->IsEditingLabel());
    std::unique_ptr<CDSObjMgr> fresh = ReadBack();
    EXPECT_NE(fresh->GetResType(kResTypePictures)->FindAlbumByTitle("reise"), nullptr);
}

TEST_F(ResManagerKeysTest, RenameKeyOpensTheEditorWhoseDeleteKeyTakesOneCharacter) {
    ClickPhotoKind();
    ClickListedAlbum(0);
    Type(Qt::Key_F2);
    ASSERT_TRUE(Objects()->IsEditingLabel());
    Type(Qt::Key_Home);
    Type(Qt::Key_Delete);
    Type(Qt::Key_End);
    TypeLetters("e");
    Type(Qt::Key_Return);

    EXPECT_FALSE(Objects()->IsEditingLabel());
    EXPECT_EQ(Objects()->GetListCtrl().GetItemText(0, 0), "rlaube");
    std::unique_ptr<CDSObjMgr> fresh = ReadBack();
    EXPECT_NE(fresh->GetResType(kResTypePictures)->FindAlbumByTitle("rlaube"), nullptr);
    EXPECT_EQ(fresh->GetResType(kResTypePictures)->FindAlbumByTitle("Urlaub"), nullptr);
}

enum class LabelPlace { kAlbumInTheList, kEntryInTheList, kAlbumInTheTree };

struct SelectAllCase {
    const char* name;
    LabelPlace place;
    // The kind's album titles, or the album's entry titles, as the next start reads them.
    const char* stored;
};

class SelectAllWhileEditingTest : public ResManagerKeysTest,
                                  public testing::WithParamInterface<SelectAllCase> {
protected:
    // The tree's node of the album, clicked.
    void ClickAlbumNode(const CString& title) {
        for (HTREEITEM kind = Tree().GetRootItem(); kind; kind = Tree().GetNextSiblingItem(kind)) {
            Tree().Expand(kind, TVE_EXPAND);
            for (HTREEITEM node = Tree().GetChildItem(kind); node; node = Tree().GetNextSiblingItem(node)) {
                if (Tree().GetItemText(node) != title)
                    continue;
                CRect label;
                ASSERT_TRUE(Tree().GetItemRect(node, &label, TRUE));
                ClickAt(&Tree(), label.CenterPoint());
                PumpMessages();
                return;
            }
        }
        ADD_FAILURE() << "no node " << title.str();
    }
};

// While a label is edited, select all takes the editor's text and no item: the letters typed then
// replace the label, and a Delete would have taken text, not every album.
TEST_P(SelectAllWhileEditingTest, TakesTheEditorsText) {
    const SelectAllCase& c = GetParam();
    ASSERT_NE(MakeAlbum("Garten", 0), nullptr);
    const CString path = WritePicture("Bild1.bmp", CSize(4, 3), RGB(0, 90, 0));
    CDSObj* entry = m_manager->NewObjectOfKind(Photos(), true, true, path);
    ASSERT_NE(entry, nullptr);
    entry->SetTitle("Bild1");
    ASSERT_TRUE(m_album->AddObjects(entry));
    CListCtrl& list = Objects()->GetListCtrl();
    if (c.place == LabelPlace::kAlbumInTheTree) {
        ASSERT_NO_FATAL_FAILURE(ClickAlbumNode("Urlaub"));
    } else {
        ClickPhotoKind();
        if (c.place == LabelPlace::kEntryInTheList) {
            CRect label;
            ASSERT_TRUE(list.GetItemRect(0, &label, LVIR_LABEL));
            DoubleClickAt(&list, label.CenterPoint());
            PumpMessages();
            ASSERT_EQ(Objects()->GetCurrentItem(), static_cast<CObject*>(m_album));
        }
        ClickListedAlbum(0);
    }
    Type(Qt::Key_F2);
    CEdit* editor = c.place == LabelPlace::kAlbumInTheTree ? Tree().GetEditControl() : list.GetEditControl();
    ASSERT_NE(editor, nullptr);
    const UINT selectedBefore = list.GetSelectedCount();
    Type(Qt::Key_A, Qt::ControlModifier);
    int start = -1;
    int end = -1;
    editor->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, editor->GetWindowTextLength());
    EXPECT_EQ(list.GetSelectedCount(), selectedBefore);
    TypeLetters("neu");
    Type(Qt::Key_Return);

    EXPECT_EQ(m_app.Messages().size(), 0u);
    EXPECT_EQ(StoredTitles(c.place == LabelPlace::kEntryInTheList), c.stored);
}

const SelectAllCase kSelectAllCases[] = {
    {"AlbumInTheObjectView", LabelPlace::kAlbumInTheList, "neu Garten"},
    {"EntryInTheObjectView", LabelPlace::kEntryInTheList, "neu"},
    {"AlbumInTheTree", LabelPlace::kAlbumInTheTree, "neu Garten"},
};

INSTANTIATE_TEST_SUITE_P(Labels, SelectAllWhileEditingTest, testing::ValuesIn(kSelectAllCases),
                         [](const testing::TestParamInfo<SelectAllCase>& info) { return info.param.name; });

struct RenameCase {
    const char* name;
    bool albumMode;
    // Characters deleted from the start of the label, then the letters typed there.
    int deleted;
    const char* typed;
    const char* label;
    // The titles of the kind's albums, or of the album's entries, as the next start reads them.
    const char* stored;
    bool written;
    // The message shown, formatted with the typed title; empty for none.
    const char* message;
};

class LabelRenameTest : public ResManagerKeysTest, public testing::WithParamInterface<RenameCase> {
protected:
    std::string ArchiveBytes() {
        std::ifstream file(m_manager->GetAlbumPath(m_album).str(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
};

// F2 on the clicked item, Home, Delete, letters, Return: a change of letter case alone is no change and
// writes nothing; a title another album has is refused with its message.
TEST_P(LabelRenameTest, TheEditorsTextBecomesTheStoredTitle) {
    const RenameCase& c = GetParam();
    ASSERT_NE(MakeAlbum("Garten", 0), nullptr);
    for (const char* name : {"Bild1.bmp", "Bild2.bmp"}) {
        CString path = WritePicture(name, CSize(4, 3), RGB(0, 90, 0));
        CDSObj* entry = m_manager->NewObjectOfKind(Photos(), true, true, path);
        ASSERT_NE(entry, nullptr);
        entry->SetTitle(CString(name).Left(5));
        ASSERT_TRUE(m_album->AddObjects(entry));
    }
    ClickPhotoKind();
    if (c.albumMode) {
        CRect label;
        ASSERT_TRUE(Objects()->GetListCtrl().GetItemRect(0, &label, LVIR_LABEL));
        DoubleClickAt(&Objects()->GetListCtrl(), label.CenterPoint());
        PumpMessages();
        ASSERT_EQ(Objects()->GetCurrentItem(), static_cast<CObject*>(m_album));
    }
    const std::string before = ArchiveBytes();
    ClickListedAlbum(0);
    Type(Qt::Key_F2);
    ASSERT_TRUE(Objects()->IsEditingLabel());
    Type(Qt::Key_Home);
    for (int i = 0; i < c.deleted; ++i)
        Type(Qt::Key_Delete);
    TypeLetters(c.typed);
    Type(Qt::Key_Return);

    EXPECT_FALSE(Objects()->IsEditingLabel());
    EXPECT_EQ(Objects()->GetListCtrl().GetItemText(0, 0), c.label);
    EXPECT_EQ(ArchiveBytes() != before, c.written);
    EXPECT_EQ(StoredTitles(c.albumMode), c.stored);
    std::string messages;
    for (const auto& shown : m_app.Messages())
        messages += shown.text.str();
    CString expected;
    if (*c.message)
        expected.Format(m_app.LoadString(62058), c.message);
    EXPECT_EQ(messages, expected.str());
}

const RenameCase kRenameCases[] = {
    {"Album", false, 1, "kl", "klrlaub", "klrlaub Garten", true, ""},
    {"AlbumInOtherCase", false, 1, "u", "Urlaub", "Urlaub Garten", false, ""},
    {"AlbumToAnotherAlbumsTitle", false, 6, "garten", "Urlaub", "Urlaub Garten", false, "garten"},
    {"Entry", true, 1, "w", "wild1", "wild1 Bild2", true, ""},
    {"EntryInOtherCase", true, 1, "b", "Bild1", "Bild1 Bild2", false, ""},
};

INSTANTIATE_TEST_SUITE_P(Modes, LabelRenameTest, testing::ValuesIn(kRenameCases),
                         [](const testing::TestParamInfo<RenameCase>& info) { return info.param.name; });

} // namespace
