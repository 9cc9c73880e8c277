// The main window tests' category panel: a logging child window.
#include "tests/app/FakeCategoryPanel.h"

namespace {

// Set only while an Installer lives. When it is null, Log drops every call, so panels that outlive
// their installer stay silent.
std::vector<CString>* g_log = nullptr;
ICategorySelection* g_selection = nullptr;

// The installer registers this factory. Each panel it makes deletes itself in PostNcDestroy when
// its window goes.
ICategoryPanel* NewFake() {
    return new FakeCategoryPanel;
}

} // namespace

// The pointers are set before the factory is registered, so a panel made at once already logs and
// selects.
FakeCategoryPanel::Installer::Installer(std::vector<CString>* log, ICategorySelection* selection) {
    g_log = log;
    g_selection = selection;
    SetCategoryPanelFactory(&NewFake);
}

// The factory is removed first, so no new panel can appear while the pointers are being cleared.
FakeCategoryPanel::Installer::~Installer() {
    SetCategoryPanelFactory(nullptr);
    g_log = nullptr;
    g_selection = nullptr;
}

CDSObj* FakeCategoryPanel::GetSelectedPhoto() {
    return g_selection ? g_selection->GetSelectedPhoto() : nullptr;
}

CTemplate* FakeCategoryPanel::GetSelectedTemplate() {
    return g_selection ? g_selection->GetSelectedTemplate() : nullptr;
}

CMat* FakeCategoryPanel::GetSelectedMat() {
    return g_selection ? g_selection->GetSelectedMat() : nullptr;
}

CStencil* FakeCategoryPanel::GetSelectedDSObj() {
    return g_selection ? g_selection->GetSelectedDSObj() : nullptr;
}

CWnd* FakeCategoryPanel::CreatePanel(CWnd* parent, const CRect& rect, UINT id) {
    return Create(nullptr, "CategWnd", WS_CHILD | WS_VISIBLE, rect, parent, id) ? this : nullptr;
}

// Appends "call value" to the log. For example, Log("page", 7) gives "page 7".
void FakeCategoryPanel::Log(const char* call, int value) {
    if (!g_log)
        return;
    CString line;
    line.Format("%s %d", call, value);
    g_log->push_back(line);
}
