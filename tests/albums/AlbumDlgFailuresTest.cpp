// The album dialog when the library cannot store a change: photo information, a removal, a sort and a new
// album that the disk refuses show the file error and leave memory as the disk has it; a file that no
// plug-in opens is refused; a scanned photo that opens a new page moves the page buttons along. Buttons
// are clicked and the dialogs they open are filled in as a user does.

#include "albums/AlbumDlg.h"
#include "albums/PhotoWnd.h"
#include "library/DSAlbum.h"
#include "library/Photo.h"
#include "library/ResType.h"
#include "platform/ui/ComboBox.h"
#include "skin/AlbumComboBox.h"
#include "skin/TransparentStatic.h"
#include "tests/albums/AlbumDlgKeys.h"
#include "tests/albums/PanelFixture.h"

#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Message ids the tests expect: the file that could not be written, and the photo that was not
// added.
constexpr UINT kFileNotWrittenId = 155;
constexpr UINT kNotAddedId = 103;
constexpr int kNameEditId = 1101;
constexpr int kDescriptionEditId = 1053;

// Each test starts on a new pictures album of 12 photos titled Bild1 to Bild12, set as the main
// window's album, with the frame shown active.
class AlbumDlgFailuresTest : public PanelTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PanelTest::SetUp());
        UseTexts({kNotAddedId, 109u, kFileNotWrittenId, 62053u});
        m_album = MakeAlbum(kResTypePictures, "Urlaub", 12);
        ASSERT_NE(m_album, nullptr);
        m_main.m_album = m_album;
        ShowActive(&m_frame);
    }

    // Runs the dialog; steps run once it is open, then it is ended.
    void Run(const std::function<void()>& steps) {
        // The steps are queued on the event loop, so they run inside DoModal's loop once the
        // dialog exists; ending the dialog there lets DoModal return.
        QTimer::singleShot(0, [&] {
            steps();
            m_dialog.EndDialog(IDCANCEL);
        });
        m_dialog.DoModal();
    }
    void Click(UINT id) { ClickAlbumKey(m_dialog, id); }
    void ClickTile(int index) {
        ClickAt(m_dialog.GetPhotoWnd(index), CPoint(20, 20));
        PumpMessages();
    }

    // The album's archive turns into a folder: every change of it fails.
    void BlockArchive() {
        const std::string archive = m_manager->GetAlbumPath(m_album).str();
        // Renaming sets the archive's contents aside, and a directory at its path makes every
        // write to it fail.
        std::filesystem::rename(archive, archive + ".weg");
        std::filesystem::create_directory(archive);
    }
    // The captions of the page and the album's titles, e.g. "Bild1 ... | Bild1 ...".
    std::string Shown() {
        std::string captions, titles;
        // The captions of every tile slot come first, then all the album's titles, so any
        // difference between screen and memory shows.
        for (int slot = 0; slot < CAlbumDlg::kTilesPerPage; ++slot)
            captions += (slot ? " " : "") + m_dialog.GetCaption(slot)->GetText().str();
        for (int i = 0; i < m_album->GetObjectCount(); ++i)
            titles += (i ? " " : "") + m_album->GetObjectAt(i)->GetTitle().str();
        return captions + " | " + titles;
    }

    CDSAlbum* m_album = nullptr;
    CAlbumDlg m_dialog{&m_frame};
};

// Twelve photos fill exactly one page, so the page captions and the titles match before any
// change.
const char kUntouched[] = "Bild1 Bild2 Bild3 Bild4 Bild5 Bild6 Bild7 Bild8 Bild9 Bild10 Bild11 Bild12 | "
                          "Bild1 Bild2 Bild3 Bild4 Bild5 Bild6 Bild7 Bild8 Bild9 Bild10 Bild11 Bild12";

TEST_F(AlbumDlgFailuresTest, PhotoInformationTheAlbumCannotStoreIsTakenBack) {
    auto* photo = dynamic_cast<CPhoto*>(m_album->GetObjectAt(0));
    ASSERT_NE(photo, nullptr);
    // A known description lets the test see whether the dialog's edit came back.
    photo->SetDescription("Strand");
    std::string shown;
    Run([&] {
        BlockArchive();
        // The information dialog gets x and y appended to name and description and is confirmed
        // with OK.
        NextDialog information(&m_dialog, [](CDialog& info) {
            AppendTo(info.GetDlgItem(kNameEditId), "x");
            AppendTo(info.GetDlgItem(kDescriptionEditId), "y");
            ClickCentre(info.GetDlgItem(IDOK));
        });
        Click(CAlbumDlg::kInfoIds[0]);
        EXPECT_TRUE(information.Answered());
        shown = Shown();
    });
    // After the failed store, neither the tiles nor the photo's title and description keep the
    // edit; only the file error was reported.
    EXPECT_EQ(shown, kUntouched);
    EXPECT_EQ(photo->GetTitle(), "Bild1");
    EXPECT_EQ(photo->GetDescription(), "Strand");
    EXPECT_EQ(m_app.MessageIds(), std::vector<UINT>{kFileNotWrittenId});
}

TEST_F(AlbumDlgFailuresTest, ARemovalTheAlbumCannotStoreKeepsThePhotosAndTheirTiles) {
    std::string shown;
    int tiles = 0;
    Run([&] {
        BlockArchive();
        ClickTile(3);
        ClickTile(5);
        // The removal asks first (message 109), and this queued yes answers it; the file error
        // follows.
        m_app.QueueAnswers({IDYES});
        Click(CAlbumDlg::kRemovePhotosId);
        tiles = m_dialog.GetPhotoWndCount();
        shown = Shown();
    });
    // All 12 tiles remain after the failed removal.
    EXPECT_EQ(tiles, 12);
    EXPECT_EQ(shown, kUntouched);
    EXPECT_EQ(m_app.MessageIds(), (std::vector<UINT>{109, kFileNotWrittenId}));
}

TEST_F(AlbumDlgFailuresTest, ASortTheAlbumCannotStoreKeepsTheOrder) {
    std::string shown;
    Run([&] {
        BlockArchive();
        // The sort dialog opens on the title key; its OK sorts by title.
        NextDialog sorting(&m_dialog, [](CDialog& sort) { ClickCentre(sort.GetDlgItem(IDOK)); });
        Click(CAlbumDlg::kSortId);
        EXPECT_TRUE(sorting.Answered());
        shown = Shown();
    });
    EXPECT_EQ(shown, kUntouched);
    EXPECT_EQ(m_app.MessageIds(), std::vector<UINT>{kFileNotWrittenId});
}

TEST_F(AlbumDlgFailuresTest, ANewAlbumTheListCannotNameIsNotMade) {
    // The album list cannot be written where a folder stands in its place.
    const CString list = KindFolder(kResTypePictures) + "/albums.dat";
    // The album list file is replaced by a directory of the same name.
    std::filesystem::remove(list.str());
    std::filesystem::create_directory(list.str());
    // Counts the .alb archives in the pictures folder, so a new archive left behind would be seen.
    const auto archives = [this] {
        int count = 0;
        for (const auto& file : std::filesystem::directory_iterator(KindFolder(kResTypePictures).str()))
            count += file.path().extension() == ".alb";
        return count;
    };
    const int archivesBefore = archives();
    int listed = 0;
    std::string shown;
    Run([&] {
        NextDialog naming(&m_dialog, [](CDialog& name) {
            AppendTo(name.GetDlgItem(kNameEditId), "reise");
            ClickCentre(name.GetDlgItem(IDOK));
        });
        Click(CAlbumDlg::kNewAlbumId);
        EXPECT_TRUE(naming.Answered());
        listed = m_dialog.GetAlbumCombo()->GetCount();
        shown = Shown();
    });
    // The combo box still lists only the current album, and the dialog keeps showing it.
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(m_dialog.GetAlbum(), m_album);
    EXPECT_EQ(shown, kUntouched);
    EXPECT_EQ(Kind(kResTypePictures)->FindAlbumByTitle("reise"), nullptr);
    EXPECT_EQ(archives(), archivesBefore);
    EXPECT_EQ(m_app.MessageIds(), std::vector<UINT>{kFileNotWrittenId});
}

TEST_F(AlbumDlgFailuresTest, AFileNoPlugInOpensIsRefused) {
    const CString path = KindFolder(kResTypePictures) + "/notiz.txt";
    // A text file that no plug-in opens as an image.
    std::ofstream(path.str()) << "kein Bild";
    BOOL added = TRUE;
    std::string shown;
    Run([&] {
        added = m_dialog.AddPhotoFile(path);
        shown = Shown();
    });
    EXPECT_FALSE(added);
    EXPECT_EQ(shown, kUntouched);
    // Only the not-added message appears, and the album is untouched.
    EXPECT_EQ(m_app.MessageIds(), std::vector<UINT>{kNotAddedId});
}

// One scan into an album of this many photos, starting from the page whose first index is
// firstBefore; firstAfter and the buttons are what the dialog shows afterwards.
struct ScanCase {
    int photos;
    // The page shown before the scan arrives.
    int firstBefore;
    int firstAfter;
    bool previous;
    bool next;
};

TEST_F(AlbumDlgFailuresTest, AScannedPhotoOnANewPageMovesThePageButtonsAlong) {
    // With 12 tiles a page, 5 photos plus the scan stay on page 0 with no buttons. With 12 or 24
    // photos the scan lands on a new page at 12 or 24, enabling previous only. With 30 photos the
    // dialog already shows page 24, where the 31st lands too.
    const ScanCase cases[] = {
        {5, 0, 0, false, false},   {12, 0, 12, true, false},  {24, 0, 24, true, false},
        {24, 12, 24, true, false}, {30, 24, 24, true, false},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.photos << " photos from " << c.firstBefore);
        CString title;
        title.Format("Scan %d %d", c.photos, c.firstBefore);
        // Each case makes its own album under a distinct title; the fixture album's first photo
        // file serves as the scan.
        m_main.m_album = MakeAlbum(kResTypePictures, title, c.photos);
        const CString scanned = KindFolder(kResTypePictures) + "/scan.bmp";
        std::filesystem::copy_file(m_manager->GetObjectFilePath(m_album->GetObjectAt(0)).str(), scanned.str(),
                                   std::filesystem::copy_options::overwrite_existing);
        CAlbumDlg dialog(&m_frame);
        // These start values match no expected result, so steps that did not run fail the checks.
        int first = -2;
        bool previous = false, next = true;
        QTimer::singleShot(0, [&] {
            // The next-page key is pressed once per 12 tiles to reach firstBefore before the scan
            // is added.
            for (int page = 0; page < c.firstBefore; page += CAlbumDlg::kTilesPerPage)
                ClickAlbumKey(dialog, CAlbumDlg::kNextPageId);
            EXPECT_TRUE(dialog.AddPhotoFile(scanned));
            first = dialog.GetFirstVisibleIndex();
            previous =
                dialog.GetDlgItem(static_cast<int>(CAlbumDlg::kPrevPageId))->IsWindowEnabled() != FALSE;
            next = dialog.GetDlgItem(static_cast<int>(CAlbumDlg::kNextPageId))->IsWindowEnabled() != FALSE;
            dialog.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(first, c.firstAfter);
        EXPECT_EQ(previous, c.previous);
        EXPECT_EQ(next, c.next);
    }
}

} // namespace
