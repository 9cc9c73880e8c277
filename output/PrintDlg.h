#pragma once
// CPrintDlg: the modeless print progress (template 656). One object lives for the whole run; each print
// job makes its window and destroys it, and the page renderer writes its stages and steps into it.

#include "output/PrintObjectRenderer.h"
#include "platform/base/String.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ProgressCtrl.h"

#include <functional>
#include <utility>

class CPrintDlg : public CDialog, public IPrintProgress {
    DECLARE_DYNCREATE(CPrintDlg)
public:
    static constexpr UINT kTemplateId = 656;

    explicit CPrintDlg(CWnd* parent = nullptr);

    // Keeps the text and shows it at once.
    void SetStatusText(const CString& text);
    // The end of the running job, which Cancel calls in place of giving the parent back: the job's end
    // enables it. Empty outside a job.
    void SetJobCancel(std::function<void()> cancelJob) { m_cancelJob = std::move(cancelJob); }

    void Begin(int count, UINT statusText) override;
    void Step() override;

    CProgressCtrl m_progress;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    // Enter leaves the progress open.
    void OnOK() override {}
    // Ends the running job and closes; without a job, gives the parent back to the user.
    void OnCancel() override;

private:
    CString m_statusText;
    std::function<void()> m_cancelJob;
};
