#pragma once
// The progress window of one transfer: the source reads on a worker thread while this modal window shows
// how far it got. Cancel closes the window at once, whatever the device does: the scan driver host is
// cancelled and the worker, left to end on its own, drops what it read.

#include "platform/scan/ImageSource.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ProgressCtrl.h"

#include <memory>
#include <thread>

class CTransferProgressDlg : public CDialog {
public:
    // The worker shares the source: one that outlives a cancelled transfer closes it when it ends.
    CTransferProgressDlg(std::shared_ptr<CImageSource> source, CWnd* parent);
    ~CTransferProgressDlg() override;

    // Shows the window, runs the transfer and returns its result with the picture in dib; kCancelled as
    // soon as the user cancels. Without a window, the transfer runs on the calling thread.
    CImageSource::Result Run(HGLOBAL& dib);

    // What the worker and the window share.
    struct Outcome;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    void OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    // Leaves the transfer to its worker unless it has already handed its result over; false then.
    bool Abandon();
    void ShowProgress();

    std::shared_ptr<CImageSource> m_source;
    std::shared_ptr<Outcome> m_outcome;
    CProgressCtrl m_bar;
    std::thread m_worker;
};
