#pragma once
// CHtmlPictureSaveDlg: the Save As dialog for the web page with one picture of the whole page. A name
// ending in .htm or .html is the page's; any other gets .htm added, and the dialog asks about the name
// it will write, not the one typed, and then about the page's picture beside it.

#include "page/PreviewHtmlNames.h"
#include "platform/base/String.h"
#include "platform/ui/FileDialog.h"

class CHtmlPictureSaveDlg : public CFileDialog {
public:
    // filesOf: what the page writes beside a page path (empty: nothing).
    CHtmlPictureSaveDlg(LPCTSTR filter, CWnd* parent, WebPageFilesOf filesOf);

    // The page's file for the accepted name.
    const CString& GetPagePath() const { return m_pagePath; }

protected:
    BOOL OnFileNameOK() override;

private:
    WebPageFilesOf m_filesOf;
    CString m_pagePath;
};

// Asks for the page's file with the filter, starting in folder: the path the page is to be written
// at, or empty when cancelled.
CString RunHtmlPictureSaveDialog(const CString& filter, const CString& folder, CWnd* parent,
                                 const WebPageFilesOf& filesOf);
