// The resource manager's keys as a user reaches them: a click puts the focus into the album tree or the
// object view, the frame's active view follows the focus into a label editor, and the keys that the
// frame's accelerators hand on to the editor (Return, Delete) act there as keys.

#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TreeView.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerWnd.h"
#include "tests/resmanager/ResManagerFixture.h"
#include "tests/support/UiTestSupport.h"

#include <string>

namespace {

class ResManagerKeysTest : public ResManagerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ResManagerTest::SetUp());
        CResManagerWnd::SetAlbumsViewClass(nullptr);
        MakeAlbum("Urlaub", 0);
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
};

TEST_F(ResManagerKeysTest, NewFromTheTreeThenTypingAndReturnNamesTheNewAlbum) {
    ClickPhotoKind();
    Type(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(Objects()->IsEditingLabel());
    EXPECT_EQ(m_frame->GetActiveView(), Objects());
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

} // namespace
