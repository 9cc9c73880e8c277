// The main window's project commands on the real window: the file dialogs through a scripted chooser,
// the save menu through a recording presenter, the knob and the click sound, closing with and without
// saving, the mode questions, the text command and a change of the screen.
#include "app/AlbumDialog.h"
#include "app/MainWnd.h"
#include "app/ResourceManagerSheet.h"
#include "editing/EffectsDialogs.h"
#include "image/WorkBitmap.h"
#include "library/DSAlbum.h"
#include "library/PhotoAlbum.h"
#include "page/DrawRect.h"
#include "page/MainWndServices.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "page/UndoLayers.h"
#include "platform/base/Resource.h"
#include "platform/sound/PlaySound.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuPresenter.h"
#include "platform/ui/TopLevelMessages.h"
#include "platform/ui/WindowRecord.h"
#include "skin/KnobBitmapButton.h"
#include "skin/RadioBitmapButton.h"
#include "tests/app/MainWndPageFixture.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/UiTestSupport.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

// A message of the source's own, neither a transfer nor a close request.
constexpr TW_UINT16 kSourceOwnEvent = 0x0103;

// Records each sound with the knob's position at that moment.
class RecordingKnobSound final : public ISoundOutput {
public:
    // Installs itself as the sound output and keeps the previous one for the destructor, so nested
    // recorders restore in reverse order. The position callback runs at each sound, which lets a
    // test tell whether the knob turned before or after the click.
    explicit RecordingKnobSound(std::function<int()> knobPosition) : m_knobPosition(std::move(knobPosition)) {
        m_previous = SetSoundOutput(this);
    }
    ~RecordingKnobSound() override { SetSoundOutput(m_previous); }
    RecordingKnobSound(const RecordingKnobSound&) = delete;
    RecordingKnobSound& operator=(const RecordingKnobSound&) = delete;

    // A tick sounded with the knob at 9 is recorded as "tick.wav at knob 9".
    void Play(const CString& path) override {
        played.push_back(NameOf(path) + " at knob " + std::to_string(m_knobPosition()));
    }

    std::vector<std::string> played;

private:
    std::function<int()> m_knobPosition;
    ISoundOutput* m_previous = nullptr;
};

// Records the items of a popup and its point, and chooses the scripted command (0: none).
class RecordingMenu final : public IMenuPresenter {
public:
    // The destructor resets the presenter to null, not to whatever was installed before.
    RecordingMenu() { SetMenuPresenter(this); }
    ~RecordingMenu() override { SetMenuPresenter(nullptr); }
    RecordingMenu(const RecordingMenu&) = delete;
    RecordingMenu& operator=(const RecordingMenu&) = delete;

    // The list is cleared first, so it describes only the last popup. Each entry is the item text
    // and its command id, such as "&Projekt speichern … 32791". The returned choice of 0 gives the
    // window no command.
    UINT Track(HWND, CMenu& menu, POINT where) override {
        items.clear();
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            items.push_back(text.str() + " " + std::to_string(menu.GetMenuItemID(i)));
        }
        point = where;
        ++shown;
        return choice;
    }

    std::vector<std::string> items;
    CPoint point;
    // Counts the popups, so a test can prove that no menu appeared.
    int shown = 0;
    UINT choice = 0;
};

// A folder nobody may write into, root included (the immutable attribute); the old state comes back
// at the end.
class ReadOnlyFolder {
public:
    // Mode 0555 stops writes only for non-root users. As root, the immutable attribute is tried as
    // well, and m_immutable records whether it took, so the destructor undoes only what was done.
    explicit ReadOnlyFolder(const CString& path) : m_path(path.str()) {
        chmod(m_path.c_str(), 0555);
        m_immutable = geteuid() == 0 && RunTool("chattr +i '" + m_path + "'") == 0;
    }
    // The attribute is removed before chmod, because an immutable folder refuses a change of mode.
    ~ReadOnlyFolder() {
        if (m_immutable)
            RunTool("chattr -i '" + m_path + "'");
        chmod(m_path.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    // Whether writing there fails for this process.
    bool Holds() const { return geteuid() != 0 || m_immutable; }

private:
    std::string m_path;
    bool m_immutable = false;
};

class MainWndCommandTest : public MainWndPageTest {
protected:
    // Runs after the base fixture's SetUp. Loads the codec plugins so the real picture and web
    // page writers exist. Copies the listed texts into the services so questions and dialogs show
    // them. Records the working folder so TearDown can prove that no dialog changed it.
    void SetUp() override {
        MainWndPageTest::SetUp();
        m_codecs2.LoadPlugins();
        for (const UINT id : {163u, 207u, 215u, 216u, 217u, 249u, 256u, 364u, 412u, 415u})
            m_services.SetString(id, LoadWholeString(s_texts, id, 255));
        m_workingFolder = fs::current_path();
    }
    void TearDown() override {
        // The dialogs start in the dialog path's folder; the process's folder never moves.
        EXPECT_EQ(fs::current_path(), m_workingFolder);
        MainWndPageTest::TearDown();
    }

    // SendMessage handles the command at once. The pump then runs anything the handler posted,
    // such as a menu choice coming back as a command, before the test checks.
    void Command(UINT id) {
        m_window->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        PumpMessages();
    }
    // The brightness of 25 marks the page, so a project loaded later can be recognised by that
    // value.
    void NormalPage() {
        m_services.SetEditMode(FALSE);
        ASSERT_TRUE(m_window->AddPicturesToPage(File("a.bmp")));
        m_window->GetWorkBitmap()->brightness = 25;
    }
    // The normal page under an A4 template with one frame, which the window owns.
    void FramedNormalPage() {
        NormalPage();
        auto* frames = new CTemplate;
        frames->SetPageSize(CSize(2100, 2970));
        frames->InsertObject(new CDrawRect(CRect(100, 100, 2000, 2800)), -1);
        m_window->SetTemplate(frames);
    }
    // The cast assumes the button at kKnob is a knob.
    CKnobBitmapButton* Knob() const {
        return static_cast<CKnobBitmapButton*>(m_window->GetButton(CMainWnd::kKnob));
    }
    // "normal" or "edit" for the checked mode buttons.
    std::string CheckedModes() const {
        std::string checked;
        for (const auto& [button, name] :
             {std::pair{CMainWnd::kNormalMode, "normal"}, {CMainWnd::kEditMode, "edit"}})
            if (static_cast<CRadioBitmapButton*>(m_window->GetButton(button))->GetCheck())
                checked += checked.empty() ? name : std::string(" ") + name;
        return checked;
    }
    // Each filter becomes its text and first pattern. at() throws for a request that never
    // happened, so the test fails instead of reading past the end.
    std::vector<std::string> Types(size_t request) const {
        std::vector<std::string> types;
        for (const FileTypeFilter& type : m_chooser.Requests().at(request).types)
            types.push_back(type.text.str() + " " + type.patterns.front().str());
        return types;
    }

    // The real codecs, which write the pictures and web pages.
    CExtMgr m_codecs2{VC_PROGRAM_DIR};
    ScriptedFileChooser m_chooser;
    RecordingMenu m_menu;
    fs::path m_workingFolder;
};

// The command, the zone the knob must end in, and the sound flag given to SetSound.
struct KnobCase {
    const char* name;
    UINT command;
    int zone;
    BYTE sound;
};

// 2047 is the load command and 2048 opens the save menu. The same ids drive the project tests
// below.
const KnobCase kKnobCases[] = {
    {"LoadTurnsToOneThenClicks", 2047, CMainWnd::kZoneLoad, TRUE},
    {"SaveMenuTurnsToTwoThenClicks", 2048, CMainWnd::kZoneSave, TRUE},
    {"WithoutSoundsOnlyTheKnobTurns", 2047, CMainWnd::kZoneLoad, FALSE},
};

// The wave file only has to exist, because the recording output never plays it. Text 153 is set
// since the save menu on an empty page shows message 153 instead of the menu.
TEST_F(MainWndCommandTest, KnobCommandsTurnTheKnobFirstAndThenClick) {
    fs::create_directory(File("Sound").str());
    std::ofstream(File("Sound/tick.wav").str()) << "RIFF";
    m_services.SetString(153, "kein Bild");
    for (const KnobCase& c : kKnobCases) {
        SCOPED_TRACE(c.name);
        m_services.SetSound(c.sound, File("Sound"));
        // A recorder is made for each case, so each starts empty and restores the previous output
        // at the end of the iteration.
        RecordingKnobSound sound([this] { return Knob()->GetPosition(); });
        // Starting at 9, outside the zones, makes the knob's move visible.
        Knob()->SetPosition(9);
        Command(c.command);
        EXPECT_EQ(Knob()->GetPosition(), c.zone);
        if (c.sound)
            EXPECT_THAT(sound.played, ElementsAre("tick.wav at knob " + std::to_string(c.zone)));
        else
            EXPECT_THAT(sound.played, IsEmpty());
    }
}

// The album dialog's answer for the album command: OK with this album and photo 7, or Cancel.
CDSAlbum* g_chosenAlbum = nullptr;
int g_albumAnswer = IDCANCEL;

// Fills the choice even when it answers Cancel, so the cancelled case shows that the window
// ignores the choice unless the answer is OK.
int AnswerAlbumDialog(CWnd*, AlbumChoice& choice) {
    choice.album = g_chosenAlbum;
    choice.photoIndex = 7;
    return g_albumAnswer;
}

TEST_F(MainWndCommandTest, TheAlbumCommandClicksBeforeTheKnobAndHandsAConfirmedAlbumToThePanel) {
    fs::create_directory(File("Sound").str());
    std::ofstream(File("Sound/tick.wav").str()) << "RIFF";
    m_services.SetSound(TRUE, File("Sound"));
    CPhotoAlbum chosen;
    g_chosenAlbum = &chosen;
    const AlbumDialog previous = SetAlbumDialog(&AnswerAlbumDialog);
    const struct {
        const char* name;
        int answer;
        std::vector<CString> panelCalls;
    } cases[] = {
        {"cancelled", IDCANCEL, {}},
        {"another album", IDOK, {"category 0", "reload 0", "item 0", "page 7"}},
        // The panel may show another category meanwhile, whose choice emptied the photo tiles.
        {"the same album again", IDOK, {"category 0", "reload 0", "item 0", "page 7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_albumAnswer = c.answer;
        RecordingKnobSound sound([this] { return Knob()->GetPosition(); });
        Knob()->SetPosition(9);
        m_panelLog.clear();
        // Unlike load and save, the album command clicks with the knob still at 9 and turns it
        // afterwards.
        Command(2029);
        EXPECT_THAT(sound.played, ElementsAre("tick.wav at knob 9"));
        EXPECT_EQ(Knob()->GetPosition(), CMainWnd::kZoneAlbum);
        EXPECT_EQ(m_panelLog, c.panelCalls);
    }
    // The window is pointed away from the local album before that album is destroyed, and the
    // previous dialog is put back.
    EXPECT_EQ(m_window->GetCurrentAlbum(), &chosen);
    m_window->SetCurrentAlbum(nullptr);
    SetAlbumDialog(previous);
}

// Picking "Urlaub.txt" appends ".qzp" rather than replacing the extension, so no file named
// Urlaub.txt appears.
TEST_F(MainWndCommandTest, ProjectsAreSavedAndOpenedThroughTheDialogsAndTheFilesModeWins) {
    NormalPage();
    m_window->SetModified(TRUE);
    m_chooser.Pick({File("Urlaub.txt")});
    Command(32791);
    EXPECT_TRUE(fs::is_regular_file(File("Urlaub.txt.qzp").str()));
    EXPECT_FALSE(fs::exists(File("Urlaub.txt").str()));
    EXPECT_FALSE(m_window->IsModified());
    ASSERT_EQ(m_chooser.Requests().size(), 1u);
    EXPECT_TRUE(m_chooser.Requests()[0].save);
    EXPECT_THAT(Types(0), ElementsAre("Vellumcraft-Projekt (*.qzp) *.qzp"));

    // The next dialog starts where the last project went.
    EditPage();
    // A bare name is resolved in the folder where the last project went, which is also where the
    // next dialog starts.
    m_chooser.Pick({"Seite.qzp"});
    Command(32791);
    EXPECT_EQ(m_chooser.Requests()[1].folder, m_files.Path());
    EXPECT_TRUE(fs::is_regular_file(File("Seite.qzp").str()));

    m_chooser.Pick({"Urlaub.txt.qzp"});
    // Loading takes the file's mode without asking. The edit page switches back to normal, the
    // brightness of 25 returns, and the project path becomes the loaded file.
    Command(2047);
    ASSERT_EQ(m_chooser.Requests().size(), 3u);
    EXPECT_FALSE(m_chooser.Requests()[2].save);
    EXPECT_THAT(Types(2), ElementsAre("Vellumcraft-Projekte (*.qzp) *.qzp", "Alle Dateien (*.*) *.*"));
    EXPECT_FALSE(m_services.IsEditMode());
    EXPECT_EQ(CheckedModes(), "normal");
    ASSERT_NE(m_window->GetWorkBitmap(), nullptr);
    EXPECT_EQ(m_window->GetWorkBitmap()->brightness, 25);
    EXPECT_EQ(m_window->GetProjectPath(), File("Urlaub.txt.qzp"));

    m_chooser.Pick({"Seite.qzp"});
    // The edit project brings back edit mode and its template, still without any message.
    Command(2047);
    EXPECT_TRUE(m_services.IsEditMode());
    EXPECT_EQ(CheckedModes(), "edit");
    EXPECT_EQ(Describe(m_window->GetTemplate()), "a.bmp Hallo b.bmp clip");
    EXPECT_THAT(m_services.MessageIds(), IsEmpty());
}

TEST_F(MainWndCommandTest, AFolderThatCannotBeWrittenGives155AndKeepsTheOldFile) {
    NormalPage();
    m_window->SetModified(TRUE);
    fs::create_directory(File("nur-lesen").str());
    std::ofstream(File("nur-lesen/alt.qzp").str()) << "ALT";
    // Holds is asserted, so a root run without chattr fails instead of passing by accident.
    const ReadOnlyFolder readOnly(File("nur-lesen"));
    ASSERT_TRUE(readOnly.Holds());
    // IDYES answers the question about replacing alt.qzp, so the save really tries to write into
    // the read-only folder.
    m_messageBoxes.QueueAnswers({IDYES}); // replace the old file
    m_chooser.Pick({File("nur-lesen/alt.qzp")});
    EXPECT_FALSE(m_window->OnSaveProject());
    // The failure gives message 155, leaves the old content and keeps the page marked modified.
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(155u));
    EXPECT_EQ(ReadAll(File("nur-lesen/alt.qzp")), "ALT");
    EXPECT_TRUE(m_window->IsModified());
}

struct CloseCase {
    const char* name;
    int answer; // to question 215
    bool pick;  // the save dialog picks a file, else it is cancelled
    bool closes;
    bool saved;
};

// Only Yes opens the save dialog. A cancelled save on Yes keeps the window, like Cancel does.
const CloseCase kCloseCases[] = {
    {"YesSavesAndCloses", IDYES, true, true, true},
    {"YesWithACancelledSaveStays", IDYES, false, false, false},
    {"NoClosesWithoutSaving", IDNO, false, true, false},
    {"CancelStays", IDCANCEL, false, false, false},
};

TEST_F(MainWndCommandTest, TheCloseButtonSavesOnYesAndStaysWhenNoSaveHappened) {
    for (const CloseCase& c : kCloseCases) {
        SCOPED_TRACE(c.name);
        // A previous case may have closed the window, so a new one is made.
        if (!m_window) {
            m_window = CreateMainWnd();
            ASSERT_NE(m_window, nullptr);
        }
        NormalPage();
        m_window->SetModified(TRUE);
        const CString file = File((std::string(c.name) + ".qzp").c_str());
        if (c.pick)
            m_chooser.Pick({file});
        // Messages are cleared so that MessageIds holds only this case's messages.
        m_services.ClearMessages();
        m_services.QueueAnswers({c.answer});
        // Requests accumulate across the cases, so only the growth caused by this close is
        // compared.
        const size_t dialogs = m_chooser.Requests().size();
        Command(1001);
        // The question is a formatted text rather than a string id, so it appears as id 0.
        EXPECT_THAT(m_services.MessageIds(), ElementsAre(0u)); // the formatted question 215
        EXPECT_EQ(m_services.Messages()[0].style & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
        EXPECT_EQ(m_chooser.Requests().size(), dialogs + (c.answer == IDYES ? 1 : 0));
        EXPECT_EQ(fs::exists(file.str()), c.saved);
        EXPECT_EQ(Window() == nullptr, c.closes);
        // Once the window has closed, the pointer is dropped so the fixture does not use the
        // destroyed window.
        if (c.closes)
            m_window = nullptr;
    }
}

// Question 207 asks Yes or No only. On Yes the save dialog comes first, and cancelling it opens no
// project.
TEST_F(MainWndCommandTest, LoadingOffersAModifiedProjectForSavingFirst) {
    NormalPage();
    m_window->SetModified(TRUE);
    // Yes, and the save is cancelled: no project is opened.
    m_services.QueueAnswers({IDYES});
    m_chooser.Cancel();
    Command(2047);
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(207u));
    EXPECT_EQ(m_services.Messages()[0].style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    ASSERT_EQ(m_chooser.Requests().size(), 1u);
    EXPECT_TRUE(m_chooser.Requests()[0].save);
    // No goes on to the open dialog.
    m_services.QueueAnswers({IDNO});
    Command(2047);
    ASSERT_EQ(m_chooser.Requests().size(), 2u);
    EXPECT_FALSE(m_chooser.Requests()[1].save);
    EXPECT_TRUE(m_window->IsModified());
}

TEST_F(MainWndCommandTest, NormalModeAfterQuestion217RestoresTheButtonsWhenRefused) {
    NormalPage();
    EditPage();
    m_window->AddUndo(new CUndoLayers(0, 0));
    m_window->SetModified(TRUE);
    struct Refusal {
        const char* name;
        int answer;
    };
    for (const Refusal& refusal : {Refusal{"Cancel", IDCANCEL}, Refusal{"YesWithACancelledSave", IDYES}}) {
        SCOPED_TRACE(refusal.name);
        // The edit button is unchecked first, as a click on the normal button would leave it, so a
        // refusal has to check it again.
        static_cast<CRadioBitmapButton*>(m_window->GetButton(CMainWnd::kEditMode))->SetCheck(FALSE);
        m_services.QueueAnswers({refusal.answer});
        Command(2080);
        EXPECT_TRUE(m_services.IsEditMode());
        EXPECT_EQ(CheckedModes(), "edit");
        EXPECT_NE(m_window->GetTemplate(), nullptr);
        EXPECT_EQ(m_window->GetUndoCount(), 1);
    }
    // Only the Yes case reached the save dialog, and that save was cancelled.
    EXPECT_EQ(m_chooser.Requests().size(), 1u); // the save that was cancelled

    m_panelLog.clear();
    m_services.QueueAnswers({IDNO});
    Command(2080);
    // Three questions were asked: one for each refusal and one for the answer No.
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(217u, 217u, 217u));
    EXPECT_FALSE(m_services.IsEditMode());
    EXPECT_EQ(CheckedModes(), "normal");
    EXPECT_EQ(m_window->GetTemplate(), nullptr);
    EXPECT_EQ(m_window->GetUndoCount(), 0);
    EXPECT_FALSE(m_window->IsModified());
    // Switching to normal mode tells the panel the mode, disables undo and resets the page
    // counter, in that order.
    EXPECT_THAT(m_panelLog, ElementsAre("mode 0", "undo 0", "counter 0"));
    // In normal mode the command does nothing.
    Command(2080);
    EXPECT_EQ(m_services.MessageIds().size(), 3u);
}

// The resource manager runs through the installed sheet; afterwards the panel lists the photo albums
// again. Without a sheet the command does nothing.
TEST_F(MainWndCommandTest, ResourceManagerRunsTheSheetThenRefillsThePhotoCategory) {
    // The sheet answers Cancel, yet the panel still refills, so a refill does not depend on the
    // sheet's answer.
    struct CountingSheet final : IResourceManagerSheet {
        INT_PTR RunResourceManager() override { return ++runs, IDCANCEL; }
        int runs = 0;
    } sheet;
    m_panelLog.clear();
    Command(2101);
    EXPECT_THAT(m_panelLog, IsEmpty());
    SetResourceManagerSheet(&sheet);
    Command(2101);
    // The local sheet is uninstalled before it goes out of scope.
    SetResourceManagerSheet(nullptr);
    EXPECT_EQ(sheet.runs, 1);
    EXPECT_THAT(m_panelLog, ElementsAre("category 0", "change 0"));
}

TEST_F(MainWndCommandTest, TheSaveMenuOpensRightOfTheSaveButtonWithItsThreeWays) {
    // With no picture on the page, the save menu shows message 153 and never opens its popup.
    m_services.SetString(153, "kein Bild");
    Command(2048);
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(153u));
    EXPECT_EQ(m_menu.shown, 0);

    NormalPage();
    // The menu's choice of 32791 comes back as the project save command, and the cancelled chooser
    // keeps that save from writing.
    m_menu.choice = 32791;
    m_chooser.Cancel();
    Command(2048);
    ASSERT_EQ(m_menu.shown, 1);
    EXPECT_THAT(m_menu.items, ElementsAre("&Projekt speichern … 32791", "Als &Webseite speichern … 32792",
                                          "Als &Bild exportieren … 32793"));
    CRect client;
    m_window->GetClientRect(&client);
    // The popup is anchored 42 by 27 client pixels from the skin origin, converted to screen
    // coordinates.
    CPoint expected = CMainWnd::SkinOrigin(client.Width(), client.Height()) + CPoint(42, 27);
    m_window->ClientToScreen(&expected);
    EXPECT_EQ(m_menu.point, expected);
    // The chosen item came back as a command: the project's save dialog ran.
    ASSERT_EQ(m_chooser.Requests().size(), 1u);
    EXPECT_THAT(Types(0), ElementsAre("Vellumcraft-Projekt (*.qzp) *.qzp"));
}

TEST_F(MainWndCommandTest, TheWebPageAndThePictureAreWrittenWhereChosen) {
    FramedNormalPage();
    // "Seite" becomes Seite.htm and Seite.jpg. The page refers to the picture by its relative
    // name, and the picture starts with the JPEG start marker.
    m_chooser.Pick({File("Seite")});
    Command(32792);
    EXPECT_THAT(Types(0), ElementsAre("Webseite (*.htm) *.htm"));
    EXPECT_NE(ReadAll(File("Seite.htm")).find("<IMG SRC=\"Seite.jpg\""), std::string::npos);
    EXPECT_EQ(ReadAll(File("Seite.jpg")).substr(0, 3), "\xFF\xD8\xFF");

    CEffectsDialogs dialogs;
    // Exporting a picture runs through the editing dialogs, so real ones are installed.
    SetEffectsDialogs(&dialogs);
    m_chooser.Pick({File("Seite.png")});
    EXPECT_TRUE(m_window->ExportPicture());
    // The first type offered is bitmap, but a ".png" name is still written as PNG, whose signature
    // holds "PNG" from its second byte.
    EXPECT_EQ(Types(1).front(), "Windows-Bitmap (*.bmp) *.bmp");
    EXPECT_EQ(ReadAll(File("Seite.png")).substr(1, 3), "PNG");

    m_chooser.Cancel();
    EXPECT_FALSE(m_window->ExportPicture());
    // A file in a folder that does not exist fails with message 155, the only message so far.
    m_chooser.Pick({File("fehlt/Seite.png")});
    EXPECT_FALSE(m_window->ExportPicture());
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(155u));
    SetEffectsDialogs(nullptr);
}

namespace {

// The save dialog's page inside the open file dialog: the window that holds its percent field.
CWnd* SavePicturePage() {
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        for (const QWidget* widget : topLevel->findChildren<QWidget*>()) {
            const HWND window = WindowOfWidget(widget);
            CWnd* page = window ? CWnd::FromHandle(window) : nullptr;
            if (page && page->GetDlgItem(1144))
                return page;
        }
    }
    return nullptr;
}

// Width, height and bits per pixel of a BMP file.
std::tuple<int, int, int> BmpShape(const std::string& file) {
    // The info header follows the 14-byte file header. A shorter file leaves the header zeroed and
    // yields (0, 0, 0), so the comparison fails without reading past the end.
    BITMAPINFOHEADER header{};
    if (file.size() >= 14 + sizeof header)
        std::memcpy(&header, file.data() + 14, sizeof header);
    return {header.biWidth, header.biHeight, header.biBitCount};
}

} // namespace

TEST_F(MainWndCommandTest, ThePictureIsSavedAtTheChosenSizeAndDepth) {
    FramedNormalPage();
    CEffectsDialogs dialogs;
    SetEffectsDialogs(&dialogs);
    m_chooser.Pick({File("Ganz.bmp")});
    ASSERT_TRUE(m_window->ExportPicture());
    m_chooser.Do([] {
        CWnd* page = SavePicturePage();
        ASSERT_NE(page, nullptr);
        // Setting the selection from code sends no notification, so CBN_SELCHANGE is sent by hand
        // for the page to take the depth.
        page->SetDlgItemText(1144, "50");
        auto* depths = static_cast<CComboBox*>(page->GetDlgItem(7001));
        depths->SetCurSel(depths->FindStringExact(-1, "24-bits"));
        page->SendMessage(WM_COMMAND, MAKEWPARAM(7001, CBN_SELCHANGE), 0);
    });
    m_chooser.Pick({File("Halb.bmp")});
    ASSERT_TRUE(m_window->ExportPicture());
    SetEffectsDialogs(nullptr);
    const auto [width, height, bits] = BmpShape(ReadAll(File("Ganz.bmp")));
    EXPECT_GT(width, 1);
    // At 50 percent each side is halved with integer division. For example, 1001 by 1415 is
    // expected as 500 by 707, at 24 bits.
    EXPECT_EQ(BmpShape(ReadAll(File("Halb.bmp"))), std::make_tuple(width / 2, height / 2, 24));
    // Without the editing dialogs nothing is asked or written.
    EXPECT_FALSE(m_window->ExportPicture());
    EXPECT_EQ(m_chooser.Requests().size(), 2u);
}

// The A4 page's picture saved at sizes typed into the fields, with kept proportions: the written file has
// the size the fields show, also where a side goes beyond the spins' 3000.
TEST_F(MainWndCommandTest, ThePictureIsWrittenAtTheSizeTheFieldsShow) {
    struct Case {
        const char* name;
        int field;
        const char* typed;
    };
    const Case cases[] = {{"width within the spins", 1147, "600"},
                          {"width whose height passes 3000", 1147, "2150"},
                          {"width beyond 3000", 1147, "3001"},
                          {"height", 1149, "1001"}};
    FramedNormalPage();
    CEffectsDialogs dialogs;
    SetEffectsDialogs(&dialogs);
    for (const Case& c : cases) {
        std::tuple<int, int, int> shown;
        m_chooser.Do([&] {
            CWnd* page = SavePicturePage();
            ASSERT_NE(page, nullptr);
            ClickAt(page->GetDlgItem(1146), CPoint(4, 4));
            page->SetDlgItemText(c.field, c.typed);
            auto* depths = static_cast<CComboBox*>(page->GetDlgItem(7001));
            depths->SetCurSel(depths->FindStringExact(-1, "24-bits"));
            page->SendMessage(WM_COMMAND, MAKEWPARAM(7001, CBN_SELCHANGE), 0);
            CString width, height;
            page->GetDlgItemText(1147, width);
            page->GetDlgItemText(1149, height);
            // The fields are read after the depth change, when the page has applied the kept
            // proportions. The expected file shape is whatever the fields then show.
            shown = {std::atoi(width.GetString()), std::atoi(height.GetString()), 24};
        });
        const std::string name = std::string(c.name) + ".bmp";
        m_chooser.Pick({File(name.c_str())});
        ASSERT_TRUE(m_window->ExportPicture()) << c.name;
        EXPECT_EQ(BmpShape(ReadAll(File(name.c_str()))), shown) << c.name;
        // A typed width stays; a tall picture's typed height may step to the next height a width gives.
        if (c.field == 1147)
            EXPECT_EQ(std::get<0>(shown), std::atoi(c.typed)) << c.name;
    }
    SetEffectsDialogs(nullptr);
}

TEST_F(MainWndCommandTest, TheTextCommandPlacesATextOnlyInEditMode) {
    NormalPage();
    // In normal mode the command only shows message 249 and starts no placement.
    Command(2099);
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(249u));
    auto* canvas = static_cast<CPreviewWnd*>(m_window->GetPreviewWnd());
    EXPECT_EQ(canvas->GetDragMode(), kDragNone);
    EditPage();
    Command(2099);
    EXPECT_EQ(canvas->GetDragMode(), kDragNewText);
    EXPECT_EQ(m_services.MessageIds().size(), 1u);
    // Releases the mouse capture left by the pending text placement.
    canvas->ReleaseCapture();
}

TEST_F(MainWndCommandTest, TheCanvasSharesThePageOptionAndTheSaveDialog) {
    IMainWndServices& services = MainWndServices();
    // The services and the window share the flag, so setting it through one shows in the other.
    services.SetStretchFlag(TRUE);
    EXPECT_FALSE(m_window->IsFlagClear());
    services.SetStretchFlag(FALSE);
    EXPECT_TRUE(services.IsFlagClear());

    NormalPage();
    m_chooser.Pick({File("vom-Canvas")});
    EXPECT_TRUE(services.OnSaveProject());
    EXPECT_TRUE(fs::is_regular_file(File("vom-Canvas.qzp").str()));

    CDSAlbum album;
    // SetCurrentAlbum reports a change: true for a new album, false for the same one again. It is
    // reset to null before the local album goes.
    EXPECT_TRUE(m_window->SetCurrentAlbum(&album));
    EXPECT_FALSE(m_window->SetCurrentAlbum(&album));
    m_window->SetCurrentAlbum(nullptr);
}

// A source that takes key presses and lets everything else through; the messages it was offered.
std::vector<UINT> g_offered;

TW_UINT16 KeyTakingSource(TW_IDENTITY*, TW_IDENTITY*, TW_UINT32, TW_UINT16 argument, TW_UINT16,
                          TW_MEMREF data) {
    // Only DAT_EVENT calls are offered messages. Every other call succeeds without being recorded.
    if (argument != DAT_EVENT)
        return TWRC_SUCCESS;
    auto* event = static_cast<TW_EVENT*>(data);
    const UINT message = static_cast<const MSG*>(event->pEvent)->message;
    g_offered.push_back(message);
    // Anything but a key goes back to the window. A key is kept and reported as the source's own
    // event, which is neither a transfer nor a close request.
    if (message != WM_KEYDOWN)
        return TWRC_NOTDSEVENT;
    event->TWMessage = kSourceOwnEvent;
    return TWRC_DSEVENT;
}

TEST_F(MainWndCommandTest, AnEnabledSourceSeesEveryMessageFirstAndKeepsWhatItTakes) {
    CTwain::SetSourceManagerForTesting(KeyTakingSource);
    ASSERT_TRUE(m_window->LoadSourceManager());
    g_offered.clear();
    MSG key{m_window->GetSafeHwnd(), WM_KEYDOWN, VK_SPACE, 0, 0, {}};
    MSG move{m_window->GetSafeHwnd(), WM_MOUSEMOVE, 0, 0, 0, {}};
    // Following the usual TWAIN states, 4 is an open source. Messages are offered only from state
    // 5, when the source is enabled.
    m_window->SetState(4); // the source is open, not enabled
    EXPECT_FALSE(m_window->PreTranslateMessage(&key));
    EXPECT_THAT(g_offered, IsEmpty());
    m_window->SetState(5);
    EXPECT_TRUE(m_window->PreTranslateMessage(&key));
    EXPECT_FALSE(m_window->PreTranslateMessage(&move));
    EXPECT_THAT(g_offered, ElementsAre(WM_KEYDOWN, WM_MOUSEMOVE));
    // State 2 means only the source manager is loaded, which lets the unload succeed.
    m_window->SetState(2);
    EXPECT_TRUE(m_window->UnloadSourceManager());
    CTwain::SetSourceManagerForTesting(nullptr);
}

// Each change is a screen the process has not seen yet.
void ChangeScreen() {
    // The counter makes each call report a new width, 1025, then 1026 and so on, at 24 bits and
    // 768 lines.
    static int change = 0;
    ++change;
    NotifyDisplayChange(24, 1024 + change, 768);
}

TEST_F(MainWndCommandTest, AChangedScreenClosesAfterMessage163AndOffersAModifiedProject) {
    NormalPage();
    m_window->SetModified(TRUE);
    // IDOK confirms message 163 and IDYES answers the formatted save question. Cancelling the save
    // keeps the window open.
    m_services.QueueAnswers({IDOK, IDYES});
    m_chooser.Cancel();
    ChangeScreen();
    PumpMessages();
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(163u, 0u));
    EXPECT_EQ(m_services.Messages()[1].style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    ASSERT_NE(Window(), nullptr); // the save did not happen

    // No skips the save, so the window closes and the fixture's pointer is dropped.
    m_services.QueueAnswers({IDOK, IDNO});
    ChangeScreen();
    PumpMessages();
    EXPECT_EQ(Window(), nullptr);
    m_window = nullptr;
}

} // namespace
