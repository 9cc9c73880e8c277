/*
 * Edits one album's producer, title and description and shows its path, with the album switched
 * through ApplyChanges. Switching first stores the current album's edits when they differ from it
 * and no discard is asked, then clears the fields and loads the new album, leaving them empty and
 * disabled for a secondary album. LoadFields tells whether there is anything to store; StoreFields
 * checks the title, writes the album, saves its index and tells the parent frame. OnDestroy stores
 * pending edits by switching to no album.
 */
#include "albums/AlbumPropertiesDialog.h"

#include "library/DSAlbum.h"
#include "library/DSObjMgr.h"
#include "library/ResType.h"
#include "platform/base/AppServices.h"
#include "platform/ui/FrameWnd.h"

namespace {

// Control ids of the four edit fields and the string id of the refused-title message.
constexpr int kDescriptionId = 1266;
constexpr int kPathId = 1235;
constexpr int kTitleId = 1236;
constexpr int kProducerId = 1234;
constexpr UINT kTitleRefusedText = 62058;

// Null when there is no object manager.
CResType* KindOfAlbum(const CDSAlbum* album) {
    return GetDSObjMgr() ? GetDSObjMgr()->GetResTypeOfAlbum(album) : nullptr;
}

} // namespace

CAlbumPropertiesDialog::CAlbumPropertiesDialog(CWnd* parent) : CDialog(kTemplateId, parent) {}

void CAlbumPropertiesDialog::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, kDescriptionId, m_strDescription);
    DDX_Text(exchange, kPathId, m_strPath);
    DDX_Text(exchange, kTitleId, m_strTitle);
    DDX_Text(exchange, kProducerId, m_strProducer);
}

BOOL CAlbumPropertiesDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // Records the client area's size as first laid out.
    m_initialSize = client.Size();
    return TRUE;
}

// A null discard counts as no; with *discard true the current album's edits are dropped. Storing
// passes notify true, so the frame hears of the change.
void CAlbumPropertiesDialog::ApplyChanges(CDSAlbum* album, const bool* discard) {
    if (m_pAlbum && !(discard && *discard) && LoadFields()) {
        const bool notify = true;
        StoreFields(&notify);
    }
    // Fields are cleared first so a null or secondary album leaves them empty.
    m_strDescription.Empty();
    m_strPath.Empty();
    m_strTitle.Empty();
    m_strProducer.Empty();
    m_pAlbum = album;
    if (m_pAlbum) {
        const CResType* kind = KindOfAlbum(m_pAlbum);
        // An album with no resource type is treated as not secondary and loaded.
        const bool secondary = kind && kind->IsSecondaryAlbum(m_pAlbum);
        EnableEdits(!secondary);
        if (!secondary) {
            m_strProducer = m_pAlbum->GetProducer();
            m_strTitle = m_pAlbum->GetTitle();
            m_strDescription = m_pAlbum->GetDescription();
            // The path is shown but never written back to the album.
            m_strPath = m_pAlbum->GetPath();
        }
    }
    // Pushes the fields into the controls, also when the album is null.
    UpdateData(FALSE);
}

// Reads the controls and reports whether producer, title or description differ from the album,
// ignoring case, so changing "summer" to "Summer" alone counts as no change; false as well for a
// null, kind-less or secondary album.
bool CAlbumPropertiesDialog::LoadFields() {
    if (!m_pAlbum)
        return false;
    const CResType* kind = KindOfAlbum(m_pAlbum);
    if (!kind || kind->IsSecondaryAlbum(m_pAlbum))
        return false;
    UpdateData(TRUE);
    return m_strProducer.CompareNoCase(m_pAlbum->GetProducer()) != 0 ||
           m_strTitle.CompareNoCase(m_pAlbum->GetTitle()) != 0 ||
           m_strDescription.CompareNoCase(m_pAlbum->GetDescription()) != 0;
}

bool CAlbumPropertiesDialog::StoreFields(const bool* notify) {
    if (!m_pAlbum)
        return false;
    UpdateData(TRUE);
    const CResType* kind = KindOfAlbum(m_pAlbum);
    const bool titleChanged = m_strTitle.CompareNoCase(m_pAlbum->GetTitle()) != 0;
    // The name check runs only when the title changed beyond case; with no resource type any store
    // is refused with the same message.
    if (!kind || (titleChanged && !kind->IsValidAlbumName(m_strTitle))) {
        ShowTitleRefused();
        return false;
    }
    m_pAlbum->SetProducer(m_strProducer);
    m_pAlbum->SetTitle(m_strTitle);
    m_pAlbum->SetDescription(m_strDescription);
    m_pAlbum->ExchangeProperty(FALSE);
    const bool saved = m_pAlbum->SaveIndex();
    // The frame is told only after a successful save and only when the caller asked; both messages
    // carry the album pointer and are handled before SendMessage returns.
    if (saved && notify && *notify) {
        if (CFrameWnd* frame = GetParentFrame()) {
            const auto album = reinterpret_cast<LPARAM>(m_pAlbum);
            frame->SendMessage(WM_RM_ALBUMRENAMED, 0, album);
            frame->SendMessage(WM_RM_TREEUPDATEALBUM, 0, album);
        }
    }
    return saved;
}

void CAlbumPropertiesDialog::OnDestroy() {
    const bool discard = false;
    // Switching to no album stores pending edits before the window goes.
    ApplyChanges(nullptr, &discard);
    CDialog::OnDestroy();
}

void CAlbumPropertiesDialog::EnableEdits(bool enable) {
    for (const int id : {kProducerId, kTitleId, kPathId, kDescriptionId})
        if (CWnd* edit = GetDlgItem(id))
            edit->EnableWindow(enable);
}

void CAlbumPropertiesDialog::ShowTitleRefused() const {
    CString text;
    // The loaded string is a format that receives the refused title.
    text.Format(AppServices().LoadString(kTitleRefusedText), m_strTitle.GetString());
    AppServices().MessageBoxText(text);
}
