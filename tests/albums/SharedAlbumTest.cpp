// One album shown at once by the program's main window (its current album and its category panel), the
// album dialog that the main window's album command runs, the slide show and the resource manager's album
// tree and object view, changed through one of them: after every change the panel pages, its tiles put
// their own photos on the page, the dialog opens on the album and the slide show steps through it, and
// the photo found and confirmed in the dialog is the one the main window puts on the page.

#include "tests/albums/SharedAlbumFixture.h"
#include "tests/support/ZipEntryDamage.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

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

// The second of ten photos has a damaged thumbnail in the album's archive: every window shows that photo
// without a picture and the others with theirs.
TEST_F(SharedAlbumTest, ADamagedThumbnailLeavesOnlyItsPhotoWithoutAPicture) {
    CDSAlbum* album = MakeAlbum(kResTypePictures, "Schaden", 10, "Schaden");
    ASSERT_NE(album, nullptr);
    ASSERT_TRUE(SpoilZipEntry(Manager().GetAlbumPath(album), album->GetObjectAt(1)->GetThumbnailName()));
    album->Unload();
    // Thumbnails are 5 x 3 pictures of RGB(10 * n, 100, 200) for photo n, counted from 1.
    const auto pictures = [](const std::vector<COLORREF>& centres) {
        std::string shown;
        for (size_t i = 0; i < centres.size(); ++i)
            shown += centres[i] == RGB(10 * static_cast<int>(i + 1), 100, 200) ? '1' : '0';
        return shown;
    };
    const auto centre = [](CWnd* tile) {
        CRect client;
        tile->GetClientRect(&client);
        return WindowPixel(tile, client.CenterPoint());
    };

    ShowActive(Window());
    ChooseInList(m_panel->GetAlbumCombo(), m_panel->GetAlbumCombo()->FindStringExact(-1, "Schaden"));
    std::vector<COLORREF> panel;
    for (int page = 0; page < 2; ++page) {
        const auto& tiles = m_panel->GetTiles(CCategWnd::kPhotos);
        for (size_t i = static_cast<size_t>(page) * CCategWnd::kSlots;
             i < tiles.size() && i < static_cast<size_t>(page + 1) * CCategWnd::kSlots; ++i)
            panel.push_back(centre(tiles[i]));
        PressPanel(CCategWnd::kNextId);
    }
    EXPECT_EQ(pictures(panel), "1011111111");

    std::vector<COLORREF> dialog;
    RunAlbumCommand([&](CAlbumDlg& albums) {
        for (int i = 0; i < albums.GetPhotoWndCount(); ++i)
            dialog.push_back(centre(albums.GetPhotoWnd(i)));
        ClickAlbumKey(albums, CAlbumDlg::kExitId);
    });
    EXPECT_EQ(pictures(dialog), "1011111111");

    ShowActive(&m_frame);
    ASSERT_EQ(Objects()->ShowAlbum(album), 0);
    std::string images;
    for (int i = 0; i < List().GetItemCount(); ++i) {
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        List().GetItem(&item);
        images += item.iImage >= 0 ? '1' : '0';
    }
    EXPECT_EQ(images, "1011111111");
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
