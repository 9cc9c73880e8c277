#pragma once
// The web page's Save As dialogs check the chosen name before they close: the page may replace only its
// own files without a question. These are the check and the page's name for a chosen one.

#include "page/PreviewHtmlNames.h"
#include "platform/base/String.h"

class CWnd;

// The web page's HTML file for a chosen name: one ending in .htm or .html (any letter case) is taken as
// it is; any other gets .htm added.
CString WebPagePathFor(const CString& chosen);

// Before the web page at htmlPath is written, over the Save As dialog's page: when a picture's name is
// one of the page's photos, says so; when files of the user's stand at picture names, names them and
// asks whether to replace them. False when the page must not be written there: the dialog stays open.
bool ConfirmWebPageFiles(CWnd& dialogPage, const CString& htmlPath, const WebPageFilesOf& filesOf);
