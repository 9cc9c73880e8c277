#pragma once
// One photo library shared by the program's real windows: the main window with its category panel, the
// album dialog that the main window's album command runs, the slide show and the resource manager's
// album tree and object view, driven as a user drives them.

#include "albums/AlbumDlg.h"
#include "albums/AlbumDlgInstall.h"
#include "albums/DiaShowViewer.h"
#include "albums/InstallCategoryPanel.h"
#include "albums/PhotoWnd.h"
#include "app/AlbumDialog.h"
#include "app/MainWnd.h"
#include "app/Twain.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/DSAlbum.h"
#include "library/ResType.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CreateContext.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/WinApp.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerDocument.h"
#include "resmanager/ResManagerMessages.h"
#include "resmanager/ResManagerWnd.h"
#include "skin/MainComboBox.h"
#include "tests/albums/AlbumDlgKeys.h"
#include "tests/albums/PanelFixture.h"

#include <QTimer>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

// The find dialog's text, its next-match key and its match-case box.
inline constexpr int kFindTextId = 1001;
inline constexpr int kFindNextId = 1027;
inline constexpr int kMatchCaseId = 1110;
// Where the knob's album and settings zones meet their labels, from the skin's origin.
inline constexpr POINT kAlbumZone = {40, 43};
inline constexpr POINT kSettingsZone = {37, 187};

class SharedAlbumTest : public PanelTest {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PanelTest::SetUp());
        UseTexts({103u, 109u, 110u, 155u, 158u, 308u, 309u, 62017u, 62018u, 62053u, 62056u, 62057u});
        CTwain::HideLibrariesForTesting(true);
        InstallCategoryPanel();
        m_previousDialog = SetAlbumDialog(nullptr);
        InstallAlbumDlg();
        // Entries stored outside the photo folder: the resource manager deletes only such.
        m_album = MakeAlbum(kResTypePictures, "Urlaub", 20, "Bild", m_folder.Path() + "/Fotos");
        ASSERT_NE(MakeAlbum(kResTypePictures, "Archiv", 3, "Archiv"), nullptr);
        ASSERT_NO_FATAL_FAILURE(MakeMoreAlbums());
        ASSERT_NO_FATAL_FAILURE(CreateMainWindow());
        ChooseCategory(0);
        ChooseAlbum(m_panel->GetAlbumCombo()->FindStringExact(-1, "Urlaub"));
        ASSERT_EQ(Window()->GetCurrentAlbum(), m_album);
        ASSERT_NO_FATAL_FAILURE(OpenResourceManager());
    }
    void TearDown() override {
        DestroyProgramMainWindow(m_application, m_window);
        m_panel = nullptr;
        SetAlbumDialog(m_previousDialog);
        SetCategoryPanelFactory(nullptr);
        SetCategoryPanelHost(nullptr);
        CTwain::HideLibrariesForTesting(false);
        PanelTest::TearDown();
    }

    CMainWnd* Window() const {
        return IsWindow(m_window) ? static_cast<CMainWnd*>(CWnd::FromHandlePermanent(m_window)) : nullptr;
    }

    // The main window's album command clicked on the knob; steps run in the album dialog once it is open
    // and end it.
    void RunAlbumCommand(const std::function<void(CAlbumDlg&)>& steps) {
        CMainWnd* window = Window();
        ShowActive(window);
        NextDialog album(window, [&steps](CDialog& dialog) {
            auto* albums = dynamic_cast<CAlbumDlg*>(&dialog);
            ASSERT_NE(albums, nullptr);
            steps(*albums);
        });
        CRect client;
        window->GetClientRect(&client);
        ClickAt(window, CMainWnd::SkinOrigin(client.Width(), client.Height()) + CPoint(kAlbumZone));
        PumpMessages();
        EXPECT_TRUE(album.Answered());
    }
    // The dialog's tile whose caption is the title, clicked on its page.
    static void ClickPhoto(CAlbumDlg& dialog, const char* title, Qt::KeyboardModifiers keys = {}) {
        for (int i = 0; i < dialog.GetPhotoWndCount(); ++i) {
            if (dialog.GetPhotoWnd(i)->GetPhoto()->GetTitle() != title)
                continue;
            while (dialog.GetFirstVisibleIndex() > i)
                ClickAlbumKey(dialog, CAlbumDlg::kPrevPageId);
            while (dialog.GetFirstVisibleIndex() + CAlbumDlg::kTilesPerPage <= i)
                ClickAlbumKey(dialog, CAlbumDlg::kNextPageId);
            ClickAt(dialog.GetPhotoWnd(i), CPoint(20, 20), Qt::LeftButton, keys);
            PumpMessages();
            return;
        }
        ADD_FAILURE() << "no photo " << title;
    }
    // The find dialog, with letter case ignored, finds the title; then the dialog's OK confirms it.
    static void FindAndConfirm(CAlbumDlg& dialog, const std::string& title) {
        std::string lower;
        for (const char c : title)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        NextDialog finding(&dialog, [&lower](CDialog& find) {
            ClickCentre(find.GetDlgItem(kMatchCaseId));
            AppendTo(find.GetDlgItem(kFindTextId), lower);
            ClickCentre(find.GetDlgItem(kFindNextId));
            TypeKey(&find, Qt::Key_Escape);
            PumpMessages();
        });
        ClickAlbumKey(dialog, CAlbumDlg::kFindId);
        EXPECT_TRUE(finding.Answered());
        ClickAlbumKey(dialog, IDOK);
    }
    void AnswerYes() { m_app.QueueAnswers({IDYES}); }
    CDSObjMgr& Manager() { return *m_manager; }
    CString NewPictureFile(const char* name) {
        const CString path = KindFolder(kResTypePictures) + "/" + name;
        std::unique_ptr<CPictureInfo> picture(CPictureInfo::CreateFilled(CSize(4, 3), RGB(1, 2, 3), 24));
        picture->WriteBmpFile(path);
        return path;
    }

    // The resource manager's object view showing the album's entries, or the photo kind's albums.
    CObjectsView* Objects() const { return m_resources->GetObjectsView(); }
    CListCtrl& List() const { return Objects()->GetListCtrl(); }
    void ShowInResourceManager(bool entries) {
        ShowActive(&m_frame);
        ASSERT_EQ(entries ? Objects()->ShowAlbum(m_album) : Objects()->ShowResType(Kind(kResTypePictures)),
                  0);
    }
    // Clicks the list items, the later ones with Ctrl held.
    void ClickItems(std::initializer_list<int> items) {
        Qt::KeyboardModifiers keys;
        for (const int item : items) {
            List().EnsureVisible(item, FALSE);
            CRect label;
            ASSERT_TRUE(List().GetItemRect(item, &label, LVIR_LABEL));
            ClickAt(&List(), label.CenterPoint(), Qt::LeftButton, keys);
            PumpMessages();
            keys = Qt::ControlModifier;
        }
    }
    // The album's node in the tree, clicked.
    void ClickAlbumNode() {
        CTreeCtrl& tree = static_cast<CTreeView*>(m_resources->GetAlbumsView())->GetTreeCtrl();
        for (HTREEITEM kind = tree.GetRootItem(); kind; kind = tree.GetNextSiblingItem(kind)) {
            tree.Expand(kind, TVE_EXPAND);
            for (HTREEITEM node = tree.GetChildItem(kind); node; node = tree.GetNextSiblingItem(node)) {
                if (tree.GetItemText(node) != m_album->GetTitle())
                    continue;
                CRect label;
                ASSERT_TRUE(tree.GetItemRect(node, &label, TRUE));
                ClickAt(&tree, label.CenterPoint());
                PumpMessages();
                return;
            }
        }
        ADD_FAILURE() << "no node";
    }
    // Keys typed into the resource manager's focused window; letters in lowercase.
    void TypeInResourceManager(std::initializer_list<Qt::Key> keys, const std::string& letters = "") {
        for (const Qt::Key key : keys)
            TypeKey(&m_frame, key);
        for (const char letter : letters)
            TypeKey(&m_frame, static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')));
        PumpMessages();
    }
    // One key with modifiers typed into the resource manager's focused window.
    void PressInResourceManager(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        TypeKey(&m_frame, key, modifiers);
        PumpMessages();
    }
    void ChooseSortByTitle() { ChooseSortKey(1); }
    // The sort box's choice of that key (entries: 1 title; albums: 2 title).
    void ChooseSortKey(DWORD_PTR key) {
        CComboBox& box = m_resources->GetSortToolBar().GetSortBox();
        for (int i = 0; i < box.GetCount(); ++i) {
            if (box.GetItemData(i) == key)
                box.SetCurSel(i);
        }
    }
    // The entry of a drop-down list chosen with two clicks: one opens the list, one picks the entry.
    static void ChooseInList(CWnd* combo, int index) {
        auto* box = dynamic_cast<CComboBox*>(combo);
        ASSERT_NE(box, nullptr);
        ClickAt(box, CPoint(5, 5));
        PumpMessages();
        CWnd* list = CWnd::GetCapture();
        ASSERT_NE(list, nullptr) << "the list did not open";
        const int height = box->GetItemHeight(0);
        ClickAt(list, CPoint(20, 1 + height * index + height / 2));
        PumpMessages();
    }
    // The panel's category position chosen in its category box.
    void ChoosePanelCategory(int position) {
        ShowActive(Window());
        ChooseInList(m_panel->GetDlgItem(static_cast<int>(CCategWnd::kCategoryComboId)), position);
        ASSERT_EQ(m_panel->GetCurrentCategory(), position);
    }
    // The main window's settings command clicked on the knob; steps run in the settings dialog.
    void RunSettingsCommand(const std::function<void(CDialog&)>& steps) {
        CMainWnd* window = Window();
        ShowActive(window);
        NextDialog settings(window, steps);
        CRect client;
        window->GetClientRect(&client);
        ClickAt(window, CMainWnd::SkinOrigin(client.Width(), client.Height()) + CPoint(kSettingsZone));
        PumpMessages();
        EXPECT_TRUE(settings.Answered());
    }
    // The texts of a list's entries, joined by "|".
    static std::string Entries(CComboBox* box) {
        std::string entries;
        for (int i = 0; box && i < box->GetCount(); ++i) {
            CString text;
            box->GetLBText(i, text);
            entries += (i == 0 ? "" : "|") + text.str();
        }
        return entries;
    }
    // The album nodes under the photo kind's node of the resource manager's tree, joined by "|".
    std::string TreeAlbums() const {
        CTreeCtrl& tree = static_cast<CTreeView*>(m_resources->GetAlbumsView())->GetTreeCtrl();
        std::string albums;
        for (HTREEITEM kind = tree.GetRootItem(); kind; kind = tree.GetNextSiblingItem(kind)) {
            if (tree.GetItemData(kind) !=
                reinterpret_cast<DWORD_PTR>(static_cast<CObject*>(Kind(kResTypePictures))))
                continue;
            for (HTREEITEM node = tree.GetChildItem(kind); node; node = tree.GetNextSiblingItem(node))
                albums += (albums.empty() ? "" : "|") + tree.GetItemText(node).str();
        }
        return albums;
    }
    // The labels of the object view's items, joined by "|".
    std::string ListedItems() const {
        std::string items;
        for (int i = 0; i < List().GetItemCount(); ++i)
            items += (i == 0 ? "" : "|") + List().GetItemText(i, 0).str();
        return items;
    }

protected:
    // Albums beyond Urlaub and Archiv, made before any window shows the library.
    virtual void MakeMoreAlbums() {}
    void CreateMainWindow() {
        ASSERT_NO_FATAL_FAILURE(CreateProgramMainWindow(m_application, &m_window));
        m_panel = dynamic_cast<CCategWnd*>(Window()->GetCategoryPanel());
        ASSERT_NE(m_panel, nullptr);
    }
    void OpenResourceManager() {
        auto* document = new CResManagerDocument;
        m_resources = new CResManagerWnd;
        CCreateContext context;
        context.m_pCurrentDoc = document;
        context.m_pCurrentFrame = m_resources;
        ASSERT_TRUE(m_resources->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600),
                                        &m_frame, nullptr, WS_EX_CONTROLPARENT, &context));
        m_resources->AddResType(Kind(kResTypePictures));
        document->OnNewDocument();
        m_resources->ActivateFrame(-1);
        PumpMessages();
    }

    std::string PanelTitles() const {
        std::string titles;
        for (CCategoryTile* tile : m_panel->GetTiles(CCategWnd::kPhotos))
            titles +=
                (titles.empty() ? "" : " ") + static_cast<CPhotoWnd*>(tile)->GetPhoto()->GetTitle().str();
        return titles;
    }
    std::string PanelAlbumTitle() const {
        CString title;
        if (m_panel->GetAlbumCombo()->GetCurSel() >= 0)
            m_panel->GetAlbumCombo()->GetLBText(m_panel->GetAlbumCombo()->GetCurSel(), title);
        return title.str();
    }
    // The file the page shows, without its folder.
    std::string PagePicture() const {
        const CWorkBitmap* work = Window()->GetWorkBitmap();
        if (!work)
            return "";
        const std::string path = work->GetFilePath().str();
        return path.substr(path.rfind('/') + 1);
    }
    void PressPanel(UINT id) {
        ClickAt(m_panel->GetDlgItem(static_cast<int>(id)), CPoint(7, 7));
        PumpMessages();
    }
    // Pages the panel, clicks the first tile of its last page, opens and leaves the dialog and steps
    // through a slide show of the current album: what a user does next with whatever the windows hold.
    void UseEveryWindow() {
        ShowActive(Window());
        for (const UINT id : {CCategWnd::kNextId, CCategWnd::kNextId, CCategWnd::kLastId, CCategWnd::kPrevId,
                              CCategWnd::kLastId})
            PressPanel(id);
        const auto& tiles = m_panel->GetTiles(CCategWnd::kPhotos);
        const int count = static_cast<int>(tiles.size());
        if (count > 0) {
            const int first = (count - 1) / CCategWnd::kSlots * CCategWnd::kSlots;
            const std::string title =
                static_cast<CPhotoWnd*>(tiles[static_cast<size_t>(first)])->GetPhoto()->GetTitle().str();
            ClickTile(CCategWnd::kPhotos, first);
            EXPECT_EQ(PagePicture(), title + ".bmp");
        }
        RunAlbumCommand([](CAlbumDlg& dialog) { ClickAlbumKey(dialog, CAlbumDlg::kExitId); });
        if (CDSAlbum* album = Window()->GetCurrentAlbum()) {
            CDiaShowViewer* show = CDiaShowViewer::Start(album, album->GetHeadObject(), Window());
            ASSERT_NE(show, nullptr);
            ShowActive(show);
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape}) {
                TypeKey(show, key);
                PumpMessages();
            }
        }
    }

    // The panel reaches the main window as the application's main window.
    CWinApp m_application{"Vellumcraft"};
    CDSAlbum* m_album = nullptr;
    HWND m_window = nullptr;
    CResManagerWnd* m_resources = nullptr;
    AlbumDialog m_previousDialog = nullptr;
};
