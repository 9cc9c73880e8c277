/*
 * Reads the real desktop window's client rectangle and colour depth; the depth is 0 when no device
 * context can be had, and the context is released after the read.
 */
#include "app/StartupEnvironment.h"

#include "platform/gdi/Dc.h"
#include "platform/ui/Wnd.h"

CRect CDesktopStartupEnvironment::GetDesktopRect() {
    CRect desktop;
    CWnd::GetDesktopWindow()->GetClientRect(&desktop);
    return desktop;
}

int CDesktopStartupEnvironment::GetDesktopBitsPerPixel() {
    CWnd* desktop = CWnd::GetDesktopWindow();
    CDC* dc = desktop->GetDC();
    if (!dc)
        return 0;
    const int bitsPerPixel = dc->GetDeviceCaps(BITSPIXEL);
    desktop->ReleaseDC(dc);
    return bitsPerPixel;
}
