#pragma once
// The window over the main window while a request to the scan driver host waits long for its reply: the
// main window keeps its paint but takes no input, and "Abbrechen" gives up on the host.

#include "platform/ui/Dialog.h"

class CDriverWaitDlg : public CDialog {
public:
    // Waits for the host's socket to bring its reply (or to close).
    explicit CDriverWaitDlg(int socket);

    // Whether this thread may show the window: the user-interface thread of a program with a main window.
    static bool CanShow();
    // Shows the window until the reply is there; false when the user gave up first. Without a window, the
    // reply is waited for.
    bool Run();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnTimer(UINT_PTR id) override;

private:
    bool ReplyIsThere() const;

    int m_socket;
};
