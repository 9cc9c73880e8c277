#pragma once
// Who owns a dialog, and what happens to a modal dialog's owner while it runs. Private to platform/ui.

#include "platform/ui/WindowRecord.h"

class QKeyEvent;

// The top-level window a dialog made for parent belongs to: the parent's top-level window; without a
// parent the program's main window or, while a modal window runs over it, the innermost one of those
// (never merely the active window, which may be one that is ending); without a main window the modal
// window of the innermost run under way. Null without any.
HWND SafeOwnerOf(CWnd* parent);

// A window disabled under modal windows hands its activation to the innermost of them, as the window
// system brings a modal window forward when a click activates its owner.
void PassActivationToModal(HWND window);

// A key that reached window while a modal window runs over window's top-level window goes to the
// innermost modal window's focused control, else to that window; false without a modal window. The keys
// typed at once after a modal window opens still reach its owner before the activation does.
bool PassKeyToModal(HWND window, QKeyEvent* event);

// The owner of a modal window takes no input while the window runs. Made before the window, it remembers
// the control that had the owner's focus and disables the owner when it is enabled; Release enables it
// again, activates it and gives that control the focus back, once. A Qt dialog that blocks the other
// windows by itself (a message box) leaves its owner enabled, which is brought back all the same. The
// holds that have not been released are the modal runs under way, innermost last.
class CModalOwner {
public:
    explicit CModalOwner(HWND owner, bool disable = true);
    ~CModalOwner();
    CModalOwner(const CModalOwner&) = delete;
    CModalOwner& operator=(const CModalOwner&) = delete;

    HWND Handle() const { return m_owner; }
    // The modal window of this run, once it is made.
    void SetModalWindow(HWND window) { m_modal = window; }
    HWND ModalWindow() const { return m_modal; }
    // How many modal runs had begun when this one did, itself counted.
    unsigned Begun() const { return m_begun; }
    void Release();

private:
    HWND m_owner;
    HWND m_modal = nullptr;
    HWND m_focus = nullptr;
    unsigned m_begun = 0;
    bool m_held = false;
    bool m_disabled = false;
};
