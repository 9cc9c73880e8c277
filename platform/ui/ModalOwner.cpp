// The owner of a dialog and the modal run's hold on it: disabled while the dialog runs, active again with
// its focus where it was once the dialog ends (also where no window manager would activate it).

#include "platform/ui/ModalOwner.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QWidget>

namespace {

bool IsEnabledWindow(HWND window) {
    return CWnd::FromHandle(window)->IsWindowEnabled() != FALSE;
}

// The modal window running over a disabled window: a shown, enabled window it owns, the active one
// first.
HWND RunningOver(HWND owner) {
    HWND found = nullptr;
    for (HWND owned : ChildWindowsOf(owner, true)) {
        if (owned->IsChild() || !WidgetOf(owned)->isVisible() || !IsEnabledWindow(owned))
            continue;
        if (WidgetOf(owned) == QApplication::activeWindow())
            return owned;
        if (!found)
            found = owned;
    }
    return found;
}

} // namespace

HWND SafeOwnerOf(CWnd* parent) {
    if (parent && IsLiveWindow(parent->m_hWnd))
        return TopLevelOf(parent->m_hWnd);
    CWnd* main = AfxGetMainWnd();
    HWND owner = main && IsLiveWindow(main->m_hWnd) ? TopLevelOf(main->m_hWnd) : nullptr;
    while (owner && !IsEnabledWindow(owner)) {
        const HWND running = RunningOver(owner);
        if (!running)
            break;
        owner = running;
    }
    return owner;
}

CModalOwner::CModalOwner(HWND owner) : m_owner(IsLiveWindow(owner) ? owner : nullptr) {
    if (!m_owner || !IsEnabledWindow(m_owner))
        return;
    // Qt forgets a disabled window's focus; the owner gets it back from here.
    if (const QWidget* focus = WidgetOf(m_owner)->focusWidget())
        m_focus = WindowOfWidget(focus);
    CWnd::FromHandle(m_owner)->EnableWindow(FALSE);
    m_disabled = true;
}

CModalOwner::~CModalOwner() {
    Release();
}

void CModalOwner::Release() {
    if (!m_disabled)
        return;
    m_disabled = false;
    if (!IsLiveWindow(m_owner))
        return;
    CWnd::FromHandle(m_owner)->EnableWindow(TRUE);
    QWidget* widget = WidgetOf(m_owner);
    if (!widget->isVisible())
        return;
    widget->activateWindow();
    if (IsLiveWindow(m_focus) && TopLevelOf(m_focus) == m_owner && WidgetOf(m_focus)->isVisible() &&
        WidgetOf(m_focus)->isEnabled())
        SetFocus(m_focus);
}
