// The owner of a dialog and the modal run's hold on it: disabled while the dialog runs, active again with
// its focus where it was once the dialog ends (also where no window manager would activate it).

#include "platform/ui/ModalOwner.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

bool IsEnabledWindow(HWND window) {
    return CWnd::FromHandle(window)->IsWindowEnabled() != FALSE;
}

std::vector<CModalOwner*>& ModalRuns() {
    static std::vector<CModalOwner*> runs;
    return runs;
}

unsigned g_runsBegun = 0;

bool IsShownModal(HWND modal) {
    return IsLiveWindow(modal) && WidgetOf(modal)->isVisible();
}

// The window itself, or the innermost modal window running over it: the run begun last over the window
// or over a modal window that runs over it (a later run over the same owner runs inside the earlier one).
HWND InnermostModal(HWND window) {
    if (!window)
        return nullptr;
    std::vector<HWND> chain{window};
    for (const CModalOwner* run : ModalRuns()) {
        const HWND modal = run->ModalWindow();
        if (std::ranges::find(chain, run->Handle()) != chain.end() && IsShownModal(modal)) {
            chain.push_back(modal);
            window = modal;
        }
    }
    return window;
}

// The modal window of the innermost run under way among those begun after the first begun runs, null
// without one.
HWND InnermostRunAfter(unsigned begun = 0) {
    const std::vector<CModalOwner*>& runs = ModalRuns();
    const auto shown = std::ranges::find_if(runs.rbegin(), runs.rend(), [begun](const CModalOwner* run) {
        return run->Begun() > begun && IsShownModal(run->ModalWindow());
    });
    return shown == runs.rend() ? nullptr : (*shown)->ModalWindow();
}

void Activate(HWND window) {
    QWidget* widget = WidgetOf(window);
    widget->raise();
    widget->activateWindow();
}

// The owner of an ended modal run active again, with the focus on its control, or the modal window that
// has come up since, over it or elsewhere (the transfer window over a scanner's panel). Also an owner that
// its disabler has not enabled yet: the keys find it once it is. begun: the runs begun by the end.
void BringBack(HWND owner, HWND focus, unsigned begun) {
    if (!IsLiveWindow(owner) || !WidgetOf(owner)->isVisible())
        return;
    if (const HWND since = InnermostRunAfter(begun)) {
        Activate(since);
        return;
    }
    // A Qt dialog opened meanwhile (a message box, the printer's file chooser) keeps the keyboard.
    if (QWidget* chooser = QApplication::activeModalWidget(); chooser && chooser != WidgetOf(owner)) {
        chooser->activateWindow();
        return;
    }
    const HWND modal = InnermostModal(owner);
    if (modal != owner) {
        Activate(modal);
        return;
    }
    WidgetOf(owner)->activateWindow();
    // A control the caller has focused since the end (the field a check found wrong) keeps the focus.
    if (const QWidget* current = WidgetOf(owner)->focusWidget(); current && current->isEnabled())
        return;
    if (IsLiveWindow(focus) && TopLevelOf(focus) == owner && WidgetOf(focus)->isVisible() &&
        WidgetOf(focus)->isEnabled())
        SetFocus(focus);
}

} // namespace

HWND SafeOwnerOf(CWnd* parent) {
    if (parent && IsLiveWindow(parent->m_hWnd))
        return TopLevelOf(parent->m_hWnd);
    CWnd* main = AfxGetMainWnd();
    if (main && IsLiveWindow(main->m_hWnd))
        return InnermostModal(TopLevelOf(main->m_hWnd));
    // A dialog shown without a main window (a command's dialog on its own) still has the modal runs.
    return InnermostRunAfter();
}

void PassActivationToModal(HWND window) {
    if (!IsLiveWindow(window) || window->IsChild())
        return;
    const HWND modal = InnermostModal(window);
    if (modal != window)
        Activate(modal);
}

bool PassKeyToModal(HWND window, QKeyEvent* event) {
    if (!IsLiveWindow(window))
        return false;
    const HWND top = TopLevelOf(window);
    const HWND modal = InnermostModal(top);
    if (modal == top)
        return false;
    QWidget* focus = WidgetOf(modal)->focusWidget();
    const HWND control = focus ? WindowOfWidget(focus) : nullptr;
    if (!IsLiveWindow(control) || TopLevelOf(control) != modal) {
        RouteKeyEvent(modal, event);
    } else if (WidgetOf(control) != focus) {
        // A Qt widget inside the window (the file chooser's name field) takes the key as Qt gives it.
        QCoreApplication::sendEvent(focus, event);
        event->accept();
    } else {
        RouteKeyEvent(control, event);
    }
    return true;
}

CModalOwner::CModalOwner(HWND owner, bool disable) : m_owner(IsLiveWindow(owner) ? owner : nullptr) {
    if (!m_owner)
        return;
    // Qt forgets a disabled window's focus, and none comes back to a window that no window manager
    // activates; the owner gets it back from here.
    if (const QWidget* focus = WidgetOf(m_owner)->focusWidget())
        m_focus = WindowOfWidget(focus);
    m_held = true;
    m_begun = ++g_runsBegun;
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
    // Once the caller is back in a loop: a modal window that it opens over the owner at once takes the
    // activation instead, which the owner's would otherwise take from it when the server grants it late.
    QTimer::singleShot(
        0, [owner = m_owner, focus = m_focus, begun = g_runsBegun] { BringBack(owner, focus, begun); });
}
