/*
 * Lets the user pick one of the sort-key radio buttons and a direction check box. OnOK stores the
 * checked key's control id in m_nKey and 1 or 0 in m_nDirection, then closes.
 */
#include "albums/SortAlbumDlg.h"

#include "platform/ui/CommandMap.h"

namespace {

constexpr UINT kSortAlbumDlgTemplateId = 158;
constexpr int kFirstKeyId = 1019;
constexpr int kLastKeyId = 1023;
constexpr int kDirectionId = 1024;

} // namespace

CSortAlbumDlg::CSortAlbumDlg(CWnd* parent) : CDialog(kSortAlbumDlgTemplateId, parent) {}

BOOL CSortAlbumDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CheckRadioButton(kFirstKeyId, kLastKeyId, kFirstKeyId);
    m_nDirection = 0;
    return TRUE;
}

BOOL CSortAlbumDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    static const CommandEntry<CSortAlbumDlg> kCommands[] = {
        {kFirstKeyId, kLastKeyId, BN_CLICKED, &CSortAlbumDlg::OnKeyChosen}};
    return DispatchCommand(*this, kCommands, wParam) || CDialog::OnCommand(wParam, lParam);
}

void CSortAlbumDlg::OnKeyChosen(UINT id) {
    CheckRadioButton(kFirstKeyId, kLastKeyId, static_cast<int>(id));
}

void CSortAlbumDlg::OnOK() {
    m_nDirection = IsDlgButtonChecked(kDirectionId) == BST_CHECKED ? 1 : 0;
    // Stores a control id from 1019 to 1023, not a zero-based index. The value is 0 only if no
    // button is checked.
    m_nKey = GetCheckedRadioButton(kFirstKeyId, kLastKeyId);
    EndDialog(IDOK);
}
