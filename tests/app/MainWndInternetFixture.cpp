/*
 * Sets up the desktop for the internet tests: StubDesktop writes shell scripts named xdg-mime and
 * xdg-open into a folder and puts that folder first on PATH until it is destroyed. Opened then
 * reads back what xdg-open logged. The fixture builds the stub in the test's temporary folder
 * after the page fixture's setup, then loads the program's codecs.
 */
#include "tests/app/MainWndInternetFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

void Script(const std::string& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

} // namespace

StubDesktop::StubDesktop(const std::string& folder) : m_log(folder + "/opened.txt") {
    Script(folder + "/xdg-mime", "case \"$1 $2\" in\n"
                                 "'query filetype') echo text/html ;;\n"
                                 "'query default') echo browser.desktop ;;\n"
                                 "esac\n");
    // Written aside and renamed, so the log never shows up empty or half written.
    Script(folder + "/xdg-open",
           "echo \"$1\" > '" + m_log + ".part' && mv '" + m_log + ".part' '" + m_log + "'\n");
    m_path = std::getenv("PATH");
    setenv("PATH", (folder + ":" + m_path).c_str(), 1);
}

StubDesktop::~StubDesktop() {
    setenv("PATH", m_path.c_str(), 1);
}

std::string StubDesktop::Opened() const {
    // Polls up to 100 times at 50 ms, five seconds in all, because the script may run after the
    // caller returns. If the log never appears, the line read back is empty and the test's
    // comparison fails.
    for (int attempt = 0; attempt < 100 && !std::filesystem::exists(m_log); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream file(m_log);
    std::string line;
    std::getline(file, line);
    return line;
}

void MainWndInternetTest::SetUp() {
    MainWndPageTest::SetUp();
    m_desktop.emplace(m_files.Path().GetString());
    m_codecs2.LoadPlugins();
    m_services.SetString(271, "Webseiten (*.htm)|*.htm||");
}
