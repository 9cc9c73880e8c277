#pragma once
// The main window with a page: pictures in a temporary folder that load through the library tests'
// codec (it reads every file as BMP), and a recording category panel that hands out what the test
// selects.

#include "image/ExtMgr.h"
#include "tests/app/FakeCategoryPanel.h"
#include "tests/app/MainWndTestSupport.h"
#include "tests/page/FakeCanvasHost.h"

#include <ostream>
#include <string>
#include <vector>

class CDrawImage;
class CMainWnd;
class CObject;
class CTemplate;

// The file name of a path.
std::string NameOf(const CString& path);
// The bytes of the file at path; empty when it cannot be read.
std::string ReadAll(const CString& path);
// The page's objects in list order: the file name of a picture ("empty" without one, with "+mat" and
// "+stencil"), the text of a text, "clip" for a clipart; "none" for no page.
std::string Describe(const CTemplate* page);

// All of the main window's page that a change can touch, to compare before and after: the edit page's
// objects as PageState describes them, the working picture (its settings with the file path, and the
// bytes of its pictures), the undo list (its length and newest record) and the modified and album-picture
// flags.
struct MainWndState {
    std::vector<std::string> editPage;
    std::vector<BYTE> workSettings;
    std::vector<BYTE> workOriginal;
    std::vector<BYTE> workAdjusted;
    int undoCount = 0;
    const CObject* newestUndo = nullptr;
    BYTE modified = 0;
    BYTE albumPicture = 0;
    bool operator==(const MainWndState&) const = default;
};
MainWndState CaptureMainWndState(const CMainWnd& window);
void PrintTo(const MainWndState& state, std::ostream* os);

class MainWndPageTest : public MainWndTest {
protected:
    // Writes a.bmp, b.bmp and c.bmp, 4 x 3 pixels each, and creates the window.
    void SetUp() override;

    CString File(const char* name) const { return m_files.Path() + "/" + name; }
    // A picture object of page showing the file (none for null).
    CDrawImage* Image(CTemplate* page, const char* file, int left);
    // Edit mode with the A4 page "a.bmp Hallo b.bmp clip", which the window owns.
    CTemplate* EditPage();

    TempFolder m_files;
    CExtMgr m_codecs{VC_MASK_CODEC_DIR};
    std::vector<CString> m_panelLog;
    FakeCategorySelection m_selection;
    FakeCategoryPanel::Installer m_panel{&m_panelLog, &m_selection};
    CMainWnd* m_window = nullptr;
};
