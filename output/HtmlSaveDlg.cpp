// The web page's Save As dialog: its two linked size fields, its open flag, and its hook.

#include "output/HtmlSaveDlg.h"

#include "output/HtmlSaveDlgCheck.h"
#include "platform/base/AppServices.h"
#include "platform/base/Resource.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kWidthId = 1013;
constexpr int kHeightId = 1014;
constexpr int kOpenAfterSavingId = 1015;
constexpr int kWidth = 0;
constexpr int kHeight = 1;
// The field of each side, by its index in the caller's size.
constexpr int kSideIds[2] = {kWidthId, kHeightId};
constexpr UINT kFilterId = 271;
// Sides of 2 pixels or less are typing in progress, not sizes.
constexpr int kSmallestTyped = 3;

// The hook the dialog came with, which the dialog's own gets every message after it.
LPOFNHOOKPROC g_keptHook = nullptr;

} // namespace

CHtmlSaveDlg::CHtmlSaveDlg(int* size, BOOL* openAfterSaving, float aspectRatio, LPCTSTR filter, CWnd* parent,
                           WebPageFilesOf filesOf)
    : CFileDialog(FALSE, "htm", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, parent),
      m_pSize(size), m_aspectRatio(aspectRatio), m_pOpenAfterSaving(openAfterSaving),
      m_filesOf(std::move(filesOf)) {}

BOOL CHtmlSaveDlg::OnInitDialog() {
    CFileDialog::OnInitDialog();
    SetDlgItemInt(kWidthId, static_cast<UINT>(m_pSize[0]), TRUE);
    SetDlgItemInt(kHeightId, static_cast<UINT>(m_pSize[1]), TRUE);
    CheckDlgButton(kOpenAfterSavingId, *m_pOpenAfterSaving ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// The dialog has asked whether to replace the page itself; the pictures' names are asked about here.
BOOL CHtmlSaveDlg::OnFileNameOK() {
    return ConfirmWebPageFiles(*this, GetPathName(), m_filesOf) ? FALSE : TRUE;
}

int CHtmlSaveDlg::FollowingSide(int side, int length) const {
    const double ratio = m_aspectRatio;
    return static_cast<int>((side == kWidth ? length * ratio : length / ratio) + 0.5);
}

void CHtmlSaveDlg::OnSideChange(int side) {
    BOOL number = FALSE;
    const int typed = static_cast<int>(GetDlgItemInt(kSideIds[side], &number, TRUE));
    if (!number || typed < kSmallestTyped || typed == m_pSize[side])
        return;
    const int other = side == kWidth ? kHeight : kWidth;
    int size[2];
    size[side] = std::min(typed, kLargestSide);
    size[other] = m_pSize[other];
    // Without a ratio the other side cannot follow. With one, both sides shrink together until both
    // keep to the limit, so the pictures keep the page's proportions.
    if (m_aspectRatio > 0.0f) {
        size[other] = FollowingSide(side, size[side]);
        if (size[other] > kLargestSide) {
            size[other] = kLargestSide;
            size[side] = FollowingSide(other, kLargestSide);
        }
    }
    // Stored before shown: showing a side raises its change, which then finds the side stored.
    m_pSize[kWidth] = size[kWidth];
    m_pSize[kHeight] = size[kHeight];
    if (size[side] != typed)
        SetDlgItemInt(kSideIds[side], static_cast<UINT>(size[side]), TRUE);
    if (m_aspectRatio > 0.0f)
        SetDlgItemInt(kSideIds[other], static_cast<UINT>(size[other]), TRUE);
}

void CHtmlSaveDlg::OnWidthChange() {
    OnSideChange(kWidth);
}

void CHtmlSaveDlg::OnHeightChange() {
    OnSideChange(kHeight);
}

void CHtmlSaveDlg::OnOpenFlagChange() {
    *m_pOpenAfterSaving = IsDlgButtonChecked(kOpenAfterSavingId) == BST_CHECKED ? TRUE : FALSE;
}

UINT_PTR HtmlSaveDlgHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        auto* dialog = dynamic_cast<CHtmlSaveDlg*>(CWnd::FromHandlePermanent(window));
        if (!dialog && (CWnd::FromHandle(window)->GetStyle() & WS_CHILD))
            dialog = dynamic_cast<CHtmlSaveDlg*>(CWnd::FromHandlePermanent(::GetParent(window)));
        if (dialog) {
            const UINT id = LOWORD(static_cast<DWORD>(wParam));
            const WORD code = HIWORD(static_cast<DWORD>(wParam));
            if (code == EN_CHANGE && id == kWidthId)
                dialog->OnWidthChange();
            else if (code == EN_CHANGE && id == kHeightId)
                dialog->OnHeightChange();
            else if (id == kOpenAfterSavingId)
                dialog->OnOpenFlagChange();
        }
    }
    return g_keptHook ? g_keptHook(window, message, wParam, lParam) : 0;
}

CString RunHtmlSaveDialog(int size[2], BOOL* openAfterSaving, float aspectRatio, CWnd* parent,
                          const WebPageFilesOf& filesOf) {
    const CString filter = AppServices().LoadString(kFilterId);
    CHtmlSaveDlg dialog(size, openAfterSaving, aspectRatio, filter, parent, filesOf);
    dialog.m_ofn.hInstance = AfxGetResourceHandle();
    dialog.m_ofn.Flags |= OFN_ENABLETEMPLATE;
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(CHtmlSaveDlg::kTemplateId);
    g_keptHook = dialog.m_ofn.lpfnHook;
    dialog.m_ofn.lpfnHook = HtmlSaveDlgHook;
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}
