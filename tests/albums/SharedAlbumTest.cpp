// One album shown at once by the category panel, the main window (its current album), the album dialog
// and the slide show, changed by one of them or by the library as the resource manager's commands
// change it: after every change the panel pages, its tiles put their own photos on the page, the dialog
// opens on the album and the slide show steps through it, and the photo the dialog hands back is the one
// chosen.

#include "albums/AlbumDlg.h"
#include "albums/DiaShowViewer.h"
#include "albums/PhotoWnd.h"
#include "image/PictureInfo.h"
#include "library/DSAlbum.h"
#include "platform/ui/ComboBox.h"
#include "skin/AlbumComboBox.h"
#include "skin/TransparentStatic.h"
#include "tests/albums/PanelFixture.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class SharedAlbumTest : public PanelTest {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PanelTest::SetUp());
        UseTexts({103u, 109u, 110u, 155u, 158u, 62053u});
        m_album = MakeAlbum(kResTypePictures, "Urlaub", 20);
        ASSERT_NE(MakeAlbum(kResTypePictures, "Archiv", 3), nullptr);
        ASSERT_NE(CreatePanel(), nullptr);
        ChooseCategory(0);
        ChooseAlbum(m_panel->GetAlbumCombo()->FindStringExact(-1, "Urlaub"));
        ASSERT_EQ(m_main.m_album, m_album);
    }

    // Runs the album dialog over the main window; steps run once it is open and end it.
    INT_PTR RunDialog(const std::function<void(CAlbumDlg&)>& steps) {
        CAlbumDlg dialog(&m_frame);
        QTimer::singleShot(0, [&] { steps(dialog); });
        const INT_PTR answer = dialog.DoModal();
        if (answer == IDOK)
            TakeAlbumChoice(dialog.GetAlbum(), dialog.GetCurrentIndex());
        return answer;
    }
    // A button of the dialog, as its click reports it.
    static void Press(CAlbumDlg& dialog, UINT id) {
        CWnd* button = dialog.GetDlgItem(static_cast<int>(id));
        dialog.SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(id), BN_CLICKED),
                           reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
        PumpMessages();
    }
    // The dialog's tile whose caption is the title, clicked on its page.
    static void ClickPhoto(CAlbumDlg& dialog, const char* title, Qt::KeyboardModifiers keys = {}) {
        for (int i = 0; i < dialog.GetPhotoWndCount(); ++i) {
            if (dialog.GetPhotoWnd(i)->GetPhoto()->GetTitle() != title)
                continue;
            dialog.SetFirstVisibleIndex(i / CAlbumDlg::kTilesPerPage * CAlbumDlg::kTilesPerPage);
            dialog.LayoutPhotoWnds();
            ClickAt(dialog.GetPhotoWnd(i), CPoint(20, 20), Qt::LeftButton, keys);
            PumpMessages();
            return;
        }
        ADD_FAILURE() << "no photo " << title;
    }
    void AnswerYes() { m_app.QueueAnswers({IDYES}); }
    CDSObjMgr& Manager() { return *m_manager; }
    CString NewPictureFile(const char* name) {
        const CString path = KindFolder(kResTypePictures) + "/" + name;
        std::unique_ptr<CPictureInfo> picture(CPictureInfo::CreateFilled(CSize(4, 3), RGB(1, 2, 3), 24));
        picture->WriteBmpFile(path);
        return path;
    }

protected:
    void PressPanel(UINT id) {
        ClickAt(m_panel->GetDlgItem(static_cast<int>(id)), CPoint(7, 7));
        PumpMessages();
    }
    std::string PanelTitles() const {
        std::string titles;
        for (CCategoryTile* tile : m_panel->GetTiles(CCategWnd::kPhotos))
            titles +=
                (titles.empty() ? "" : " ") + static_cast<CPhotoWnd*>(tile)->GetPhoto()->GetTitle().str();
        return titles;
    }
    // The file the page shows last, without its folder.
    std::string PagePicture() const {
        if (m_main.m_pictures.empty())
            return "";
        const std::string path = m_main.m_pictures.back().str();
        return path.substr(path.rfind('/') + 1);
    }
    // Pages the panel, clicks the first tile of its last page, opens and leaves the dialog and steps
    // through a slide show of the current album: what a user does next with whatever the windows hold.
    void UseEveryWindow() {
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
        RunDialog([](CAlbumDlg& dialog) { Press(dialog, CAlbumDlg::kExitId); });
        if (CDSAlbum* album = m_main.m_album) {
            CDiaShowViewer* show = CDiaShowViewer::Start(album, album->GetHeadObject(), &m_frame);
            ASSERT_NE(show, nullptr);
            ShowActive(show);
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape}) {
                TypeKey(show, key);
                PumpMessages();
            }
        }
    }

    CDSAlbum* m_album = nullptr;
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
    // Changes the album through a window or as the resource manager's commands do.
    std::function<void(SharedAlbumTest&, CDSAlbum*)> change;
    std::string panelTitles;
    // Chosen in the dialog afterwards and confirmed: its file must be the page's picture. Null when the
    // album is gone.
    const char* chosen;
};

class SharedAlbumCases : public SharedAlbumTest, public testing::WithParamInterface<SharedCase> {};

TEST_P(SharedAlbumCases, EveryWindowShowsTheAlbumAsItIsNow) {
    const SharedCase& c = GetParam();
    c.change(*this, m_album);
    EXPECT_EQ(PanelTitles(), c.panelTitles);
    if (!c.chosen) {
        EXPECT_EQ(m_main.m_album, nullptr);
        EXPECT_LT(m_panel->GetAlbumCombo()->FindStringExact(-1, "Urlaub"), 0);
    }
    UseEveryWindow();
    if (!c.chosen)
        return;
    ASSERT_EQ(RunDialog([&](CAlbumDlg& dialog) {
                  ClickPhoto(dialog, c.chosen);
                  Press(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(PagePicture(), std::string(c.chosen) + ".bmp");
}

const SharedCase kSharedCases[] = {
    {"RemovedInTheDialog",
     [](SharedAlbumTest& test, CDSAlbum*) {
         test.RunDialog([&test](CAlbumDlg& dialog) {
             SharedAlbumTest::ClickPhoto(dialog, "Bild11");
             SharedAlbumTest::ClickPhoto(dialog, "Bild12", Qt::ControlModifier);
             test.AnswerYes();
             SharedAlbumTest::Press(dialog, CAlbumDlg::kRemovePhotosId);
             SharedAlbumTest::Press(dialog, CAlbumDlg::kExitId);
         });
     },
     Numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20}), "Bild15"},
    {"RemovedAndChosenInOneGo",
     [](SharedAlbumTest& test, CDSAlbum*) {
         test.RunDialog([&test](CAlbumDlg& dialog) {
             SharedAlbumTest::ClickPhoto(dialog, "Bild4");
             test.AnswerYes();
             SharedAlbumTest::Press(dialog, CAlbumDlg::kRemovePhotosId);
             SharedAlbumTest::ClickPhoto(dialog, "Bild7");
             SharedAlbumTest::Press(dialog, IDOK);
         });
     },
     Numbered({1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}), "Bild9"},
    {"AddedByAScan",
     [](SharedAlbumTest& test, CDSAlbum*) {
         test.RunDialog([&test](CAlbumDlg& dialog) {
             dialog.AddPhotoFile(test.NewPictureFile("Neu.bmp"));
             SharedAlbumTest::Press(dialog, CAlbumDlg::kExitId);
         });
     },
     Numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) + " Neues Foto",
     "Bild20"},
    {"SortedByTitleElsewhere", [](SharedAlbumTest&, CDSAlbum* album) { album->Sort(1, true); },
     Numbered({1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 2, 20, 3, 4, 5, 6, 7, 8, 9}), "Bild11"},
    {"EntryRenamedElsewhere",
     [](SharedAlbumTest&, CDSAlbum* album) {
         CDSObj* entry = album->GetObjectAt(2);
         entry->SetTitle("Düne");
         entry->ExchangeXml(FALSE);
         album->SaveObjectInfo(entry);
     },
     "Bild1 Bild2 Düne " + Numbered({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}), "Bild5"},
    {"OtherAlbumsLoaded",
     [](SharedAlbumTest& test, CDSAlbum*) {
         for (int i = 0; i < 6; ++i) {
             CDSAlbum* other = test.Manager().CreateAlbum(test.Manager().GetResType(kResTypePictures),
                                                          CString("Nr. ") + std::to_string(i).c_str());
             other->Unload();
             test.Manager().LoadAlbum(other);
         }
     },
     Numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}), "Bild9"},
    {"DeletedInTheDialog",
     [](SharedAlbumTest& test, CDSAlbum*) {
         test.RunDialog([&test](CAlbumDlg& dialog) {
             test.AnswerYes();
             SharedAlbumTest::Press(dialog, CAlbumDlg::kDeleteAlbumId);
             SharedAlbumTest::Press(dialog, CAlbumDlg::kExitId);
         });
     },
     "", nullptr},
    {"DeletedElsewhere", [](SharedAlbumTest& test, CDSAlbum* album) { test.Manager().DeleteAlbum(album); },
     "", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Changes, SharedAlbumCases, testing::ValuesIn(kSharedCases),
                         [](const testing::TestParamInfo<SharedCase>& info) { return info.param.name; });

// A slide show of the album stays on its photo while others go, starts again at the first one when its
// photo goes, and ends when the album goes.
TEST_F(SharedAlbumTest, ASlideShowFollowsItsAlbum) {
    CDiaShowViewer* show = CDiaShowViewer::Start(m_album, m_album->GetObjectAt(4), &m_frame);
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
