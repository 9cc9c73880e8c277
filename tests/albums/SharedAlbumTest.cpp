// One album shown at once by the program's main window (its current album and its category panel), the
// album dialog that the main window's album command runs, the slide show and the resource manager's album
// tree and object view, changed through one of them: after every change the panel pages, its tiles put
// their own photos on the page, the dialog opens on the album and the slide show steps through it, and
// the photo found and confirmed in the dialog is the one the main window puts on the page.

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

namespace {

// The find dialog's text, its next-match key and its match-case box.
constexpr int kFindTextId = 1001;
constexpr int kFindNextId = 1027;
constexpr int kMatchCaseId = 1110;
// Where the knob's album zone meets its label, from the skin's origin.
constexpr POINT kAlbumZone = {40, 43};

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
    void ChooseSortByTitle() {
        CComboBox& box = m_resources->GetSortToolBar().GetSortBox();
        for (int i = 0; i < box.GetCount(); ++i) {
            if (box.GetItemData(i) == 1)
                box.SetCurSel(i);
        }
    }

protected:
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

// Bild<n> for each number, in that order.
std::string Numbered(std::initializer_list<int> numbers) {
    std::string titles;
    for (const int number : numbers)
        titles += (titles.empty() ? "Bild" : " Bild") + std::to_string(number);
    return titles;
}

struct SharedCase {
    const char* name;
    // Changes the album through one of the windows.
    std::function<void(SharedAlbumTest&)> change;
    std::string panelTitles;
    // The album's title in the panel afterwards.
    const char* panelAlbum;
    // Found in the dialog afterwards and confirmed: its file must be the page's picture. Null when the
    // album is gone.
    const char* chosen;
};

class SharedAlbumCases : public SharedAlbumTest, public testing::WithParamInterface<SharedCase> {};

TEST_P(SharedAlbumCases, EveryWindowShowsTheAlbumAsItIsNow) {
    const SharedCase& c = GetParam();
    c.change(*this);
    EXPECT_EQ(PanelTitles(), c.panelTitles);
    EXPECT_EQ(PanelAlbumTitle(), c.panelAlbum);
    if (!c.chosen) {
        EXPECT_EQ(Window()->GetCurrentAlbum(), nullptr);
        EXPECT_LT(m_panel->GetAlbumCombo()->FindStringExact(-1, "Urlaub"), 0);
    }
    UseEveryWindow();
    if (!c.chosen)
        return;
    RunAlbumCommand([&](CAlbumDlg& dialog) { FindAndConfirm(dialog, c.chosen); });
    EXPECT_EQ(PagePicture(), std::string(c.chosen) + ".bmp");
    EXPECT_EQ(Window()->GetCurrentAlbum(), m_album);
}

const std::string kAll = Numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});

const SharedCase kSharedCases[] = {
    {"RemovedInTheDialog",
     [](SharedAlbumTest& test) {
         test.RunAlbumCommand([&test](CAlbumDlg& dialog) {
             SharedAlbumTest::ClickPhoto(dialog, "Bild11");
             SharedAlbumTest::ClickPhoto(dialog, "Bild12", Qt::ControlModifier);
             test.AnswerYes();
             ClickAlbumKey(dialog, CAlbumDlg::kRemovePhotosId);
             ClickAlbumKey(dialog, CAlbumDlg::kExitId);
         });
     },
     Numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20}), "Urlaub", "Bild15"},
    {"RemovedAndChosenInOneGo",
     [](SharedAlbumTest& test) {
         test.RunAlbumCommand([&test](CAlbumDlg& dialog) {
             SharedAlbumTest::ClickPhoto(dialog, "Bild4");
             test.AnswerYes();
             ClickAlbumKey(dialog, CAlbumDlg::kRemovePhotosId);
             SharedAlbumTest::ClickPhoto(dialog, "Bild7");
             ClickAlbumKey(dialog, IDOK);
         });
     },
     Numbered({1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}), "Urlaub", "Bild9"},
    {"AddedByAScan",
     [](SharedAlbumTest& test) {
         test.RunAlbumCommand([&test](CAlbumDlg& dialog) {
             dialog.AddPhotoFile(test.NewPictureFile("Neu.bmp"));
             ClickAlbumKey(dialog, CAlbumDlg::kExitId);
         });
     },
     kAll + " Neues Foto", "Urlaub", "Bild20"},
    {"SortedInTheResourceManager",
     [](SharedAlbumTest& test) {
         test.ShowInResourceManager(true);
         test.ChooseSortByTitle();
         test.Objects()->RunCommand(ID_RM_SORTASCENDING);
     },
     Numbered({1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 2, 20, 3, 4, 5, 6, 7, 8, 9}), "Urlaub", "Bild11"},
    {"EntryRenamedInTheResourceManager",
     [](SharedAlbumTest& test) {
         test.ShowInResourceManager(true);
         test.ClickItems({2});
         test.TypeInResourceManager({Qt::Key_F2, Qt::Key_Home, Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Delete,
                                     Qt::Key_Delete, Qt::Key_Delete},
                                    "duene");
         test.TypeInResourceManager({Qt::Key_Return});
     },
     "Bild1 Bild2 duene " + Numbered({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}),
     "Urlaub", "Bild5"},
    {"AlbumRenamedInTheResourceManager",
     [](SharedAlbumTest& test) {
         test.ShowInResourceManager(false);
         test.ClickItems({0});
         test.TypeInResourceManager({Qt::Key_F2, Qt::Key_End}, "x");
         test.TypeInResourceManager({Qt::Key_Return});
     },
     kAll, "Urlaubx", "Bild13"},
    {"EntriesRemovedInTheResourceManager",
     [](SharedAlbumTest& test) {
         test.ShowInResourceManager(true);
         test.ClickItems({10, 11});
         test.AnswerYes();
         test.TypeInResourceManager({Qt::Key_Delete});
     },
     Numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20}), "Urlaub", "Bild14"},
    {"OtherAlbumsLoaded",
     [](SharedAlbumTest& test) {
         for (int i = 0; i < 6; ++i) {
             CDSAlbum* other = test.Manager().CreateAlbum(test.Manager().GetResType(kResTypePictures),
                                                          CString("Nr. ") + std::to_string(i).c_str());
             other->Unload();
             test.Manager().LoadAlbum(other);
         }
     },
     kAll, "Urlaub", "Bild9"},
    {"DeletedInTheDialog",
     [](SharedAlbumTest& test) {
         test.RunAlbumCommand([&test](CAlbumDlg& dialog) {
             test.AnswerYes();
             ClickAlbumKey(dialog, CAlbumDlg::kDeleteAlbumId);
             ClickAlbumKey(dialog, CAlbumDlg::kExitId);
         });
     },
     "", "", nullptr},
    {"DeletedInTheObjectView",
     [](SharedAlbumTest& test) {
         test.ShowInResourceManager(false);
         test.ClickItems({0});
         test.AnswerYes();
         test.TypeInResourceManager({Qt::Key_Delete});
     },
     "", "", nullptr},
    {"DeletedInTheTree",
     [](SharedAlbumTest& test) {
         test.ShowInResourceManager(false);
         test.ClickAlbumNode();
         test.AnswerYes();
         test.TypeInResourceManager({Qt::Key_Delete});
     },
     "", "", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Changes, SharedAlbumCases, testing::ValuesIn(kSharedCases),
                         [](const testing::TestParamInfo<SharedCase>& info) { return info.param.name; });

// The dialog deletes the main window's album, shows the one before it and confirms a photo of that one:
// the main window takes that album into its panel and puts the photo on the page.
TEST_F(SharedAlbumTest, OkAfterDeletingTheMainWindowsAlbumHandsOverTheAlbumShownNext) {
    RunAlbumCommand([this](CAlbumDlg& dialog) {
        AnswerYes();
        ClickAlbumKey(dialog, CAlbumDlg::kDeleteAlbumId);
        ClickPhoto(dialog, "Archiv2");
        ClickAlbumKey(dialog, IDOK);
    });
    CDSAlbum* archive = Kind(kResTypePictures)->FindAlbumByTitle("Archiv");
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(Window()->GetCurrentAlbum(), archive);
    EXPECT_EQ(PanelAlbumTitle(), "Archiv");
    EXPECT_EQ(PanelTitles(), "Archiv1 Archiv2 Archiv3");
    EXPECT_EQ(m_panel->GetCurrentPhotoIndex(), 1);
    ClickTile(CCategWnd::kPhotos, 2);
    EXPECT_EQ(PagePicture(), "Archiv3.bmp");
}

// A slide show of the album stays on its photo while others go, starts again at the first one when its
// photo goes, and ends when the album goes.
TEST_F(SharedAlbumTest, ASlideShowFollowsItsAlbum) {
    CDiaShowViewer* show = CDiaShowViewer::Start(m_album, m_album->GetObjectAt(4), Window());
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(m_album->RemoveObjects(m_album->GetObjectAt(1)));
    EXPECT_EQ(show->GetNumber(), 4);
    EXPECT_EQ(show->GetEntry()->GetTitle(), "Bild5");
    ASSERT_TRUE(m_album->RemoveObjects(show->GetEntry()));
    EXPECT_EQ(show->GetEntry(), m_album->GetHeadObject());
    EXPECT_EQ(show->GetNumber(), 1);
    const HWND window = show->GetSafeHwnd();
    ASSERT_TRUE(m_manager->DeleteAlbum(m_album));
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
