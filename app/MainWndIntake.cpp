// The intake commands: a picture file from the file browser into the page (1004), an acquisition from the
// configured source (2050, 2051), and what the main window says when the source manager fails.

#include "app/MainWnd.h"
#include "app/PictureOpenDialog.h"
#include "image/WorkBitmap.h"
#include "page/DrawImage.h"
#include "page/Template.h"
#include "page/UndoDelete.h"
#include "page/UndoNormal.h"
#include "page/UndoObject.h"
#include "platform/base/AppServices.h"
#include "platform/base/MessageBeep.h"
#include "platform/base/Profile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WaitCursor.h"

#include <memory>
#include <vector>

namespace {

constexpr UINT kManagerFailedId = 120;
constexpr UINT kNoTwainId = 122;
constexpr UINT kNothingSelectedId = 171;
constexpr UINT kSourceFailedId = 205;
constexpr UINT kScannerBusyId = 7022;
constexpr UINT kUnreadableFileId = 155;
// Undo kind of a changed photo.
constexpr int kPhotoUndo = 0;

} // namespace

BOOL CMainWnd::CanTakePicture() const {
    if (!AppServices().IsEditMode())
        return TRUE;
    if (!m_template)
        return FALSE;
    if (m_template->GetSelectedCount() == 0) {
        AppServices().MessageBox(kNothingSelectedId);
        return FALSE;
    }
    return DYNAMIC_DOWNCAST(CDrawImage, m_template->GetFirstSelected()) ? TRUE : FALSE;
}

std::vector<CDrawImage*> CMainWnd::SelectedPictures() const {
    std::vector<CDrawImage*> pictures;
    for (POSITION position = m_template->GetObjectList().GetHeadPosition(); position;) {
        CDrawObj* object = m_template->GetObjectList().GetNext(position);
        auto* image = DYNAMIC_DOWNCAST(CDrawImage, object);
        if (image && object->IsSelected())
            pictures.push_back(image);
    }
    return pictures;
}

void CMainWnd::OnDisk() {
    KnobCommand(kZoneDisk);
    if (!CanTakePicture())
        return;
    const CString path = AskPictureToOpen(this, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                          AppServices().LoadString(kOpenPictureFilterId));
    if (path.IsEmpty())
        return;
    Invalidate();
    UpdateWindow();
    CWaitCursor wait;
    if (!TakePictureFile(path)) {
        AppServices().MessageBox(kUnreadableFileId);
        return;
    }
    m_modified = TRUE;
    RedrawPreview();
    m_albumPicture = 0;
}

BOOL CMainWnd::TakePictureFile(const CString& path) {
    // Each undo record is made before its change and kept only after it.
    if (!AppServices().IsEditMode()) {
        auto record = std::make_unique<CUndoNormal>(kPhotoUndo, m_workBitmap.get());
        if (!AddPicturesToPage(path))
            return FALSE;
        AddUndo(record.release());
        return TRUE;
    }
    // One step for every picture the file fills.
    auto records = std::make_unique<CUndoDelete>();
    for (CDrawImage* image : SelectedPictures()) {
        auto record = std::make_unique<CUndoObject>(kPhotoUndo, image->GetFilePath(),
                                                    m_template->IndexOf(image), *image);
        // The first picture loads the file and the others share it, so only the first can fail.
        if (!image->SetImageFile(path, TRUE))
            return FALSE;
        records->Add(record.release());
    }
    if (CObject* step = CUndoDelete::ReleaseAsStep(std::move(records)))
        AddUndo(step);
    UpdateTwoColorsButton();
    return TRUE;
}

void CMainWnd::OnCamera() {
    AcquireFromSource(kZoneCamera);
}

void CMainWnd::OnScanner() {
    AcquireFromSource(kZoneScanner);
}

void CMainWnd::AcquireFromSource(int zone) {
    KnobCommand(zone);
    if (zone == kZoneCamera)
        m_albumPicture = 0;
    if (!CanTakePicture())
        return;
    if (!IsTwainAvailable()) {
        AppServices().MessageBox(kNoTwainId);
        return;
    }
    SetParentWnd(this);
    if (!OpenSourceManager(this)) {
        OnError(0);
        return;
    }
    // Both commands take the one configured source.
    if (SelectSource(GetProfileString("Settings", "TwainSource"), this) && Acquire(this))
        return;
    // Nothing to wait for: the manager closes as after an acquisition (OnSourceClosed).
    CloseSourceManager(this);
}

void CMainWnd::OnError(int code) {
    // A scan that never starts leaves no album dialog waiting for it.
    m_scanAlbumDlg = nullptr;
    MessageBeep(0xFFFFFFFF);
    // A scanner that another program holds is there: the user is asked to try again in a moment.
    const bool busy = code == 1 && GetConditionCode() == TWCC_MAXCONNECTIONS;
    AppServices().MessageBox(busy        ? kScannerBusyId
                             : code == 1 ? kSourceFailedId
                                         : kManagerFailedId,
                             MB_ICONINFORMATION);
}
