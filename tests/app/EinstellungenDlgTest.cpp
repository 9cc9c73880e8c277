// The settings dialog on the real main window: what the lists show and OK writes, the template list
// without "Templ.dat", the source list from the test scanner or without libraries, the scale factor's
// checks, Cancel and the close button writing nothing, and settings that cannot be stored.

#include "app/EinstellungenDlg.h"

#include "app/MainWnd.h"
#include "library/DSObjMgr.h"
#include "platform/base/Profile.h"
#include "platform/base/Resource.h"
#include "tests/app/MainWndPageFixture.h"
#include "tests/support/SaneTestBackend.h"
#include "tests/support/TextSweep.h"
#include "tests/support/UiTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtCore/QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <memory>
#include <optional>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

namespace {

// Every value the dialog reads and writes lives under this one section, and the tests read and
// write it directly to set up and check the dialog.
constexpr char kSettings[] = "Settings";

// Lists a combo box's entries in order and marks the selected one with a leading "*", so one
// ElementsAre checks both the entries and the selection; for example, Urlaub and Familie with the
// second selected give {"Urlaub", "*Familie"}. When no index equals the current selection, nothing
// is marked.
std::vector<std::string> Entries(const CComboBox* list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetLBText(i, text);
        entries.push_back((i == list->GetCurSel() ? "*" : "") + text.str());
    }
    return entries;
}

class EinstellungenDlgTest : public MainWndPageTest {
protected:
    // Loads the texts of messages 120 and 243 so the fake services can show and record them. It
    // then writes the data path, the four install types and the four data paths, and creates the
    // four subfolders those paths name.
    void SetUp() override {
        MainWndPageTest::SetUp();
        for (const UINT id : {120u, 243u})
            m_services.SetString(id, LoadWholeString(s_texts, id, 255));
        WriteProfileString(kSettings, "DataPath", m_files.Path());
        for (const char* kind : {"Picture", "Stencil", "Frame", "PrnTpl"})
            WriteProfileInt(kSettings, (CString(kind) + "InstallType").GetString(), 0);
        WriteProfileString(kSettings, "PictureDataPath", "\\Fotos");
        WriteProfileString(kSettings, "StencilDataPath", "\\Schablonen");
        WriteProfileString(kSettings, "FrameDataPath", "\\Rahmen");
        WriteProfileString(kSettings, "PrnTplDataPath", "\\Vorlagen");
        for (const char* folder : {"Fotos", "Schablonen", "Rahmen", "Vorlagen"})
            fs::create_directory(File(folder).str());
        // The manager is built only after the settings above are written, because
        // LoadInstallSettings reads them; the tests create their albums through it.
        m_manager = std::make_unique<CDSObjMgr>();
        m_manager->LoadInstallSettings();
    }
    // The window fixture is torn down first, and the manager is released after it.
    void TearDown() override {
        MainWndPageTest::TearDown();
        m_manager.reset();
    }

    // Writes three templates where the seventh field is the name; "Postkarte" appears twice, and
    // the first test expects the list to show it once, so duplicates are dropped.
    void WriteTemplates() {
        std::ofstream(File("Vorlagen/Templ.dat").str()) << "a;b;c;d;e;f;Postkarte;x\n"
                                                           "a;b;c;d;e;f;Kalender;y\n"
                                                           "1;2;3;4;5;6;Postkarte;z\n";
    }
    // Runs the dialog; step runs once it is up and ends it.
    INT_PTR Run(const std::function<void(CEinstellungenDlg&)>& step) {
        // The zero-delay timer fires only once DoModal's loop runs, so step runs while the dialog
        // is up; PumpMessages first lets it finish showing. The step must end the dialog, or
        // DoModal never returns.
        CEinstellungenDlg dialog(m_window);
        QTimer::singleShot(0, [&] {
            PumpMessages();
            step(dialog);
        });
        return dialog.DoModal();
    }

    std::unique_ptr<CDSObjMgr> m_manager;
};

TEST_F(EinstellungenDlgTest, ListsShowTheStoredChoicesAndOkWritesTheSelectionInOrder) {
    // Two test devices and unhidden libraries fill the source list with the none entry and at
    // least two devices.
    UseSaneTestBackend("number_of_devices 2\n");
    CTwain::HideLibrariesForTesting(false);
    WriteTemplates();
    ASSERT_NE(m_manager->CreateAlbum(m_manager->GetResType(kResTypePictures), "Urlaub"), nullptr);
    ASSERT_NE(m_manager->CreateAlbum(m_manager->GetResType(kResTypePictures), "Familie"), nullptr);
    ASSERT_NE(m_manager->CreateAlbum(m_manager->GetResType(kResTypeStencils), "Herzen"), nullptr);
    WriteProfileString(kSettings, "Album", "Familie");
    WriteProfileString(kSettings, "Template", "Kalender");
    WriteProfileString(kSettings, "Stencil", "Herzen");
    // No frame album is named "weg", so the frame list stays empty and OK writes an empty frame
    // choice.
    WriteProfileString(kSettings, "Frame", "weg");
    m_services.SetClipartPath("/clips");
    m_services.SetSound(FALSE, File("Sound"));

    // These are filled inside the step while the dialog is up and checked only after DoModal has
    // returned.
    std::vector<std::string> albums, templates, stencils, frames, sources;
    DWORD_PTR secondSourceId = 0;
    CString secondSource;
    BOOL soundTicked = TRUE;
    CString scale;
    const INT_PTR result = Run([&](CEinstellungenDlg& dialog) {
        albums = Entries(dialog.GetList(CEinstellungenDlg::kAlbumListId));
        templates = Entries(dialog.GetList(CEinstellungenDlg::kTemplateListId));
        stencils = Entries(dialog.GetList(CEinstellungenDlg::kStencilListId));
        frames = Entries(dialog.GetList(CEinstellungenDlg::kFrameListId));
        CComboBox* sourceList = dialog.GetList(CEinstellungenDlg::kSourceListId);
        sources = Entries(sourceList);
        soundTicked = dialog.GetSoundBox().GetCheck();
        dialog.GetScaleFactorField()->GetWindowText(scale);
        // The choices: the none entry for the stencil, the second source, scale -3, sounds on.
        dialog.GetList(CEinstellungenDlg::kStencilListId)->SetCurSel(-1);
        // Guarded so that with fewer devices secondSource stays empty and the later checks fail,
        // instead of selecting an index that does not exist.
        if (sourceList->GetCount() > 2) {
            sourceList->SetCurSel(2);
            sourceList->GetLBText(2, secondSource);
            secondSourceId = sourceList->GetItemData(2);
        }
        dialog.GetScaleFactorField()->SetWindowText("-3");
        dialog.GetSoundBox().SetCheck(TRUE);
        // The OK command ends the dialog with IDOK and writes every setting.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_THAT(albums, ElementsAre("Urlaub", "*Familie"));
    EXPECT_THAT(templates, ElementsAre("Postkarte", "*Kalender"));
    EXPECT_THAT(stencils, ElementsAre("*Herzen"));
    EXPECT_THAT(frames, IsEmpty());
    ASSERT_GE(sources.size(), 3u);
    // The none entry comes first and is selected because no source was stored.
    EXPECT_EQ(sources[0], "*" + CMainWnd::GetNoneText().str());
    EXPECT_NE(sources[1], sources[2]);
    EXPECT_TRUE(soundTicked);
    EXPECT_EQ(scale, "0") << "no scale unless one is stored, as the print commands read it";

    EXPECT_EQ(GetProfileString(kSettings, "Album"), "Familie");
    EXPECT_EQ(GetProfileString(kSettings, "Template"), "Kalender");
    EXPECT_EQ(GetProfileString(kSettings, "Stencil"), "");
    EXPECT_EQ(GetProfileString(kSettings, "Frame"), "");
    EXPECT_EQ(GetProfileString(kSettings, "Clipart Path"), "/clips");
    EXPECT_EQ(GetProfileString(kSettings, "TwainSource"), secondSource);
    EXPECT_EQ(GetProfileInt(kSettings, "TwainSourceId", -1), static_cast<int>(secondSourceId));
    // The third entry carries item data 2, and that number is what OK writes as the source id.
    EXPECT_EQ(secondSourceId, 2u);
    EXPECT_EQ(GetProfileInt(kSettings, "ScaledFactor", 99), -3);
    EXPECT_EQ(GetProfileInt(kSettings, "Sound", 99), 1);
    EXPECT_TRUE(m_services.IsSoundEnabled());
}

// With the libraries hidden, the source list holds only the none entry and message 120 is shown.
// OK then writes an empty source name and leaves the stored id 7 in place.
TEST_F(EinstellungenDlgTest, WithoutTemplatesOrLibrariesTheOtherControlsWorkAndOkWrites) {
    // The window tests hide the scanner and camera libraries.
    WriteProfileString(kSettings, "TwainSource", "Alter Scanner");
    WriteProfileInt(kSettings, "TwainSourceId", 7);
    WriteProfileInt(kSettings, "Sound", 2);
    m_services.SetSound(TRUE, File("Sound"));
    std::vector<std::string> templates, sources;
    BOOL soundTicked = TRUE;
    const INT_PTR result = Run([&](CEinstellungenDlg& dialog) {
        templates = Entries(dialog.GetList(CEinstellungenDlg::kTemplateListId));
        sources = Entries(dialog.GetList(CEinstellungenDlg::kSourceListId));
        soundTicked = dialog.GetSoundBox().GetCheck();
        // An emptied scale field makes OK skip writing "ScaledFactor", so reading it back gives
        // the default 99.
        dialog.GetScaleFactorField()->SetWindowText("");
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_THAT(templates, IsEmpty());
    EXPECT_THAT(sources, ElementsAre(CMainWnd::GetNoneText().str()));
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(120u));
    // "Sound" 2 sounds for the program but does not tick the box; OK then turns sounds off.
    EXPECT_FALSE(soundTicked);
    EXPECT_EQ(GetProfileInt(kSettings, "Sound", 99), 0);
    EXPECT_FALSE(m_services.IsSoundEnabled());
    EXPECT_EQ(GetProfileString(kSettings, "TwainSource"), "");
    EXPECT_EQ(GetProfileInt(kSettings, "TwainSourceId", -1), 7); // not written for no source
    EXPECT_EQ(GetProfileInt(kSettings, "ScaledFactor", 99), 99); // not written for an empty field
    EXPECT_EQ(GetProfileString(kSettings, "Template"), "");
}

// Album titles with umlauts and descenders test whether the lists give each item enough room to
// show it whole.
TEST_F(EinstellungenDlgTest, EveryTextShowsWholeAndSoDoTheListsItems) {
    WriteTemplates();
    for (const char* title : {"Sommer in Südtirol", "ÄÖÜ gjpqy"})
        ASSERT_NE(m_manager->CreateAlbum(m_manager->GetResType(kResTypePictures), title), nullptr);
    WriteProfileString(kSettings, "Album", "ÄÖÜ gjpqy");
    std::string cuts = "not shown";
    Run([&](CEinstellungenDlg& dialog) {
        // The check returns a description of each text that is not shown whole; an empty string
        // means none is cut. The album, template and source lists are then opened and checked the
        // same way.
        cuts = CutTextsOfShownWindows(dialog.m_hWnd);
        for (const UINT list : {CEinstellungenDlg::kAlbumListId, CEinstellungenDlg::kTemplateListId,
                                CEinstellungenDlg::kSourceListId})
            cuts += CutTextsOfOpenList(dialog.GetList(list)->m_hWnd, Describe(dialog.GetList(list)->m_hWnd));
        // EndDialog is called directly because no setting is meant to be written here.
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(cuts, "");
}

// Sounds are on and stored as 1, so the unticked box and the scale of 2 would show up if either
// button wrote them.
TEST_F(EinstellungenDlgTest, CancelAndTheCloseButtonWriteNothing) {
    WriteProfileInt(kSettings, "Sound", 1);
    m_services.SetSound(TRUE, File("Sound"));
    // Both buttons must end the dialog with IDCANCEL and leave the profile and the sound state as
    // they were.
    for (const UINT button : {static_cast<UINT>(IDCANCEL), CEinstellungenDlg::kCloseId}) {
        SCOPED_TRACE(button);
        const INT_PTR result = Run([&](CEinstellungenDlg& dialog) {
            dialog.GetSoundBox().SetCheck(FALSE);
            dialog.GetScaleFactorField()->SetWindowText("2");
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button), BN_CLICKED), 0);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(GetProfileInt(kSettings, "Sound", 99), 1);
        EXPECT_EQ(GetProfileInt(kSettings, "ScaledFactor", 99), 99);
        // The album was never written, so reading it back gives the default passed in.
        EXPECT_EQ(GetProfileString(kSettings, "Album", "unverändert"), "unverändert");
        EXPECT_TRUE(m_services.IsSoundEnabled());
    }
}

// "7" and "-7" stay, while "10" and "07" become "0" with a 243 each. "-" survives typing, but
// leaving the field turns it into "0" with a third 243.
TEST_F(EinstellungenDlgTest, AScaleFactorOutOfRangeBecomesZeroWithMessage243) {
    std::vector<CString> afterTyping;
    CString afterLeaving;
    Run([&](CEinstellungenDlg& dialog) {
        CEdit* field = dialog.GetScaleFactorField();
        for (const char* text : {"7", "-7", "10", "07", "-"}) {
            field->SetWindowText(text);
            CString shown;
            field->GetWindowText(shown);
            afterTyping.push_back(shown);
        }
        // "-" passed while typing; leaving the field refuses it.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CEinstellungenDlg::kScaleFactorId, EN_KILLFOCUS),
                           reinterpret_cast<LPARAM>(field->m_hWnd));
        field->GetWindowText(afterLeaving);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_THAT(afterTyping, ElementsAre("7", "-7", "0", "0", "-"));
    EXPECT_EQ(afterLeaving, "0");
    // 120 first: the source list found no source manager.
    EXPECT_THAT(m_services.MessageIds(), ElementsAre(120u, 243u, 243u, 243u));
}

// The field shows what the print commands read (0 when nothing is stored), and OK untouched stores it
// unchanged. A pasted number beyond an int is refused like any other bad value, not taken as its
// remainder (-4294967295 as 1); text typed after a number is refused on its first key, not stored as the
// number in front ("-5x" as -5).
TEST_F(EinstellungenDlgTest, ScaleFactorIsStoredAsThePrintCommandsReadIt) {
    // Each case gives the stored value (nullopt deletes it), what is pasted or typed key by key,
    // the text shown before OK, the value OK writes, and the messages expected other than 120.
    const struct {
        const char* name;
        std::optional<int> stored;
        const char* pasted;
        const char* typed; // key by key
        const char* shown;
        int written;
        std::vector<UINT> messages;
    } cases[] = {
        {"Default", std::nullopt, nullptr, nullptr, "0", 0, {}},
        {"Stored", 3, nullptr, nullptr, "3", 3, {}},
        {"WrapsToOne", std::nullopt, "-4294967295", nullptr, "0", 0, {243u}},
        {"WrapsToOneUpwards", 2, "4294967297", nullptr, "0", 0, {243u}},
        {"FarBeyond", std::nullopt, "-18446744073709551615", nullptr, "0", 0, {243u}},
        {"TypedNegative", std::nullopt, nullptr, "-5", "-5", -5, {}},
        {"TypedLetterAfterANegative", 2, nullptr, "-5x", "0", 0, {243u}},
        {"TypedBlankAfterANegative", std::nullopt, nullptr, "-5 ", "0", 0, {243u}},
        {"TypedLetterAfterANumber", 2, nullptr, "5x", "0", 0, {243u}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one profile, so each one first sets or deletes its own stored value.
        if (c.stored)
            WriteProfileInt(kSettings, "ScaledFactor", *c.stored);
        else
            DeleteProfileValue(kSettings, "ScaledFactor");
        // Cleared so that messages from an earlier case are not counted for this one.
        m_services.ClearMessages();
        CString shown;
        const INT_PTR result = Run([&](CEinstellungenDlg& dialog) {
            CEdit* field = dialog.GetScaleFactorField();
            // Clicking into the field and pressing Ctrl+A selects its text, so what is pasted or
            // typed replaces the stored value instead of adding to it.
            if (c.pasted || c.typed) {
                ClickAt(field, CPoint(4, 4));
                TypeKey(field, Qt::Key_A, Qt::ControlModifier);
            }
            if (c.pasted) {
                QGuiApplication::clipboard()->setText(c.pasted);
                TypeKey(field, Qt::Key_V, Qt::ControlModifier);
            }
            // Maps each character to its key; the cases use only '-', ' ', 'x' and digits.
            for (const char* key = c.typed; key && *key; ++key)
                TypeKey(field, *key == '-'   ? Qt::Key_Minus
                               : *key == ' ' ? Qt::Key_Space
                               : *key == 'x' ? Qt::Key_X
                                             : static_cast<Qt::Key>(Qt::Key_0 + (*key - '0')));
            field->GetWindowText(shown);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(shown, c.shown);
        // An untouched field writes back what it showed, so "Stored" writes 3 and "Default" writes
        // 0.
        EXPECT_EQ(static_cast<int>(GetProfileInt(kSettings, "ScaledFactor", 99)), c.written);
        std::vector<UINT> ids = m_services.MessageIds();
        // The 120 is removed because it comes from the source list, not from the scale field.
        std::erase(ids, 120u); // the source list found no source manager
        EXPECT_EQ(ids, c.messages);
    }
}

// OK writes eight values into settings that cannot be stored (their folder is a plain file): the user
// learns it once, with the file named, instead of losing every choice at exit without a word.
TEST_F(EinstellungenDlgTest, OkIntoSettingsThatCannotBeStoredTellsItOnceNamingTheFile) {
    // Loads text 7033 so the fake services can compose the message about settings that could not
    // be stored.
    m_services.SetString(7033, LoadWholeString(s_texts, 7033, 255));
    // A plain file named config is made the profile folder, so no setting can be written into it.
    std::ofstream(File("config").str()) << "kein Ordner";
    SetProfileFolderForTesting(File("config"));
    m_services.ClearMessages();
    const INT_PTR result = Run([](CEinstellungenDlg& dialog) {
        CEdit* field = dialog.GetScaleFactorField();
        ClickAt(field, CPoint(4, 4));
        TypeKey(field, Qt::Key_A, Qt::ControlModifier);
        TypeKey(field, Qt::Key_3);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(result, IDOK);
    // Only messages shown as ready text (string id 0) are collected, and exactly one must appear
    // after OK writes its eight values.
    std::vector<CString> texts;
    for (const auto& shown : m_services.Messages())
        if (shown.stringId == 0)
            texts.push_back(shown.text);
    ASSERT_EQ(texts.size(), 1u);
    // The message must name the profile file and say it was not saved ("nicht gespeichert").
    EXPECT_NE(texts[0].Find(GetProfileFilePath()), -1) << texts[0].GetString();
    EXPECT_NE(texts[0].Find("nicht gespeichert"), -1) << texts[0].GetString();
    EXPECT_EQ(GetProfileInt(kSettings, "ScaledFactor", 99), 3u) << "kept for the run";
}

} // namespace
