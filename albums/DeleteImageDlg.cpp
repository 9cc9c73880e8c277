/*
 * A modal dialog with three check boxes for stencils, mats and pictures; RunDeleteImageDlg seeds
 * the stencil and mat states and copies the three results into the options only when the dialog
 * ends with OK.
 */
#include "albums/DeleteImageDlg.h"

#include "page/PageDialogs.h"
#include "platform/ui/CommandMap.h"

namespace {

constexpr UINT kDeleteImageDlgTemplateId = 473;
constexpr int kStencilId = 1104;
constexpr int kMatId = 1105;
constexpr int kPicturesId = 1107;

} // namespace

CDeleteImageDlg::CDeleteImageDlg(int stencilState, int matState, CWnd* parent)
    : CDialog(kDeleteImageDlgTemplateId, parent), m_nMatState(matState), m_nStencilState(stencilState) {}

void CDeleteImageDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kStencilId, m_StencilButton);
    DDX_Control(exchange, kMatId, m_MatButton);
    // DDX_Check moves these ints both ways, so the click handlers below change the members and
    // then push all of them back to the boxes with UpdateData(FALSE).
    DDX_Check(exchange, kMatId, m_nMatState);
    DDX_Check(exchange, kStencilId, m_nStencilState);
    DDX_Check(exchange, kPicturesId, m_nPictures);
}

BOOL CDeleteImageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    static const CommandEntry<CDeleteImageDlg> kCommands[] = {
        {kMatId, BN_CLICKED, &CDeleteImageDlg::OnMat},
        {kStencilId, BN_CLICKED, &CDeleteImageDlg::OnStencil},
        {kPicturesId, BN_CLICKED, &CDeleteImageDlg::OnPictures}};
    return DispatchCommand(*this, kCommands, wParam) || CDialog::OnCommand(wParam, lParam);
}

// Any state other than 0 becomes 0, so a box that starts at 2 turns off at its first click and
// then toggles between 0 and 1.
void CDeleteImageDlg::Cycle(int& state) {
    state = state == 0 ? 1 : 0;
}

void CDeleteImageDlg::OnStencil() {
    Cycle(m_nStencilState);
    UpdateData(FALSE);
}

void CDeleteImageDlg::OnMat() {
    Cycle(m_nMatState);
    UpdateData(FALSE);
}

void CDeleteImageDlg::OnPictures() {
    m_nPictures = !m_nPictures;
    UpdateData(FALSE);
    // While pictures is checked, the stencil and mat boxes are disabled but keep the values they
    // hold.
    m_StencilButton.EnableWindow(!m_nPictures);
    m_MatButton.EnableWindow(!m_nPictures);
}

int RunDeleteImageDlg(int stencilState, int matState, DeleteImageOptions& options) {
    CDeleteImageDlg dialog(stencilState, matState);
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK) {
        options.mats = dialog.GetOption1();
        options.stencils = dialog.GetOption2();
        options.pictures = dialog.GetOption3();
    }
    return result;
}
