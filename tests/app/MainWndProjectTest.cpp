// Projects saved and opened by the main window: the file's mode wins, the name gets its extension, a
// file that cannot be written or read leaves everything as it was.
#include "image/WorkBitmap.h"
#include "library/DSObjMgr.h"
#include "library/Stencil.h"
#include "page/DrawImage.h"
#include "page/DrawRect.h"
#include "page/Template.h"
#include "page/UndoLayers.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/Profile.h"
#include "skin/RadioBitmapButton.h"
#include "tests/app/MainWndPageFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <memory>

using ::testing::ElementsAre;

namespace {

// Writes the bytes exactly as given, in binary mode, so no newline translation can change them. If
// the file cannot be opened, the stream is left failed and nothing is written, with no report to
// the caller.
void WriteAll(const CString& path, const std::string& bytes) {
    std::ofstream(path.str(), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Adds a resource library to the page fixture. The tests use the base's m_window, m_services,
// m_panelLog and File() to reach the window and the files in the test folder.
class MainWndProjectTest : public MainWndPageTest {
protected:
    // A resource library whose stencils lie in the data folder's "Schablonen".
    void SetUp() override {
        // The base set-up runs first because the profile values below use its folder m_files.
        MainWndPageTest::SetUp();
        WriteProfileString("Settings", "DataPath", m_files.Path());
        WriteProfileInt("Settings", "StencilInstallType", 0);
        // The stencil and template folders are given under DataPath. The tests create "Schablonen"
        // and "Vorlagen" in the test folder to match them.
        WriteProfileString("Settings", "StencilDataPath", "\\Schablonen");
        WriteProfileInt("Settings", "PrnTplInstallType", 0);
        WriteProfileString("Settings", "PrnTplDataPath", "\\Vorlagen");
        m_manager = std::make_unique<CDSObjMgr>();
        // LoadInstallSettings runs only after all five values are written, so the manager reads
        // this folder layout rather than an earlier one.
        m_manager->LoadInstallSettings();
    }
    void TearDown() override {
        MainWndPageTest::TearDown();
        m_manager.reset();
    }

    BOOL Checked(CMainWnd::Button button) const {
        // The cast holds only for the mode buttons, which are the only buttons passed in this
        // file.
        return static_cast<CRadioBitmapButton*>(m_window->GetButton(button))->GetCheck();
    }

    // Normal mode with a.bmp, brightness 25 and a stencil of b.bmp.
    void NormalPage() {
        // Normal mode is set before the picture is added, so the picture goes to the normal page.
        m_services.SetEditMode(FALSE);
        ASSERT_TRUE(m_window->AddPicturesToPage(File("a.bmp")));
        // The brightness is set directly on the work bitmap, so the saved project carries a value
        // (25) that a later load must bring back.
        m_window->GetWorkBitmap()->brightness = 25;
        // Stored relative to the stencils' folder.
        std::filesystem::create_directory(File("Schablonen").str());
        // The file b.bmp is copied as herz.bmp into the stencils' folder. The stencil's relative
        // path "/herz.bmp" then points at this copy.
        std::filesystem::copy_file(File("b.bmp").str(), File("Schablonen/herz.bmp").str());
        // The stencil is handed to the window by SetStencil and is not deleted here.
        auto* stencil = new CStencil;
        stencil->SetFilePath("/herz.bmp");
        stencil->SetRelative(true);
        m_window->SetStencil(stencil);
    }

    std::unique_ptr<CDSObjMgr> m_manager;
};

TEST_F(MainWndProjectTest, BothModesSaveAndOpenAgainAndTheFilesModeWins) {
    NormalPage();
    // The flag is set so that a successful save can be seen to clear it.
    m_window->SetModified(TRUE);
    // The name has no .qzp ending, so the extension is appended: "Urlaub.txt" is saved as
    // "Urlaub.txt.qzp".
    ASSERT_TRUE(m_window->SaveProjectFile(File("Urlaub.txt")));
    const CString normalFile = File("Urlaub.txt.qzp");
    EXPECT_TRUE(std::filesystem::exists(normalFile.str()));
    EXPECT_EQ(m_window->GetProjectPath(), normalFile);
    EXPECT_FALSE(m_window->IsModified());

    EditPage();
    // "Seite.QZP" already ends in the extension in capitals, so no second one is added. The
    // extension check ignores case.
    ASSERT_TRUE(m_window->SaveProjectFile(File("Seite.QZP")));
    EXPECT_FALSE(std::filesystem::exists(File("Seite.QZP.qzp").str()));

    // Opened in edit mode, the normal project turns the program to normal mode.
    m_window->AddUndo(new CUndoLayers(0, 0));
    // The log is cleared so only what the load reports is checked: the undo list first, then the
    // mode.
    m_panelLog.clear();
    ASSERT_TRUE(m_window->LoadProjectFile(normalFile));
    EXPECT_FALSE(m_services.IsEditMode());
    EXPECT_TRUE(Checked(CMainWnd::kNormalMode));
    EXPECT_FALSE(Checked(CMainWnd::kEditMode));
    EXPECT_THAT(m_panelLog, ElementsAre("undo 0", "mode 0"));
    EXPECT_EQ(m_window->GetUndoCount(), 0);
    ASSERT_NE(m_window->GetWorkBitmap(), nullptr);
    EXPECT_EQ(m_window->GetWorkBitmap()->GetFilePath(), File("a.bmp"));
    EXPECT_EQ(m_window->GetWorkBitmap()->brightness, 25);
    ASSERT_NE(m_window->GetNormalStencil(), nullptr);
    EXPECT_EQ(m_window->GetNormalStencil()->GetFilePath(), CString("/herz.bmp"));
    EXPECT_TRUE(m_window->GetNormalStencil()->IsRelative());
    EXPECT_EQ(m_window->GetProjectPath(), normalFile);

    m_panelLog.clear();
    // The edit project is opened while the program is in normal mode. It switches to edit mode,
    // and the log keeps the same order as before.
    ASSERT_TRUE(m_window->LoadProjectFile(File("Seite.QZP")));
    EXPECT_TRUE(m_services.IsEditMode());
    EXPECT_TRUE(Checked(CMainWnd::kEditMode));
    EXPECT_FALSE(Checked(CMainWnd::kNormalMode));
    EXPECT_THAT(m_panelLog, ElementsAre("undo 0", "mode 1"));
    EXPECT_EQ(Describe(m_window->GetTemplate()), "a.bmp Hallo b.bmp clip");
    EXPECT_EQ(m_services.GetLoadedProjectVersion(), CString("4.1.b"));
}

TEST_F(MainWndProjectTest, AFileThatCannotBeWrittenKeepsWhatWasThere) {
    NormalPage();
    m_window->SetModified(TRUE);
    // A folder stands where the file would go; another name lies in a folder that does not exist.
    std::filesystem::create_directory(File("Ordner.qzp").str());
    // The two paths fail for different reasons, a folder in the way and a missing parent folder.
    // Each must give message 155 alone and leave the project marked modified.
    for (const CString& path : {File("Ordner.qzp"), File("fehlt/x.qzp")}) {
        SCOPED_TRACE(path.str());
        // Messages are cleared on each round, so ElementsAre sees only the message of that path.
        m_services.ClearMessages();
        EXPECT_FALSE(m_window->SaveProjectFile(path));
        EXPECT_THAT(m_services.MessageIds(), ElementsAre(155u));
        EXPECT_TRUE(m_window->IsModified());
    }
    // The failed save neither removed nor replaced the folder that was in the way.
    EXPECT_TRUE(std::filesystem::is_directory(File("Ordner.qzp").str()));

    m_services.ClearMessages();
    // In edit mode without a page, the save fails without any message, as the check after it
    // shows.
    m_services.SetEditMode(TRUE);
    EXPECT_FALSE(m_window->SaveProjectFile(File("leer.qzp"))); // edit mode without a page
    m_services.SetEditMode(FALSE);
    m_window->ClearUndo();
    EXPECT_THAT(m_services.MessageIds(), ElementsAre());
}

TEST_F(MainWndProjectTest, AProjectThatCannotBeReadChangesNothing) {
    NormalPage();
    // A valid project's bytes are kept as the source of every truncated file below.
    ASSERT_TRUE(m_window->SaveProjectFile(File("gut.qzp")));
    const std::string golden = ReadAll(File("gut.qzp"));
    // Without its picture the project is refused as well.
    std::filesystem::rename(File("a.bmp").str(), File("weg.bmp").str());
    // A different picture, c.bmp, together with the modified flag and an undo step, is the state
    // that each refused load must leave untouched.
    ASSERT_TRUE(m_window->AddPicturesToPage(File("c.bmp")));
    m_window->SetModified(TRUE);
    m_window->AddUndo(new CUndoLayers(0, 0));

    // Checks one refused load: the call returns false and shows exactly the given message. The
    // picture, the undo count, the modified flag and normal mode all stay as they were.
    const auto refused = [&](const CString& path, UINT message) {
        m_services.ClearMessages();
        EXPECT_FALSE(m_window->LoadProjectFile(path));
        EXPECT_THAT(m_services.MessageIds(), ElementsAre(message));
        EXPECT_EQ(NameOf(m_window->GetWorkBitmap()->GetFilePath()), "c.bmp");
        EXPECT_EQ(m_window->GetUndoCount(), 1);
        EXPECT_TRUE(m_window->IsModified());
        EXPECT_FALSE(m_services.IsEditMode());
    };
    // The file gut.qzp is well formed but names a.bmp, which is now renamed, so it is refused with
    // 156.
    refused(File("gut.qzp"), 156);
    // A file that does not exist gives 155, the same message as a file that cannot be written.
    refused(File("nicht-da.qzp"), 155);
    // Every prefix shorter than the whole is tried. For example, a golden file of 300 bytes gives
    // 300 loads of 0 to 299 bytes, and each must be refused with 65521.
    for (size_t size = 0; size < golden.size(); ++size) {
        SCOPED_TRACE(size);
        WriteAll(File("kurz.qzp"), golden.substr(0, size));
        refused(File("kurz.qzp"), 65521);
    }
    EXPECT_TRUE(m_window->LoadProjectFile(CString())); // no name: nothing to do
}

// A template file of one frame, page size 1000 x 1500.
void WriteTemplateFile(const CString& path) {
    CTemplate page;
    page.SetPageSize(CSize(1000, 1500));
    page.InsertObject(new CDrawRect(CRect(10, 10, 500, 500)), -1);
    CMemFile file;
    {
        // The archive stores into the memory file. Closing it inside the block flushes its buffer
        // into the file before the length and bytes are taken.
        CArchive ar(&file, CArchive::store);
        page.Serialize(ar);
        ar.Close();
    }
    // The length is read before Detach, because Detach takes the buffer away from the file.
    const auto size = static_cast<size_t>(file.GetLength());
    // Detach hands the buffer to the caller. It is freed with std::free once its bytes have been
    // copied into the file on disk.
    BYTE* data = file.Detach();
    WriteAll(path, std::string(reinterpret_cast<const char*>(data), size));
    std::free(data);
}

TEST_F(MainWndProjectTest, TemplatesAreFoundByTheirTitle) {
    std::filesystem::create_directory(File("Vorlagen").str());
    WriteTemplateFile(File("Vorlagen/karte.tpl"));
    // Fields are split at ';'. The fourth field names the file, the seventh is the title and the
    // ninth onward is the comment. The first record's "KARTE" differs in case and is passed over.
    // The second names a missing file and is passed over too. The third matches.
    WriteAll(File("Vorlagen/Templ.dat"), "\n"
                                         "a;b;c;karte.tpl;e;f;KARTE;h;falscher Fall\n"
                                         "a;b;c;fehlt.tpl;e;f;Karte;h;ohne Datei\n"
                                         "a;b;c;karte.tpl;e;f;Karte;h;Kommentar;mit;Teilen\n");
    m_panelLog.clear();
    const std::unique_ptr<CTemplate> page(m_window->LoadTemplateByName("Karte"));
    ASSERT_NE(page, nullptr);
    EXPECT_THAT(m_panelLog, ElementsAre("preset Karte 0"));
    EXPECT_EQ(page->GetName(), CString("karte.tpl"));
    EXPECT_EQ(page->GetTitle(), CString("Karte"));
    // Semicolons after the ninth field stay part of the comment rather than starting new fields.
    EXPECT_EQ(page->GetComment(), CString("Kommentar;mit;Teilen"));
    // Record texts are counted from 1, so text 1 is the first field "a" and text 8 is "h".
    EXPECT_EQ(page->GetRecordText(1), CString("a"));
    EXPECT_EQ(page->GetRecordText(8), CString("h"));
    EXPECT_EQ(page->GetPageSize(), CSize(1000, 1500));
    EXPECT_EQ(m_window->LoadTemplateByName("Postkarte"), nullptr);
    // A stream that is not a template gives none, without trying further lines.
    WriteAll(File("Vorlagen/karte.tpl"), "\x03TPX");
    // The matching record now points at a stream that is not a template, and the lookup gives
    // null.
    EXPECT_EQ(m_window->LoadTemplateByName("Karte"), nullptr);
}

TEST_F(MainWndProjectTest, EditModeIsBuiltFromTheNormalPageAfterTheQuestion) {
    NormalPage();
    m_services.SetEditMode(FALSE);
    // Two frames on the normal page. The edit page built from them gets one picture with the
    // stencil in each frame.
    auto* frames = new CTemplate;
    frames->InsertObject(new CDrawRect(CRect(0, 0, 100, 100)), -1);
    frames->InsertObject(new CDrawRect(CRect(200, 0, 300, 100)), -1);
    m_window->SetTemplate(frames);
    m_window->AddUndo(new CUndoLayers(0, 0));
    m_window->SetModified(TRUE);

    // Cancel keeps normal mode, both mode buttons as they were and the undo step.
    m_services.QueueAnswers({IDCANCEL});
    m_window->OnEditMode();
    EXPECT_FALSE(m_services.IsEditMode());
    EXPECT_TRUE(Checked(CMainWnd::kNormalMode));
    EXPECT_FALSE(Checked(CMainWnd::kEditMode));
    EXPECT_EQ(m_window->GetUndoCount(), 1);

    m_services.QueueAnswers({IDOK});
    m_panelLog.clear();
    m_window->OnEditMode();
    // MessageIds is not cleared between the calls, so the two 216 entries are the question asked
    // by the cancelled call and by the answered one.
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(216u, 216u));
    EXPECT_TRUE(m_services.IsEditMode());
    EXPECT_TRUE(Checked(CMainWnd::kEditMode));
    // Switching modes logs the mode before the undo list, the opposite order to loading a project.
    EXPECT_THAT(m_panelLog, ElementsAre("mode 1", "undo 0"));
    EXPECT_EQ(Describe(m_window->GetTemplate()), "a.bmp+stencil a.bmp+stencil");
    EXPECT_FALSE(m_window->IsModified());
    // The normal-mode state stays for the way back; in edit mode the command does nothing.
    EXPECT_NE(m_window->GetWorkBitmap(), nullptr);
    EXPECT_NE(m_window->GetNormalModeSource(), nullptr);
    m_window->OnEditMode();
    // The count stays at 2: in edit mode the command asks nothing.
    EXPECT_EQ(m_services.MessageIds().size(), 2u);
}

// A 4 x 3 picture in an upright frame: the normal page shows it fitted while the option byte is clear,
// stretched while it is set, and the edit page built from it shows it the same way.
TEST_F(MainWndProjectTest, TheEditPageKeepsThePictureAsTheNormalPageShowedIt) {
    // Each round tries one value of the option byte, 0 then 1.
    for (const BYTE stretched : {BYTE{0}, BYTE{1}}) {
        SCOPED_TRACE(static_cast<int>(stretched));
        m_services.SetEditMode(FALSE);
        ASSERT_TRUE(m_window->AddPicturesToPage(File("a.bmp")));
        auto* upright = new CTemplate;
        // The upright frame is 1800 by 2670, while the picture is 4 by 3. A fitted picture and a
        // stretched one therefore differ.
        upright->InsertObject(new CDrawRect(CRect(150, 150, 1950, 2820)), -1);
        m_window->SetTemplate(upright);
        m_window->SetPageOption(stretched);
        m_services.QueueAnswers({IDOK});
        m_window->OnEditMode();
        ASSERT_TRUE(m_services.IsEditMode());
        CTemplate* page = m_window->GetTemplate();
        ASSERT_NE(page, nullptr);
        auto* picture = DYNAMIC_DOWNCAST(CDrawImage, page->GetObjectAt(0));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->IsStateFlagClear(), stretched == 0) << "a clear fill flag keeps the proportions";
        // TearDown and SetUp rebuild the fixture, so the second round starts with a fresh window
        // and library.
        TearDown();
        SetUp();
    }
}

} // namespace
