// The owner of a dialog and the modal run's hold on it: disabled while the dialog runs, active again with
// its focus where it was once the dialog ends (also where no window manager would activate it).

#include "platform/ui/ModalOwner.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/Wnd.h"

#include <QWidget>
#include <vector>

namespace {

bool IsEnabledWindow(HWND window) {
    return CWnd::FromHandle(window)->IsWindowEnabled() != FALSE;
}

std::vector<CModalOwner*>& ModalRuns() {
    static std::vector<CModalOwner*> runs;
    return runs;
}

// The window itself, or the innermost modal window running over it: a run over a modal window began
// after that one's.
HWND InnermostModal(HWND window) {
    for (const CModalOwner* run : ModalRuns()) {
        const HWND modal = run->ModalWindow();
        if (window && run->Handle() == window && IsLiveWindow(modal) && WidgetOf(modal)->isVisible())
            window = modal;
    }
    return window;
}

} // namespace

HWND SafeOwnerOf(CWnd* parent) {
    if (parent && IsLiveWindow(parent->m_hWnd))
        return TopLevelOf(parent->m_hWnd);
    CWnd* main = AfxGetMainWnd();
    return InnermostModal(main && IsLiveWindow(main->m_hWnd) ? TopLevelOf(main->m_hWnd) : nullptr);
}

void PassActivationToModal(HWND window) {
    if (!IsLiveWindow(window) || window->IsChild())
        return;
    const HWND modal = InnermostModal(window);
    if (modal == window)
        return;
    QWidget* widget = WidgetOf(modal);
    widget->raise();
    widget->activateWindow();
}

CModalOwner::CModalOwner(HWND owner, bool disable) : m_owner(IsLiveWindow(owner) ? owner : nullptr) {
    if (!m_owner)
        return;
    // Qt forgets a disabled window's focus, and none comes back to a window that no window manager
    // activates; the owner gets it back from here.
    if (const QWidget* focus = WidgetOf(m_owner)->focusWidget())
        m_focus = WindowOfWidget(focus);
    m_held = true;
    ModalRuns().push_back(this);
    // An owner disabled already (by a job under way) stays as its disabler leaves it.
    if (!disable || !IsEnabledWindow(m_owner))
        return;
    CWnd::FromHandle(m_owner)->EnableWindow(FALSE);
    m_disabled = true;
}

CModalOwner::~CModalOwner() {
    Release();
}

void CModalOwner::Release() {
    if (!m_held)
        return;
    m_held = false;
    std::erase(ModalRuns(), this);
    if (!IsLiveWindow(m_owner))
        return;
    if (m_disabled)
        CWnd::FromHandle(m_owner)->EnableWindow(TRUE);
    m_disabled = false;
    QWidget* widget = WidgetOf(m_owner);
    if (!widget->isVisible())
        return;
    // Also an owner that its disabler has not enabled yet: the keys find it once it is.
    widget->activateWindow();
    if (IsLiveWindow(m_focus) && TopLevelOf(m_focus) == m_owner && WidgetOf(m_focus)->isVisible() &&
        WidgetOf(m_focus)->isEnabled())
        SetFocus(m_focus);
}
