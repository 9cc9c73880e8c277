// The questions of the web page's Save As dialogs about the files a page replaces.

#include "output/HtmlSaveDlgCheck.h"

#include "page/HtmlText.h"
#include "platform/base/AppServices.h"
#include "platform/ui/MessageBoxPresenter.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr UINT kPhotoAtPictureName = 7200; // %s: the photo's file name
constexpr UINT kReplaceFiles = 7201;       // %s: the files' names, one a line
constexpr UINT kMoreFiles = 7202;          // %d: how many more
// More names would make the question taller than a screen.
constexpr std::size_t kNamesShown = 10;

// The Save As dialog around its page, which owns the questions and lends them its caption.
CWnd& FrameOf(CWnd& dialogPage) {
    CWnd* frame = dialogPage.GetParent();
    return frame ? *frame : dialogPage;
}

int Ask(CWnd& dialogPage, const CString& text, UINT style) {
    CWnd& frame = FrameOf(dialogPage);
    CString caption;
    frame.GetWindowText(caption);
    return ::MessageBox(frame.m_hWnd, text, caption, style);
}

CString NameList(const std::vector<CString>& names) {
    CString list;
    for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i)
        list += (i ? "\n" : "") + names[i];
    if (names.size() > kNamesShown) {
        CString more;
        more.Format(AppServices().LoadString(kMoreFiles), static_cast<int>(names.size() - kNamesShown));
        list += "\n" + more;
    }
    return list;
}

} // namespace

CString WebPagePathFor(const CString& chosen) {
    const CString name = FileNameOf(chosen);
    const int dot = name.ReverseFind('.');
    const CString extension = dot < 0 ? CString() : name.Mid(dot + 1);
    if (extension.CompareNoCase("htm") == 0 || extension.CompareNoCase("html") == 0)
        return chosen;
    return chosen + ".htm";
}

bool ConfirmWebPageFiles(CWnd& dialogPage, const CString& htmlPath, const WebPageFilesOf& filesOf) {
    if (!filesOf)
        return true;
    const WebPageClashes clashes = FindWebPageClashes(htmlPath, filesOf(htmlPath));
    CString text;
    if (!clashes.photo.IsEmpty()) {
        text.Format(AppServices().LoadString(kPhotoAtPictureName), clashes.photo.GetString());
        Ask(dialogPage, text, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (clashes.foreign.empty())
        return true;
    text.Format(AppServices().LoadString(kReplaceFiles), NameList(clashes.foreign).GetString());
    // No is the default, as in the dialog's own question: a box nobody answers keeps the files.
    return Ask(dialogPage, text, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}
