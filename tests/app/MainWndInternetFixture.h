#pragma once
// The main window's web page and mail commands: the program's codecs loaded, the web page's file types
// in the text module, a scripted file chooser, and stand-ins for the desktop's xdg-mime and xdg-open.

#include "image/ExtMgr.h"
#include "tests/app/MainWndPageFixture.h"
#include "tests/support/ScriptedFileChooser.h"

#include <optional>
#include <string>

// xdg-mime and xdg-open stand-ins first on PATH: every file is a web page with a browser, and
// xdg-open notes what it was asked to open.
class StubDesktop {
public:
    explicit StubDesktop(const std::string& folder);
    ~StubDesktop();
    StubDesktop(const StubDesktop&) = delete;
    StubDesktop& operator=(const StubDesktop&) = delete;

    // What xdg-open was asked to open, once it has run (it is started detached).
    std::string Opened() const;

private:
    std::string m_log;
    std::string m_path;
};

class MainWndInternetTest : public MainWndPageTest {
protected:
    void SetUp() override;

    CExtMgr m_codecs2{VC_PROGRAM_DIR};
    ScriptedFileChooser m_chooser;
    std::optional<StubDesktop> m_desktop;
};
