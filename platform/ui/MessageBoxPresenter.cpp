/*
 * Message boxes go through a presenter that can be replaced. While none is set, the built-in one
 * writes the caption and text to standard error and returns the style's default button. MessageBox
 * falls back to the application's name for a missing caption. It keeps a modal owner around the
 * call.
 */
#include "platform/ui/MessageBoxPresenter.h"

#include "platform/base/AppServices.h"
#include "platform/ui/ModalOwner.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/Wnd.h"

#include <cstdio>

namespace {

class StandardErrorPresenter final : public IMessageBoxPresenter {
public:
    int Show(HWND, const CString& text, const CString& caption, UINT style) override {
        std::fprintf(stderr, "[%s] %s\n", caption.GetString(), text.GetString());
        return DefaultMessageBoxButton(style);
    }
};

IMessageBoxPresenter* g_messageBoxPresenter = nullptr;

} // namespace

void SetMessageBoxPresenter(IMessageBoxPresenter* presenter) {
    g_messageBoxPresenter = presenter;
}

IMessageBoxPresenter& GetMessageBoxPresenter() {
    static StandardErrorPresenter builtIn;
    return g_messageBoxPresenter ? *g_messageBoxPresenter : builtIn;
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    const CString title = caption ? CString(caption) : AppServices().GetAppName();
    // The box blocks the other windows itself; its owner is active again afterwards.
    const CModalOwner modalOwner(IsWindow(owner) ? TopLevelOf(owner) : nullptr, false);
    return GetMessageBoxPresenter().Show(IsWindow(owner) ? owner : nullptr, text, title, type);
}

// No window is given, so the owner is looked up, and MessageBox supplies the application's name as
// the caption.
int AfxMessageBox(LPCTSTR text, UINT type, UINT /*helpId*/) {
    return MessageBox(SafeOwnerOf(nullptr), text, nullptr, type);
}

// Loads the text from the application's strings by id, then shows it like a literal text.
int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    return AfxMessageBox(AppServices().LoadString(stringId), type, helpId);
}
