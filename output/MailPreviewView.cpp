// The preview view's mapping, layout and painting from the document's off-screen copy.

#include "output/MailPreviewView.h"

#include "output/MailPreviewDocument.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMailPreviewView, CScrollView)

namespace {

// Equal margins that centre shown in client, or the least margin when it does not fit.
int CentringMargin(int client, int shown) {
    // Example: client 500, shown 300 gives 500 - 20 = 480, room enough, so margins of 100; client
    // 300, shown 290 gives 280, too little, so 10 on each side and the rest scrolls.
    return client - 2 * CMailPreviewView::kMinMargin < shown ? CMailPreviewView::kMinMargin
                                                             : (client - shown) / 2;
}

} // namespace

CMailPreviewDocument* CMailPreviewView::GetPreviewDocument() const {
    return dynamic_cast<CMailPreviewDocument*>(GetDocument());
}

BOOL CMailPreviewView::PreCreateWindow(CREATESTRUCT& create) {
    create.style |= WS_HSCROLL | WS_VSCROLL;
    return CScrollView::PreCreateWindow(create);
}

// OnDraw fills every pixel of the clip itself, so no erase is needed.
BOOL CMailPreviewView::OnEraseBkgnd(CDC* /*dc*/) {
    return TRUE;
}

void CMailPreviewView::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar) {
    // The whole view is repainted after each scroll instead of only the strip the scroll uncovers.
    Invalidate(TRUE);
    CScrollView::OnHScroll(code, position, scrollBar);
}

void CMailPreviewView::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) {
    Invalidate(TRUE);
    CScrollView::OnVScroll(code, position, scrollBar);
}

// One logical unit becomes m_nViewZoom / 100 pixels: at zoom 150, 100 logical units span 150
// device pixels. m_nViewZoom is set in OnUpdate.
void CMailPreviewView::OnPrepareDC(CDC* dc) {
    if (!GetDocument())
        return;
    CScrollView::OnPrepareDC(dc);
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(100, 100);
    dc->SetViewportExt(m_nViewZoom, m_nViewZoom);
}

CRect CMailPreviewView::GetClientRectWithoutBars() const {
    CRect client;
    GetClientRect(&client);
    const CSize total = GetTotalSize();
    // GetClientRect excludes scroll bars that are shown; adding their size back keeps the margins
    // from depending on which bars happen to be visible.
    if (total.cx > client.Width())
        client.right += GetSystemMetrics(SM_CXVSCROLL);
    if (total.cy > client.Height())
        client.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return client;
}

void CMailPreviewView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*hintObject*/) {
    const CMailPreviewDocument* document = GetPreviewDocument();
    if (!document)
        return;
    const CRect client = GetClientRectWithoutBars();
    // A zoom below 100 is raised to 100, so the preview is never shrunk. Example: a 400 x 300 copy
    // at zoom 150 is shown as 600 x 450.
    m_nViewZoom = std::max(document->GetZoom(), 100);
    const double factor = m_nViewZoom / 100.0;
    const CSize preview = document->GetPreviewSize();
    const int shownWidth = static_cast<int>(preview.cx * factor);
    const int shownHeight = static_cast<int>(preview.cy * factor);
    m_nLeft = m_nRight = CentringMargin(client.Width(), shownWidth);
    m_nTop = m_nBottom = CentringMargin(client.Height(), shownHeight);
    // The scroll range is in device pixels: the shown picture plus both margins on each axis.
    SetScrollSizes(MM_TEXT, CSize(shownWidth + m_nLeft + m_nRight, shownHeight + m_nTop + m_nBottom));
    Invalidate(TRUE);
}

void CMailPreviewView::OnDraw(CDC* dc) {
    CRect clip;
    dc->GetClipBox(&clip);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const CMailPreviewDocument* document = GetPreviewDocument();
    CDC* copy = document ? document->GetPreviewDC() : nullptr;
    if (!copy) {
        dc->FillSolidRect(&clip, shadow);
        return;
    }
    // The device part to paint, through a client context prepared as the paint context is.
    CRect device = clip;
    {
        CDC* client = GetDC();
        if (!client)
            return;
        client->SetMapMode(MM_TEXT);
        OnPrepareDC(client);
        client->LPtoDP(&device);
        ReleaseDC(client);
    }
    device.NormalizeRect();
    if (device.IsRectEmpty())
        return;

    // The off-screen bitmap covers only that device part; moving the viewport origin by its corner
    // maps the part to bitmap position (0, 0).
    CDC buffer;
    CBitmap bitmap;
    if (!buffer.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, device.Width(), device.Height()))
        return;
    OnPrepareDC(&buffer);
    const CPoint origin = buffer.GetViewportOrg();
    buffer.SetViewportOrg(origin.x - device.left, origin.y - device.top);
    CBitmap* previous = buffer.SelectObject(&bitmap);
    if (!previous)
        return;
    buffer.IntersectClipRect(&clip);
    // The shadow colour stays visible in the margins and wherever the copy does not reach.
    buffer.FillSolidRect(&clip, shadow);

    // Margins are in device pixels but the window origin is logical, so they are divided by the
    // zoom: a 100-pixel margin at zoom 200 shifts by 50 units.
    const double factor = std::max(1.0, m_nViewZoom / 100.0);
    const CPoint shift(static_cast<int>(m_nLeft / factor), static_cast<int>(m_nTop / factor));
    const CPoint oldWindowOrg = buffer.SetWindowOrg(-shift.x, -shift.y);
    CRect part = clip;
    part.OffsetRect(-shift.x, -shift.y);
    const CSize preview = document->GetPreviewSize();
    // Only the part of the clip that overlaps the copy is copied. Source and target have the same
    // logical size, so the mapping mode alone magnifies it; COLORONCOLOR drops surplus pixels
    // instead of blending them.
    if (part.IntersectRect(CRect(part), CRect(0, 0, preview.cx, preview.cy))) {
        const int oldMode = buffer.SetStretchBltMode(COLORONCOLOR);
        buffer.StretchBlt(part.left, part.top, part.Width(), part.Height(), copy, part.left, part.top,
                          part.Width(), part.Height(), SRCCOPY);
        buffer.SetStretchBltMode(oldMode);
    }
    buffer.SetWindowOrg(oldWindowOrg);
    // With both contexts reset to identity mapping, BitBlt moves the bitmap pixel for pixel onto
    // the device rectangle.
    for (CDC* context : {&buffer, dc}) {
        context->SetViewportOrg(0, 0);
        context->SetWindowOrg(0, 0);
        context->SetMapMode(MM_TEXT);
    }
    dc->BitBlt(device.left, device.top, device.Width(), device.Height(), &buffer, 0, 0, SRCCOPY);
    // The bitmap is deselected before the buffer and the bitmap are destroyed at the end of the
    // method.
    buffer.SelectObject(previous);
}
