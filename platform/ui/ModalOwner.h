#pragma once
// Who owns a dialog, and what happens to a modal dialog's owner while it runs. Private to platform/ui.

#include "platform/ui/WindowRecord.h"

// The top-level window a dialog made for parent belongs to: the parent's top-level window; without a
// parent the program's main window or, while a modal window runs over it, the innermost one of those
// (never merely the active window, which may be one that is ending). Null without either.
HWND SafeOwnerOf(CWnd* parent);

// The owner of a modal window takes no input while the window runs. Made before the window, it disables
// the owner when it is enabled and remembers the control that had its focus; Release enables it again,
// activates it and gives that control the focus back, once.
class CModalOwner {
public:
    explicit CModalOwner(HWND owner);
    ~CModalOwner();
    CModalOwner(const CModalOwner&) = delete;
    CModalOwner& operator=(const CModalOwner&) = delete;

    HWND Handle() const { return m_owner; }
    void Release();

private:
    HWND m_owner;
    HWND m_focus = nullptr;
    bool m_disabled = false;
};
