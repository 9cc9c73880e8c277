// The album dialog over a temporary library with the category panel under a recording main window:
// paging and selection over albums of several sizes, removing photos, deleting albums, the album that is
// preselected, adding a file, the click sounds and a skin that cannot be built.

#include "albums/AlbumDlg.h"

#include "albums/BrowseFileDlg.h"
#include "albums/PhotoWnd.h"
#include "image/FileHelpers.h"
#include "image/PictureInfo.h"
#include "library/DSAlbum.h"
#include "library/PhotoAlbum.h"
#include "output/AlbumIndexPrint.h"
#include "platform/sound/PlaySound.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TimerTesting.h"
#include "skin/AlbumComboBox.h"
#include "skin/TransparentStatic.h"
#include "tests/albums/PanelFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextSweep.h"
#include "tests/support/UiTestSupport.h"

#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Key flags for SelectPhoto, the same bits as the MK_SHIFT and MK_CONTROL flags of Windows mouse
// messages.
constexpr UINT kShift = 0x0004;
constexpr UINT kControl = 0x0008;

// Stands in as the sound output for its lifetime, noting each path it is asked to play instead of
// playing it; the destructor puts the previous output back, and copying is deleted so that restore
// happens once.
class RecordingSound final : public ISoundOutput {
public:
    RecordingSound() : m_previous(SetSoundOutput(this)) {}
    ~RecordingSound() override { SetSoundOutput(m_previous); }
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;
    void Play(const CString& path) override { m_played.push_back(path); }

    std::vector<CString> m_played;

private:
    ISoundOutput* m_previous;
};

// Notes whether the dialog was ever shown.
class WatchedAlbumDlg final : public CAlbumDlg {
public:
    using CAlbumDlg::CAlbumDlg;
    // A nonzero wParam with WM_SHOWWINDOW means the window is being shown; the message still goes
    // on to the dialog's own handling.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_SHOWWINDOW && wParam)
            m_shown = true;
        return CAlbumDlg::OnWndMsg(message, wParam, lParam, result);
    }
    bool m_shown = false;
};

class AlbumDlgTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        UseTexts({103u, 109u, 110u, 158u, 62053u});
    }

    // Runs the dialog over the main window; step runs once it is open and ends it.
    static INT_PTR Run(CAlbumDlg& dialog, const std::function<void()>& step) {
        // The zero-delay shot is queued before DoModal and runs inside the dialog's modal loop;
        // step must end the dialog, or DoModal never returns.
        QTimer::singleShot(0, step);
        return dialog.DoModal();
    }

    // Ends the dialog as no button of its own does.
    static void Close(CAlbumDlg& dialog) { dialog.EndDialog(IDABORT); }

    // Sends the click straight as WM_COMMAND, past any hit area, and the handler has run when
    // SendMessage returns; an id that GetDlgItem does not find is still sent, with a null handle.
    static void Press(CAlbumDlg& dialog, UINT id) {
        CWnd* button = dialog.GetDlgItem(static_cast<int>(id));
        dialog.SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(id), BN_CLICKED),
                           reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
    }

    static bool Enabled(CAlbumDlg& dialog, UINT id) {
        return dialog.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE;
    }

    // The selected tiles' indexes, e.g. "2 3 4 5".
    static std::string Selection(CAlbumDlg& dialog) {
        // Indexes run over the whole album, not the page, so a selected photo on the second page
        // of 12 shows as 12 or more.
        std::string text;
        for (int i = 0; i < dialog.GetPhotoWndCount(); ++i) {
            if (dialog.GetPhotoWnd(i)->IsSelected())
                text += (text.empty() ? "" : " ") + std::to_string(i);
        }
        return text;
    }

    // The slot counts within the shown page: with the page starting at 24 in a 31-photo album,
    // slot 0 shows Bild25 and slot 11 has no photo, so its text is empty.
    static std::string Caption(CAlbumDlg& dialog, int slot) {
        return dialog.GetCaption(slot)->GetText().str();
    }

    // The panel shows the photo album "Groß" of 31 photos at the photo position; the main window's current
    // album is then album. The panel chooses "Groß" afresh each time, as the dialog's albums may have
    // pushed it out of the loaded ones.
    void PanelAt(int position, CDSAlbum* album) {
        // The 31-photo album and the panel are made on the first call only and kept for the later
        // cases of a test.
        if (!m_panel) {
            ASSERT_NE(MakeAlbum(kResTypePictures, "Groß", 31), nullptr);
            ASSERT_NE(CreatePanel(), nullptr);
            ChooseCategory(0);
        }
        ChooseAlbum(m_panel->GetAlbumCombo()->FindStringExact(-1, "Groß"));
        m_panel->ShowPage(position);
        // Set after the panel's choice, so the main window's current album is album even though
        // the panel shows Groß.
        m_main.m_album = album;
    }

    // Writes a 4 by 3, 24-bit bitmap into the library's pictures folder under the given name.
    CString NewPictureFile(const char* name) {
        const CString path = KindFolder(kResTypePictures) + "/" + name;
        std::unique_ptr<CPictureInfo> picture(CPictureInfo::CreateFilled(CSize(4, 3), RGB(1, 2, 3), 24));
        picture->WriteBmpFile(path);
        return path;
    }
};

// One row of the paging table; -1 stands for no first visible index or no current photo.
struct PagingCase {
    int photos;
    int panelPhoto;
    // After opening.
    int firstVisible;
    bool previousEnabled;
    bool nextEnabled;
    const char* selection;
    const char* firstCaption;
    const char* lastCaption;
    // After the next-page button.
    int firstAfterNext;
    bool nextEnabledAfterNext;
    // OK right after that.
    int okIndex;
    // A file added right after opening.
    int firstAfterAdding;
};

TEST_F(AlbumDlgTest, PagesSelectionAndOkOverAlbumsOfEverySize) {
    // Pages hold 12 tiles: with 23 photos and the panel at photo 7 the dialog opens on page 0 with
    // tile 7 selected, next goes to 12, which is the last page, and OK hands back 7; with 31
    // photos and the panel at 30 it opens on the page at 24. A file added to an album of 12 or 24
    // photos lands at index 12 or 24 and the dialog shows its page.
    const PagingCase cases[] = {
        {0, 0, -1, true, false, "", "", "", -1, false, -1, 0},
        {12, 0, 0, false, false, "0", "Bild1", "Bild12", 0, false, 0, 12},
        {13, 0, 0, false, true, "0", "Bild1", "Bild12", 12, false, 0, 12},
        {23, 7, 0, false, true, "7", "Bild1", "Bild12", 12, false, 7, 12},
        // The panel's photo lies beyond the album: nothing is selected and OK hands back 0.
        {24, 30, 0, false, true, "", "Bild1", "Bild12", 12, false, 0, 24},
        {31, 30, 24, true, false, "30", "Bild25", "", 24, false, 30, 24},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.photos);
        CString title;
        title.Format("Urlaub %d", c.photos);
        CDSAlbum* album = MakeAlbum(kResTypePictures, title, c.photos);
        ASSERT_NE(album, nullptr);
        // Each case gets its own album and makes it the main window's current one, so the dialog
        // opens on it.
        PanelAt(c.panelPhoto, album);

        CAlbumDlg dialog(&m_frame);
        int firstVisible = 0, firstAfterNext = 0;
        bool previous = false, next = false, nextAfterNext = true;
        std::string selection, firstCaption, lastCaption;
        // Every value is read inside the step, while the dialog's windows exist; OK then ends the
        // run.
        EXPECT_EQ(Run(dialog,
                      [&] {
                          firstVisible = dialog.GetFirstVisibleIndex();
                          previous = Enabled(dialog, CAlbumDlg::kPrevPageId);
                          next = Enabled(dialog, CAlbumDlg::kNextPageId);
                          selection = Selection(dialog);
                          firstCaption = Caption(dialog, 0);
                          lastCaption = Caption(dialog, 11);
                          Press(dialog, CAlbumDlg::kNextPageId);
                          firstAfterNext = dialog.GetFirstVisibleIndex();
                          nextAfterNext = Enabled(dialog, CAlbumDlg::kNextPageId);
                          Press(dialog, IDOK);
                      }),
                  IDOK);
        EXPECT_EQ(dialog.GetAlbum(), album);
        EXPECT_EQ(firstVisible, c.firstVisible);
        EXPECT_EQ(previous, c.previousEnabled);
        EXPECT_EQ(next, c.nextEnabled);
        EXPECT_EQ(selection, c.selection);
        EXPECT_EQ(firstCaption, c.firstCaption);
        EXPECT_EQ(lastCaption, c.lastCaption);
        EXPECT_EQ(firstAfterNext, c.firstAfterNext);
        EXPECT_EQ(nextAfterNext, c.nextEnabledAfterNext);
        EXPECT_EQ(dialog.GetCurrentIndex(), c.okIndex);

        // A second dialog over the same album takes a new file right after opening and shows the
        // page the file landed on.
        CAlbumDlg adding(&m_frame);
        BOOL added = FALSE;
        int firstAfterAdding = -2;
        Run(adding, [&] {
            added = adding.AddPhotoFile(NewPictureFile("Neu.bmp"));
            firstAfterAdding = adding.GetFirstVisibleIndex();
            Close(adding);
        });
        EXPECT_TRUE(added);
        EXPECT_EQ(firstAfterAdding, c.firstAfterAdding);
        EXPECT_EQ(album->GetObjectCount(), c.photos + 1);
        // The new photo is appended after the existing ones, at index photos, under the text 62053
        // as its title.
        EXPECT_EQ(album->GetObjectAt(c.photos)->GetTitle(), m_app.LoadString(62053));
    }
}

TEST_F(AlbumDlgTest, TilesLabelsAndClassAreAsNamedAndTheDialogSitsCentredOneLower) {
    m_main.m_album = MakeAlbum(kResTypePictures, "Urlaub", 14);
    CAlbumDlg dialog(&m_frame);
    CRect window, desktop;
    std::vector<int> tileIds;
    Run(dialog, [&] {
        dialog.GetWindowRect(&window);
        CWnd::GetDesktopWindow()->GetWindowRect(&desktop);
        // A tile gets its window when its page is first shown.
        EXPECT_EQ(dialog.GetPhotoWnd(13)->GetSafeHwnd(), nullptr);
        // Tile 13 is on the second page, so showing that page gives it a window before the control
        // ids are read.
        Press(dialog, CAlbumDlg::kNextPageId);
        for (int i = 0; i < dialog.GetPhotoWndCount(); ++i)
            tileIds.push_back(dialog.GetPhotoWnd(i)->GetDlgCtrlID());
        for (int slot = 0; slot < CAlbumDlg::kTilesPerPage; ++slot)
            EXPECT_EQ(dialog.GetCaption(slot)->GetDlgCtrlID(), 2052);
        Close(dialog);
    });
    // Centred on the desktop but one pixel lower: on a 1920 by 1080 desktop the 800 by 600 dialog
    // sits at left 560, top 241.
    EXPECT_EQ(window.left, (desktop.Width() - 800) / 2);
    EXPECT_EQ(window.top, (desktop.Height() - 600) / 2 + 1);
    EXPECT_EQ(window.Width(), 800);
    EXPECT_EQ(window.Height(), 600);
    EXPECT_STREQ(dialog.GetRuntimeClass()->m_lpszClassName, "CAlbumDlg");
    EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CDialog)));
    // Tile ids are 5000 plus the photo's index, 5000 to 5013 for 14 photos, while every caption
    // shares id 2052.
    ASSERT_EQ(tileIds.size(), 14u);
    EXPECT_EQ(tileIds.front(), 5000);
    EXPECT_EQ(tileIds.back(), 5013);
}

TEST_F(AlbumDlgTest, EveryTextShowsWholeWithCapitalUmlautsAndDescenders) {
    CDSAlbum* album = MakeAlbum(kResTypePictures, "Äpfel", 3);
    ASSERT_NE(album, nullptr);
    album->GetObjectAt(0)->SetTitle("Äpfel am Ölberg");
    album->GetObjectAt(1)->SetTitle("ÄÖÜ gjpqy");
    m_main.m_album = album;
    CAlbumDlg dialog(&m_frame);
    // Starts non-empty, so a step that never ran cannot pass as no cut text.
    std::string cuts = "not shown";
    Run(dialog, [&] {
        cuts = CutTextsOfShownWindows(dialog.m_hWnd);
        Close(dialog);
    });
    EXPECT_EQ(cuts, "");
}

struct SelectionCase {
    const char* name;
    std::vector<std::pair<int, UINT>> clicks; // tile, key flags
    const char* selection;
    int steps;
    bool okRefused;
};

TEST_F(AlbumDlgTest, ShiftAndControlClicksCountStepsAndOkRefusesTwoOrMore) {
    // In these cases OK is taken only with exactly one photo selected; with none or several it is
    // refused with message 158 and the dialog stays open. Shift with control acts as shift,
    // ranging from the last plain click.
    const SelectionCase cases[] = {
        {"plain click", {{7, 0}}, "7", 1, false},
        {"shift range after a plain click", {{2, 0}, {5, kShift}}, "2 3 4 5", 5, true},
        {"shift range backwards", {{5, 0}, {2, kShift}}, "2 3 4 5", 4, true},
        {"shift with control acts as shift", {{1, 0}, {3, kShift | kControl}}, "1 2 3", 4, true},
        {"control deselects the only photo", {{4, 0}, {4, kControl}}, "", 2, true},
        {"control adds one", {{4, 0}, {6, kControl}}, "4 6", 2, true},
    };
    m_main.m_album = MakeAlbum(kResTypePictures, "Urlaub", 13);
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the recorded message ids so each case sees only its own.
        m_app.ClearMessages();
        CAlbumDlg dialog(&m_frame);
        std::string selection;
        int steps = 0;
        const INT_PTR result = Run(dialog, [&] {
            for (const auto& [tile, flags] : c.clicks)
                dialog.SelectPhoto(dialog.GetPhotoWnd(tile), flags);
            selection = Selection(dialog);
            steps = dialog.GetSelectionSteps();
            Press(dialog, IDOK);
            // A refused OK leaves the dialog running, so it is ended here, letting DoModal return
            // IDABORT.
            if (c.okRefused)
                Close(dialog);
        });
        EXPECT_EQ(selection, c.selection);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(result, c.okRefused ? IDABORT : IDOK);
        EXPECT_EQ(m_app.MessageIds(), c.okRefused ? std::vector<UINT>{158} : std::vector<UINT>{});
        if (!c.okRefused) {
            // Only the plain-click case gets here, and its clicked tile is the current index that
            // OK hands back.
            EXPECT_EQ(dialog.GetCurrentIndex(), c.clicks.back().first);
        }
    }
}

TEST_F(AlbumDlgTest, ATileClickedWithTheMouseIsHandedBackOnOk) {
    m_main.m_album = MakeAlbum(kResTypePictures, "Urlaub", 5);
    CAlbumDlg dialog(&m_frame);
    EXPECT_EQ(Run(dialog,
                  [&] {
                      // A real mouse click at (20, 20) in tile 3's own coordinates, on the first
                      // page of this 5-photo album.
                      ClickAt(dialog.GetPhotoWnd(3), CPoint(20, 20));
                      Press(dialog, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetCurrentIndex(), 3);
}

struct RemovalCase {
    const char* name;
    int photos;
    int current;
    std::vector<int> removed;
    int firstBefore;
    // The current index afterwards, the title of its photo, the first visible index.
    int current2;
    const char* currentTitle;
    int firstAfter;
};

TEST_F(AlbumDlgTest, RemovedPhotosTakeTheCurrentIndexAlongAndSettleThePage) {
    // The current photo keeps its title when photos before it go: removing 2 and 3 moves index 10
    // to 8, still Bild11. Removing the current one falls back to index 0; emptying the shown page
    // of an 18-photo album moves the view to 0; removing every photo leaves -1 and no tile.
    const RemovalCase cases[] = {
        {"two before the current one", 20, 10, {2, 3}, 0, 8, "Bild11", 0},
        {"the current one", 20, 10, {10, 11}, 0, 0, "Bild1", 0},
        {"after the current one", 20, 4, {12, 13}, 12, 4, "Bild5", 12},
        {"a whole page's run", 18, 4, {12, 13, 14, 15, 16, 17}, 12, 4, "Bild5", 0},
        {"a page's first tiles before one that stays", 18, 4, {12, 13}, 12, 4, "Bild5", 12},
        {"every photo", 3, 1, {0, 1, 2}, 0, -1, "", 0},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDSAlbum* album = MakeAlbum(kResTypePictures, c.name, c.photos);
        PanelAt(c.current, album);
        // Answers the removal's confirmation with yes.
        m_app.QueueAnswers({IDYES});
        CAlbumDlg dialog(&m_frame);
        int current = -2, firstAfter = -2;
        std::string title;
        Run(dialog, [&] {
            // Control clicks leave the current index where it is.
            dialog.SelectPhoto(dialog.GetPhotoWnd(c.current), kControl);
            for (const int tile : c.removed)
                dialog.SelectPhoto(dialog.GetPhotoWnd(tile), kControl);
            // Moves the view to firstBefore and lays the tiles out for it, so the removal starts
            // from that page.
            dialog.SetFirstVisibleIndex(c.firstBefore);
            dialog.LayoutPhotoWnds();
            Press(dialog, CAlbumDlg::kRemovePhotosId);
            current = dialog.GetCurrentIndex();
            firstAfter = dialog.GetFirstVisibleIndex();
            // With every photo gone the index is -1, no tile is found and the title stays empty.
            if (CPhotoWnd* tile = dialog.GetPhotoWnd(current))
                title = tile->GetPhoto()->GetTitle().str();
            Close(dialog);
        });
        EXPECT_EQ(album->GetObjectCount(), c.photos - static_cast<int>(c.removed.size()));
        EXPECT_EQ(current, c.current2);
        EXPECT_EQ(title, c.currentTitle);
        EXPECT_EQ(firstAfter, c.firstAfter);
    }
}

TEST_F(AlbumDlgTest, DeletingTheMainWindowsCurrentAlbumLeavesNothingBehindThatPointsAtIt) {
    CDSAlbum* holiday = MakeAlbum(kResTypePictures, "Ferien", 4);
    CDSAlbum* trip = MakeAlbum(kResTypePictures, "Urlaub", 3);
    // The panel must exist and show Ferien's 4 tiles first, so the test can see that the deletion
    // clears them.
    ASSERT_NE(CreatePanel(), nullptr);
    ChooseCategory(0);
    ChooseAlbum(m_panel->GetAlbumCombo()->FindStringExact(-1, "Ferien"));
    ASSERT_EQ(m_main.m_album, holiday);
    ASSERT_EQ(m_panel->GetTiles(CCategWnd::kPhotos).size(), 4u);

    // Yes to the confirmation of deleting Ferien.
    m_app.QueueAnswers({IDYES});
    CAlbumDlg dialog(&m_frame);
    int listed = -1;
    EXPECT_EQ(Run(dialog,
                  [&] {
                      Press(dialog, CAlbumDlg::kDeleteAlbumId);
                      listed = dialog.GetAlbumCombo()->GetCount();
                      // Only Urlaub is left listed; its tile 1 is clicked so OK has a current
                      // index to hand back.
                      ClickAt(dialog.GetPhotoWnd(1), CPoint(20, 20));
                      Press(dialog, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(dialog.GetAlbum(), trip);
    EXPECT_EQ(dialog.GetCurrentIndex(), 1);
    // Nothing that pointed at the deleted album remains: the main window's current album is null,
    // the panel shows no photos and lists only Urlaub.
    EXPECT_EQ(m_main.m_album, nullptr);
    EXPECT_TRUE(m_panel->GetTiles(CCategWnd::kPhotos).empty());
    CComboBox* panelAlbums = m_panel->GetAlbumCombo();
    ASSERT_EQ(panelAlbums->GetCount(), 1);
    CString listed0;
    panelAlbums->GetLBText(0, listed0);
    EXPECT_EQ(listed0, "Urlaub");
}

TEST_F(AlbumDlgTest, DeletingAlbumsSelectsTheOneBeforeAndTheLastLeavesAnEmptyPage) {
    MakeAlbum(kResTypePictures, "Anfang", 2);
    MakeAlbum(kResTypePictures, "Mitte", 3);
    m_main.m_album = MakeAlbum(kResTypePictures, "Ende", 1);
    // Only three answers are used: the fourth press finds nothing shown and asks no question, so
    // message 110 appears three times.
    m_app.QueueAnswers({IDYES, IDYES, IDYES, IDYES});
    CAlbumDlg dialog(&m_frame);
    std::vector<std::string> shown;
    Run(dialog, [&] {
        // Deleting Ende, the last listed, shows Mitte, the one before it; deleting Mitte shows
        // Anfang; deleting Anfang leaves no album and no tiles.
        for (int i = 0; i < 3; ++i) {
            Press(dialog, CAlbumDlg::kDeleteAlbumId);
            CString title;
            // GetCurSel is -1 once no album is selected; the title then stays empty, giving ":0".
            if (dialog.GetAlbumCombo()->GetCurSel() >= 0)
                dialog.GetAlbumCombo()->GetLBText(dialog.GetAlbumCombo()->GetCurSel(), title);
            shown.push_back(title.str() + ":" + std::to_string(dialog.GetPhotoWndCount()));
        }
        // Nothing is shown any more: the command asks nothing.
        Press(dialog, CAlbumDlg::kDeleteAlbumId);
        Close(dialog);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"Mitte:3", "Anfang:2", ":0"}));
    EXPECT_EQ(dialog.GetAlbum(), nullptr);
    EXPECT_EQ(m_app.MessageIds(), (std::vector<UINT>{110, 110, 110}));
}

struct PreselectionCase {
    const char* current;
    const char* selected;
};

TEST_F(AlbumDlgTest, TheMainWindowsCurrentAlbumIsPreselected) {
    // A title is matched whole, so Ferien is not taken for Ferien 2.0; a path with a folder and
    // the .alb ending is matched by its file name alone; an empty title matches nothing and the
    // dialog lands on Ferien.
    const PreselectionCase cases[] = {
        {"Ferien 2.0", "Ferien 2.0"},
        {"Ferien", "Ferien"},
        {"Archiv\\Urlaub.alb", "Urlaub"},
        {"", "Ferien"},
    };
    MakeAlbum(kResTypePictures, "Ferien", 1);
    MakeAlbum(kResTypePictures, "Ferien 2.0", 2);
    MakeAlbum(kResTypePictures, "Urlaub", 3);
    // An album of the main window that the list need not hold under its title.
    CPhotoAlbum outside;
    for (const PreselectionCase& c : cases) {
        SCOPED_TRACE(c.current);
        // outside is not among the library's albums, so the dialog can only go by its title.
        outside.SetTitle(c.current);
        m_main.m_album = &outside;
        CAlbumDlg dialog(&m_frame);
        CString selected;
        Run(dialog, [&] {
            dialog.GetAlbumCombo()->GetLBText(dialog.GetAlbumCombo()->GetCurSel(), selected);
            Close(dialog);
        });
        EXPECT_EQ(selected, c.selected);
        // The album the dialog hands back is the preselected one.
        EXPECT_EQ(dialog.GetAlbum()->GetTitle(), selected);
    }
}

TEST_F(AlbumDlgTest, AddingAFileThatTheAlbumRefusesAnswersFalse) {
    CDSAlbum* album = MakeAlbum(kResTypePictures, "Urlaub", 2);
    m_main.m_album = album;
    CAlbumDlg dialog(&m_frame);
    BOOL added = TRUE;
    int tiles = 0;
    Run(dialog, [&] {
        // The album's archive cannot be rewritten any more.
        const std::string archive = m_manager->GetAlbumPath(album).str();
        // Moving the archive aside and putting a folder under its path makes the album's archive
        // impossible to rewrite, so the add must fail.
        std::filesystem::rename(archive, archive + ".weg");
        std::filesystem::create_directory(archive);
        added = dialog.AddPhotoFile(NewPictureFile("Neu.bmp"));
        tiles = dialog.GetPhotoWndCount();
        Close(dialog);
    });
    // A refused add shows message 103 and changes neither the tiles nor the album's count.
    EXPECT_FALSE(added);
    EXPECT_EQ(tiles, 2);
    EXPECT_EQ(album->GetObjectCount(), 2);
    EXPECT_EQ(m_app.MessageIds(), std::vector<UINT>{103});
}

// A photo whose name is no UTF-8 (Latin-1 from old media), chosen in the file browser with clicks on its
// item and on OK, joins the album under its own bytes.
TEST_F(AlbumDlgTest, APhotoChosenInTheBrowserJoinsTheAlbumByteForByte) {
    CDSAlbum* album = MakeAlbum(kResTypePictures, "Urlaub", 1);
    m_main.m_album = album;
    TempFolder folder;
    // The name holds a byte that is not valid UTF-8; the album must keep the path with exactly
    // that byte.
    const CString photo = folder.Path() + "/b\xE4r.bmp";
    std::unique_ptr<CPictureInfo> picture(CPictureInfo::CreateFilled(CSize(4, 3), RGB(1, 2, 3), 24));
    ASSERT_TRUE(picture->WriteBmpFile(photo));
    // The browser is expected to list this folder, which holds only the new photo; the setting is
    // cleared after the run so other tests start without it.
    SetLastPictureFolder(folder.Path());
    CAlbumDlg dialog(&m_frame);
    bool chosen = false;
    // Lives as long as the test: it waits for the browser that the button opens.
    std::function<void()> choose;
    // choose polls every 20 ms, at most 100 times, until the file browser is the active window;
    // the browser opens modally from the add button, so these polls run inside its loop.
    int rounds = 0;
    Run(dialog, [&] {
        choose = [&] {
            auto* browser = dynamic_cast<CBrowseFileDlg*>(CWnd::GetActiveWindow());
            if (browser == nullptr && ++rounds < 100) {
                // Each poll queues a copy of choose whose captures refer to rounds, choose and the
                // rest, which is why they live in the test body rather than inside the step.
                QTimer::singleShot(20, choose);
                return;
            }
            ASSERT_NE(browser, nullptr) << CWnd::GetActiveWindow();
            AdvanceTimersForTesting(500);
            // Control 6004 is the browser's file list; it must list the single photo, or the
            // browser is cancelled so the run can go on.
            auto* list = static_cast<CListCtrl*>(browser->GetDlgItem(6004));
            if (list->GetItemCount() != 1) {
                ADD_FAILURE() << "listed " << list->GetItemCount();
                browser->EndDialog(IDCANCEL);
                return;
            }
            CRect place;
            list->GetItemRect(0, &place, LVIR_BOUNDS);
            // Clicks the middle of the item's bounds to select it, then the browser's OK.
            ClickAt(list, place.CenterPoint());
            ClickAt(browser->GetDlgItem(IDOK), CPoint(5, 5));
            // A modal dialog that OK ended is hidden, so a still visible browser means OK did not
            // take.
            chosen = !browser->IsWindowVisible();
            // A browser that OK did not end would wait for ever.
            if (!chosen)
                browser->EndDialog(IDCANCEL);
        };
        QTimer::singleShot(0, choose);
        // The click opens the browser and returns once it is ended; only then is the album dialog
        // closed.
        ClickAt(dialog.GetDlgItem(static_cast<int>(CAlbumDlg::kAddPhotosId)), CPoint(5, 5));
        Close(dialog);
    });
    SetLastPictureFolder(CString());
    EXPECT_TRUE(chosen);
    ASSERT_EQ(album->GetObjectCount(), 2);
    // The tail object is the added photo, its path kept byte for byte.
    EXPECT_EQ(album->GetObjectList().GetTail()->GetFilePath(), photo);
    EXPECT_TRUE(m_app.MessageIds().empty());
}

TEST_F(AlbumDlgTest, WithoutAnyAlbumAFileHasNowhereToGo) {
    // No album was made, so the main window has none current and the dialog has nowhere to add the
    // file.
    CAlbumDlg dialog(&m_frame);
    BOOL added = TRUE;
    Run(dialog, [&] {
        added = dialog.AddPhotoFile(NewPictureFile("Neu.bmp"));
        Close(dialog);
    });
    EXPECT_FALSE(added);
    EXPECT_EQ(dialog.GetAlbum(), nullptr);
}

TEST_F(AlbumDlgTest, EachButtonPlaysItsSound) {
    // Four small files go into a Sound folder, which SetSound then names with sound switched on.
    const std::string folder = (m_folder.Path() + "/Sound").str();
    std::filesystem::create_directories(folder);
    for (const char* name : {"tick.wav", "blaetter.wav", "info.wav", "click.wav"})
        std::ofstream(folder + "/" + name) << "RIFF";
    m_app.SetSound(TRUE, CString(folder.c_str()));
    // Catches every played path for the rest of the test.
    RecordingSound sounds;
    const struct {
        UINT id;
        const char* sound; // empty: none
    } cases[] = {{CAlbumDlg::kPrevPageId, "blaetter.wav"},
                 {CAlbumDlg::kNextPageId, "blaetter.wav"},
                 {CAlbumDlg::kRemovePhotosId, "tick.wav"},
                 {CAlbumDlg::kDeleteAlbumId, "tick.wav"},
                 {CAlbumDlg::kScanId, "tick.wav"},
                 {CAlbumDlg::kScan2Id, "tick.wav"},
                 {CAlbumDlg::kFindId, "tick.wav"},
                 {1028, "info.wav"},
                 {IDOK, "click.wav"}};
    // OK comes last in the table, so pressing it ends the dialog and the run.
    m_main.m_album = MakeAlbum(kResTypePictures, "Urlaub", 0);
    CAlbumDlg dialog(&m_frame);
    std::vector<std::string> heard;
    Run(dialog, [&] {
        for (const auto& c : cases) {
            // Declines any question a command asks, so nothing is removed or deleted between
            // presses.
            m_app.QueueAnswers({IDNO});
            sounds.m_played.clear();
            Press(dialog, c.id);
            // Only the file name of the last sound played for the press is compared; no sound
            // gives an empty string.
            heard.push_back(sounds.m_played.empty() ? "" : GetFileNamePart(sounds.m_played.back()).str());
            EXPECT_EQ(heard.back(), c.sound) << c.id;
        }
    });
    // Confirms every case ran before OK ended the dialog.
    EXPECT_EQ(heard.size(), std::size(cases));
}

TEST_F(AlbumDlgTest, ExitPutsThePanelsAlbumChoiceBack) {
    ASSERT_NE(CreatePanel(), nullptr);
    MakeAlbum(kResTypePictures, "Anfang", 1);
    MakeAlbum(kResTypePictures, "Urlaub", 2);
    ChooseCategory(0);
    ChooseAlbum(1);
    CAlbumDlg dialog(&m_frame);
    EXPECT_EQ(Run(dialog,
                  [&] {
                      // The panel's choice moves from 1 to 0 while the dialog is open; exit
                      // returns IDCANCEL and puts it back to 1, as it was on opening.
                      m_panel->GetAlbumCombo()->SetCurSel(0);
                      Press(dialog, CAlbumDlg::kExitId);
                  }),
              IDCANCEL);
    EXPECT_EQ(m_panel->GetAlbumCombo()->GetCurSel(), 1);
}

// What the index print was given.
struct PrintedIndex {
    bool printerDC = false;
    std::string album;
    std::vector<std::string> titles;
    int range = -1;
    UINT first = 0;
    UINT last = 0;
};
// Filled by RecordIndex and read only by the print test; titles are appended, not replaced.
PrintedIndex g_printed;

// Has the index printer's signature and records its arguments in place of printing.
void RecordIndex(CDC* printerDC, const CString& albumName, const std::vector<const CDSObj*>& photos,
                 int range, UINT first, UINT last) {
    g_printed.printerDC = printerDC != nullptr;
    g_printed.album = albumName.str();
    for (const CDSObj* photo : photos)
        g_printed.titles.push_back(photo->GetTitle().str());
    g_printed.range = range;
    g_printed.first = first;
    g_printed.last = last;
}

TEST_F(AlbumDlgTest, ThePrintButtonHandsTheChosenRangeAndTheAlbumsPhotosToTheIndexPrint) {
    m_main.m_album = MakeAlbum(kResTypePictures, "Urlaub", 4);
    // The dialog prints through s_indexPrinter; it is set back to PrintAlbumIndex after the run so
    // other tests print normally.
    CAlbumDlg::s_indexPrinter = &RecordIndex;
    CAlbumDlg dialog(&m_frame);
    // The print options: photos 3 to 4.
    QTimer answer;
    // Polls every 10 ms for a dialog other than the album dialog, the print options, and fills
    // them in: the second radio button of 1025 to 1026, photos 3 to 4, then OK. The timer keeps
    // polling until the test ends.
    QObject::connect(&answer, &QTimer::timeout, [&dialog] {
        auto* options = dynamic_cast<CDialog*>(CWnd::GetActiveWindow());
        if (!options || options == &dialog)
            return;
        options->CheckRadioButton(1025, 1026, 1026);
        options->SetDlgItemText(1001, "3");
        options->SetDlgItemText(1032, "4");
        options->SendMessage(WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), 0);
    });
    answer.start(10);
    Run(dialog, [&] {
        Press(dialog, CAlbumDlg::kPrintIndexId);
        Close(dialog);
    });
    CAlbumDlg::s_indexPrinter = &PrintAlbumIndex;
    EXPECT_TRUE(g_printed.printerDC);
    EXPECT_EQ(g_printed.album, "Urlaub");
    EXPECT_EQ(g_printed.titles, (std::vector<std::string>{"Bild1", "Bild2", "Bild3", "Bild4"}));
    // All four photos are handed over; the range choice and its bounds come separately, the second
    // radio button giving range 1 with first 3 and last 4.
    EXPECT_EQ(g_printed.range, 1);
    EXPECT_EQ(g_printed.first, 3u);
    EXPECT_EQ(g_printed.last, 4u);
}

TEST_F(AlbumDlgTest, AMissingButtonBitmapEndsTheDialogUnshown) {
    m_main.m_album = MakeAlbum(kResTypePictures, "Urlaub", 3);
    // A resource module that lacks a button bitmap the dialog needs.
    HMODULE lacking = LoadLibrary(VC_ALBUM_MISSING_BITMAP_MODULE);
    ASSERT_NE(lacking, nullptr);
    // Both the framework's and the app's resource handles point at it, so the dialog loads its
    // skin from there.
    AfxSetResourceHandle(lacking);
    m_app.SetResourceModule(lacking);
    WatchedAlbumDlg dialog(&m_frame);
    // DoModal is called without Run, as the dialog must end by itself before it is shown.
    const INT_PTR result = dialog.DoModal();
    // The handles go back to s_resources right away, before any check, so a failing expectation
    // cannot leave them pointing at the module.
    AfxSetResourceHandle(s_resources);
    m_app.SetResourceModule(s_resources);
    FreeLibrary(lacking);
    // A skin that cannot be built ends the dialog with IDCANCEL, never shown and with no tiles
    // made.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(dialog.m_shown);
    EXPECT_EQ(dialog.GetPhotoWndCount(), 0);
}

} // namespace
