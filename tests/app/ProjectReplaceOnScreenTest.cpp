// The project written beside files that are already there, with the real question of its Save As dialog:
// run under a private X server by web_page_replace_x11.py, which clicks each question's button with the
// mouse. The question names the file the project is written to, and only that file changes.

#include "app/MainWnd.h"
#include "tests/app/MainWndPageFixture.h"
#include "tests/app/ReplaceQuestionsOnScreen.h"
#include "tests/support/ScriptedFileChooser.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <string>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ProjectReplaceOnScreenTest : public MainWndPageTest {
protected:
    void SetUp() override {
        MainWndPageTest::SetUp();
        // The program's own texts of the project's file type and of the question.
        UseProgramTexts(m_services, {256u, 64102u});
        std::filesystem::create_directory(Folder());
    }

    std::string Folder() const { return File("Projekte").GetString(); }
    CString InFolder(const char* name) const { return (Folder() + "/" + name).c_str(); }

    ScriptedFileChooser m_chooser;
};

// A typed name of another type gets .qzp: the question is about x.txt.qzp, the user's project there,
// not about the note x.txt; Nein keeps the dialog open and every file, Ja replaces x.txt.qzp alone. Where
// only the typed name is there, nothing is asked, as nothing there is replaced.
TEST_F(ProjectReplaceOnScreenTest, TheQuestionIsAboutTheNameTheProjectIsWrittenTo) {
    EditPage();
    WriteFile(Folder() + "/x.txt", "eine Notiz");
    WriteFile(Folder() + "/x.txt.qzp", "ein älteres Projekt");
    WriteFile(Folder() + "/y.txt", "noch eine Notiz");
    const auto start = Contents(Folder());
    MessageBoxesOnScreen answers({"Nein", "Ja"});

    m_chooser.Pick({InFolder("x.txt")});
    EXPECT_FALSE(m_window->OnSaveProject());
    EXPECT_EQ(start, Contents(Folder()));

    m_chooser.Pick({InFolder("x.txt")});
    EXPECT_TRUE(m_window->OnSaveProject());
    EXPECT_THAT(answers.Texts(),
                ElementsAre("„x.txt.qzp“ ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?",
                            "„x.txt.qzp“ ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?"));
    const auto replaced = Contents(Folder());
    EXPECT_THAT(Changed(start, replaced), ElementsAre("x.txt.qzp"));
    EXPECT_EQ(m_window->GetProjectPath(), InFolder("x.txt.qzp"));

    m_chooser.Pick({InFolder("y.txt")});
    EXPECT_TRUE(m_window->OnSaveProject());
    EXPECT_EQ(2u, answers.Texts().size()) << "y.txt.qzp is not there";
    EXPECT_THAT(Changed(replaced, Contents(Folder())), ElementsAre("y.txt.qzp"));
    EXPECT_THAT(m_chooser.PickResults(), ElementsAre(false, true, true));
    EXPECT_THAT(m_services.MessageIds(), IsEmpty());
}

} // namespace
