/*
 * Installs a single static main-window category host and a factory that makes CCategWnd panels;
 * calling it again re-installs that same host.
 */
#include "albums/InstallCategoryPanel.h"

#include "albums/CategWnd.h"
#include "app/MainWndCategoryHost.h"

namespace {

ICategoryPanel* NewCategWnd() {
    return new CCategWnd;
}

} // namespace

void InstallCategoryPanel() {
    static CMainWndCategoryHost host;
    SetCategoryPanelHost(&host);
    SetCategoryPanelFactory(&NewCategWnd);
}
