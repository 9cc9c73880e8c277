// Start-up of the application object in an environment each test makes: a program folder that lacks
// what the case removes, a private profile and data folder with the instance lock as the case leaves it,
// and a desktop of the case's size.

#include "app/VellumcraftApp.h"

#include "app/MainWnd.h"
#include "app/ShellFunctions.h"
#include "image/AdjustImage.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "output/MailMgr.h"
#include "output/PrintersManager.h"
#include "platform/base/InstanceLock.h"
#include "platform/base/Module.h"
#include "platform/base/Path.h"
#include "platform/base/Profile.h"
#include "platform/base/Resource.h"
#include "platform/print/FakePrinterSystem.h"
#include "tests/support/LockHolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reports the desktop size and colour depth start-up checks against. The defaults pass, and each
// case overwrites them.
class FakeStartupEnvironment final : public IStartupEnvironment {
public:
    CRect GetDesktopRect() override { return desktop; }
    int GetDesktopBitsPerPixel() override { return bitsPerPixel; }

    CRect desktop{0, 0, 1024, 768};
    int bitsPerPixel = 24;
};

class VellumcraftAppTest : public UiTest {
protected:
    // The profile and XDG_DATA_HOME are redirected into the temporary folder, so the data folder
    // and its instance lock lie there. The earlier variable is kept for TearDown. A full program
    // folder is made for tests that need no other one.
    void SetUp() override {
        UiTest::SetUp();
        SetProfileFolderForTesting(m_folder.Path() + "/config");
        m_previousDataHome = std::getenv("XDG_DATA_HOME")
                                 ? std::optional<std::string>(std::getenv("XDG_DATA_HOME"))
                                 : std::nullopt;
        setenv("XDG_DATA_HOME", (m_folder.Path() + "/data").GetString(), 1);
        MakeProgramFolder({});
    }
    // The variable is restored exactly: reset to its old value, or removed if it was not set
    // before.
    void TearDown() override {
        UiTest::TearDown();
        SetProgramFolderForTesting("");
        SetProfileFolderForTesting("");
        if (m_previousDataHome)
            setenv("XDG_DATA_HOME", m_previousDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    // The built program folder's files as links, without the ones named; replacements link other files
    // under a program file's name. Each folder is new: the effects library stays loaded once loaded, and
    // the loader would answer a path it has loaded before without looking at the disk.
    void MakeProgramFolder(const std::vector<std::string>& without,
                           const std::vector<std::pair<std::string, std::string>>& replacements = {}) {
        // The counter gives every call its own folder (program1, program2 and so on), so no path
        // is ever reused within a test.
        const fs::path folder = m_folder.Path().str() + "/program" + std::to_string(++m_programFolders);
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(VC_PROGRAM_DIR)) {
            const std::string name = entry.path().filename().string();
            // Every built file not named in without is linked. A removed file is therefore simply
            // absent from the new folder.
            if (std::find(without.begin(), without.end(), name) == without.end())
                fs::create_symlink(entry.path(), folder / name);
        }
        // The link is removed first, because create_symlink fails when the name already exists.
        for (const auto& [name, target] : replacements) {
            fs::remove(folder / name);
            fs::create_symlink(target, folder / name);
        }
        SetProgramFolderForTesting(CString(folder.string()));
    }

    // The program's own text of a string id, formatted with its one argument.
    static CString ProgramText(UINT id, const char* argument = nullptr) {
        // The text comes from the built program folder, not the test's folder, so the expected
        // text can be read even in cases that remove the text module.
        const HMODULE text = LoadLibrary(CString(VC_PROGRAM_DIR) + "/qz_txt.deu");
        CString format = LoadWholeString(text, id, 255);
        FreeLibrary(text);
        if (!argument)
            return format;
        CString formatted;
        // A format with an argument is filled in with it, for example a message that names the
        // missing file.
        formatted.Format(format, argument);
        return formatted;
    }

    TempFolder m_folder;
    FakeStartupEnvironment m_environment;
    CFakePrinterSystem m_printers;
    std::optional<std::string> m_previousDataHome;
    int m_programFolders = 0;
};

// The instance lock as start-up finds it in the user's data folder.
enum class LockBefore {
    kFree,
    kHeldByARunningCopy,
    kLeftByAKilledCopy,
    // The data folder's place is taken by a file: no lock can be made there.
    kFolderBlocked,
};

// One start-up case. An empty expectedText means no box may appear. expectedIcon is compared with
// the style's icon bits only, and started is what InitInstance must return.
struct StartupCase {
    const char* name;
    std::vector<std::string> missingFiles;
    CRect desktop;
    int bitsPerPixel;
    LockBefore lock;
    CString expectedText; // empty: no message
    UINT expectedIcon;
    BOOL started;
};

TEST_F(VellumcraftAppTest, StartupFailureTable) {
    CString textModuleMissing;
    // Without the text module no program text can be loaded, so the expected message is the
    // built-in fallback with the module's name filled in.
    textModuleMissing.Format(kFileMissingFallback, "qz_txt.deu");
    const CRect normal(0, 0, 1024, 768);
    const LockBefore unlocked = LockBefore::kFree;
    // Where the data folder would be made when a file is in the way.
    const CString blockedData = m_folder.Path() + "/Sperre/Vellumcraft";
    // The desktop cases mark the limits: 799 wide, 599 high or 8 bits per pixel are refused, while
    // exactly 800 by 600 at 16 bits starts.
    const StartupCase cases[] = {
        {"TextModuleMissingShowsEnglishFallback",
         {"qz_txt.deu"},
         normal,
         24,
         unlocked,
         textModuleMissing,
         0,
         FALSE},
        {"ResourceModuleMissing",
         {"qz_res.deu"},
         normal,
         24,
         unlocked,
         ProgramText(208, "qz_res.deu"),
         0,
         FALSE},
        {"RastrumMissingGoesOn",
         {"libRastrum.so"},
         normal,
         24,
         unlocked,
         ProgramText(208, "libRastrum.so"),
         0,
         TRUE},
        {"EffectsMissingGoesOn", {"libEffects.so"}, normal, 24, unlocked, ProgramText(121), 0, TRUE},
        {"SecondInstance",
         {},
         normal,
         24,
         LockBefore::kHeldByARunningCopy,
         ProgramText(157, "Vellumcraft"),
         0,
         FALSE},
        {"LockOfAKilledCopyStarts", {}, normal, 24, LockBefore::kLeftByAKilledCopy, "", 0, TRUE},
        {"LockThatCannotBeMadeNamesTheFolder",
         {},
         normal,
         24,
         LockBefore::kFolderBlocked,
         ProgramText(7032, blockedData.GetString()),
         MB_ICONHAND,
         FALSE},
        {"Desktop799Wide", {}, CRect(0, 0, 799, 600), 24, unlocked, ProgramText(126), MB_ICONHAND, FALSE},
        {"Desktop599High", {}, CRect(0, 0, 800, 599), 24, unlocked, ProgramText(126), MB_ICONHAND, FALSE},
        {"EightBitsPerPixel", {}, normal, 8, unlocked, ProgramText(126), MB_ICONHAND, FALSE},
        {"Exactly800x600At16BitsStarts", {}, CRect(0, 0, 800, 600), 16, unlocked, "", 0, TRUE},
    };
    // A file where a folder is expected, so that nothing can be made beneath it.
    std::ofstream((m_folder.Path() + "/Sperre").str()) << "kein Ordner";
    for (const StartupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that does not start must expect a message. A case that expects neither would
        // prove nothing.
        ASSERT_FALSE(c.expectedText.IsEmpty() && c.started == FALSE);
        // Each case gets a new program folder, because a library loaded once stays loaded.
        MakeProgramFolder(c.missingFiles);
        m_environment.desktop = c.desktop;
        m_environment.bitsPerPixel = c.bitsPerPixel;
        // The lock lies beside the albums, in the user's data folder.
        const CString data = GetUserDataFolder();
        // Declared outside the switch, so a lock taken here is held while the app starts and can
        // still be checked afterwards.
        CInstanceLock firstCopy;
        switch (c.lock) {
        case LockBefore::kFree:
            break;
        case LockBefore::kHeldByARunningCopy:
            ASSERT_EQ(firstCopy.Acquire(data, "Vellumcraft"), InstanceLockResult::kTaken);
            break;
        case LockBefore::kLeftByAKilledCopy: {
            // The holder is killed while it holds the lock, leaving the lock as a crashed copy
            // would.
            LockHolder killed(data, "Vellumcraft");
            ASSERT_TRUE(killed.Held());
            killed.Kill();
            break;
        }
        case LockBefore::kFolderBlocked:
            // Points the data folder at the blocked place. It is restored after the case, so later
            // cases use the real one.
            WriteProfileString("Settings", "DataPath", blockedData);
            break;
        }
        // The box recorder keeps the boxes of earlier cases, so each case checks only what was
        // added after this count.
        const size_t boxesBefore = m_messageBoxes.Boxes().size();
        {
            // ExitInstance is called only after a successful start, and the app is destroyed
            // before the boxes are read.
            CVellumcraftApp app;
            app.SetStartupEnvironment(&m_environment);
            EXPECT_EQ(app.InitInstance(), c.started);
            if (c.started)
                app.ExitInstance();
        }
        // The fixture's teardown runs after every case; the boxes read below are still there
        // afterwards.
        UiTest::TearDown();
        if (c.lock == LockBefore::kFolderBlocked)
            WriteProfileString("Settings", "DataPath", data);
        const auto& boxes = m_messageBoxes.Boxes();
        if (c.expectedText.IsEmpty()) {
            EXPECT_EQ(boxes.size(), boxesBefore);
            continue;
        }
        ASSERT_EQ(boxes.size(), boxesBefore + 1);
        EXPECT_EQ(boxes.back().text, c.expectedText);
        EXPECT_EQ(boxes.back().caption, "Vellumcraft");
        EXPECT_EQ(boxes.back().style & MB_ICONMASK, c.expectedIcon);
        // A refused second start must leave the running copy's lock in place.
        if (c.lock == LockBefore::kHeldByARunningCopy) {
            EXPECT_TRUE(firstCopy.IsHeld()) << "the first copy keeps running";
        }
    }
}

struct AskCase {
    const char* name;
    std::optional<int> stored;
    BYTE promptEnabled;
    BYTE answer;
};

TEST_F(VellumcraftAppTest, AskSettingSwitchesTheSavePromptOff) {
    // A stored 0 or 1 turns the prompt off and becomes its answer. No value, or any other value,
    // keeps the prompt on with the answer 1.
    const AskCase cases[] = {
        {"AskZeroAnswersNo", 0, FALSE, 0},
        {"AskOneAnswersYes", 1, FALSE, 1},
        {"AskAbsentKeepsPrompt", std::nullopt, TRUE, 1},
        {"OtherValueKeepsPrompt", 2, TRUE, 1},
    };
    for (const AskCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared on every round, so the absent case does not see the value written by an earlier
        // case.
        DeleteProfileValue("Settings", "Ask");
        if (c.stored)
            WriteProfileInt("Settings", "Ask", *c.stored);
        CVellumcraftApp app;
        app.SetStartupEnvironment(&m_environment);
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.IsSavePromptEnabled(), c.promptEnabled);
        EXPECT_EQ(app.GetSavePromptAnswer(), c.answer);
        app.ExitInstance();
        UiTest::TearDown();
    }
}

// Start-up opens the project named on the command line: a missing one gives the file message and the
// program still starts; no name opens nothing.
TEST_F(VellumcraftAppTest, TheProjectNamedOnTheCommandLineIsOpened) {
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named" : "none");
        CVellumcraftApp app;
        app.SetStartupEnvironment(&m_environment);
        // The project lies in a folder that does not exist, so opening it must fail.
        if (named)
            app.m_arguments = {CString(m_folder.Path().str().c_str()) + "/fehlt/Urlaub.qzp"};
        const std::size_t before = m_messageBoxes.Boxes().size();
        ASSERT_TRUE(app.InitInstance());
        std::vector<CString> texts;
        for (std::size_t i = before; i < m_messageBoxes.Boxes().size(); ++i)
            texts.push_back(m_messageBoxes.Boxes()[i].text);
        // The file message must appear exactly once when a project is named, and never when none
        // is.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), ProgramText(155)), named ? 1 : 0);
        app.ExitInstance();
        UiTest::TearDown();
    }
}

// Opened after the effects library has loaded, the project's picture shows its effect from the start.
TEST_F(VellumcraftAppTest, TheCommandLineProjectOpensWithItsEffects) {
    // The first run builds and saves a project whose picture has the negative effect. The second
    // run opens it from the command line and checks the displayed pixels.
    const CString picture = m_folder.Path() + "/Bild.bmp";
    const CString project = m_folder.Path() + "/Negativ.qzp";
    const std::unique_ptr<CPictureInfo> red(CPictureInfo::CreateFilled(CSize(4, 3), RGB(200, 40, 10), 24));
    ASSERT_TRUE(red->WriteBmpFile(picture));
    {
        CVellumcraftApp app;
        app.SetStartupEnvironment(&m_environment);
        ASSERT_TRUE(app.InitInstance());
        auto* window = static_cast<CMainWnd*>(app.m_pMainWnd);
        ASSERT_TRUE(window->AddPicturesToPage(picture));
        window->GetWorkBitmap()->SetEffect(kAdjustNegative, 1);
        ASSERT_TRUE(window->SaveProjectFile(project));
        app.ExitInstance();
        UiTest::TearDown();
    }
    CVellumcraftApp app;
    app.SetStartupEnvironment(&m_environment);
    app.m_arguments = {project};
    ASSERT_TRUE(app.InitInstance());
    const CWorkBitmap* work = static_cast<CMainWnd*>(app.m_pMainWnd)->GetWorkBitmap();
    ASSERT_NE(work, nullptr);
    ASSERT_NE(work->GetAdjustedDib(), nullptr);
    // Each channel becomes 255 minus its value: 255 − 10 = 245, 255 − 40 = 215, 255 − 200 = 55.
    const BYTE* shown = work->GetAdjustedDib()->GetBits();
    // Blue, green, red of the first pixel: the negative of (200, 40, 10).
    EXPECT_EQ((std::vector<int>{shown[0], shown[1], shown[2]}), (std::vector<int>{245, 215, 55}));
    app.ExitInstance();
}

TEST_F(VellumcraftAppTest, MissingStepSettingsAreWrittenDuringStartup) {
    // A stored 0 is kept, and the stored −1 becomes 1. RotateStep is never written here and is
    // also filled in with 1.
    WriteProfileInt("Settings", "ZoomStep", 0);
    WriteProfileInt("Settings", "ShiftStep", -1);
    CVellumcraftApp app;
    app.SetStartupEnvironment(&m_environment);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.GetZoomStep(), 0) << "0 is a setting, not a missing one";
    EXPECT_EQ(app.GetShiftStep(), 1);
    EXPECT_EQ(app.GetRotateStep(), 1);
    // Written now, not only at exit.
    EXPECT_EQ(static_cast<int>(GetProfileInt("Settings", "ZoomStep", 99)), 0);
    EXPECT_EQ(static_cast<int>(GetProfileInt("Settings", "ShiftStep", 99)), 1);
    EXPECT_EQ(static_cast<int>(GetProfileInt("Settings", "RotateStep", 99)), 1);

    // The rotate step stays in memory until exit, while the save-prompt answer is written to the
    // profile at once, as the two reads below show.
    app.SetRotateStep(7);
    app.SetSavePromptAnswer(0);
    EXPECT_FALSE(app.IsSavePromptEnabled());
    EXPECT_EQ(static_cast<int>(GetProfileInt("Settings", "Ask", 99)), 0);
    EXPECT_EQ(static_cast<int>(GetProfileInt("Settings", "RotateStep", 99)), 1) << "setters only store";
    app.ExitInstance();
    // ExitInstance writes out the step that was set earlier.
    EXPECT_EQ(static_cast<int>(GetProfileInt("Settings", "RotateStep", 99)), 7);
}

// The help page ships in the program folder; a help file the user set stays.
TEST_F(VellumcraftAppTest, AnUnsetEmailHelpFileNamesTheShippedPage) {
    for (const char* stored : {"", "eigene/hilfe.html"}) {
        WriteProfileString("Settings", "EmailHelpFile", stored);
        CVellumcraftApp app;
        app.SetStartupEnvironment(&m_environment);
        ASSERT_TRUE(app.InitInstance());
        // An empty stored value is replaced by the shipped page's path. Any other value is kept as
        // written.
        const CString expected = *stored ? stored : "hilfe/email.html";
        EXPECT_EQ(expected, GetProfileString("Settings", "EmailHelpFile"));
        EXPECT_EQ(expected, app.GetMailMgr()->GetHelpFile());
        app.ExitInstance();
    }
}

// Records which module is the resource handle while a box is shown.
class HandleRecordingPresenter final : public IMessageBoxPresenter {
public:
    // Installs itself as the box presenter for as long as it lives. Copying is deleted, so no
    // second object can remove the registration.
    HandleRecordingPresenter() { SetMessageBoxPresenter(this); }
    ~HandleRecordingPresenter() override { SetMessageBoxPresenter(nullptr); }
    HandleRecordingPresenter(const HandleRecordingPresenter&) = delete;
    HandleRecordingPresenter& operator=(const HandleRecordingPresenter&) = delete;
    // Records the resource handle current while the box is shown, and answers IDOK without showing
    // anything.
    int Show(HWND, const CString& text, const CString&, UINT) override {
        handleWhileShown = AfxGetResourceHandle();
        shown = text;
        return IDOK;
    }
    HINSTANCE handleWhileShown = nullptr;
    CString shown;
};

TEST_F(VellumcraftAppTest, ServesStringsAndBoxesFromTheTextModule) {
    // The test module's strings 2, 3 and 4 have 253 and 254 bytes and 600 bytes.
    MakeProgramFolder({}, {{"qz_txt.deu", VC_TEST_RESOURCE_MODULE}});
    CVellumcraftApp app;
    app.SetStartupEnvironment(&m_environment);
    ASSERT_TRUE(app.InitInstance());
    // 253 bytes fit into a 255-byte buffer in one read. 254 bytes fill it, so the string is loaded
    // again with more room. 600 bytes need a larger buffer, and an unknown id gives an empty
    // string.
    EXPECT_EQ(app.LoadString(2, 255).GetLength(), 253);
    EXPECT_EQ(app.LoadString(3, 255), CString(std::string(254, 'b'))) << "a full first buffer loads again";
    EXPECT_EQ(app.LoadString(4, 255).GetLength(), 600);
    EXPECT_EQ(app.LoadString(9999, 255), "");

    HandleRecordingPresenter presenter;
    // The text module is made current beforehand. After the box, the resource module is current
    // again.
    AfxSetResourceHandle(app.GetTextModule());
    EXPECT_EQ(app.MessageBox(1, MB_OK), IDOK);
    EXPECT_EQ(presenter.shown, "Eins");
    EXPECT_EQ(presenter.handleWhileShown, app.GetTextModule());
    EXPECT_EQ(AfxGetResourceHandle(), app.GetResourceModule()) << "the resource module comes back";
    app.ExitInstance();
}

TEST_F(VellumcraftAppTest, ServicesAnswerFromTheFlagsAndTheProgramFolder) {
    WriteProfileInt("Settings", "Sound", 0);
    CVellumcraftApp app;
    app.SetStartupEnvironment(&m_environment);
    // AppServices already answers with this object before InitInstance has run.
    EXPECT_EQ(&AppServices(), &app);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(app.IsSoundEnabled());
    EXPECT_EQ(app.GetSoundPath(), GetProgramFolder() + "/Sound");
    EXPECT_TRUE(fs::is_regular_file((app.GetSoundPath() + "/tick.wav").str()));
    EXPECT_STREQ(app.GetVersionTag(), "4.1.a");
    app.SetEditMode(TRUE);
    EXPECT_STREQ(app.GetVersionTag(), "4.1.b");
    EXPECT_TRUE(app.RegisterDocumentType());
    // The call is given 5, but 1 is what ends up in the profile.
    EXPECT_TRUE(app.SetPrintMsg(5));
    EXPECT_EQ(static_cast<int>(GetProfileInt("Settings", "PrintMsg", 99)), 1);
    // 300 characters are cut to 259, and the stored path is written to the profile at exit.
    app.SetClipartPath(std::string(300, 'x').c_str());
    EXPECT_EQ(CString(app.GetClipartPath()).GetLength(), 259);
    app.ExitInstance();
    EXPECT_EQ(GetProfileString("Settings", "Clipart Path"), CString(std::string(259, 'x')));
}

// Records which printers were opened for their settings.
class OpenRecordingPrinterSystem final : public CFakePrinterSystem {
public:
    // Records every printer whose capabilities are asked for, then answers as the fake system
    // does.
    bool GetCapabilities(const CString& printerName, PrinterCapabilities* capabilities) override {
        asked.push_back(printerName);
        return CFakePrinterSystem::GetCapabilities(printerName, capabilities);
    }
    std::vector<CString> asked;
};

TEST_F(VellumcraftAppTest, InstalledPrintersAreMergedAndStaleKeysDeleted) {
    OpenRecordingPrinterSystem printers;
    // Büro opens. Versteckt is hidden and does not open. Kaputt does not open. The network printer
    // opens. Below, Weg has settings but is not installed.
    printers.Add("Büro");
    printers.Add("Versteckt").info.hidden = TRUE;
    printers.Get("Versteckt").opens = false;
    printers.Add("Kaputt").opens = false;
    printers.Add("\\\\druckserver\\Farbe");
    // Print offsets of printers, installed or long gone.
    for (const char* printer : {"Büro", "Versteckt", "Weg", "\\\\druckserver\\Farbe"})
        WriteProfileInt(EscapeProfileKeyPart(BackslashesToSlashes(printer)), "PrintOffsetX", 3);
    WriteProfileInt("Printers", "Count", 0);

    CVellumcraftApp app;
    app.SetStartupEnvironment(&m_environment);
    ASSERT_TRUE(app.InitInstance());

    CPrintersManager* manager = app.GetPrintersManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(CPrintersManager::GetInstance(), manager);
    std::vector<CString> stored;
    for (POSITION position = manager->GetHeadPosition(); position;)
        stored.emplace_back(manager->GetNext(position)->dmDeviceName);
    // Printers that cannot be opened keep no settings.
    EXPECT_EQ(stored, (std::vector<CString>{"Büro", "\\\\druckserver\\Farbe", kBuiltInPdfPrinterName}));
    // Only the visible one of the two without settings is opened once more to fetch them.
    const auto asked = [&](const char* name) {
        return std::count(printers.asked.begin(), printers.asked.end(), name);
    };
    // The hidden printer is asked once fewer than Kaputt.
    EXPECT_EQ(asked("Kaputt"), asked("Versteckt") + 1);

    std::vector<CString> keys = GetProfileSubkeyNames("");
    std::sort(keys.begin(), keys.end());
    // The keys of Weg and Versteckt are deleted. Those of the printers that keep settings remain,
    // beside Printers and Settings.
    EXPECT_EQ(keys, (std::vector<CString>{"%2F%2Fdruckserver%2FFarbe", "Büro", "Printers", "Settings"}));
    app.ExitInstance();
}

} // namespace
