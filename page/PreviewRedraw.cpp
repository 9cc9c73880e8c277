// The page canvas's redraws into its off-screen bitmap: the whole edit-mode page, the whole normal-mode
// page, and the area of one changed object.

#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/DSObj.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "page/FrameGeometry.h"
#include "page/MainWndServices.h"
#include "page/PreviewWnd.h"
#include "page/ScreenBlend.h"
#include "platform/base/AppServices.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// A rotation that is a multiple of a full turn is drawn as unturned.
constexpr int kFullTurn = 3600;
// Zoom is a percentage: DrawZoomed grows the picture's rectangle by zoom minus 100 pixels on each
// side, so a zoom under 100 shrinks it.
constexpr int kUnzoomed = 100;

void FillWhite(CDC* dc, const CRect& rect) {
    dc->FillRect(&rect, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
}

// The normal-mode picture shifted and grown on every side by its zoom beyond 100, in pixels.
void DrawZoomed(CDC* dc, CRect rect, const CWorkBitmap& work) {
    rect.OffsetRect(work.shiftX, work.shiftY);
    const int grow = work.zoom - kUnzoomed;
    // For example, shift (5,0) and zoom 120 take (10,10,110,60) first to (15,10,115,60) and then
    // to (-5,-10,135,80).
    rect = CRect(rect.left - grow, rect.top - grow, rect.right + grow, rect.bottom + grow);
    const CPictureInfo* mask = work.GetRotatedDib();
    // A turned picture with a rotated mask is combined with what lies under it in two passes, the
    // mask ORed in and then the picture ANDed over it; otherwise the picture is copied over the
    // rectangle.
    if (work.rotation % kFullTurn != 0 && mask) {
        mask->Draw(dc, rect, SRCPAINT);
        work.GetAdjustedDib()->Draw(dc, rect, SRCAND);
        return;
    }
    work.GetAdjustedDib()->Draw(dc, rect, SRCCOPY);
}

} // namespace

BOOL CPreviewWnd::Redraw() {
    return AppServices().IsEditMode() ? RedrawTemplate() : RedrawPage();
}

void CPreviewWnd::ShowBitmapNow() {
    // RDW_UPDATENOW paints the window before returning, so the freshly drawn off-screen bitmap
    // shows at once.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CPreviewWnd::DrawEditObject(CDrawObj* object, const PageLayout& layout, CRgn& clip) {
    CDC* dc = m_pMemoryDC.get();
    // Text is fitted to its layout before the type check; only text, clipart and pictures are
    // drawn, and the clip is removed afterwards so later drawing on the memory DC is not confined
    // to it.
    if (CDrawObj::IsDrawText(object))
        static_cast<CDrawText*>(object)->FitToText(dc, layout.scale);
    if (!CDrawObj::IsTextOrClipart(object) && !CDrawObj::IsDrawImage(object))
        return;
    dc->SelectClipRgn(&clip);
    object->Draw(dc, layout.rect.left, layout.rect.top, layout.scale);
    dc->SelectClipRgn(nullptr);
}

BOOL CPreviewWnd::RedrawTemplate() {
    if (!m_pMemoryDC)
        return FALSE;
    const CRect client = ClientRect();
    // The whole client takes the background and the page rectangle turns white before the objects
    // draw in list order, each over the earlier ones; without an edit page it returns FALSE
    // without showing the cleared bitmap.
    m_pMemoryDC->FillSolidRect(&client, m_background);
    CTemplate* page = EditTemplate();
    if (!page)
        return FALSE;
    const PageLayout layout = LayoutOf(page);
    FillWhite(m_pMemoryDC.get(), layout.rect);
    CRgn clip;
    clip.CreateRectRgnIndirect(&layout.rect);
    for (POSITION pos = page->GetObjectList().GetHeadPosition(); pos;)
        DrawEditObject(page->GetObjectList().GetNext(pos), layout, clip);
    ShowBitmapNow();
    return TRUE;
}

void CPreviewWnd::DrawNormalFrame(CDrawRect* frameObject, const PageLayout& layout, CRgn& pageClip) {
    IMainWndServices& host = MainWndServices();
    const CWorkBitmap& work = *host.GetWorkBitmap();
    const CMat* mat = host.GetMat();
    const CStencil* stencil = host.GetNormalStencil();
    CDC* dc = m_pMemoryDC.get();

    // The caller has checked that the work bitmap and its adjusted picture exist.
    CRect frame = ObjectToWindow(frameObject->GetPosition(), layout);
    const CPictureInfo& adjusted = *work.GetAdjustedDib();
    if (host.IsFlagClear() && adjusted.GetWidth() > 0 && adjusted.GetHeight() > 0)
        frame = FitToPicture(frame, adjusted);
    CRect pictureRect = frame;
    // With a loaded mat, the whole frame shows the mat and the picture is confined to its opening.
    if (IsEntryLoaded(mat)) {
        pictureRect = MatOpening(mat, frame);
        mat->GetImageDib()->Draw(dc, frame, SRCCOPY);
    }

    CRgn region;
    const int shape = frameObject->GetShape();
    if (shape == kShapeRectangle) {
        // A rectangular frame holding an ellipse mat clips the picture to an ellipse; an unknown
        // shape leaves the region unmade, so only the page clip applies.
        if (IsEntryLoaded(mat) && mat->GetFrameName() == "ellipse")
            region.CreateEllipticRgnIndirect(&pictureRect);
        else
            region.CreateRectRgnIndirect(&pictureRect);
    } else if (shape == kShapeRoundRectangle) {
        const CPoint round = frameObject->GetRoundness();
        // Roundness is scaled and truncated, so (40,20) at scale 0.5 gives a 20 by 10 corner
        // ellipse.
        region.CreateRoundRectRgn(pictureRect.left, pictureRect.top, pictureRect.right, pictureRect.bottom,
                                  static_cast<int>(static_cast<float>(round.x) * layout.scale),
                                  static_cast<int>(static_cast<float>(round.y) * layout.scale));
    } else if (shape == kShapeEllipse) {
        region.CreateEllipticRgnIndirect(&pictureRect);
    }

    // SaveDC and RestoreDC undo the page and shape clips together; the shape region is intersected
    // with the page's and never replaces it.
    const int saved = dc->SaveDC();
    dc->SelectClipRgn(&pageClip);
    if (region.GetSafeHandle())
        dc->SelectClipRgn(&region, RGN_AND);
    // An opening that is empty after normalising draws nothing.
    pictureRect.NormalizeRect();
    if (pictureRect.Width() > 0 && pictureRect.Height() > 0) {
        // The normal-mode picture through the stencil, blended over the page under it.
        if (IsEntryLoaded(stencil))
            DrawThroughStencil(dc, pictureRect, *work.GetAdjustedDib(), *stencil->GetBitmap(),
                               work.GetRotatedDib(), CPoint(work.shiftX, work.shiftY), work.zoom);
        else
            DrawZoomed(dc, pictureRect, work);
    }
    dc->RestoreDC(saved);
}

BOOL CPreviewWnd::RedrawPage() {
    if (!m_pMemoryDC)
        return FALSE;
    CWaitCursor wait;
    const CRect client = ClientRect();
    m_pMemoryDC->FillSolidRect(&client, m_background);
    CTemplate* page = MainWndServices().GetNormalModeSource();
    if (!page)
        return FALSE;
    const PageLayout layout = LayoutOf(page);
    FillWhite(m_pMemoryDC.get(), layout.rect);
    CRgn pageClip;
    pageClip.CreateRectRgnIndirect(&layout.rect);
    const CWorkBitmap* work = MainWndServices().GetWorkBitmap();
    // Without a work picture, only the bare white page is shown; otherwise clipart draws as it is,
    // each rectangle object that is not a picture becomes a frame filled with the work picture,
    // and other objects are skipped.
    if (work && work->GetAdjustedDib()) {
        const int oldMode = m_pMemoryDC->SetStretchBltMode(COLORONCOLOR);
        for (POSITION pos = page->GetObjectList().GetHeadPosition(); pos;) {
            CDrawObj* object = page->GetObjectList().GetNext(pos);
            if (CDrawObj::IsDrawClipart(object)) {
                m_pMemoryDC->SelectClipRgn(&pageClip);
                object->Draw(m_pMemoryDC.get(), layout.rect.left, layout.rect.top, layout.scale);
                m_pMemoryDC->SelectClipRgn(nullptr);
            } else if (object->IsKindOf(RUNTIME_CLASS(CDrawRect)) && !CDrawObj::IsDrawImage(object)) {
                DrawNormalFrame(static_cast<CDrawRect*>(object), layout, pageClip);
            }
        }
        m_pMemoryDC->SetStretchBltMode(oldMode);
    }
    ShowBitmapNow();
    return TRUE;
}

// The objects that touch the area (page units) in list order, drawn clipped to it.
BOOL CPreviewWnd::RedrawArea(CTemplate* page, const CRect& area) {
    const PageLayout layout = LayoutOf(page);
    CDrawObjList touched;
    for (POSITION pos = page->GetObjectList().GetHeadPosition(); pos;) {
        CDrawObj* candidate = page->GetObjectList().GetNext(pos);
        // A turned clipart touches what its turned bounds touch, beyond its position.
        CRect common;
        // The objects are collected first, in list order, so the redraw keeps the page's stacking.
        if (common.IntersectRect(DrawnArea(*candidate), area))
            touched.AddTail(candidate);
    }
    CRect window;
    // The window area is cut to the page, so the background outside the page is not painted white.
    window.IntersectRect(ObjectToWindow(area, layout), layout.rect);
    FillWhite(m_pMemoryDC.get(), window);
    CRgn clip;
    clip.CreateRectRgnIndirect(&window);
    for (POSITION pos = touched.GetHeadPosition(); pos;) {
        CDrawObj* candidate = touched.GetNext(pos);
        // A picture without a valid adjusted picture is skipped, leaving its part of the area
        // white.
        if (CDrawObj::IsDrawImage(candidate) && !static_cast<CDrawImage*>(candidate)->HasValidAdjusted())
            continue;
        DrawEditObject(candidate, layout, clip);
    }
    ShowBitmapNow();
    return TRUE;
}

BOOL CPreviewWnd::UpdateArea(CDrawObj* object) {
    CTemplate* page = EditTemplate();
    if (!page || !object || !m_pMemoryDC)
        return FALSE;
    // Redraws only what the object covers now.
    return RedrawArea(page, DrawnArea(*object));
}

BOOL CPreviewWnd::UpdateObjects(CDrawObj* object) {
    CTemplate* page = EditTemplate();
    if (!page || !object || !m_pMemoryDC)
        return FALSE;
    CRect area = DrawnArea(*object);
    if (CDrawObj::IsDrawText(object)) {
        // A new layout may shrink the text: the area it covered before is redrawn as well.
        static_cast<CDrawText*>(object)->FitToText(m_pMemoryDC.get(), LayoutOf(page).scale);
        // The position may be inverted, so it is normalised; CRect(area) passes a copy because
        // area is also the union's target.
        CRect after = object->GetPosition();
        after.NormalizeRect();
        area.UnionRect(CRect(area), after);
    }
    return RedrawArea(page, area);
}
