/*
 * Asks for a new album's name with dialog template 326. OnOK reads the edit field into m_strName
 * and closes with IDOK only when the picture resource type accepts the name; otherwise it shows
 * message 366 and the dialog stays open.
 */
#include "albums/AddAlbumDlg.h"

#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "platform/base/AppServices.h"

namespace {

constexpr UINT kAddAlbumDlgTemplateId = 326;
constexpr int kNameId = 1101;
constexpr UINT kNameTakenMessage = 366;

} // namespace

CAddAlbumDlg::CAddAlbumDlg(CWnd* parent) : CDialog(kAddAlbumDlgTemplateId, parent) {}

void CAddAlbumDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, kNameId, m_strName);
}

BOOL CAddAlbumDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    return FALSE;
}

void CAddAlbumDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // With no manager or no picture type, the name counts as refused.
    CResType* photos = GetDSObjMgr() ? GetDSObjMgr()->GetResType(kResTypePictures) : nullptr;
    if (photos && photos->IsValidAlbumName(m_strName)) {
        EndDialog(IDOK);
        return;
    }
    AppServices().MessageBox(kNameTakenMessage);
}
