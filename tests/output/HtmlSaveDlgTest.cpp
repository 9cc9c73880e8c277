// The web page's Save As dialog: the two size fields following each other in the page's ratio, the
// limits of what they take, the open flag, and what the caller gets back.

#include "output/HtmlSaveDlg.h"

#include "output/HtmlSaveDlgCheck.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/WindowRecord.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <QApplication>
#include <QWidget>
#include <string>
#include <utility>

namespace {

// Portrait A4: 2970 / 2100 as the caller computes it.
constexpr float kPortrait = 2970.0f / 2100.0f;

class HtmlSaveDlgTest : public UiTest {
protected:
    // Loads the resource module qz_res.deu and makes it the resource handle, keeping the old one
    // for TearDown; string 271 gets a filter in the MFC "text|pattern||" form from the fake
    // services.
    void SetUp() override {
        UiTest::SetUp();
        m_resources = LoadLibrary(VC_PROGRAM_DIR "/qz_res.deu");
        ASSERT_NE(nullptr, m_resources);
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(m_resources);
        m_services.SetString(271, "Webseiten (*.htm)|*.htm||");
    }
    void TearDown() override {
        // The previous handle is put back before the library is freed, so no resource lookup can
        // reach an unloaded module.
        AfxSetResourceHandle(m_previous);
        FreeLibrary(m_resources);
        UiTest::TearDown();
    }

    // The control of the open dialog's page with that id.
    static CWnd* Control(int id) {
        // Searches depth first through the windows of every visible top-level widget and returns
        // the first control with that id, or nullptr; once found is set, both loops stop.
        CWnd* found = nullptr;
        // A lambda cannot name itself, so it receives itself as self in order to recurse.
        const auto search = [&](auto&& self, CWnd* parent) -> void {
            for (CWnd* child = parent->GetWindow(GW_CHILD); child && !found;
                 child = child->GetWindow(GW_HWNDNEXT)) {
                if (child->GetDlgCtrlID() == id)
                    found = child;
                else
                    self(self, child);
            }
        };
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (const HWND window = widget->isVisible() ? WindowOfWidget(widget) : nullptr; window && !found)
                search(search, CWnd::FromHandle(window));
        return found;
    }
    static std::string Text(int id) {
        // If no such control exists, the text stays empty and the expectation that compares it
        // fails; there is no crash.
        CString text;
        if (CWnd* control = Control(id))
            control->GetWindowText(text);
        return text.GetString();
    }
    static void Type(int id, const char* text) {
        if (CWnd* control = Control(id))
            control->SetWindowText(text);
    }

    HMODULE m_resources = nullptr;
    HINSTANCE m_previous = nullptr;
    FakeAppServices m_services;
    ScriptedFileChooser m_chooser;
    TempFolder m_folder;
};

TEST_F(HtmlSaveDlgTest, TheSidesFollowEachOtherInThePageRatio) {
    // The height starts at 800 * 1.41429 + 0.5 = 1131.93, cut to 1131, which is the rounding the
    // dialog is expected to use.
    int size[2] = {800, static_cast<int>(800 * kPortrait + 0.5f)};
    BOOL open = TRUE;
    struct Step {
        int field;
        const char* typed;
        std::string width;
        std::string height;
        int stored[2];
    };
    // Each step types into one field and then checks both fields and the caller's array, so size
    // is written while typing goes on. For example, width 1000 gives 1414.29, so 1414; height 1131
    // gives 799.7, so 800; width 12000 caps the height at 10000, and 10000 / 1.41429 = 7070.7, so
    // 7071; width 3 gives 4.24, so 4.
    const Step steps[] = {
        {1013, "1000", "1000", "1414", {1000, 1414}},
        {1014, "1131", "800", "1131", {800, 1131}},
        // Two pixels or less is typing in progress.
        {1013, "2", "2", "1131", {800, 1131}},
        {1014, "", "2", "", {800, 1131}},
        {1014, "abc", "2", "abc", {800, 1131}},
        {1013, "3", "3", "4", {3, 4}},
        // Past the limit both sides shrink in the page's ratio.
        {1013, "12000", "7071", "10000", {7071, 10000}},
        {1014, "566", "400", "566", {400, 566}},
        {1013, "9000", "7071", "10000", {7071, 10000}},
        {1014, "20000", "7071", "10000", {7071, 10000}},
    };
    std::vector<std::string> shown;
    // The checks run in the chooser's scripted step, the only time the page's controls exist for
    // Control to find.
    m_chooser.Do([&] {
        shown = {Text(1013), Text(1014)};
        for (const Step& step : steps) {
            Type(step.field, step.typed);
            EXPECT_EQ(step.width, Text(1013)) << step.typed;
            EXPECT_EQ(step.height, Text(1014)) << step.typed;
            EXPECT_EQ(step.stored[0], size[0]) << step.typed;
            EXPECT_EQ(step.stored[1], size[1]) << step.typed;
        }
        // Clicking 1015 clears the box that open set to TRUE, and the last expectation checks for
        // this.
        if (CWnd* openAfterSaving = Control(1015))
            openAfterSaving->SendMessage(BM_CLICK);
    });
    // The chosen name has no extension, so the returned path gains ".htm".
    m_chooser.Pick({m_folder.Path() + "/Seite"});
    const CString path = RunHtmlSaveDialog(size, &open, kPortrait, nullptr);
    // shown was taken before any typing, so it proves the fields open with the caller's size.
    EXPECT_EQ((std::vector<std::string>{"800", "1131"}), shown);
    EXPECT_EQ(m_folder.Path() + "/Seite.htm", path);
    EXPECT_FALSE(open) << "the cleared check box";
}

// Cancel returns an empty path, but size keeps the typed width and the height derived from it:
// 1000 * 2100 / 2970 = 707.07, so 707. open stays as it was passed.
TEST_F(HtmlSaveDlgTest, CancelReturnsNothingButKeepsWhatWasTyped) {
    int size[2] = {800, 566};
    BOOL open = TRUE;
    m_chooser.Do([&] { Type(1013, "1000"); });
    m_chooser.Cancel();
    EXPECT_EQ(CString(), RunHtmlSaveDialog(size, &open, 2100.0f / 2970.0f, nullptr));
    EXPECT_EQ(1000, size[0]);
    EXPECT_EQ(707, size[1]);
    EXPECT_TRUE(open);
}

TEST_F(HtmlSaveDlgTest, WithoutARatioOnlyTheTypedSideChanges) {
    // With a ratio of 0, no side is derived from the other, so the zero height is never
    // recomputed.
    int size[2] = {800, 0};
    BOOL open = FALSE;
    m_chooser.Do([&] {
        Type(1013, "640");
        Type(1014, "480");
    });
    m_chooser.Cancel();
    RunHtmlSaveDialog(size, &open, 0.0f, nullptr);
    EXPECT_EQ(640, size[0]);
    EXPECT_EQ(480, size[1]);
}

// The single picture's page is written under the name its dialog asks about.
TEST(WebPagePathForTest, KeepsThePagesExtensionsAndAddsHtmToAnyOther) {
    // Only a final ".htm" or ".html", in any case, in the last path component is kept; every other
    // name gets ".htm" appended.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/zwei.html", "/a/zwei.html"},
        {"/a/zwei.HTM", "/a/zwei.HTM"},
        {"/a/zwei.txt", "/a/zwei.txt.htm"},
        {"/a/zwei.html.bak", "/a/zwei.html.bak.htm"},
        // A dot in a folder's name is no extension.
        {"/a.htm/zwei", "/a.htm/zwei.htm"},
    };
    for (const auto& [chosen, page] : cases)
        EXPECT_EQ(CString(page), WebPagePathFor(chosen)) << chosen;
}

} // namespace
