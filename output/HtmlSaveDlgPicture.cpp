// The single-picture web page's Save As dialog: it asks about the names it writes.

#include "output/HtmlSaveDlgPicture.h"

#include "output/HtmlSaveDlgCheck.h"

#include <utility>

// Without the dialog's own replace question, which would ask about the typed name.
CHtmlPictureSaveDlg::CHtmlPictureSaveDlg(LPCTSTR filter, CWnd* parent, WebPageFilesOf filesOf)
    : CFileDialog(FALSE, "htm", nullptr, OFN_HIDEREADONLY, filter, parent), m_filesOf(std::move(filesOf)) {}

BOOL CHtmlPictureSaveDlg::OnFileNameOK() {
    const CString page = WebPagePathFor(GetPathName());
    if (!ConfirmOverwrite(page) || !ConfirmWebPageFiles(*this, page, m_filesOf))
        return TRUE;
    m_pagePath = page;
    return FALSE;
}

CString RunHtmlPictureSaveDialog(const CString& filter, const CString& folder, CWnd* parent,
                                 const WebPageFilesOf& filesOf) {
    CHtmlPictureSaveDlg dialog(filter, parent, filesOf);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    return dialog.DoModal() == IDOK ? dialog.GetPagePath() : CString();
}
