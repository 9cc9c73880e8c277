// The project's Save As dialog: it asks about the name it writes.

#include "app/ProjectSaveAsDlg.h"

#include "app/PathExtension.h"

// Without the dialog's own replace question, which would ask about the typed name.
CProjectSaveAsDlg::CProjectSaveAsDlg(LPCTSTR filter, CWnd* parent)
    : CFileDialog(FALSE, kProjectExtension, nullptr, OFN_HIDEREADONLY, filter, parent) {}

BOOL CProjectSaveAsDlg::OnFileNameOK() {
    const CString project = WithExtension(GetPathName(), kProjectExtension);
    if (!ConfirmOverwrite(project))
        return TRUE;
    m_projectPath = project;
    return FALSE;
}

CString RunProjectSaveDialog(const CString& filter, const CString& folder, CWnd* parent) {
    CProjectSaveAsDlg dialog(filter, parent);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    return dialog.DoModal() == IDOK ? dialog.GetProjectPath() : CString();
}
