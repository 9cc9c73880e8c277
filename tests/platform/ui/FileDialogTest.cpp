// The file dialog with a scripted chooser: default extensions, the overwrite question, a name the object
// refuses, type changes, a template's messages through a replaced hook, several names, cancelling; and
// the Qt chooser taking a typed name.

#include "platform/ui/FileDialog.h"

#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/CommandMap.h"
#include "platform/ui/QtFileChooser.h"
#include "platform/ui/QtFileListing.h"
#include "platform/ui/QtTranslations.h"
#include "tests/platform/ui/LoggingWnd.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <string>

namespace {

using ::testing::ElementsAre;

// Resource number of the page template that PageSizeDialog loads from the test module;
// MissingTemplateFailsTheDialog asks for 999 instead to get a failure.
constexpr UINT kPageSizeTemplate = 520;
// Pairs of description and patterns split by '|' and ended by "||": three types, the second with
// two patterns split by ';'. Its last type, "*.*", has no extension of its own.
constexpr LPCTSTR kPictureFilter =
    "Windows-Bitmap (*.bmp)|*.bmp|JPEG-Bild (*.jpg)|*.jpg;*.jpeg|Alle Dateien|*.*||";
// OFN_OVERWRITEPROMPT here is what raises the yes/no question in the save tests; the open tests
// pass the same flags and expect no question.
constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// Walks GetStartPosition and GetNextPathName until the position comes back null, so the result
// holds every chosen path in order; with one name, or without OFN_ALLOWMULTISELECT, it holds one.
std::vector<CString> AllPaths(const CFileDialog& dialog) {
    std::vector<CString> paths;
    for (POSITION position = dialog.GetStartPosition(); position;)
        paths.push_back(dialog.GetNextPathName(position));
    return paths;
}

// Creates or overwrites the file with three bytes so that it exists when the dialog checks the
// name; the temporary stream closes at the end of the statement.
void TouchDialogFile(const CString& path) {
    std::ofstream(path.GetString()) << "alt";
}

class FileDialogTest : public UiTest {
protected:
    // The module holding the page template is loaded once for the suite; if loading fails,
    // s_module stays null and every test's SetUp stops at its assertion.
    static void SetUpTestSuite() {
        UiTest::SetUpTestSuite();
        s_module = LoadLibrary(VC_UI_TEST_MODULE);
    }
    static void TearDownTestSuite() { FreeLibrary(s_module); }

    // Strings 64100 to 64103 are the captions and messages the dialog shows; the tests compare box
    // texts with them, and the "%s" of 64102 is replaced by the file name, such as "Urlaub.bmp".
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(s_module, nullptr);
        m_services.SetString(64100, "Öffnen");
        m_services.SetString(64101, "Speichern unter");
        m_services.SetString(64102, "„%s“ ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?");
        m_services.SetString(64103, "Es wurden zu viele Dateien ausgewählt.");
    }

    // A save dialog for pictures that starts in the test's folder.
    struct PictureSave : CFileDialog {
        // FALSE makes a save dialog with "bmp" as default extension and no proposed name.
        explicit PictureSave(const CString& folder)
            : CFileDialog(FALSE, "bmp", nullptr, kSaveFlags, kPictureFilter) {
            m_ofn.lpstrInitialDir = folder;
        }
    };

    // Shared by every test of the suite: only PageSizeDialog and MissingTemplateFailsTheDialog
    // read templates from it.
    static HMODULE s_module;
    FakeAppServices m_services;
    // The scripted chooser answers each DoModal from its queue of picks, type changes and cancels,
    // and records every request and whether each pick was accepted.
    ScriptedFileChooser m_chooser;
    TempFolder m_folder;
};

HMODULE FileDialogTest::s_module = nullptr;

TEST(FileFilterTest, AddsTheTypesOwnExtensionElseTheDefaultToANameWithoutOne) {
    // The filter text is turned into a list and read back into types; index 1 is the JPEG type
    // with both its patterns.
    const std::vector<FileTypeFilter> types = ReadFilterList(FilterListFromText(kPictureFilter).data());
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[1].text, "JPEG-Bild (*.jpg)");
    EXPECT_THAT(types[1].patterns, ElementsAre("*.jpg", "*.jpeg"));
    const struct {
        const char* name;
        const char* typed;
        // Cases: type 1 gives "/bilder/Urlaub" the ".jpg" of its first pattern; type 2 ("*.*") has
        // no extension, so the default "bmp" is used; ".htm" gives one dot, not two; a dot in
        // "/bilder.alt" is in the folder, so the name still counts as having none.
        int type; // -1: none
        const char* defaultExtension;
        const char* expected;
    } cases[] = {
        {"TheTypesFirstPattern", "/bilder/Urlaub", 1, "bmp", "/bilder/Urlaub.jpg"},
        {"DefaultForAWildcardType", "/bilder/Urlaub", 2, "bmp", "/bilder/Urlaub.bmp"},
        {"DefaultWithoutAType", "/bilder/Urlaub", -1, "bmp", "/bilder/Urlaub.bmp"},
        {"LeadingDotOfTheDefaultIgnored", "/web/seite", -1, ".htm", "/web/seite.htm"},
        {"NameWithAnExtensionKept", "/bilder/Urlaub.png", 1, "bmp", "/bilder/Urlaub.png"},
        {"DotInTheFolderOnly", "/bilder.alt/Urlaub", 0, "bmp", "/bilder.alt/Urlaub.bmp"},
        {"NothingWithoutADefault", "/bilder/Urlaub", 1, nullptr, "/bilder/Urlaub"},
    };
    for (const auto& c : cases) {
        // A type of -1 is passed as a null filter, leaving only the default extension.
        const FileTypeFilter* type = c.type < 0 ? nullptr : &types[static_cast<size_t>(c.type)];
        EXPECT_EQ(WithDefaultExtension(c.typed, type, c.defaultExtension), c.expected) << c.name;
    }
}

TEST(FileFilterTest, PatternsMatchNamesInEitherCase) {
    // The pattern is made case-insensitive before Qt turns it into a regular expression, so
    // "FERIEN.JPG" matches "*.jpg" but "ferien.png" does not.
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(
        QString::fromUtf8(CaseInsensitivePattern("*.jpg").GetString())));
    EXPECT_TRUE(pattern.match("FERIEN.JPG").hasMatch());
    EXPECT_TRUE(pattern.match("ferien.Jpg").hasMatch());
    EXPECT_FALSE(pattern.match("ferien.png").hasMatch());
}

TEST_F(FileDialogTest, TypedNameGetsTheChosenTypesExtension) {
    PictureSave dialog(m_folder.Path());
    // The chooser counts types from 0 and m_ofn.nFilterIndex from 1: choosing type 1 (JPEG) leaves
    // nFilterIndex at 2 and names the file "Urlaub.jpg".
    m_chooser.ChooseType(1);
    m_chooser.Pick({"Urlaub"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), m_folder.Path() + "/Urlaub.jpg");
    EXPECT_EQ(dialog.GetFileName(), "Urlaub.jpg");
    EXPECT_EQ(dialog.GetFileExt(), "jpg");
    EXPECT_EQ(dialog.GetFileTitle(), "Urlaub");
    EXPECT_EQ(dialog.GetFolderPath(), m_folder.Path());
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
    ASSERT_EQ(m_chooser.Requests().size(), 1u);
    const FileChooserRequest& request = m_chooser.Requests().front();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.folder, m_folder.Path());
    EXPECT_EQ(request.types.size(), 3u);
    EXPECT_TRUE(m_messageBoxes.Boxes().empty());
}

TEST_F(FileDialogTest, ExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    TouchDialogFile(m_folder.Path() + "/Urlaub.bmp");
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        // Boxes pile up across both answers in the same fixture, so each pass counts from the
        // number seen before it.
        const size_t boxesBefore = m_messageBoxes.Boxes().size();
        PictureSave dialog(m_folder.Path());
        m_messageBoxes.QueueAnswers({answer});
        m_chooser.Pick({"Urlaub"});
        const INT_PTR result = dialog.DoModal();
        ASSERT_EQ(m_messageBoxes.Boxes().size(), boxesBefore + 1);
        const auto& box = m_messageBoxes.Boxes().back();
        EXPECT_EQ(box.text, "„Urlaub.bmp“ ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?");
        EXPECT_EQ(box.caption, "Speichern unter");
        // The mask keeps only the button bits: Yes and No, with No as the default button.
        EXPECT_EQ(box.style & (MB_YESNO | MB_DEFBUTTON2), MB_YESNO | MB_DEFBUTTON2);
        EXPECT_NE(box.owner, nullptr);
        // No keeps the dialog open; the script then runs out and cancels it.
        EXPECT_EQ(result, answer == IDYES ? IDOK : IDCANCEL);
        // PickResults records whether each pick was accepted: Yes accepts "Urlaub", No refuses it.
        EXPECT_EQ(m_chooser.PickResults().back(), answer == IDYES);
    }
}

TEST_F(FileDialogTest, NoQuestionForANewFileOrWhenOpening) {
    TouchDialogFile(m_folder.Path() + "/Urlaub.bmp");
    PictureSave save(m_folder.Path());
    // A new name raises no question even though "Urlaub.bmp" exists beside it, and the open dialog
    // below raises none despite OFN_OVERWRITEPROMPT.
    m_chooser.Pick({"Neu"});
    EXPECT_EQ(save.DoModal(), IDOK);
    CFileDialog open(TRUE, "bmp", nullptr, kSaveFlags, kPictureFilter);
    open.m_ofn.lpstrInitialDir = m_folder.Path();
    m_chooser.Pick({"Urlaub.bmp"});
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), m_folder.Path() + "/Urlaub.bmp");
    EXPECT_TRUE(m_messageBoxes.Boxes().empty());
}

TEST_F(FileDialogTest, RefusedNameKeepsTheDialogOpenUntilOneIsAccepted) {
    struct Refusing : PictureSave {
        using PictureSave::PictureSave;
        std::vector<CString> asked;
        // A nonzero return refuses the name: the first call returns TRUE, so "Erster" is refused
        // and the dialog stays open; the second returns FALSE and "Zweiter" is taken.
        BOOL OnFileNameOK() override {
            asked.push_back(GetPathName());
            return asked.size() == 1;
        }
    } dialog(m_folder.Path());
    m_chooser.Pick({"Erster"});
    m_chooser.Pick({"Zweiter"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_THAT(dialog.asked, ElementsAre(m_folder.Path() + "/Erster.bmp", m_folder.Path() + "/Zweiter.bmp"));
    EXPECT_THAT(m_chooser.PickResults(), ElementsAre(false, true));
    EXPECT_EQ(dialog.GetPathName(), m_folder.Path() + "/Zweiter.bmp");
}

TEST_F(FileDialogTest, TypeChangeTellsTheObjectTheNewIndex) {
    struct Watching : PictureSave {
        using PictureSave::PictureSave;
        std::vector<DWORD> seen;
        // Reads m_ofn.nFilterIndex, so the index is already updated when the call comes.
        void OnTypeChange() override { seen.push_back(m_ofn.nFilterIndex); }
    } dialog(m_folder.Path());
    // nFilterIndex 2, counted from 1, reaches the chooser as typeIndex 1; choosing types 2 and 0
    // then shows up as 3 and 1, and cancelling keeps the last one.
    dialog.m_ofn.nFilterIndex = 2;
    m_chooser.ChooseType(2);
    m_chooser.ChooseType(0);
    m_chooser.Cancel();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(m_chooser.Requests().front().typeIndex, 1);
    EXPECT_THAT(dialog.seen, ElementsAre(3u, 1u));
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 1u);
}

// The size page of an HTML export: the template's edits, exchanged with members, and a hook of the
// caller's own in place of the layer's.
class PageSizeDialog : public CFileDialog {
public:
    // The template comes from the test module; the hook set up by CFileDialog is kept in a static
    // and LoggingHook put in its place, so the last dialog built decides what the hook logs to and
    // forwards to.
    PageSizeDialog(MessageLog& log, HMODULE module)
        : CFileDialog(FALSE, ".htm", nullptr, kSaveFlags, "HTML-Seite (*.htm)|*.htm||"), m_log(log) {
        m_ofn.hInstance = module;
        m_ofn.Flags |= OFN_ENABLETEMPLATE;
        m_ofn.lpTemplateName = MAKEINTRESOURCE(kPageSizeTemplate);
        s_keptHook = m_ofn.lpfnHook;
        s_log = &log;
        m_ofn.lpfnHook = LoggingHook;
    }

    // Starting values that DoDataExchange puts into edits 1013 and 1014 and check box 1015, where
    // the test reads 800 and 1131.
    int m_width = 800;
    int m_height = 1131;
    int m_open = BST_CHECKED;

protected:
    // Runs both ways: filling the template's controls from the members, and with UpdateData(TRUE)
    // reading them back, so "1000" typed in 1013 becomes m_width.
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Text(exchange, 1013, m_width);
        DDX_Text(exchange, 1014, m_height);
        DDX_Check(exchange, 1015, m_open);
    }
    BOOL OnInitDialog() override {
        m_log.push_back("object OnInitDialog");
        return CFileDialog::OnInitDialog();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        static const CommandEntry<PageSizeDialog> kCommands[] = {
            {1013, EN_CHANGE, &PageSizeDialog::OnWidthChange}};
        // Only EN_CHANGE from control 1013 is in the table; every other command falls through to
        // CFileDialog::OnCommand.
        return DispatchCommand(*this, kCommands, wParam) || CFileDialog::OnCommand(wParam, lParam);
    }

private:
    void OnWidthChange() { m_log.push_back("object EN_CHANGE 1013"); }

    // Logs the two messages the tests look for, then always forwards to the kept hook, so the
    // object still gets every message, one step after the hook logs it.
    static UINT_PTR LoggingHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG)
            s_log->push_back("hook WM_INITDIALOG");
        if (message == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == EN_CHANGE)
            s_log->push_back("hook EN_CHANGE " + std::to_string(LOWORD(static_cast<DWORD>(wParam))));
        return s_keptHook(window, message, wParam, lParam);
    }

    MessageLog& m_log;
    static inline LPOFNHOOKPROC s_keptHook = nullptr;
    static inline MessageLog* s_log = nullptr;
};

TEST_F(FileDialogTest, TemplateControlsAreTheObjectsOwnAndAReplacedHookSeesThemFirst) {
    MessageLog log;
    PageSizeDialog dialog(log, s_module);
    m_chooser.Do([&] {
        // The page lies beneath the chooser, in the dialog's window.
        CWnd* window = dialog.GetParent();
        ASSERT_NE(window, nullptr);
        CString caption;
        window->GetWindowText(caption);
        EXPECT_EQ(caption, "Speichern unter");
        CRect windowRect;
        CRect pageRect;
        window->GetWindowRect(&windowRect);
        dialog.GetWindowRect(&pageRect);
        // The page sits at least 400 pixels below the top of the dialog's window and keeps the
        // template's height of 70.
        EXPECT_GE(pageRect.top - windowRect.top, 400);
        EXPECT_EQ(pageRect.Height(), 70);
        EXPECT_TRUE(dialog.IsWindowVisible());
        EXPECT_EQ(dialog.GetDlgItemInt(1013), 800u);
        EXPECT_EQ(dialog.GetDlgItemInt(1014), 1131u);
        // Drops the entries of initialisation so that only the ones caused by the edit change
        // remain.
        log.clear();
        dialog.GetDlgItem(1013)->SetWindowText("1000");
        dialog.CheckDlgButton(1015, BST_UNCHECKED);
        EXPECT_TRUE(dialog.UpdateData(TRUE));
    });
    m_chooser.Pick({"export"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_THAT(log, ElementsAre("hook EN_CHANGE 1013", "object EN_CHANGE 1013"));
    EXPECT_EQ(dialog.m_width, 1000);
    EXPECT_EQ(dialog.m_open, BST_UNCHECKED);
    // No initial folder was set, so the path is built from the folder the chooser was given.
    EXPECT_EQ(dialog.GetPathName(), m_chooser.Requests().front().folder + "/export.htm");
}

TEST_F(FileDialogTest, InitialisationReachesTheObjectThroughTheHook) {
    MessageLog log;
    PageSizeDialog dialog(log, s_module);
    m_chooser.Cancel();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_GE(log.size(), 2u);
    // The hook sees WM_INITDIALOG before the object's OnInitDialog runs; later entries are not
    // checked.
    EXPECT_EQ(log[0], "hook WM_INITDIALOG");
    EXPECT_EQ(log[1], "object OnInitDialog");
}

TEST_F(FileDialogTest, MissingTemplateFailsTheDialog) {
    CFileDialog dialog(FALSE, "bmp", nullptr, kSaveFlags | OFN_ENABLETEMPLATE, kPictureFilter);
    dialog.m_ofn.hInstance = s_module;
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(999);
    // Template 999 is not in the module: DoModal returns -1 and the chooser is never asked.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(m_chooser.Requests().empty());
}

TEST_F(FileDialogTest, SeveralNamesAreWalkedOneByOne) {
    const CString folder = m_folder.Path();
    const struct {
        const char* name;
        DWORD flags;
        std::vector<CString> picked;
        std::vector<CString> expected;
    } cases[] = {
        {"Several",
         OFN_ALLOWMULTISELECT,
         {"a.jpg", "b.jpg", "c.jpg"},
         {folder + "/a.jpg", folder + "/b.jpg", folder + "/c.jpg"}},
        {"OneOfSeveral", OFN_ALLOWMULTISELECT, {"a.jpg"}, {folder + "/a.jpg"}},
        {"OnlyTheFirstWithoutMultiSelect", 0, {"a.jpg", "b.jpg"}, {folder + "/a.jpg"}},
    };
    // Each case reads requests and picks from its own chooser, so nothing carries over from the
    // case before.
    for (const auto& c : cases) {
        CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | c.flags, kPictureFilter);
        dialog.m_ofn.lpstrInitialDir = folder;
        ScriptedFileChooser chooser;
        // Pick takes a braced list, so the picks are spelled out by their count.
        if (c.picked.size() == 3)
            chooser.Pick({c.picked[0], c.picked[1], c.picked[2]});
        else if (c.picked.size() == 2)
            chooser.Pick({c.picked[0], c.picked[1]});
        else
            chooser.Pick({c.picked[0]});
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.name;
        // Multiple selection is asked of the chooser only when OFN_ALLOWMULTISELECT is set;
        // without it, only "a.jpg" of the two picks is kept.
        EXPECT_EQ(chooser.Requests().front().multiSelect, (c.flags & OFN_ALLOWMULTISELECT) != 0) << c.name;
        EXPECT_EQ(AllPaths(dialog), c.expected) << c.name;
    }
}

TEST_F(FileDialogTest, ChoiceLongerThanTheCallersBufferIsRefused) {
    // 24 bytes: the first pick's two names alone have 31 characters, while "/bilder", "a.jpg" and
    // "b.jpg" together have 17.
    char buffer[24] = "";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, kPictureFilter);
    dialog.m_ofn.lpstrFile = buffer;
    dialog.m_ofn.nMaxFile = sizeof(buffer);
    dialog.m_ofn.lpstrInitialDir = "/bilder";
    m_chooser.Pick({"erstes-bild.jpg", "zweites-bild.jpg"});
    m_chooser.Pick({"a.jpg", "b.jpg"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_THAT(m_chooser.PickResults(), ElementsAre(false, true));
    ASSERT_EQ(m_messageBoxes.Boxes().size(), 1u);
    EXPECT_EQ(m_messageBoxes.Boxes().front().text, "Es wurden zu viele Dateien ausgewählt.");
    // The second, shorter pick is what lands in the caller's buffer.
    EXPECT_EQ(AllPaths(dialog), (std::vector<CString>{"/bilder/a.jpg", "/bilder/b.jpg"}));
}

TEST_F(FileDialogTest, CancelKeepsTheProposedName) {
    CFileDialog dialog(FALSE, "qzp", "Projekt.qzp", kSaveFlags, "Projekte (*.qzp)|*.qzp||");
    m_chooser.Cancel();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancelling leaves the proposed name as the path; the chooser was offered it as its file
    // name, with the first type.
    EXPECT_EQ(dialog.GetPathName(), "Projekt.qzp");
    EXPECT_EQ(m_chooser.Requests().front().fileName, "Projekt.qzp");
    EXPECT_EQ(m_chooser.Requests().front().typeIndex, 0);
}

// A chooser given no folder starts where the system's does, never in the working folder: in the
// documents folder, or at home while a new user has none.
TEST_F(FileDialogTest, WithoutAFolderTheChooserStartsInTheDocumentsFolderElseAtHome) {
    // HOME and XDG_CONFIG_HOME are pointed at a fresh folder and set back at the end; the first
    // pass has no Documents folder yet and expects home, the second creates it and expects
    // Documents.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const CString newHome = m_folder.Path() + "/home";
    ASSERT_TRUE(QDir().mkpath(newHome.GetString()));
    qputenv("HOME", newHome.GetString());
    qputenv("XDG_CONFIG_HOME", (newHome + "/.config").GetString());
    for (const CString& expected : {newHome, newHome + "/Documents"}) {
        QDir().mkpath(expected.GetString());
        CFileDialog dialog(FALSE, "qzp", "Projekt.qzp", kSaveFlags, "Projekte (*.qzp)|*.qzp||");
        m_chooser.Cancel();
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        ASSERT_FALSE(m_chooser.Requests().empty());
        EXPECT_EQ(m_chooser.Requests().back().folder, expected);
    }
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", config);
}

TEST_F(FileDialogTest, TypeIndexBeyondTheListStartsWithTheFirstType) {
    PictureSave dialog(m_folder.Path());
    // 7 is beyond the three types: the chooser starts at type 0, nFilterIndex is set back to 1,
    // and the name takes that type's "bmp".
    dialog.m_ofn.nFilterIndex = 7;
    m_chooser.Pick({"Urlaub"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m_chooser.Requests().front().typeIndex, 0);
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 1u);
    EXPECT_EQ(dialog.GetFileName(), "Urlaub.bmp");
}

TEST_F(FileDialogTest, EnterInThePageAcceptsTheNameFieldAndEscCancels) {
    MessageLog log;
    PageSizeDialog dialog(log, s_module);
    m_chooser.Do([&] {
        // Focus goes into the page's edit 1014 so that Return there is taken as an accept of the
        // name field, which AcceptRequests counts.
        dialog.GetDlgItem(1014)->SetFocus();
        TypeKey(&dialog, Qt::Key_Return);
        EXPECT_EQ(m_chooser.AcceptRequests(), 1);
        TypeKey(&dialog, Qt::Key_Escape);
    });
    // A choice after the end is too late to change the result.
    m_chooser.Pick({"nie"});
    // Escape ended the dialog before the queued pick ran, so that pick is recorded as refused.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_THAT(m_chooser.PickResults(), ElementsAre(false));
}

TEST_F(FileDialogTest, QtChooserTakesTheTypedNameAndTheChosenType) {
    CQtFileChooser qtChooser;
    // Puts the real Qt chooser in place of the scripted one; the scripted one is restored right
    // after DoModal, before any assertion can leave the test early.
    SetFileChooser(&qtChooser);
    struct Watching : PictureSave {
        using PictureSave::PictureSave;
        int typeChanges = 0;
        void OnTypeChange() override { ++typeChanges; }
    } dialog(m_folder.Path());
    QTimer::singleShot(0, [] {
        QFileDialog* widget = nullptr;
        // Keeps the last file dialog found among all widgets; it must be embedded, not a window of
        // its own.
        for (QWidget* candidate : QApplication::allWidgets()) {
            if (auto* found = qobject_cast<QFileDialog*>(candidate))
                widget = found;
        }
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->isWindow());
        auto* types = widget->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->itemText(1), "JPEG-Bild (*.jpg)");
        // setCurrentIndex alone does not emit activated or textActivated, so both are emitted by
        // hand as a user's choice would; typeChanges ends at 1.
        types->setCurrentIndex(1);
        emit types->activated(1);
        emit types->textActivated(types->itemText(1));
        widget->findChild<QLineEdit*>("fileNameEdit")->setText("Urlaub");
        QMetaObject::invokeMethod(widget, "accept");
    });
    const INT_PTR result = dialog.DoModal();
    SetFileChooser(&m_chooser);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetPathName(), m_folder.Path() + "/Urlaub.jpg");
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
    EXPECT_EQ(dialog.typeChanges, 1);
}

// The chooser's listing of a project folder, the program not installed: the mime database (a private one
// of the user, empty) knows no project type, and the listing is read as the reader sees it.
TEST_F(FileDialogTest, QtChooserListsDatesSizesAndTypesInGerman) {
    const TempFolder dataHome;
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    // Points the mime database at an empty folder of the user's, so no installed project type can
    // show; German is chosen for dates, sizes and type names.
    qputenv("XDG_DATA_HOME", dataHome.Path().GetString());
    UseGermanLocale();
    const QDateTime modified(QDate(2026, 12, 12), QTime(10, 30));
    const std::pair<const char*, std::string> files[] = {
        {"Reise.qzp", "kein bekannter Inhalt"}, {"GROSS.QZP", ""}, {"Notiz.txt", std::string(1536, 'x')}};
    for (const auto& [name, content] : files) {
        QFile file(QString::fromUtf8((m_folder.Path() + "/" + name).GetString()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    struct Row {
        const char* name;
        int column;
        const char* shown;
    };
    const Row expected[] = {
        {"Reise.qzp", CQtFileListing::kType, "Vellumcraft-Projekt"},
        {"GROSS.QZP", CQtFileListing::kType, "Vellumcraft-Projekt"},
        {"Notiz.txt", CQtFileListing::kType, "Einfaches Textdokument"},
        {"Reise.qzp", CQtFileListing::kDate, "12. Dez. 2026 10:30"},
        {"Notiz.txt", CQtFileListing::kSize, "1,50 KiB"},
    };
    CQtFileChooser qtChooser;
    SetFileChooser(&qtChooser);
    CFileDialog dialog(TRUE, "qzp", nullptr, OFN_HIDEREADONLY,
                       "Vellumcraft-Projekt (*.qzp)|*.qzp|Alle Dateien|*.*||");
    dialog.m_ofn.lpstrInitialDir = m_folder.Path();
    // Type 2, "Alle Dateien", so the text file is listed beside the projects.
    dialog.m_ofn.nFilterIndex = 2;
    QTimer::singleShot(0, [&] {
        QFileDialog* chooser = nullptr;
        for (QWidget* candidate : QApplication::allWidgets()) {
            if (auto* found = qobject_cast<QFileDialog*>(candidate))
                chooser = found;
        }
        ASSERT_NE(chooser, nullptr);
        const QTreeView* details = chooser->findChild<QTreeView*>();
        ASSERT_NE(details, nullptr);
        // Finds the row by its name column and returns the asked column; an empty string means the
        // name is not listed yet.
        const auto cell = [details](const char* name, int column) {
            const QAbstractItemModel* listing = details->model();
            for (int row = 0; row < listing->rowCount(details->rootIndex()); ++row) {
                const QModelIndex first = listing->index(row, CQtFileListing::kName, details->rootIndex());
                if (first.data().toString() == QString::fromUtf8(name))
                    return listing->index(row, column, details->rootIndex()).data().toString();
            }
            return QString();
        };
        // Qt lists the folder on a thread of its own.
        for (int wait = 0; wait < 500 && cell("Notiz.txt", CQtFileListing::kSize).isEmpty(); ++wait) {
            QThread::msleep(10);
            QCoreApplication::processEvents();
        }
        for (const Row& row : expected)
            EXPECT_EQ(cell(row.name, row.column).toStdString(), row.shown) << row.name << " " << row.column;
        // Closes the chooser with Cancel once the cells are checked; the dialog's result is not
        // tested.
        QMetaObject::invokeMethod(chooser, "reject");
    });
    dialog.DoModal();
    SetFileChooser(&m_chooser);
    // Unsets XDG_DATA_HOME when it was unset before, rather than leaving it set to an empty value.
    if (oldDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldDataHome);
}

} // namespace
