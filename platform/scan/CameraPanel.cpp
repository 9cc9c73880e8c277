/*
 * A dialog that lists camera pictures by name and folder, preselects those in the settings (or all
 * when none are saved), and enables taking only while any row is selected. On OK, the selected
 * paths are written back to the caller's settings, held by reference, in list order; cancelling
 * leaves them as they were.
 */
#include "platform/scan/CameraPanel.h"

#include <algorithm>

namespace {

constexpr UINT kCameraPanelTemplateId = 7011;

// The part after the last '/', or the whole string when there is none (ReverseFind gives -1, so
// Mid starts at 0).
CString NameOf(const CString& picture) {
    return picture.Mid(picture.ReverseFind('/') + 1);
}

} // namespace

CCameraPanel::CCameraPanel(std::vector<CString> pictures, ScanSettings& settings, CWnd* parent)
    : CDialog(kCameraPanelTemplateId, parent), m_pictures(std::move(pictures)), m_settings(settings) {}

void CCameraPanel::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kListId, m_list);
}

BOOL CCameraPanel::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect client;
    m_list.GetClientRect(&client);
    // The second column takes the remainder, so the two widths always add up to the client width:
    // 500 gives 200 and 300.
    m_list.InsertColumn(0, "Bild", LVCFMT_LEFT, client.Width() * 2 / 5);
    m_list.InsertColumn(1, "Ordner", LVCFMT_LEFT, client.Width() - client.Width() * 2 / 5);
    // The pictures chosen last time stay chosen; without such a choice every picture is.
    const auto chosen = [this](const CString& picture) {
        return m_settings.pictures.empty() ||
               std::find(m_settings.pictures.begin(), m_settings.pictures.end(), picture) !=
                   m_settings.pictures.end();
    };
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        const CString& picture = m_pictures[i];
        // Rows are inserted at the picture's index and never sorted, so OnOK can map a row
        // straight back to m_pictures.
        const int item = m_list.InsertItem(static_cast<int>(i), NameOf(picture));
        // Up to the last '/'; the minimum of 1 makes "/x" show "/", while a path without a slash
        // shows its first character.
        m_list.SetItemText(item, 1, picture.Left(std::max(1, picture.ReverseFind('/'))));
        if (chosen(picture))
            m_list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    }
    EnableTaking();
    return TRUE;
}

BOOL CCameraPanel::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Each item change, selection included, re-checks whether taking is allowed.
    if (header && header->idFrom == kListId && header->code == LVN_ITEMCHANGED)
        EnableTaking();
    return CDialog::OnNotify(wParam, lParam, result);
}

void CCameraPanel::EnableTaking() {
    if (CWnd* take = GetDlgItem(IDOK))
        take->EnableWindow(m_list.GetSelectedCount() > 0);
}

void CCameraPanel::OnOK() {
    std::vector<CString> chosen;
    for (int item = m_list.GetNextItem(-1, LVNI_SELECTED); item >= 0;
         item = m_list.GetNextItem(item, LVNI_SELECTED))
        chosen.push_back(m_pictures[static_cast<std::size_t>(item)]);
    // An empty selection keeps the dialog open, for example when Enter reaches OK while it is
    // disabled.
    if (chosen.empty())
        return;
    m_settings.pictures = std::move(chosen);
    CDialog::OnOK();
}
