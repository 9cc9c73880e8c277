// The page the main window owns: its templates, the working picture with its stencil and mat, and the
// category panel that shows what can go on it.
#include "app/CategoryPanel.h"
#include "app/MainWnd.h"
#include "app/ProgressDlg.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawImage.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "platform/base/AppServices.h"
#include "platform/base/Arrays.h"
#include "skin/TwoColorsBitmapButton.h"

#include <memory>

namespace {

constexpr UINT kNothingSelectedId = 171;
constexpr UINT kSeveralSelectedId = 172;

} // namespace

// m_categPanel may still be set while its window handle is invalid; IsWindow on the stored HWND is
// what decides.
ICategoryPanel* CMainWnd::GetCategoryPanel() const {
    // The panel goes with its window.
    return m_categPanel && IsWindow(m_categPanelWindow) ? m_categPanel : nullptr;
}

// Both fields are cleared first, so a failed creation leaves GetCategoryPanel returning null. The
// unique_ptr deletes the panel if CreatePanel fails and releases it only on success.
BOOL CMainWnd::CreateCategoryPanel(const CRect& rect) {
    m_categPanel = nullptr;
    m_categPanelWindow = nullptr;
    std::unique_ptr<ICategoryPanel> panel(NewCategoryPanel());
    if (!panel)
        return FALSE;
    CWnd* window = panel->CreatePanel(this, rect, kCategWndId);
    if (!window)
        return FALSE;
    m_categPanel = panel.release();
    // The HWND is kept separately so IsWindow can test it later without touching a possibly
    // destroyed CWnd.
    m_categPanelWindow = window->GetSafeHwnd();
    m_categWnd = window;
    return TRUE;
}

// Null when m_previewWnd is null or is not a CPreviewWnd.
CPreviewWnd* CMainWnd::Canvas() const {
    return dynamic_cast<CPreviewWnd*>(m_previewWnd);
}

void CMainWnd::RedrawPreview() {
    CPreviewWnd* canvas = Canvas();
    // Before the canvas's window exists there is nothing to redraw.
    if (!canvas || !canvas->GetSafeHwnd())
        return;
    canvas->Redraw();
    canvas->Invalidate();
}

CPictureInfo* CMainWnd::RenderPagePicture() {
    CPreviewWnd* canvas = Canvas();
    return canvas ? canvas->RenderPagePicture() : nullptr;
}

CPictureInfo* CMainWnd::RenderPagePictureScaled(int percent) {
    CPreviewWnd* canvas = Canvas();
    return canvas ? canvas->RenderPagePictureScaled(percent) : nullptr;
}

BOOL CMainWnd::SavePageImageScaled(const CString& path, int percent) {
    CPreviewWnd* canvas = Canvas();
    return canvas ? canvas->SavePageImageScaled(path, percent) : FALSE;
}

BOOL CMainWnd::ExportHtmlPage(const CString& path) {
    CPreviewWnd* canvas = Canvas();
    // The list of written files is filled by the canvas and discarded.
    CStringArray files;
    return canvas ? canvas->ExportHtmlImage(path, files) : FALSE;
}

BOOL CMainWnd::SetCurrentAlbum(CDSAlbum* album) {
    // FALSE tells the caller the album did not change, for example when the same album is chosen
    // twice.
    if (album == m_currentAlbum)
        return FALSE;
    m_currentAlbum = album;
    return TRUE;
}

void CMainWnd::OnAlbumChanged(CDSAlbum*) {}

void CMainWnd::OnAlbumGoing(CDSAlbum* album, bool deleted) {
    // Only a deletion of the current album clears it; other albums going away are ignored.
    if (deleted && album == m_currentAlbum)
        m_currentAlbum = nullptr;
}

// Takes ownership of page and drops the old edit page as is, without the frame conversion
// SetTemplate does.
void CMainWnd::ReplaceEditPage(CTemplate* page) {
    if (CPreviewWnd* canvas = Canvas())
        canvas->ClearSelection();
    delete m_template;
    m_template = page;
}

void CMainWnd::SetTemplate(CTemplate* page) {
    // In normal mode only the normal template is replaced; the edit page stays untouched.
    if (!AppServices().IsEditMode()) {
        delete m_normalTemplate;
        m_normalTemplate = page;
        return;
    }
    // The objects of the page before go: a drag must not keep them.
    if (CPreviewWnd* canvas = Canvas())
        canvas->ClearSelection();
    // A page with objects other than content is replaced by a clone of empty frames, and the given
    // page is deleted when `given` leaves the block. The current page's images are copied into
    // those frames under a progress dialog. Without a current page the frames stay empty. A null
    // page just clears the edit page.
    if (page && !page->HasOnlyContentObjects()) {
        std::unique_ptr<CTemplate> given(page);
        page = given->CloneAsEmptyFrames();
        if (m_template) {
            CProgressDlg progress;
            page->TakeImagesFrom(m_template, &progress);
        }
    }
    // The old page is deleted only here because TakeImagesFrom still reads from it.
    delete m_template;
    m_template = page;
}

void CMainWnd::SetMat(CMat* mat) {
    // reset takes ownership and destroys the previous mat.
    m_mat.reset(mat);
}

void CMainWnd::SetStencil(CStencil* stencil) {
    m_stencil.reset(stencil);
}

std::unique_ptr<CWorkBitmap> CMainWnd::LoadWorkBitmap(const CString& path, const CAdjustImage* settings) {
    CPictureInfo* picture = CDrawImage::LoadPictureFile(path);
    if (!picture)
        return nullptr;
    auto work = std::make_unique<CWorkBitmap>();
    work->SetOriginalDib(picture);
    picture->Release();
    work->colourMode = kTrueColourMode;
    if (settings)
        work->CopyFrom(settings);
    // AddPicturesToPage passes no settings, giving ApplyAdjustments(false, true);
    // LoadPictureWithSettings gives (true, true).
    work->ApplyAdjustments(settings != nullptr, true);
    work->SetFilePath(path);
    return work;
}

// A null bitmap goes through SetWorkBitmap so the two-colours button is reset as well.
void CMainWnd::DeleteWorkBitmap() {
    SetWorkBitmap(nullptr);
}

void CMainWnd::SetWorkBitmap(std::unique_ptr<CWorkBitmap> work) {
    m_workBitmap = std::move(work);
    UpdateTwoColorsButton();
}

BOOL CMainWnd::LoadPictureWithSettings(const CString& path, const CAdjustImage& settings) {
    std::unique_ptr<CWorkBitmap> work = LoadWorkBitmap(path, &settings);
    if (!work)
        return FALSE;
    SetWorkBitmap(std::move(work));
    return TRUE;
}

BOOL CMainWnd::AddPicturesToPage(const CString& path) {
    std::unique_ptr<CWorkBitmap> work = LoadWorkBitmap(path, nullptr);
    if (!work)
        return FALSE;
    SetWorkBitmap(std::move(work));
    // Only the first picture added to an unnamed project sets its path; later ones leave it
    // unchanged.
    if (m_projectPath.IsEmpty())
        m_projectPath = path;
    return TRUE;
}

// Normal mode returns the working bitmap, which may be null. Edit mode needs exactly one selected
// object: none gives message 171 and two or more give 172. A selected non-picture object returns
// null with no message.
CAdjustImage* CMainWnd::GetCurrentPicture() {
    if (!AppServices().IsEditMode())
        return m_workBitmap.get();
    if (!m_template)
        return nullptr;
    const int selected = m_template->GetSelectedCount();
    if (selected != 1) {
        AppServices().MessageBox(selected == 0 ? kNothingSelectedId : kSeveralSelectedId);
        return nullptr;
    }
    auto* image = DYNAMIC_DOWNCAST(CDrawImage, m_template->GetFirstSelected());
    if (!image)
        return nullptr;
    if (!image->GetOriginalDib() || !image->GetOriginalDib()->IsValid()) {
        AppServices().MessageBox(kNoValidPictureId);
        return nullptr;
    }
    return image;
}

// Edit mode with at most one selection takes the colours from the first selected image, and
// returns leaving the button unchanged when that is no CDrawImage. With several selected, no page,
// or no working bitmap, both colours become 0.
void CMainWnd::UpdateTwoColorsButton() {
    CTwoColorsBitmapButton* button = TwoColors();
    if (!button)
        return;
    COLORREF first = 0;
    COLORREF second = 0;
    if (AppServices().IsEditMode()) {
        if (m_template && m_template->GetSelectedCount() < 2) {
            auto* image = DYNAMIC_DOWNCAST(CDrawImage, m_template->GetFirstSelected());
            if (!image)
                return;
            first = image->GetDarkColor();
            second = image->GetLightColor();
        }
    } else if (m_workBitmap) {
        first = m_workBitmap->GetDarkColor();
        second = m_workBitmap->GetLightColor();
    }
    button->SetFirstColor(first);
    button->SetSecondColor(second);
    // The colours are stored even before the button window exists; only the repaint waits for it.
    if (button->GetSafeHwnd())
        button->Invalidate();
}
