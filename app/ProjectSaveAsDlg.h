#pragma once
// CProjectSaveAsDlg: the Save As dialog for projects. The project is written under the chosen name with
// ".qzp" added unless it ends in it, and the dialog asks about that name, not the one typed, whether to
// replace the file there.

#include "platform/base/String.h"
#include "platform/ui/FileDialog.h"

class CProjectSaveAsDlg : public CFileDialog {
public:
    CProjectSaveAsDlg(LPCTSTR filter, CWnd* parent);

    // The project's file for the accepted name.
    const CString& GetProjectPath() const { return m_projectPath; }

protected:
    BOOL OnFileNameOK() override;

private:
    CString m_projectPath;
};

// Asks for the project's file with the filter, starting in folder: the path the project is to be
// written at, or empty when cancelled.
CString RunProjectSaveDialog(const CString& filter, const CString& folder, CWnd* parent);
