/*
 * Draws a template tile: the template's page as white paper, scaled to fit and centred on the
 * background, with the template's objects drawn at that scale and a selection frame when the tile
 * is selected. A page that is not upright is drawn with its sides swapped. A click selects the
 * tile in its category panel and, in edit mode, starts a template drag on the page canvas.
 */
#include "albums/TemplateWnd.h"

#include "albums/CategWnd.h"
#include "app/CategoryPanelHost.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "platform/base/AppServices.h"
#include "platform/ui/PaintDC.h"

#include <algorithm>

namespace {

constexpr int kUpright = 1;

} // namespace

CTemplateWnd::CTemplateWnd(CTemplate* page) : m_template(page) {}

CTemplateWnd::~CTemplateWnd() = default;

void CTemplateWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    dc.FillSolidRect(&client, kBackground);
    CSize page = m_template ? m_template->GetPageSize() : CSize(0, 0);
    if (m_template && m_template->GetOrientation() != kUpright)
        std::swap(page.cx, page.cy);
    // With no template or a zero page size only the background is drawn, which also avoids
    // dividing by zero.
    if (page.cx > 0 && page.cy > 0) {
        // Fits the page into the client area and centres it. A 100x80 client and a 200x300 page
        // give scale 0.267, so the paper is about 53x80 and runs from x 23 to x 76.
        const float scale = std::min(static_cast<float>(width) / static_cast<float>(page.cx),
                                     static_cast<float>(height) / static_cast<float>(page.cy));
        const float pageWidth = static_cast<float>(page.cx) * scale;
        const float pageHeight = static_cast<float>(page.cy) * scale;
        const CRect paper(static_cast<int>((static_cast<float>(width) - pageWidth) * 0.5f),
                          static_cast<int>((static_cast<float>(height) - pageHeight) * 0.5f),
                          static_cast<int>((pageWidth + static_cast<float>(width)) * 0.5f),
                          static_cast<int>((pageHeight + static_cast<float>(height)) * 0.5f));
        dc.FillSolidRect(&paper, RGB(255, 255, 255));
        m_template->DrawObjects(&dc, paper.left, paper.top, scale);
    }
    if (IsSelected())
        DrawSelectionFrame(dc);
}

void CTemplateWnd::OnLButtonDown(UINT flags, CPoint point) {
    if (auto* panel = dynamic_cast<CCategWnd*>(GetParent()))
        panel->SelectTile(this);
    if (AppServices().IsEditMode()) {
        if (CPreviewWnd* canvas = CategoryPanelHost().GetPreviewWnd())
            canvas->BeginCapture(kDragTemplate);
    }
    CWnd::OnLButtonDown(flags, point);
}
