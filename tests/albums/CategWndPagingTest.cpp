// The category panel's pages: paging by the tiles' window places, the information buttons above the
// slots, ShowPage and the photo category's album choice at start and exit.

#include "albums/CategoryTile.h"
#include "albums/ResourceInfoDialogs.h"
#include "albums/ThumbnailTile.h"
#include "library/DSAlbum.h"
#include "library/DSObj.h"
#include "platform/base/Profile.h"
#include "platform/ui/ComboBox.h"
#include "tests/albums/PanelFixture.h"

#include <functional>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

using Code = CCategWnd::Code;

// Records which entry or template each information button shows.
class RecordingInfoDialogs final : public IResourceInfoDialogs {
public:
    // Installs itself as the global information-dialog handler for its lifetime. Copying is
    // deleted so that only one instance ever uninstalls it.
    RecordingInfoDialogs() { SetResourceInfoDialogs(this); }
    ~RecordingInfoDialogs() override { SetResourceInfoDialogs(nullptr); }
    RecordingInfoDialogs(const RecordingInfoDialogs&) = delete;
    RecordingInfoDialogs& operator=(const RecordingInfoDialogs&) = delete;

    // Records one line per entry as its title followed by the dialog template number, so a test
    // can compare what each button showed.
    void ShowResourceInfo(CDSObj* entry, UINT dialogTemplate, CWnd*) override {
        CString line;
        line.Format("%s %u", entry->GetTitle().GetString(), dialogTemplate);
        m_shown.push_back(line.str());
    }
    void ShowTemplateInfo(CTemplate* page, CWnd*) override {
        m_shown.push_back("template " + page->GetName().str());
    }

    std::vector<std::string> m_shown;
};

class PagingTest : public PanelTest {
protected:
    // Sends the command with no control handle, then pumps messages so that anything the handler
    // posts has run before the test checks.
    void Command(UINT id) {
        m_panel->SendMessage(WM_COMMAND, id);
        PumpMessages();
    }
};

TEST_F(PagingTest, PagesOfSixSevenAndTwelveItems) {
    struct Step {
        UINT command; // 0: as the album's choice left it
        const char* places;
        const char* info;
    };
    struct Case {
        int items;
        std::vector<Step> steps;
    };
    // The place strings show that 7 items put the seventh alone in slot 0 on the second page, with
    // only the first information button set. Next or Last on the last page stays there, and with 6
    // items every command stays on the one page.
    const Case cases[] = {
        {6,
         {{0, "012345", "111111"},
          {CCategWnd::kNextId, "012345", "111111"},
          {CCategWnd::kPrevId, "012345", "111111"},
          {CCategWnd::kLastId, "012345", "111111"}}},
        {7,
         {{0, "012345-", "111111"},
          {CCategWnd::kNextId, "------0", "100000"},
          {CCategWnd::kNextId, "------0", "100000"},
          {CCategWnd::kPrevId, "012345-", "111111"},
          {CCategWnd::kLastId, "------0", "100000"},
          {CCategWnd::kFirstId, "012345-", "111111"}}},
        {12,
         {{CCategWnd::kLastId, "------012345", "111111"},
          {CCategWnd::kFirstId, "012345------", "111111"},
          {CCategWnd::kNextId, "------012345", "111111"},
          {CCategWnd::kNextId, "------012345", "111111"}}},
    };
    for (const Case& test : cases) {
        CString title;
        title.Format("Album %d", test.items);
        ASSERT_NE(MakeAlbum(kResTypePictures, title, test.items), nullptr);
        // Writes the album's title into the profile, so the panel chooses this album when it is
        // created.
        WriteProfileString("Settings", "Album", title);
        ASSERT_NE(CreatePanel(), nullptr);
        EXPECT_EQ(m_main.m_album->GetTitle(), title);
        // The counter starts at 0 because nothing is selected just after creation.
        EXPECT_EQ(m_panel->GetCounterText(), CString("0/") + std::to_string(test.items).c_str());
        for (const Step& step : test.steps) {
            // A command of 0 means the step checks the state right after creation, without sending
            // anything.
            if (step.command)
                Command(step.command);
            EXPECT_EQ(Slots(Code::kPhotos), step.places) << test.items << " items, command " << step.command;
            EXPECT_EQ(InfoButtons(), step.info) << test.items << " items, command " << step.command;
        }
        // The panel is destroyed after each case, so the next CreatePanel starts fresh with the
        // next album's profile setting.
        m_panel->DestroyWindow();
        PumpMessages();
    }
}

// Only the tiles of pages that were shown have windows; paging, clicks and changes to the album on
// pages not shown keep the tiles, the counter and the information buttons right.
TEST_F(PagingTest, TilesGetTheirWindowsPageByPage) {
    // 26 entries make four full pages of six and a last page of two.
    constexpr int kEntries = 26;
    CDSAlbum* album = MakeAlbum(kResTypePictures, "Urlaub", kEntries);
    ASSERT_NE(album, nullptr);
    ASSERT_NE(CreatePanel(), nullptr);
    // Uses at() so that a bad index throws instead of reading past the tiles.
    const auto tile = [this](int index) {
        return static_cast<CThumbnailTile*>(m_panel->GetTiles(Code::kPhotos).at(static_cast<size_t>(index)));
    };
    const auto entryTitled = [&](const char* title) {
        for (CCategoryTile* each : m_panel->GetTiles(Code::kPhotos)) {
            CDSObj* entry = static_cast<CThumbnailTile*>(each)->GetEntry();
            if (entry->GetTitle() == title)
                return entry;
        }
        return static_cast<CDSObj*>(nullptr);
    };
    // The titles on the slots in order, and how many tiles have a window.
    const auto shown = [&] {
        // The loop runs over slots on the outside and tiles on the inside, so titles come out in
        // slot order and tiles with no slot are skipped.
        std::string titles;
        for (int slot = 0; slot < CCategWnd::kSlots; ++slot) {
            for (size_t i = 0; i < m_panel->GetTiles(Code::kPhotos).size(); ++i) {
                if (SlotOf(Code::kPhotos, static_cast<int>(i)) == slot)
                    titles +=
                        (titles.empty() ? "" : " ") + tile(static_cast<int>(i))->GetEntry()->GetTitle().str();
            }
        }
        return titles;
    };
    const auto windows = [&] {
        int count = 0;
        for (CCategoryTile* each : m_panel->GetTiles(Code::kPhotos))
            count += each->GetSafeHwnd() ? 1 : 0;
        return count;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* titles;
        const char* counter;
        const char* info;
        int windows;
    };
    // The window counts grow by whole pages and never shrink while paging: 6, plus 2 for the last
    // page, plus 6 for the one before it. Revisiting the first page adds nothing, and a new page
    // adds 6, reaching 20. A removal rebuilds the tiles, so only the shown page has windows again.
    const Step steps[] = {
        {"chosen", [] {}, "Bild1 Bild2 Bild3 Bild4 Bild5 Bild6", "0/26", "111111", 6},
        {"last", [&] { Command(CCategWnd::kLastId); }, "Bild25 Bild26", "0/26", "110000", 8},
        {"previous", [&] { Command(CCategWnd::kPrevId); }, "Bild19 Bild20 Bild21 Bild22 Bild23 Bild24",
         "0/26", "111111", 14},
        {"click on the third", [&] { ClickTile(Code::kPhotos, 20); },
         "Bild19 Bild20 Bild21 Bild22 Bild23 Bild24", "21/26", "111111", 14},
        {"first", [&] { Command(CCategWnd::kFirstId); }, "Bild1 Bild2 Bild3 Bild4 Bild5 Bild6", "21/26",
         "111111", 14},
        {"next", [&] { Command(CCategWnd::kNextId); }, "Bild7 Bild8 Bild9 Bild10 Bild11 Bild12", "21/26",
         "111111", 20},
        // The tiles are made anew on the page they were on, the selected entry one place further up.
        {"an entry of another page removed", [&] { ASSERT_TRUE(album->RemoveObjects(entryTitled("Bild3"))); },
         "Bild8 Bild9 Bild10 Bild11 Bild12 Bild13", "20/25", "111111", 6},
        {"last after the removal", [&] { Command(CCategWnd::kLastId); }, "Bild26", "20/25", "100000", 7},
        // The last page empties: the one before it is shown.
        {"the selected entry removed", [&] { ASSERT_TRUE(album->RemoveObjects(entryTitled("Bild21"))); },
         "Bild20 Bild22 Bild23 Bild24 Bild25 Bild26", "0/24", "111111", 6},
    };
    for (const Step& step : steps) {
        step.act();
        PumpMessages();
        EXPECT_EQ(shown(), step.titles) << step.what;
        EXPECT_EQ(m_panel->GetCounterText(), step.counter) << step.what;
        EXPECT_EQ(InfoButtons(), step.info) << step.what;
        EXPECT_EQ(windows(), step.windows) << step.what;
    }
    // Only the click loaded a picture. Paging, ShowPage-free steps and removals load nothing more,
    // so the single file is Bild21's.
    EXPECT_THAT(m_main.m_pictures, ElementsAre(KindFolder(kResTypePictures) + "/Bild21.bmp"));
}

TEST_F(PagingTest, TheThirdSlotIsFourPixelsShorter) {
    EXPECT_EQ(CCategWnd::SlotRect(2).Height(), CCategWnd::SlotRect(0).Height() - 4);
}

TEST_F(PagingTest, InformationButtonsShowTheTileUnderThem) {
    RecordingInfoDialogs dialogs;
    // Seven items put Bild7 alone on the second page. Its slot 1 is empty, and 2050 is a command
    // in the handled range that has no button, so neither adds a line.
    MakeAlbum(kResTypePictures, "Urlaub", 7);
    ASSERT_NE(CreatePanel(), nullptr);
    for (const UINT id : CCategWnd::kInfoIds)
        Command(id);
    Command(CCategWnd::kNextId);
    Command(CCategWnd::kInfoIds[0]);
    Command(CCategWnd::kInfoIds[1]); // no tile in slot 1
    Command(2050);                   // inside the range, no button
    EXPECT_THAT(dialogs.m_shown, ElementsAre("Bild1 596", "Bild2 596", "Bild3 596", "Bild4 596", "Bild5 596",
                                             "Bild6 596", "Bild7 596"));

    dialogs.m_shown.clear();
    // A second album, of another resource kind, becomes the source for category 3. Only its two
    // entries get buttons, and the second button shows Form2.
    MakeAlbum(kResTypeStencils, "Formen", 2, "Form");
    ChooseCategory(3);
    Command(CCategWnd::kInfoIds[1]);
    EXPECT_THAT(dialogs.m_shown, ElementsAre("Form2 596"));
    EXPECT_EQ(InfoButtons(), "110000");

    // After category mode 1 and category 5, the information button must produce exactly one
    // message, counting both message boxes and app messages. That message must be an app message
    // with the text shown.
    m_panel->SetCategoryMode(1);
    ChooseCategory(5);
    Command(CCategWnd::kInfoIds[0]);
    ASSERT_EQ(m_messageBoxes.Boxes().size() + m_app.Messages().size(), 1U);
    EXPECT_EQ(m_app.Messages().at(0).text, "DrawObjects");
}

// No RecordingInfoDialogs is installed here, so the information button finds no handler and
// produces neither a dialog nor a message.
TEST_F(PagingTest, WithoutInstalledDialogsTheButtonsDoNothing) {
    MakeAlbum(kResTypePictures, "Urlaub", 3);
    ASSERT_NE(CreatePanel(), nullptr);
    Command(CCategWnd::kInfoIds[0]);
    EXPECT_TRUE(m_app.Messages().empty());
}

// Index 8 is the ninth entry, and pages hold indices 0 to 5, 6 to 11 and so on, so ShowPage(8)
// shows the second page. It also selects that tile, sets the counter to 9/20, records one undo
// step and loads Bild9.
TEST_F(PagingTest, ShowPageEightOfTwentyShowsTheSecondPageAndPutsTheNinthOnThePage) {
    MakeAlbum(kResTypePictures, "Urlaub", 20);
    ASSERT_NE(CreatePanel(), nullptr);
    EXPECT_TRUE(m_panel->ShowPage(8));
    EXPECT_EQ(Slots(Code::kPhotos), "------012345--------");
    EXPECT_EQ(m_panel->GetCurrentPhotoIndex(), 8);
    EXPECT_EQ(m_panel->GetCounterText(), "9/20");
    EXPECT_TRUE(m_panel->GetTiles(Code::kPhotos)[8]->IsSelected());
    ASSERT_EQ(m_main.m_undo.size(), 1U);
    EXPECT_THAT(m_main.m_pictures, ElementsAre(KindFolder(kResTypePictures) + "/Bild9.bmp"));
    EXPECT_EQ(InfoButtons(), "111111");
}

// With only 8 tiles, index 13 does not exist. The panel falls back to the first page, even from
// the last one, and selects nothing and records no undo step.
TEST_F(PagingTest, ShowPageBeyondTheTilesShowsTheFirstPageAndChangesNothing) {
    MakeAlbum(kResTypePictures, "Urlaub", 8);
    ASSERT_NE(CreatePanel(), nullptr);
    m_panel->OnLast();
    EXPECT_TRUE(m_panel->ShowPage(13));
    EXPECT_EQ(Slots(Code::kPhotos), "012345--");
    EXPECT_EQ(m_panel->GetCurrentPhotoIndex(), 0);
    EXPECT_TRUE(m_main.m_undo.empty());
    for (CCategoryTile* tile : m_panel->GetTiles(Code::kPhotos))
        EXPECT_FALSE(tile->IsSelected());
}

TEST_F(PagingTest, ShowPageNegativeDropsOnlyAnAlbumPicture) {
    ASSERT_NE(CreatePanel(), nullptr);
    // No album is made here, so ShowPage(-1) meets an empty panel and the counter stays 0/0.
    m_main.m_work = std::make_unique<CWorkBitmap>();
    // While m_albumPicture is 0 the work bitmap counts as a picture from disk and survives. Once
    // it is 1, the same call drops the bitmap and redraws exactly once.
    m_panel->ShowPage(-1);
    EXPECT_NE(m_main.m_work, nullptr) << "a picture loaded from disk stays";
    EXPECT_EQ(m_panel->GetCounterText(), "0/0");
    m_main.m_albumPicture = 1;
    m_panel->ShowPage(-1);
    EXPECT_EQ(m_main.m_work, nullptr);
    EXPECT_EQ(m_main.m_redraws, 1);
}

// With no album setting stored, the first album in the combo is chosen. Choosing another album
// leaves the profile untouched until the panel is destroyed, which writes the last choice.
TEST_F(PagingTest, WithoutAnAlbumSettingTheFirstAlbumIsChosenAndTheLastChoiceWrittenAtExit) {
    MakeAlbum(kResTypePictures, "Urlaub", 2);
    MakeAlbum(kResTypePictures, "Garten", 3);
    ASSERT_NE(CreatePanel(), nullptr);
    EXPECT_EQ(m_panel->GetAlbumCombo()->GetCurSel(), 0);
    EXPECT_EQ(m_main.m_album->GetTitle(), "Urlaub");
    ChooseAlbum(1);
    EXPECT_EQ(m_panel->GetTiles(Code::kPhotos).size(), 3U);
    EXPECT_EQ(GetProfileString("Settings", "Album", "none"), "none");
    m_panel->DestroyWindow();
    EXPECT_EQ(GetProfileString("Settings", "Album", "none"), "Garten");
}

// A stored setting that names an existing album is chosen, and destroying the panel leaves it as
// it was even though the user chose another album.
TEST_F(PagingTest, AnAlbumSettingThatIsFoundIsChosenAndNeverRewritten) {
    MakeAlbum(kResTypePictures, "Urlaub", 2);
    MakeAlbum(kResTypePictures, "Garten", 3);
    WriteProfileString("Settings", "Album", "Garten");
    ASSERT_NE(CreatePanel(), nullptr);
    EXPECT_EQ(m_panel->GetAlbumCombo()->GetCurSel(), 1);
    ChooseAlbum(0);
    m_panel->DestroyWindow();
    EXPECT_EQ(GetProfileString("Settings", "Album", ""), "Garten");
}

// Category 2 chooses among the frame albums, and the one titled like the chosen photo album, at
// index 1, wins over the first. Switching also clears the photo tiles.
TEST_F(PagingTest, AResourceAlbumTitledAsThePhotoAlbumIsChosen) {
    MakeAlbum(kResTypePictures, "Urlaub", 1);
    MakeAlbum(kResTypeFrames, "Holz", 1, "Rahmen");
    MakeAlbum(kResTypeFrames, "Urlaub", 4, "Rahmen");
    ASSERT_NE(CreatePanel(), nullptr);
    ChooseCategory(2);
    EXPECT_EQ(m_panel->GetAlbumCombo()->GetCurSel(), 1);
    EXPECT_EQ(m_panel->GetTiles(Code::kMats).size(), 4U);
    EXPECT_TRUE(m_panel->GetTiles(Code::kPhotos).empty()) << "the other categories' tiles go";
}

// The library tells the panel: the deleted album's entry goes at once and the choice stays on its album.
TEST_F(PagingTest, ADeletedAlbumLeavesTheComboAtOnce) {
    MakeAlbum(kResTypePictures, "Urlaub", 1);
    CDSAlbum* gone = MakeAlbum(kResTypePictures, "Garten", 2);
    MakeAlbum(kResTypePictures, "Wald", 3);
    ASSERT_NE(CreatePanel(), nullptr);
    // The deleted album sits before the chosen one. The combo loses its entry, the choice stays on
    // the third album, and the photo album index drops from 2 to 1.
    ChooseAlbum(2);
    ASSERT_TRUE(m_manager->DeleteAlbum(gone));
    ASSERT_EQ(m_panel->GetAlbumCombo()->GetCount(), 2);
    CString chosen;
    m_panel->GetAlbumCombo()->GetLBText(m_panel->GetAlbumCombo()->GetCurSel(), chosen);
    EXPECT_EQ(chosen, "Wald");
    EXPECT_EQ(m_panel->GetPhotoAlbumIndex(), 1);
    EXPECT_EQ(m_main.m_album->GetTitle(), "Wald");
}

// Category mode 1 adds a sixth category entry at index 5. Mode 0 removes it again, leaving five
// entries, and resets the current category to 0, because the removed entry was chosen.
TEST_F(PagingTest, TheEditModeEntryComesAndGoesByItsCode) {
    ASSERT_NE(CreatePanel(), nullptr);
    m_panel->SetCategoryMode(1);
    ChooseCategory(5);
    CString caption;
    static_cast<CComboBox*>(m_panel->GetDlgItem(CCategWnd::kCategoryComboId))->GetLBText(5, caption);
    EXPECT_EQ(caption, "Seitenobjekte");
    m_panel->SetCategoryMode(0);
    auto* categories = static_cast<CComboBox*>(m_panel->GetDlgItem(CCategWnd::kCategoryComboId));
    EXPECT_EQ(categories->GetCount(), 5);
    EXPECT_EQ(m_panel->GetCurrentCategory(), 0);
    categories->GetLBText(4, caption);
    EXPECT_EQ(caption, "Cliparts");
}

// SelectCategory(4) switches away from photos, and the photo tiles are emptied rather than kept.
TEST_F(PagingTest, SelectingAPositionEmptiesTheOtherCategoriesTiles) {
    MakeAlbum(kResTypePictures, "Urlaub", 3);
    ASSERT_NE(CreatePanel(), nullptr);
    ASSERT_EQ(m_panel->GetTiles(Code::kPhotos).size(), 3U);
    m_panel->SelectCategory(4);
    EXPECT_TRUE(m_panel->GetTiles(Code::kPhotos).empty());
}

} // namespace
