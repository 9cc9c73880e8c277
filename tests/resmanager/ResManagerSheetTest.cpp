// The sheet as command 2101 runs it: the page makes the frame over its placeholder, hides OK, names
// Cancel by string 62052, and closing with an open label edit only ends the edit; the keyboard is in the
// manager when it opens and after a label edit.

#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "platform/ui/ListCtrl.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerPropertySheet.h"
#include "resmanager/ResManagerWnd.h"
#include "tests/resmanager/ResManagerFixture.h"
#include "tests/support/UiTestSupport.h"

#include <QTimer>
#include <memory>
#include <vector>

namespace {

using SheetTest = ResManagerTest;

TEST_F(SheetTest, PageMakesTheFrameOverItsPlaceholderAndHidesOk) {
    m_app.SetString(62052, "Schließen");
    CResManagerPropertySheet sheet(nullptr);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        inspected = true;
        CResTypeManagerPropertyPage& page = sheet.GetPage();
        CResManagerWnd* frame = page.GetFrame();
        ASSERT_NE(frame, nullptr);
        CRect placeholder;
        page.GetDlgItem(1355)->GetWindowRect(&placeholder);
        CRect framed;
        frame->GetWindowRect(&framed);
        EXPECT_EQ(framed, placeholder);
        EXPECT_FALSE(sheet.GetDlgItem(IDOK)->IsWindowVisible());
        CString cancel;
        sheet.GetDlgItem(IDCANCEL)->GetWindowText(cancel);
        EXPECT_EQ(cancel, "Schließen");
        EXPECT_NE(frame->GetObjectsView(), nullptr);
        // An open label edit keeps the sheet open; the second close ends it.
        CObjectsView* objects = frame->GetObjectsView();
        objects->ShowResType(Photos());
        MakeAlbum("Urlaub", 0);
        objects->ShowResType(Photos());
        objects->GetListCtrl().EditLabel(0);
        ASSERT_TRUE(objects->IsEditingLabel());
        EXPECT_FALSE(page.OnQueryCancel());
        PumpMessages(); // the editor ends through a posted message
        EXPECT_FALSE(objects->IsEditingLabel());
        EXPECT_TRUE(page.OnQueryCancel());
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(inspected);
}

// The keys a user types with no click in the manager: the album tree has the keyboard when the sheet
// opens, Ctrl+N there makes an album and opens its label, and after the label's Return the keys act on
// the list again: a second Ctrl+N makes a second album, and no Return closes the sheet.
TEST_F(SheetTest, TheKeyboardIsInTheTreeWhenItOpensAndInTheListAfterALabel) {
    CResManagerWnd::SetAlbumsViewClass(nullptr);
    MakeAlbum("Urlaub", 0);
    CResManagerPropertySheet sheet(nullptr);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    bool treeHadFocus = false;
    std::vector<int> listed;
    bool openAtEnd = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntilActive(&sheet));
        PumpMessages();
        CResManagerWnd* frame = sheet.GetPage().GetFrame();
        ASSERT_NE(frame, nullptr);
        treeHadFocus = CWnd::GetFocus() == frame->GetAlbumsView();
        CListCtrl& list = frame->GetObjectsView()->GetListCtrl();
        const auto type = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            TypeKey(&sheet, key, modifiers);
            PumpMessages();
        };
        listed.push_back(list.GetItemCount());
        type(Qt::Key_N, Qt::ControlModifier);
        for (const Qt::Key key : {Qt::Key_R, Qt::Key_E, Qt::Key_I, Qt::Key_S, Qt::Key_E})
            type(key);
        type(Qt::Key_Return);
        listed.push_back(list.GetItemCount());
        type(Qt::Key_N, Qt::ControlModifier);
        type(Qt::Key_Return);
        listed.push_back(list.GetItemCount());
        openAtEnd = sheet.IsWindowVisible();
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_TRUE(treeHadFocus);
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(openAtEnd);
    std::unique_ptr<CDSObjMgr> fresh = ReadBack();
    EXPECT_NE(fresh->GetResType(kResTypePictures)->FindAlbumByTitle("reise"), nullptr);
}

} // namespace
