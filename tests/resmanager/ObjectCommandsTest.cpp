// The object view's commands that the other frame tests leave out: duplicates of albums and entries,
// moves (none with two selected), sorting, opening an album, the slide show of an entry, the count after
// new files, the states of the commands, the context menu, and an album of the view that goes while it is
// shown.

#include "albums/BrowseFileDlg.h"
#include "albums/DiaShowViewer.h"
#include "library/DSAlbum.h"
#include "library/DSObj.h"
#include "library/ResType.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuPresenter.h"
#include "platform/ui/Static.h"
#include "platform/ui/TimerTesting.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerMessages.h"
#include "resmanager/ResManagerStatusBar.h"
#include "resmanager/ResManagerWnd.h"
#include "tests/resmanager/ResManagerFixture.h"
#include "tests/support/UiTestSupport.h"

#include <QTimer>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Urlaub gets three entries and Garten one, before the frame opens on them.
// ASSERT_NO_FATAL_FAILURE stops the test if the base fixture failed.
class ObjectCommandsTest : public ResManagerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ResManagerTest::SetUp());
        m_album = MakeAlbum("Urlaub", 3);
        ASSERT_NE(MakeAlbum("Garten", 1), nullptr);
        ASSERT_NE(OpenFrame(), nullptr);
    }

    CListCtrl& List() const { return Objects()->GetListCtrl(); }
    // Clears every selection first, so exactly the listed items end up selected.
    void Select(std::initializer_list<int> items) const {
        for (int item = 0; item < List().GetItemCount(); ++item)
            List().SetItemState(item, 0, LVIS_SELECTED);
        for (const int item : items)
            List().SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    }
    // The items' labels in list order.
    std::string Items() const {
        std::string labels;
        for (int item = 0; item < List().GetItemCount(); ++item)
            labels += (labels.empty() ? "" : " ") + List().GetItemText(item, 0).str();
        return labels;
    }
    // Titles in the album's own list order, independent of how the list control shows them.
    static std::string EntryTitles(const CDSAlbum* album) {
        std::string titles;
        for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos != nullptr;)
            titles += (titles.empty() ? "" : " ") + album->GetObjectList().GetNext(pos)->GetTitle().str();
        return titles;
    }
    // The album of that title as the next start reads it.
    std::string StoredTitles(const CString& title) {
        // "(none)" marks an album that is missing or fails to load from the read-back manager.
        std::unique_ptr<CDSObjMgr> fresh = ReadBack();
        CDSAlbum* stored = fresh->GetResType(kResTypePictures)->FindAlbumByTitle(title);
        if (!stored || !fresh->LoadAlbum(stored))
            return "(none)";
        return EntryTitles(stored);
    }
    // Selects the sort box entry whose item data equals choice. If no entry matches, the box is
    // left as it was.
    void ChooseSort(DWORD_PTR choice) const {
        CComboBox& box = m_frame->GetSortToolBar().GetSortBox();
        for (int i = 0; i < box.GetCount(); ++i) {
            if (box.GetItemData(i) == choice)
                box.SetCurSel(i);
        }
    }
    // Whether the view enables the command as a tool bar button asks it.
    BOOL Enabled(UINT command) const {
        // Enable stays FALSE unless the update sets it. DoUpdate is called with TRUE, the flag for
        // disabling a command that has no handler.
        class Answer final : public CCmdUI {
        public:
            void Enable(BOOL on) override { m_enabled = on; }
            BOOL m_enabled = FALSE;
        } state;
        state.m_nID = command;
        state.DoUpdate(Objects(), TRUE);
        return state.m_enabled;
    }

    CDSAlbum* m_album = nullptr;
};

// One move: the command, the entries selected before it, and the expected title order in the list,
// the album and the archive.
struct MoveCase {
    const char* name;
    UINT command;
    std::initializer_list<int> selected;
    const char* order;
};

class EntryMoveTest : public ObjectCommandsTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(EntryMoveTest, TheListAndTheArchiveTakeTheSameOrder) {
    ASSERT_EQ(Objects()->ShowAlbum(m_album), 0);
    Select(GetParam().selected);
    Objects()->RunCommand(GetParam().command);
    EXPECT_EQ(Items(), GetParam().order);
    EXPECT_EQ(EntryTitles(m_album), GetParam().order);
    EXPECT_EQ(StoredTitles("Urlaub"), GetParam().order);
}

// Bild3 to the front gives "Bild3 Bild1 Bild2". Moving up from the top, and any move with two
// entries selected, leaves the order as it is.
const MoveCase kMoveCases[] = {
    {"ToFront", ID_RM_TOFRONT, {2}, "Bild3 Bild1 Bild2"},
    {"Up", ID_RM_UP, {1}, "Bild2 Bild1 Bild3"},
    {"Down", ID_RM_DOWN, {0}, "Bild2 Bild1 Bild3"},
    {"ToBack", ID_RM_TOBACK, {0}, "Bild2 Bild3 Bild1"},
    {"UpFromTheTopStays", ID_RM_UP, {0}, "Bild1 Bild2 Bild3"},
    {"IgnoredWithTwoSelected", ID_RM_TOBACK, {0, 1}, "Bild1 Bild2 Bild3"},
};

INSTANTIATE_TEST_SUITE_P(Commands, EntryMoveTest, testing::ValuesIn(kMoveCases),
                         [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// In kind mode the selected album Garten moves to the front, and the fake tree records a "sort"
// call, so the tree's nodes follow the new order.
TEST_F(ObjectCommandsTest, AlbumsMoveInKindModeAndTheTreeFollows) {
    ASSERT_EQ(Objects()->ShowResType(Photos()), 0);
    Select({1});
    Objects()->RunCommand(ID_RM_TOFRONT);
    EXPECT_EQ(Items(), "Garten Urlaub");
    EXPECT_NE(std::find(FakeAlbumsView::s_calls.begin(), FakeAlbumsView::s_calls.end(), "sort"),
              FakeAlbumsView::s_calls.end());
}

// Sort choice 1 orders by title, here descending, in both the list and the stored album.
TEST_F(ObjectCommandsTest, SortingByTitleDescendingOrdersListAndArchive) {
    ASSERT_EQ(Objects()->ShowAlbum(m_album), 0);
    ChooseSort(1);
    Objects()->RunCommand(ID_RM_SORTDESCENDING);
    EXPECT_EQ(Items(), "Bild3 Bild2 Bild1");
    EXPECT_EQ(StoredTitles("Urlaub"), "Bild3 Bild2 Bild1");
}

// Both views sort titles as a German dictionary does, letter case ignored, and show what is stored.
TEST_F(ObjectCommandsTest, SortingPutsUmlautsWithTheirLettersInListAndStore) {
    const char* titles[] = {"Neues Foto", "Äpfel am Ölberg", "ölbaum"};
    for (int i = 0; i < 3; ++i) {
        CDSObj* entry = m_album->GetObjectAt(i);
        // Each new title is written through ExchangeXml(FALSE) and SaveObjectInfo, so the archive
        // holds it before the sort.
        entry->SetTitle(titles[i]);
        entry->ExchangeXml(FALSE);
        ASSERT_TRUE(m_album->SaveObjectInfo(entry));
    }
    ASSERT_EQ(Objects()->ShowAlbum(m_album), 0);
    ChooseSort(1);
    Objects()->RunCommand(ID_RM_SORTASCENDING);
    // Ä sorts as A and ö as o, with case ignored: "Äpfel" comes before "Neues", and "ölbaum" after
    // it.
    const char* entries = "Äpfel am Ölberg Neues Foto ölbaum";
    EXPECT_EQ(EntryTitles(m_album), entries);
    std::string listed;
    for (int item = 0; item < List().GetItemCount(); ++item)
        listed += std::to_string(m_album->GetObjectIndex(
            static_cast<CDSObj*>(reinterpret_cast<CObject*>(List().GetItemData(item)))));
    EXPECT_EQ(listed, "012") << "the list follows the album's order";

    for (const char* title : {"Äpfel am Ölberg", "Neues Foto", "übersee"})
        ASSERT_NE(MakeAlbum(title, 0), nullptr);
    ASSERT_EQ(Objects()->ShowResType(Photos()), 0);
    ChooseSort(2);
    Objects()->RunCommand(ID_RM_SORTASCENDING);
    // Sort choice 2 orders the kind's albums: "übersee" sorts as u, and "ub" comes before "ur", so
    // it lands just before "Urlaub". The read-back manager's album list holds the same order, and
    // Urlaub's entries keep their earlier sorted order.
    const char* albums = "Äpfel am Ölberg Garten Neues Foto übersee Urlaub";
    EXPECT_EQ(Items(), albums);
    EXPECT_EQ(StoredTitles("Urlaub"), entries);
    std::unique_ptr<CDSObjMgr> fresh = ReadBack();
    std::string stored;
    CTypedPtrList<CObList, CDSAlbum*>& list = fresh->GetResType(kResTypePictures)->GetAlbumList(false);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        stored += (stored.empty() ? "" : " ") + list.GetNext(pos)->GetTitle().str();
    EXPECT_EQ(stored, albums);
}

// Copying an album appends "Urlaub (2)", whose stored entries match the original's. Copying Bild2
// appends "Bild2 (2)" at the end of the album.
TEST_F(ObjectCommandsTest, DuplicatesOfAnAlbumAndOfAnEntryGetFreeTitles) {
    ASSERT_EQ(Objects()->ShowResType(Photos()), 0);
    Select({0});
    Objects()->RunCommand(ID_RM_DUPLICATE);
    EXPECT_EQ(Items(), "Urlaub Garten Urlaub (2)");
    ASSERT_EQ(Objects()->ShowAlbum(m_album), 0);
    Select({1});
    Objects()->RunCommand(ID_RM_DUPLICATE);
    EXPECT_EQ(Items(), "Bild1 Bild2 Bild3 Bild2 (2)");
    EXPECT_EQ(StoredTitles("Urlaub (2)"), "Bild1 Bild2 Bild3");
}

// In kind mode, opening the selected album asks the tree to select it, with no other tree call.
TEST_F(ObjectCommandsTest, OpenInKindModeChoosesTheAlbumInTheTree) {
    ASSERT_EQ(Objects()->ShowResType(Photos()), 0);
    FakeAlbumsView::s_calls.clear();
    Select({1});
    Objects()->RunCommand(ID_RM_OPEN);
    EXPECT_EQ(FakeAlbumsView::s_calls, std::vector<std::string>{"select"});
}

// The slide show window becomes active on the selected entry. Its number is 2 for the entry at
// index 1.
TEST_F(ObjectCommandsTest, TheSlideShowStartsAtTheSelectedEntry) {
    ASSERT_EQ(Objects()->ShowAlbum(m_album), 0);
    Select({1});
    Objects()->RunCommand(ID_RM_SLIDESHOW);
    PumpMessages();
    auto* show = dynamic_cast<CDiaShowViewer*>(CWnd::GetActiveWindow());
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->GetEntry(), m_album->GetObjectAt(1));
    EXPECT_EQ(show->GetNumber(), 2);
    show->DestroyWindow();
}

struct StateCase {
    const char* name;
    bool albumMode;
    std::initializer_list<int> selected;
    // New, select all, open, rename, delete, duplicate.
    const char* enabled;
};

class CommandStateTest : public ObjectCommandsTest, public testing::WithParamInterface<StateCase> {};

// Builds one digit per command in the comment's order: 1 if enabled, 0 if not.
TEST_P(CommandStateTest, CommandsNeedAnItemAndSomeNeedASelection) {
    if (GetParam().albumMode)
        ASSERT_EQ(Objects()->ShowAlbum(m_album), 0);
    else
        ASSERT_EQ(Objects()->ShowResType(Photos()), 0);
    Select(GetParam().selected);
    std::string enabled;
    for (const UINT command :
         {ID_RM_NEW, ID_RM_SELECTALL, ID_RM_OPEN, ID_RM_RENAME, ID_RM_DELETE, ID_RM_DUPLICATE})
        enabled += Enabled(command) ? '1' : '0';
    EXPECT_EQ(enabled, GetParam().enabled);
}

// With nothing selected, only New and Select all are enabled. With one or more items selected, all
// six commands are enabled, in both modes.
const StateCase kStateCases[] = {
    {"KindWithoutSelection", false, {}, "110000"},
    {"KindWithAnAlbum", false, {0}, "111111"},
    {"AlbumWithoutSelection", true, {}, "110000"},
    {"AlbumWithTwoEntries", true, {0, 2}, "111111"},
};

INSTANTIATE_TEST_SUITE_P(States, CommandStateTest, testing::ValuesIn(kStateCases),
                         [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST_F(ObjectCommandsTest, NothingIsOfferedBeforeAKindOrAlbumIsShown) {
    for (const UINT command : {ID_RM_NEW, ID_RM_SELECTALL, ID_RM_OPEN, ID_RM_DELETE})
        EXPECT_FALSE(Enabled(command)) << command;
}

// New files in album mode: the status line counts them at once. A file that holds no picture makes no
// entry and is reported by message 103.
TEST_F(ObjectCommandsTest, NewFilesInAlbumModeAreCountedInTheStatusLine) {
    ASSERT_EQ(Objects()->ShowAlbum(m_album), 0);
    // The browser opens on the drops folder, where kaputt.bmp is written: a file that starts with
    // "BM" but holds no picture.
    SetLastPictureFolder(m_folder.Path() + "/drops");
    WritePicture("neu.bmp", CSize(8, 6), RGB(0, 0, 200));
    std::ofstream((m_folder.Path() + "/drops/kaputt.bmp").str()) << "BM kein Bild";
    struct Case {
        const char* file;
        std::vector<UINT> messages;
    };
    // The second adds nothing: the count stays.
    const Case cases[] = {{"neu.bmp", {}}, {"kaputt.bmp", {103}}};
    // Both passes expect 4 items: the first adds one entry to the three, and the second adds none.
    // The status text is string 62056 formatted with 4 and 0.
    for (const Case& c : cases) {
        m_app.ClearMessages();
        // The file browser names the file and confirms as soon as it is the active window.
        QTimer answer;
        // RunCommand waits inside the modal browser, so a timer polls every 10 ms until the
        // browser is the active window, then stops.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* browser = dynamic_cast<CBrowseFileDlg*>(CWnd::GetActiveWindow());
            if (!browser)
                return;
            answer.stop();
            // The folder it opens on is chosen a moment after it shows.
            AdvanceTimersForTesting(500);
            // Control 1141 takes the file name. IDOK is sent with the button's handle as lParam,
            // as a click on the button sends it.
            browser->SetDlgItemText(1141, c.file);
            browser->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(browser->GetDlgItem(IDOK)->GetSafeHwnd()));
        });
        answer.start(10);
        Objects()->RunCommand(ID_RM_NEW);
        EXPECT_EQ(List().GetItemCount(), 4) << c.file;
        CString status;
        m_frame->GetStatusBar().GetTextControl()->GetWindowText(status);
        CString counts;
        counts.Format(m_app.LoadString(62056), 4, 0);
        EXPECT_EQ(status, counts) << c.file;
        EXPECT_EQ(m_app.MessageIds(), c.messages) << c.file;
    }
}

// The tree deletes the album the view shows: the view lets go of its entries before they are freed.
TEST_F(ObjectCommandsTest, AnAlbumDeletedWhileShownEmptiesTheView) {
    // Deleting through the manager empties the list and clears the current item. The kind mode
    // then lists only Garten.
    ASSERT_EQ(Objects()->ShowAlbum(m_album), 0);
    ASSERT_TRUE(m_manager->DeleteAlbum(m_album));
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(Objects()->GetCurrentItem(), nullptr);
    ASSERT_EQ(Objects()->ShowResType(Photos()), 0);
    EXPECT_EQ(Items(), "Garten");
}

// Notes the popup's entries as "<command> <text>" and chooses the entry of one command.
class ChoosingMenuPresenter final : public IMenuPresenter {
public:
    // The presenter registers itself for its lifetime and unregisters in its destructor. Copying
    // is deleted so that no second object can unregister it.
    explicit ChoosingMenuPresenter(UINT choice) : m_choice(choice) { SetMenuPresenter(this); }
    ~ChoosingMenuPresenter() override { SetMenuPresenter(nullptr); }
    ChoosingMenuPresenter(const ChoosingMenuPresenter&) = delete;
    ChoosingMenuPresenter& operator=(const ChoosingMenuPresenter&) = delete;

    UINT Track(HWND, CMenu& menu, POINT) override {
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            const UINT command = menu.GetMenuItemID(i);
            // Separators have command 0 and are recorded as "-". Returning a choice of 0 chooses
            // no entry, which the NothingChosen case relies on.
            m_items.push_back(command == 0 ? "-" : std::to_string(command) + " " + text.str());
        }
        return m_choice;
    }

    std::vector<std::string> m_items;

private:
    UINT m_choice;
};

struct MenuCase {
    const char* name;
    bool albumMode;
    // The item clicked, then the one right-clicked; -1 for a click beside every item.
    int clicked;
    int rightClicked;
    UINT choice;
    std::vector<std::string> entries;
    // The items' labels afterwards and how many are selected.
    const char* items;
    int selected;
};

class ContextMenuTest : public ObjectCommandsTest, public testing::WithParamInterface<MenuCase> {};

// A right click where the user points opens the menu; the chosen entry's command comes back to the view.
TEST_P(ContextMenuTest, TheMenuOffersWhatTheSelectionAllowsAndRunsTheChoice) {
    // The presenter is created after the left click, so only the right click's popup is recorded.
    // A negative item index points at the centre of the list's client area.
    const MenuCase& c = GetParam();
    UseTexts({62019u, 62020u, 62021u, 62022u, 62024u});
    ShowActive(&m_owner);
    if (c.albumMode)
        ASSERT_EQ(Objects()->ShowAlbum(m_album), 0);
    else
        ASSERT_EQ(Objects()->ShowResType(Photos()), 0);
    const auto pointAt = [this](int item) {
        CRect place;
        if (item < 0)
            List().GetClientRect(&place);
        else
            EXPECT_TRUE(List().GetItemRect(item, &place, LVIR_LABEL));
        return place.CenterPoint();
    };
    ClickAt(&List(), pointAt(c.clicked));
    ChoosingMenuPresenter menu(c.choice);
    ClickAt(&List(), pointAt(c.rightClicked), Qt::RightButton);
    PumpMessages();
    EXPECT_EQ(menu.m_items, c.entries);
    EXPECT_EQ(Items(), c.items);
    EXPECT_EQ(static_cast<int>(List().GetSelectedCount()), c.selected);
}

const std::vector<std::string> kFullMenu = {
    "32873 Neu", "32878 Duplizieren", "32875 Umbenennen", "32876 Löschen", "-", "32877 Alles auswählen"};

// Beside the albums, the menu offers only New and Select all, and choosing Select all selects
// both. In RightClickOnAnotherEntry, the left click selects Bild1, but the right click on Bild2
// selects Bild2 alone, so only Bild2 is copied.
const MenuCase kMenuCases[] = {
    {"KindModeBesideTheAlbums",
     false,
     -1,
     -1,
     ID_RM_SELECTALL,
     {"32873 Neu", "-", "32877 Alles auswählen"},
     "Urlaub Garten",
     2},
    {"KindModeOnAnAlbum", false, 1, 1, ID_RM_DUPLICATE, kFullMenu, "Urlaub Garten Garten (2)", 1},
    {"AlbumModeOnAnEntry", true, 2, 2, ID_RM_DUPLICATE, kFullMenu, "Bild1 Bild2 Bild3 Bild3 (2)", 1},
    {"NothingChosen", true, 0, 0, 0, kFullMenu, "Bild1 Bild2 Bild3", 1},
    // The right press selects the entry under the pointer alone: the menu is about that one.
    {"RightClickOnAnotherEntry", true, 0, 1, ID_RM_DUPLICATE, kFullMenu, "Bild1 Bild2 Bild3 Bild2 (2)", 1},
};

INSTANTIATE_TEST_SUITE_P(Menus, ContextMenuTest, testing::ValuesIn(kMenuCases),
                         [](const testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

} // namespace
