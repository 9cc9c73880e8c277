#pragma once
// The album dialog driven as a user drives it: its skinned keys clicked inside their hit areas, the
// dialogs it opens filled in by clicks and typing.

#include "platform/ui/Wnd.h"

#include <QTimer>
#include <functional>
#include <string>

class CAlbumDlg;
class CDialog;

// Clicks the dialog's key (a tool key, an info key, a page key, OK or the exit key) where it counts.
void ClickAlbumKey(const CAlbumDlg& dialog, UINT id);
// Clicks the middle of a plain control.
void ClickCentre(const CWnd* window);
// Clicks into an edit field, goes to its end and types the lowercase letters and digits.
void AppendTo(CWnd* edit, const std::string& letters);
// Clicks into an edit field, takes its words away with Backspace and types the letters and digits.
void Retype(CWnd* edit, const std::string& letters);

// Runs steps on the next dialog other than owner that becomes the active window, once.
class NextDialog {
public:
    NextDialog(const CWnd* owner, std::function<void(CDialog&)> steps);
    bool Answered() const { return m_answered; }

private:
    QTimer m_timer;
    bool m_answered = false;
};
