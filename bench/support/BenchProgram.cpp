/*
 * Sets up a Qt application on the offscreen platform for the benchmark programs, with the German
 * resource and text modules installed behind application services and a profile pointed at a data
 * folder's albums. The destructor uninstalls the services before it frees the modules. Alongside
 * come helpers for an owner window, for whether a tile is on the page, and for the process's peak
 * memory read from /proc.
 */
#include "bench/support/BenchProgram.h"

#include "platform/base/AppServices.h"
#include "platform/base/Geometry.h"
#include "platform/base/Module.h"
#include "platform/base/Profile.h"
#include "platform/base/Resource.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

class CBenchProgram::CServices : public CDefaultAppServices {
public:
    // Strings are read from the text module; the resource module is only handed out.
    CServices(HMODULE resources, HMODULE texts) : m_resources(resources), m_texts(texts) {}
    CString LoadString(UINT id, int size) override { return LoadWholeString(m_texts, id, size); }
    HMODULE GetResourceModule() override { return m_resources; }
    HMODULE GetTextModule() override { return m_texts; }

private:
    HMODULE m_resources;
    HMODULE m_texts;
};

CBenchProgram::CBenchProgram(int& argc, char** argv, const char* dataFolder, const char* profileFolder) {
    // Set before the QApplication is made, because Qt chooses its platform when the application
    // starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    m_application = std::make_unique<QApplication>(argc, argv);
    const char* programDir = std::getenv("VC_PROGRAM_DIR");
    m_folder = programDir ? programDir : ".";
    m_resources = LoadLibrary((m_folder + "/qz_res.deu").c_str());
    m_texts = LoadLibrary((m_folder + "/qz_txt.deu").c_str());
    if (!m_resources || !m_texts) {
        std::fprintf(stderr, "no language modules in %s\n", m_folder.c_str());
        // m_services stays null on this path, which is what IsLoaded reports; no handle or
        // services are installed.
        return;
    }
    AfxSetResourceHandle(m_resources);
    m_services = std::make_unique<CServices>(m_resources, m_texts);
    SetAppServices(m_services.get());
    SetProfileFolderForTesting(profileFolder);
    WriteProfileString("Settings", "DataPath", dataFolder);
    WriteProfileInt("Settings", "PictureInstallType", 0);
    WriteProfileString("Settings", "PictureDataPath", "/Bilder");
}

CBenchProgram::~CBenchProgram() {
    // The services are taken down before the modules they read from are freed.
    if (m_services)
        SetAppServices(nullptr);
    FreeLibrary(m_texts);
    FreeLibrary(m_resources);
}

bool CreateOwnerWindow(CWnd& owner, int width, int height) {
    return owner.CreateEx(0, nullptr, "Vellumcraft", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                          nullptr) != FALSE;
}

bool IsOnPage(const CWnd& tile) {
    CRect rect;
    tile.GetWindowRect(&rect);
    // A tile counts only when it is both visible and has a non-empty window rectangle.
    return tile.IsWindowVisible() && !rect.IsRectEmpty();
}

long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // A prefix test. For "VmHWM:    51234 kB", strtol skips the blanks after the six-character
        // key and stops at " kB", giving 51234. No such line, or no readable file, gives 0.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}
