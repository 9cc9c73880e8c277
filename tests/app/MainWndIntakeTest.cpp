// Pictures into the page from disk and from a source: the disk command in both modes, the hand-over of
// acquired pictures (line art, several pictures, a lying header, the save offer, edit mode), scans through
// the whole chain (the scanner button, the source's panel and transfer window, SANE's test backend, the
// program's own loop) in a row after a cancelled and after a jammed scan, a folder camera, an album scan
// from the test scanner's feeder, the messages when there is no source, and the failures (a scan that
// cannot be stored, a file that cannot be read, a source that is not there) that leave the page alone.

#include "app/CameraPictures.h"
#include "app/MainWnd.h"
#include "app/PictureOpenDialog.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/DSObjMgr.h"
#include "page/DrawImage.h"
#include "page/Template.h"
#include "page/UndoDelete.h"
#include "page/UndoNormal.h"
#include "page/UndoObject.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBeep.h"
#include "platform/base/Profile.h"
#include "platform/base/Resource.h"
#include "platform/scan/PhotoCamera.h"
#include "platform/scan/ScanSettings.h"
#include "platform/scan/SourceManager.h"
#include "platform/ui/FileDialog.h"
#include "tests/app/MainWndPageFixture.h"
#include "tests/support/RunTool.h"
#include "tests/support/SaneTestBackend.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <QThread>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <memory>
#include <tuple>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

namespace {

// What the file browser was asked, and what it answers.
struct BrowserScript {
    CString answer;
    std::vector<DWORD> flags;
    std::vector<CString> filters;
};
BrowserScript* g_browser = nullptr;

CString ScriptedBrowser(CWnd*, DWORD flags, const CString& filter) {
    g_browser->flags.push_back(flags);
    g_browser->filters.push_back(filter);
    return g_browser->answer;
}

std::vector<UINT>* g_intakeBeeps = nullptr;
void RecordIntakeBeep(UINT type) {
    g_intakeBeeps->push_back(type);
}

class RecordingAlbum final : public IScanAlbumDlg {
public:
    explicit RecordingAlbum(BOOL accepts = TRUE) : m_accepts(accepts) {}
    BOOL AddPhotoFile(const CString& path) override {
        files.push_back(path);
        return m_accepts;
    }
    std::vector<CString> files;

private:
    BOOL m_accepts;
};

// A packed 1-bit DIB of width 5 and one row "10110", white and black, in a new block.
HGLOBAL LineArtDib() {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 5;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 1;
    const BYTE table[8] = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0};
    HGLOBAL block = GlobalAlloc(GHND, sizeof header + sizeof table + 4);
    CGlobalLock lock(block);
    std::memcpy(lock.Bytes(), &header, sizeof header);
    std::memcpy(lock.Bytes() + sizeof header, table, sizeof table);
    lock.Bytes()[sizeof header + sizeof table] = 0xB0;
    return block;
}

// A 24-bit DIB of the size in a new block.
HGLOBAL ColourDib(int width, int height) {
    const std::unique_ptr<CPictureInfo> picture(
        CPictureInfo::CreateFilled(CSize(width, height), RGB(200, 40, 10), 24));
    HGLOBAL block = GlobalAlloc(GHND, picture->GetLength());
    CGlobalLock lock(block);
    std::memcpy(lock.Bytes(), picture->GetHeader(), picture->GetLength());
    return block;
}

// SANE's test backend as the one scanner: the colour pattern over a 20 mm square, 59 x 59 pixels at the
// 75 dpi its panel offers first when kept.
constexpr char kScannerConfig[] = "number_of_devices 1\ngeometry_max 20.0\ntest-picture \"Color pattern\"\n";
constexpr char kScannerName[] = "Noname frontend-tester";
constexpr int kScanSide = 59;
// A scan of some two and a half seconds: time enough to click Cancel in its transfer window once a busy
// machine has made that window active. The backend's delay holds back a picture 160 mm square (472 x 472
// pixels at 75 dpi) that long; the 20 mm square came in a third of a second.
constexpr char kSlowScan[] =
    "read-limit true\nread-limit-size 512\nread-delay true\nread-delay-duration 150000\n"
    "geometry_max 160.0\n";
constexpr char kJammedScan[] = "read-status-code \"SANE_STATUS_JAMMED\"\n";
// Where the buttons lie on the skin.
const CPoint kScannerButton(23, 85);
const CPoint kCameraButton(21, 97);

// Bytes of the picture in a BMP file.
std::vector<BYTE> PictureBytes(const CString& path) {
    CPictureInfo picture;
    if (!picture.ReadBmpFile(path))
        return {};
    const auto* bytes = reinterpret_cast<const BYTE*>(picture.GetHeader());
    return {bytes, bytes + picture.GetLength()};
}

class MainWndIntakeTest : public MainWndPageTest {
protected:
    void SetUp() override {
        MainWndPageTest::SetUp();
        m_codecs2.LoadPlugins();
        for (const UINT id : {120u, 122u, 155u, 171u, 205u, 251u, 415u, 7020u, 7028u, 7030u, 7031u})
            m_services.SetString(id, LoadWholeString(s_texts, id, 255));
        WriteProfileString("Settings", "DataPath", m_files.Path());
        WriteProfileInt("Settings", "PictureInstallType", 0);
        WriteProfileString("Settings", "PictureDataPath", "\\Bilder");
        m_manager = std::make_unique<CDSObjMgr>();
        m_manager->LoadInstallSettings();
        g_browser = &m_browser;
        m_previousBrowser = SetPictureOpenDialog(&ScriptedBrowser);
        g_intakeBeeps = &m_beeps;
        m_previousBeep = SetMessageBeepHandler(&RecordIntakeBeep);
    }
    void TearDown() override {
        SetMessageBeepHandler(m_previousBeep);
        SetPictureOpenDialog(m_previousBrowser);
        // The window closes what it opened of the source manager while the manager still answers.
        MainWndPageTest::TearDown();
        CTwain::SetSourceManagerForTesting(nullptr);
        m_manager.reset();
    }

    void Command(UINT id) {
        m_window->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        PumpMessages();
    }
    CString Numbered(int number) const {
        CString path;
        path.Format("%s/Bilder/%d.bmp", m_files.Path().GetString(), number);
        return path;
    }
    void NormalPage() {
        m_services.SetEditMode(FALSE);
        ASSERT_TRUE(m_window->AddPicturesToPage(File("a.bmp")));
        m_window->SetModified(FALSE);
        m_window->SetAlbumPicture(1);
        m_window->ClearUndo();
    }
    // The edit page with both pictures selected.
    CTemplate* EditPageWithPicturesSelected() {
        CTemplate* page = EditPage();
        page->GetObjectAt(0)->SetSelected(TRUE);
        page->GetObjectAt(2)->SetSelected(TRUE);
        m_window->SetModified(FALSE);
        m_window->SetAlbumPicture(1);
        m_window->ClearUndo();
        return page;
    }
    // The pictures of the last undo step, a record alone or a group of them, as paths and indexes
    // ("a.bmp@0") in their order.
    std::vector<std::string> LastStepPictures() {
        std::vector<CUndoObject*> pictures;
        CObject* step = m_window->GetLastUndo();
        if (auto* group = DYNAMIC_DOWNCAST(CUndoDelete, step)) {
            for (POSITION pos = group->GetList().GetHeadPosition(); pos;)
                pictures.push_back(
                    DYNAMIC_DOWNCAST(CUndoObject, static_cast<CObject*>(group->GetList().GetNext(pos))));
        } else {
            pictures.push_back(DYNAMIC_DOWNCAST(CUndoObject, step));
        }
        std::vector<std::string> names;
        for (CUndoObject* record : pictures) {
            if (!record)
                return {"not a picture's record"};
            EXPECT_EQ(record->GetKind(), 0);
            names.push_back(NameOf(record->GetPath()) + "@" + std::to_string(record->GetIndex()));
        }
        return names;
    }

    // The test scanner as the configured source with the settings its panel shows; the configuration
    // takes effect when the source manager opens next.
    void UseTestScanner(const std::string& extraConfig = "",
                        const ScanSettings& settings = {ScanSettings::Mode::kColor, 75, "", {}}) {
        UseSaneTestBackend(kScannerConfig + extraConfig);
        CTwain::HideLibrariesForTesting(false);
        SetScanSettings(kScannerName, settings);
        WriteProfileString("Settings", "TwainSource", kScannerName);
    }
    CPoint OnSkin(CPoint skinPoint) const {
        CRect client;
        m_window->GetClientRect(&client);
        return skinPoint + CPoint((client.Width() - 800) / 2, (client.Height() - 600) / 2);
    }
    // A click on the button, then the program's loop until the acquisition it started is over and the
    // source manager closed again. The source's panel is answered as a user would: with its "Scannen"
    // (or "Übernehmen") button; cancelInTransfer clicks "Abbrechen" in the transfer window.
    void ClickAndAcquire(CPoint skinPoint, bool cancelInTransfer = false) {
        const auto take = [](CWnd& panel) { ClickAt(panel.GetDlgItem(IDOK), CPoint(5, 5)); };
        const ActiveWindowWatch scannerPanel("Scannen", take);
        const ActiveWindowWatch cameraPanel("Bilder von der Kamera", take);
        const ActiveWindowWatch transfer("Scannen …", [cancelInTransfer](CWnd& window) {
            if (cancelInTransfer)
                ClickAt(window.GetDlgItem(IDCANCEL), CPoint(5, 5));
        });
        TakeCommands();
        ClickAt(m_window, OnSkin(skinPoint));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (m_commands.empty() || m_window->GetState() > 2) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the acquisition did not end";
            PumpMessages();
            QThread::msleep(5);
        }
        PumpMessages();
        EXPECT_TRUE(!cancelInTransfer || transfer.Acted()) << "the scan ended before Cancel was clicked";
    }
    void ScanWithTheScannerButton(bool cancelInTransfer = false) {
        ClickAndAcquire(kScannerButton, cancelInTransfer);
    }
    // The photo folder's place taken by a file: no numbered bitmap can be made.
    void BlockThePhotoFolder() {
        std::filesystem::remove_all((m_files.Path() + "/Bilder").str());
        std::ofstream((m_files.Path() + "/Bilder").str()) << "kein Ordner";
    }
    std::vector<std::string> PhotoFolderFiles() const {
        std::vector<std::string> names;
        const fs::path folder = (m_files.Path() + "/Bilder").str();
        if (fs::is_directory(folder)) {
            for (const auto& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // The real codecs, which the save offer writes through.
    CExtMgr m_codecs2{VC_PROGRAM_DIR};
    std::unique_ptr<CDSObjMgr> m_manager;
    BrowserScript m_browser;
    PictureOpenDialog m_previousBrowser = nullptr;
    std::vector<UINT> m_beeps;
    MessageBeepHandler m_previousBeep = nullptr;
    ScriptedFileChooser m_chooser;
};

TEST_F(MainWndIntakeTest, TheDiskCommandReplacesTheWorkingPictureWithAnUndoRecord) {
    NormalPage();
    m_browser.answer = File("b.bmp");
    Command(1004);
    ASSERT_NE(m_window->GetWorkBitmap(), nullptr);
    EXPECT_EQ(NameOf(m_window->GetWorkBitmap()->GetFilePath()), "b.bmp");
    auto* record = DYNAMIC_DOWNCAST(CUndoNormal, m_window->GetLastUndo());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetIndex(), 0);
    EXPECT_EQ(NameOf(record->GetSettings().GetFilePath()), "a.bmp");
    EXPECT_EQ(m_window->GetUndoCount(), 1);
    EXPECT_TRUE(m_window->IsModified());
    EXPECT_FALSE(m_window->IsAlbumPicture());
    ASSERT_THAT(m_browser.flags, ElementsAre(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(m_browser.filters[0], LoadWholeString(s_texts, 251, 255));

    // Cancelled: nothing changes.
    m_window->SetModified(FALSE);
    m_browser.answer.Empty();
    Command(1004);
    EXPECT_EQ(NameOf(m_window->GetWorkBitmap()->GetFilePath()), "b.bmp");
    EXPECT_EQ(m_window->GetUndoCount(), 1);
    EXPECT_FALSE(m_window->IsModified());
}

TEST_F(MainWndIntakeTest, TheDiskCommandFillsEverySelectedPictureInOneUndoStep) {
    CTemplate* page = EditPageWithPicturesSelected();
    m_browser.answer = File("c.bmp");
    Command(1004);
    EXPECT_EQ(Describe(page), "c.bmp Hallo c.bmp clip");
    EXPECT_EQ(m_window->GetUndoCount(), 1);
    EXPECT_THAT(LastStepPictures(), ElementsAre("a.bmp@0", "b.bmp@2"));
    EXPECT_TRUE(m_window->IsModified());
    EXPECT_FALSE(m_window->IsAlbumPicture());
    EXPECT_THAT(m_services.MessageIds(), IsEmpty());
    m_window->OnUndo();
    EXPECT_EQ(Describe(page), "a.bmp Hallo b.bmp clip");
    EXPECT_EQ(m_window->GetUndoCount(), 0);
}

TEST_F(MainWndIntakeTest, InEditModeTheDiskCommandNeedsASelectedPicture) {
    CTemplate* page = EditPage();
    m_browser.answer = File("c.bmp");
    Command(1004);
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(171u));
    page->GetObjectAt(1)->SetSelected(TRUE); // a text first: nothing happens
    page->GetObjectAt(2)->SetSelected(TRUE);
    Command(1004);
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(171u));
    EXPECT_THAT(m_browser.flags, IsEmpty());
    EXPECT_EQ(Describe(page), "a.bmp Hallo b.bmp clip");
    EXPECT_EQ(m_window->GetUndoCount(), 0);
}

TEST_F(MainWndIntakeTest, ALineArtScanBecomesTheWorkingPictureAndACancelledSaveOfferKeepsIt) {
    NormalPage();
    m_chooser.Cancel();
    m_window->OnImageAcquired(LineArtDib());
    m_window->OnSourceClosed();
    CWorkBitmap* work = m_window->GetWorkBitmap();
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->GetOriginalDib()->GetWidth(), 5);
    EXPECT_EQ(work->GetFilePath(), Numbered(0));
    EXPECT_EQ(PictureBytes(Numbered(0)).size(), work->GetOriginalDib()->GetLength());
    // Black where the row has a 1.
    const BYTE* pixels = work->GetOriginalDib()->GetBits();
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(pixels[3 * x], (0xB0 >> (7 - x)) & 1 ? 0 : 255) << x;
    EXPECT_TRUE(m_window->IsModified());
    EXPECT_EQ(m_window->GetUndoCount(), 1);
    ASSERT_EQ(m_chooser.Requests().size(), 1u);
    EXPECT_TRUE(m_chooser.Requests()[0].save);
    EXPECT_THAT(m_services.MessageIds(), IsEmpty());
}

TEST_F(MainWndIntakeTest, OfSeveralPicturesThePageTakesTheLastAndALyingHeaderChangesNothing) {
    NormalPage();
    m_chooser.Cancel();
    m_window->OnImageAcquired(ColourDib(7, 2));
    m_window->OnImageAcquired(ColourDib(9, 3)); // the first block is freed: the leak checker sees it
    m_window->OnSourceClosed();
    EXPECT_EQ(m_window->GetWorkBitmap()->GetOriginalDib()->GetWidth(), 9);
    EXPECT_EQ(m_window->GetUndoCount(), 1);

    m_window->SetModified(FALSE);
    HGLOBAL lying = LineArtDib();
    {
        CGlobalLock lock(lying);
        reinterpret_cast<BITMAPINFOHEADER*>(lock.Bytes())->biHeight = 2;
    }
    m_window->OnImageAcquired(lying);
    m_window->OnSourceClosed();
    EXPECT_EQ(m_window->GetWorkBitmap()->GetOriginalDib()->GetWidth(), 9);
    EXPECT_EQ(m_window->GetUndoCount(), 1);
    EXPECT_FALSE(m_window->IsModified());
    EXPECT_EQ(m_chooser.Requests().size(), 1u);
}

TEST_F(MainWndIntakeTest, InEditModeEverySelectedPictureTakesTheScanInOneUndoStepAndTheSaveOfferSavesIt) {
    CTemplate* page = EditPageWithPicturesSelected();
    m_chooser.Pick({File("Scan.bmp")});
    m_window->OnImageAcquired(ColourDib(6, 4));
    m_window->OnSourceClosed();
    EXPECT_EQ(Describe(page), "0.bmp Hallo 0.bmp clip");
    auto* first = static_cast<CDrawImage*>(page->GetObjectAt(0));
    auto* second = static_cast<CDrawImage*>(page->GetObjectAt(2));
    EXPECT_EQ(first->GetOriginalDib(), second->GetOriginalDib());
    EXPECT_EQ(first->GetFilePath(), Numbered(0));
    EXPECT_EQ(m_window->GetUndoCount(), 1);
    EXPECT_THAT(LastStepPictures(), ElementsAre("a.bmp@0", "b.bmp@2"));
    EXPECT_TRUE(m_window->IsModified());
    const std::vector<BYTE> saved = PictureBytes(File("Scan.bmp"));
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved, PictureBytes(Numbered(0)));
    EXPECT_THAT(m_services.MessageIds(), IsEmpty());
    m_window->OnUndo();
    EXPECT_EQ(Describe(page), "a.bmp Hallo b.bmp clip");
    EXPECT_EQ(m_window->GetUndoCount(), 0);
}

TEST_F(MainWndIntakeTest, ASaveOfferThatCannotWriteSays7028AndKeepsTheScan) {
    NormalPage();
    m_chooser.Pick({File("fehlt/Scan.bmp")});
    m_window->OnImageAcquired(ColourDib(6, 4));
    m_window->OnSourceClosed();
    EXPECT_EQ(m_window->GetWorkBitmap()->GetFilePath(), Numbered(0));
    EXPECT_TRUE(m_window->IsModified());
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(7028u));
}

TEST_F(MainWndIntakeTest, AFeederScanForAnAlbumAddsTenNumberedBitmapsAndLeavesThePage) {
    NormalPage();
    RecordingAlbum album;
    UseTestScanner("", {ScanSettings::Mode::kLineart, 75, "Automatic Document Feeder", {}});
    // What the album dialog's scan button does: the scanner command's steps with the dialog registered.
    m_window->SetScanAlbumDlg(&album);
    ScanWithTheScannerButton();
    ASSERT_EQ(album.files.size(), 10u);
    for (int number = 0; number < 10; ++number) {
        EXPECT_EQ(album.files[static_cast<size_t>(number)], Numbered(number));
        CPictureInfo picture;
        ASSERT_TRUE(picture.ReadBmpFile(Numbered(number))) << number;
        EXPECT_EQ(picture.GetHeader()->biBitCount, 8) << number;
    }
    EXPECT_EQ(m_window->GetScanAlbumDlg(), nullptr);
    EXPECT_EQ(NameOf(m_window->GetWorkBitmap()->GetFilePath()), "a.bmp");
    EXPECT_FALSE(m_window->IsModified());
    EXPECT_EQ(m_window->GetUndoCount(), 0);
    EXPECT_TRUE(m_chooser.Requests().empty());
}

TEST_F(MainWndIntakeTest, AnAlbumScanThatIsNotStoredSaysSoOnceAndARefusedPictureLeavesNoFile) {
    NormalPage();
    UseTestScanner("", {ScanSettings::Mode::kLineart, 75, "Automatic Document Feeder", {}});
    const MainWndState before = CaptureMainWndState(*m_window);

    BlockThePhotoFolder();
    RecordingAlbum album;
    m_window->SetScanAlbumDlg(&album);
    ScanWithTheScannerButton();
    EXPECT_THAT(album.files, IsEmpty());
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(7031u)) << "one message for the ten pages";

    std::filesystem::remove((m_files.Path() + "/Bilder").str());
    RecordingAlbum refusing(FALSE);
    m_window->SetScanAlbumDlg(&refusing);
    ScanWithTheScannerButton();
    EXPECT_EQ(refusing.files.size(), 10u);
    EXPECT_THAT(PhotoFolderFiles(), IsEmpty()) << "no numbered bitmap outside the album";
    EXPECT_EQ(CaptureMainWndState(*m_window), before);
}

TEST_F(MainWndIntakeTest, FailuresTellTheUserAndLeaveThePageTheUndoListAndTheFlagAsTheyWere) {
    UseTestScanner();
    const CString scanner = GetProfileString("Settings", "TwainSource");
    // Bytes that no codec reads, under a picture's name.
    std::ofstream(File("kaputt.bmp").str()) << "BM kein Bild";
    const auto scanIntoBlockedFolder = [&] {
        BlockThePhotoFolder();
        WriteProfileString("Settings", "TwainSource", scanner);
        ScanWithTheScannerButton();
        std::filesystem::remove((m_files.Path() + "/Bilder").str());
    };
    const auto openUnreadableFile = [&] {
        m_browser.answer = File("kaputt.bmp");
        Command(1004);
    };
    const auto scanWithAbsentScanner = [&] {
        WriteProfileString("Settings", "TwainSource", "Flachbett (ausgesteckt)");
        ScanWithTheScannerButton();
    };
    struct Case {
        const char* name;
        bool editMode;
        std::function<void()> cause;
        UINT message;
    };
    const Case cases[] = {
        {"NormalModeScanNotStored", false, scanIntoBlockedFolder, 7031},
        {"EditModeScanNotStored", true, scanIntoBlockedFolder, 7031},
        {"NormalModeUnreadableFile", false, openUnreadableFile, 155},
        {"EditModeUnreadableFileWithTwoPicturesSelected", true, openUnreadableFile, 155},
        {"NormalModeAbsentScanner", false, scanWithAbsentScanner, 205},
        {"EditModeAbsentScanner", true, scanWithAbsentScanner, 205},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.editMode)
            EditPageWithPicturesSelected();
        else
            NormalPage();
        m_services.ClearMessages();
        // Drawn once first: the canvas fits a text's frame to its lines when it draws it.
        m_window->RedrawPreview();
        PumpMessages();
        const MainWndState before = CaptureMainWndState(*m_window);
        c.cause();
        EXPECT_THAT(m_services.MessageIds(), ElementsAre(c.message));
        EXPECT_EQ(CaptureMainWndState(*m_window), before);
        EXPECT_THAT(PhotoFolderFiles(), IsEmpty());
        EXPECT_TRUE(m_chooser.Requests().empty()) << "no save offer for a picture that did not arrive";
    }
}

// A scan that went wrong before the rows' scans: cancelled in its transfer window, or jammed in the
// scanner. Either leaves the page as it was, and the scans after it work.
struct Mishap {
    const char* name;
    const char* config;
    bool cancel;
    std::vector<UINT> messages;
};

const Mishap kMishaps[] = {
    {"AfterACancelledScan", kSlowScan, true, {}},
    {"AfterAJammedScan", kJammedScan, false, {7020u}},
};

class MainWndScanTest;

// Scans through the whole chain, each checked as it lands.
struct ScanRow {
    const char* name;
    bool editMode;
    void (MainWndScanTest::*scan)();
};

class MainWndScanTest : public MainWndIntakeTest,
                        public ::testing::WithParamInterface<std::tuple<Mishap, ScanRow>> {
public:
    // Each scan becomes the working picture with its numbered bitmap and undo record, and the save offer
    // follows each; the first offer is taken.
    void ThreeScansInNormalMode() {
        m_chooser.Pick({File("Scan.bmp")});
        for (int scan = 0; scan < 3; ++scan) {
            SCOPED_TRACE(scan);
            ScanWithTheScannerButton();
            CWorkBitmap* work = m_window->GetWorkBitmap();
            ASSERT_NE(work, nullptr);
            EXPECT_EQ(work->GetFilePath(), Numbered(scan));
            EXPECT_EQ(work->GetOriginalDib()->GetWidth(), kScanSide);
            const auto* bytes = reinterpret_cast<const BYTE*>(work->GetOriginalDib()->GetHeader());
            EXPECT_EQ(PictureBytes(Numbered(scan)),
                      std::vector<BYTE>(bytes, bytes + work->GetOriginalDib()->GetLength()));
            EXPECT_EQ(m_window->GetUndoCount(), scan + 1);
            EXPECT_EQ(m_chooser.Requests().size(), static_cast<std::size_t>(scan + 1));
            EXPECT_TRUE(m_window->IsModified());
        }
        EXPECT_EQ(PictureBytes(File("Scan.bmp")), PictureBytes(Numbered(0)));
    }
    // Both selected frames take the scan in one undo step; one undo restores both.
    void OneScanIntoTwoSelectedFrames() {
        CTemplate* page = m_window->GetTemplate();
        const MainWndState before = CaptureMainWndState(*m_window);
        ScanWithTheScannerButton();
        EXPECT_EQ(Describe(page), "0.bmp Hallo 0.bmp clip");
        EXPECT_EQ(m_window->GetUndoCount(), 1);
        EXPECT_EQ(m_chooser.Requests().size(), 1u);
        EXPECT_TRUE(m_window->IsModified());
        m_window->OnUndo();
        const MainWndState after = CaptureMainWndState(*m_window);
        EXPECT_EQ(after.editPage, before.editPage);
        EXPECT_EQ(after.undoCount, 0);
    }
    // The album takes its one scan and lets go of the scanner: the next scan lands on the page.
    void AnAlbumScanThenOneForThePage() {
        RecordingAlbum album;
        m_window->SetScanAlbumDlg(&album);
        ScanWithTheScannerButton();
        EXPECT_EQ(album.files, std::vector<CString>{Numbered(0)});
        EXPECT_EQ(m_window->GetScanAlbumDlg(), nullptr);
        EXPECT_EQ(NameOf(m_window->GetWorkBitmap()->GetFilePath()), "a.bmp");
        EXPECT_TRUE(m_chooser.Requests().empty());
        ScanWithTheScannerButton();
        EXPECT_EQ(album.files.size(), 1u);
        EXPECT_EQ(m_window->GetWorkBitmap()->GetFilePath(), Numbered(1));
        EXPECT_EQ(m_chooser.Requests().size(), 1u);
    }
};

const ScanRow kScanRows[] = {
    {"ThreeScansInNormalMode", false, &MainWndScanTest::ThreeScansInNormalMode},
    {"OneScanIntoTwoSelectedFrames", true, &MainWndScanTest::OneScanIntoTwoSelectedFrames},
    {"AnAlbumScanThenOneForThePage", false, &MainWndScanTest::AnAlbumScanThenOneForThePage},
};

TEST_P(MainWndScanTest, ScansLandOnThePageAfterAScanThatWentWrong) {
    const auto& [mishap, row] = GetParam();
    if (row.editMode)
        EditPageWithPicturesSelected();
    else
        NormalPage();
    // Drawn once first: the canvas fits a text's frame to its lines when it draws it.
    m_window->RedrawPreview();
    PumpMessages();
    const MainWndState before = CaptureMainWndState(*m_window);
    UseTestScanner(mishap.config);
    ScanWithTheScannerButton(mishap.cancel);
    EXPECT_EQ(m_services.MessageIds(), mishap.messages);
    EXPECT_EQ(CaptureMainWndState(*m_window), before);
    EXPECT_THAT(PhotoFolderFiles(), IsEmpty());
    EXPECT_TRUE(m_chooser.Requests().empty());

    m_services.ClearMessages();
    // The scanner put right: the backend reads its configuration when the manager opens next.
    UseSaneTestBackend(kScannerConfig);
    (this->*row.scan)();
    EXPECT_THAT(m_services.MessageIds(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, MainWndScanTest,
                         ::testing::Combine(::testing::ValuesIn(kMishaps), ::testing::ValuesIn(kScanRows)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// A folder camera through the camera button, its panel and transfer window: the picture lands as the
// codecs read the file, the album-picture flag goes, and the save offer follows.
TEST_F(MainWndIntakeTest, ThePictureTakenWithTheCameraButtonLandsOnThePage) {
    NormalPage();
    TempFolder card;
    ASSERT_EQ(0, RunTool("cd '" + std::string(card.Path().GetString()) +
                         "' && LC_ALL=C.UTF-8 gm convert -size 17x9 gradient:red-blue bild.jpg"));
    UseTestScanner();
    UseCodecsForCameras(m_codecs2);
    SetCameraFoldersForTesting({card.Path()});
    WriteProfileString("Settings", "TwainSource", "Directory Browse");
    ClickAndAcquire(kCameraButton);
    SetCameraFoldersForTesting({});
    SetCameraPictureDecoder(nullptr);

    CWorkBitmap* work = m_window->GetWorkBitmap();
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->GetFilePath(), Numbered(0));
    CPictureInfo* mask = nullptr;
    const std::unique_ptr<CPictureInfo> expected(m_codecs2.LoadFile(card.Path() + "/bild.jpg", mask, 0));
    delete mask;
    ASSERT_NE(expected, nullptr);
    const auto* bytes = reinterpret_cast<const BYTE*>(expected->GetHeader());
    EXPECT_EQ(PictureBytes(Numbered(0)), std::vector<BYTE>(bytes, bytes + expected->GetLength()));
    EXPECT_EQ(m_window->GetUndoCount(), 1);
    EXPECT_FALSE(m_window->IsAlbumPicture());
    EXPECT_EQ(m_chooser.Requests().size(), 1u);
    EXPECT_THAT(m_services.MessageIds(), IsEmpty());
}

TEST_F(MainWndIntakeTest, WithoutTheLibrariesBothCommandsSay122) {
    NormalPage(); // the window tests hide the libraries
    Command(2051);
    Command(2050);
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(122u, 122u));
    EXPECT_THAT(m_beeps, IsEmpty());
}

TW_UINT16 RefusingManager(TW_IDENTITY*, TW_IDENTITY*, TW_UINT32, TW_UINT16, TW_UINT16, TW_MEMREF) {
    return TWRC_FAILURE;
}

TEST_F(MainWndIntakeTest, AManagerThatDoesNotOpenBeepsAndSays120Once) {
    NormalPage();
    CTwain::SetSourceManagerForTesting(&RefusingManager);
    Command(2051);
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(120u));
    EXPECT_THAT(m_beeps, ElementsAre(0xFFFFFFFFu));
    EXPECT_EQ(m_services.Messages()[0].style, static_cast<UINT>(MB_ICONINFORMATION));
}

} // namespace
