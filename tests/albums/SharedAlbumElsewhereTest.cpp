// The photo albums changed while the category panel shows another category, and new albums: the panel
// keeps the album it showed whatever other windows did to the list meanwhile, the album dialog's OK puts
// its photo on the page from any category, and a new album appears in every list of albums at once.

#include "app/EinstellungenDlg.h"
#include "skin/AlbumComboBox.h"
#include "skin/MyComboBox.h"
#include "tests/albums/SharedAlbumFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// The category positions of the panel.
constexpr int kPhotosPosition = 0;
constexpr int kFramesPosition = 2;
// The name field of the new album's dialog.
constexpr int kAlbumNameId = 1101;

// The photo albums Erstes, Urlaub (the panel's and the main window's), Archiv and Dritte in that order,
// and an album of frames.
class SharedAlbumElsewhereTest : public SharedAlbumTest {
public:
    using PanelTest::m_panel;
    using SharedAlbumTest::PagePicture;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SharedAlbumTest::SetUp());
        UseTexts({62016u});
        ASSERT_EQ(Entries(m_panel->GetAlbumCombo()), "Erstes|Urlaub|Archiv|Dritte");
        ASSERT_EQ(PanelAlbumTitle(), "Urlaub");
    }

    // The dialog's album list entry of the title, chosen with clicks.
    static void ChooseDialogAlbum(CAlbumDlg& dialog, const char* title) {
        ChooseInList(dialog.GetAlbumCombo(), dialog.GetAlbumCombo()->FindStringExact(-1, title));
        ASSERT_EQ(dialog.GetAlbum()->GetTitle(), title);
    }
    // A new album of that name made with the dialog's key, its name typed into the naming dialog.
    static void MakeAlbumInDialog(CAlbumDlg& dialog, const std::string& name) {
        NextDialog naming(&dialog, [&name](CDialog& naming) {
            AppendTo(naming.GetDlgItem(kAlbumNameId), name);
            ClickCentre(naming.GetDlgItem(IDOK));
        });
        ClickAlbumKey(dialog, CAlbumDlg::kNewAlbumId);
        EXPECT_TRUE(naming.Answered());
    }
    void MakeMoreAlbums() override {
        CDSAlbum* first = MakeAlbum(kResTypePictures, "Erstes", 2, "Erstes");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(MakeAlbum(kResTypePictures, "Dritte", 2, "Dritte"), nullptr);
        ASSERT_NE(MakeAlbum(kResTypeFrames, "Holz", 2, "Holz"), nullptr);
        ASSERT_TRUE(Kind(kResTypePictures)->MoveAlbumToFront(first));
    }
    std::string CurrentAlbumTitle() const {
        const CDSAlbum* album = Window()->GetCurrentAlbum();
        return album ? album->GetTitle().str() : "";
    }
};

struct ElsewhereCase {
    const char* name;
    // The panel's category while the change is made.
    int category;
    std::function<void(SharedAlbumElsewhereTest&)> change;
    // The panel's album list back on the photos, and its album, which is the main window's too.
    const char* albums;
    const char* panelAlbum;
    // Found in the dialog afterwards and confirmed: its file must be the page's picture.
    const char* chosen;
};

class SharedAlbumElsewhereCases : public SharedAlbumElsewhereTest,
                                  public testing::WithParamInterface<ElsewhereCase> {};

TEST_P(SharedAlbumElsewhereCases, ThePanelShowsTheAlbumItShowedBefore) {
    const ElsewhereCase& c = GetParam();
    if (c.category != kPhotosPosition)
        ASSERT_NO_FATAL_FAILURE(ChoosePanelCategory(c.category));
    c.change(*this);
    if (m_panel->GetCurrentCategory() != kPhotosPosition)
        ASSERT_NO_FATAL_FAILURE(ChoosePanelCategory(kPhotosPosition));
    EXPECT_EQ(Entries(m_panel->GetAlbumCombo()), c.albums);
    EXPECT_EQ(PanelAlbumTitle(), c.panelAlbum);
    EXPECT_EQ(CurrentAlbumTitle(), c.panelAlbum);
    UseEveryWindow();
    RunAlbumCommand([&](CAlbumDlg& dialog) { FindAndConfirm(dialog, c.chosen); });
    EXPECT_EQ(PagePicture(), std::string(c.chosen) + ".bmp");
    EXPECT_EQ(PanelAlbumTitle(), c.panelAlbum);
    EXPECT_EQ(CurrentAlbumTitle(), c.panelAlbum);
}

const ElsewhereCase kElsewhereCases[] = {
    {"OkPutsThePhotoOnThePage", kFramesPosition,
     [](SharedAlbumElsewhereTest& test) {
         test.RunAlbumCommand([](CAlbumDlg& dialog) {
             SharedAlbumTest::ClickPhoto(dialog, "Bild7");
             ClickAlbumKey(dialog, IDOK);
         });
         EXPECT_EQ(test.PagePicture(), "Bild7.bmp");
         EXPECT_EQ(test.m_panel->GetCurrentCategory(), kPhotosPosition);
         EXPECT_EQ(test.m_panel->GetCurrentPhotoIndex(), 6);
     },
     "Erstes|Urlaub|Archiv|Dritte", "Urlaub", "Bild9"},
    {"OkOnAnotherAlbumPutsItsPhotoOnThePage", kFramesPosition,
     [](SharedAlbumElsewhereTest& test) {
         test.RunAlbumCommand([](CAlbumDlg& dialog) {
             SharedAlbumElsewhereTest::ChooseDialogAlbum(dialog, "Archiv");
             SharedAlbumTest::ClickPhoto(dialog, "Archiv2");
             ClickAlbumKey(dialog, IDOK);
         });
         EXPECT_EQ(test.PagePicture(), "Archiv2.bmp");
     },
     "Erstes|Urlaub|Archiv|Dritte", "Archiv", "Archiv3"},
    {"AnAlbumBeforeItDeletedInTheDialog", kFramesPosition,
     [](SharedAlbumElsewhereTest& test) {
         test.RunAlbumCommand([&test](CAlbumDlg& dialog) {
             SharedAlbumElsewhereTest::ChooseDialogAlbum(dialog, "Erstes");
             test.AnswerYes();
             ClickAlbumKey(dialog, CAlbumDlg::kDeleteAlbumId);
             ClickAlbumKey(dialog, CAlbumDlg::kExitId);
         });
     },
     "Urlaub|Archiv|Dritte", "Urlaub", "Bild4"},
    {"AlbumsSortedInTheResourceManager", kFramesPosition,
     [](SharedAlbumElsewhereTest& test) {
         test.ShowInResourceManager(false);
         test.ChooseSortKey(2);
         test.Objects()->RunCommand(ID_RM_SORTDESCENDING);
         EXPECT_EQ(test.ListedItems(), "Urlaub|Erstes|Dritte|Archiv");
     },
     "Urlaub|Erstes|Dritte|Archiv", "Urlaub", "Bild11"},
    {"AlbumMadeInTheDialog", kPhotosPosition,
     [](SharedAlbumElsewhereTest& test) {
         test.RunAlbumCommand([](CAlbumDlg& dialog) {
             SharedAlbumElsewhereTest::MakeAlbumInDialog(dialog, "reise");
             ClickAlbumKey(dialog, CAlbumDlg::kExitId);
         });
     },
     "Erstes|Urlaub|Archiv|Dritte|reise", "Urlaub", "Bild2"},
};

INSTANTIATE_TEST_SUITE_P(Changes, SharedAlbumElsewhereCases, testing::ValuesIn(kElsewhereCases),
                         [](const testing::TestParamInfo<ElsewhereCase>& info) { return info.param.name; });

struct CreationCase {
    const char* name;
    // Makes the album "reise" through one of the windows.
    std::function<void(SharedAlbumElsewhereTest&)> make;
};

class NewAlbumCases : public SharedAlbumElsewhereTest, public testing::WithParamInterface<CreationCase> {};

// With the panel on the photos and the resource manager on the photo kind, an album made anywhere is at
// the end of every list of albums at once: the panel's (whose choice stays), the album dialog's, the
// resource manager's tree and object view, and the settings dialog's.
TEST_P(NewAlbumCases, AppearsInEveryListOfAlbums) {
    ShowInResourceManager(false);
    GetParam().make(*this);
    const std::string albums = "Erstes|Urlaub|Archiv|Dritte|reise";
    EXPECT_EQ(Entries(m_panel->GetAlbumCombo()), albums);
    EXPECT_EQ(PanelAlbumTitle(), "Urlaub");
    EXPECT_EQ(TreeAlbums(), albums);
    EXPECT_EQ(ListedItems(), albums);
    std::string listed;
    RunAlbumCommand([&listed](CAlbumDlg& dialog) {
        listed = Entries(dialog.GetAlbumCombo());
        ClickAlbumKey(dialog, CAlbumDlg::kExitId);
    });
    EXPECT_EQ(listed, albums);
    RunSettingsCommand([&listed](CDialog& dialog) {
        auto* settings = dynamic_cast<CEinstellungenDlg*>(&dialog);
        ASSERT_NE(settings, nullptr);
        listed = Entries(settings->GetList(CEinstellungenDlg::kAlbumListId));
        TypeKey(&dialog, Qt::Key_Escape);
        PumpMessages();
    });
    EXPECT_EQ(listed, albums);
    EXPECT_EQ(PanelAlbumTitle(), "Urlaub");
    EXPECT_EQ(CurrentAlbumTitle(), "Urlaub");
}

const CreationCase kCreationCases[] = {
    {"InTheAlbumDialog",
     [](SharedAlbumElsewhereTest& test) {
         std::string listed;
         test.RunAlbumCommand([&listed](CAlbumDlg& dialog) {
             SharedAlbumElsewhereTest::MakeAlbumInDialog(dialog, "reise");
             listed = SharedAlbumTest::Entries(dialog.GetAlbumCombo());
             EXPECT_EQ(dialog.GetAlbum()->GetTitle(), "reise");
             ClickAlbumKey(dialog, CAlbumDlg::kExitId);
         });
         EXPECT_EQ(listed, "Erstes|Urlaub|Archiv|Dritte|reise");
     }},
    {"InTheResourceManagersObjectView",
     [](SharedAlbumElsewhereTest& test) {
         test.ClickItems({0});
         test.PressInResourceManager(Qt::Key_N, Qt::ControlModifier);
         ASSERT_TRUE(test.Objects()->IsEditingLabel());
         // Select all takes the label's text, which the name typed then replaces.
         test.PressInResourceManager(Qt::Key_A, Qt::ControlModifier);
         test.TypeInResourceManager({}, "reise");
         test.TypeInResourceManager({Qt::Key_Return});
     }},
    {"ByAnotherWindowWhileTheDialogIsOpen",
     [](SharedAlbumElsewhereTest& test) {
         std::string listed;
         test.RunAlbumCommand([&test, &listed](CAlbumDlg& dialog) {
             ASSERT_NE(test.Manager().CreateAlbum(test.Manager().GetResType(kResTypePictures), "reise"),
                       nullptr);
             listed = SharedAlbumTest::Entries(dialog.GetAlbumCombo());
             EXPECT_EQ(dialog.GetAlbum()->GetTitle(), "Urlaub");
             ClickAlbumKey(dialog, CAlbumDlg::kExitId);
         });
         EXPECT_EQ(listed, "Erstes|Urlaub|Archiv|Dritte|reise");
     }},
};

INSTANTIATE_TEST_SUITE_P(Windows, NewAlbumCases, testing::ValuesIn(kCreationCases),
                         [](const testing::TestParamInfo<CreationCase>& info) { return info.param.name; });

} // namespace
