// What every tile shares: its red selection frame, its own deletion, and one undo step for a click that
// changes several pictures.
#include "albums/CategoryTile.h"

#include "page/DrawObj.h"
#include "page/MainWndServices.h"
#include "page/UndoDelete.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"

BOOL CCategoryTile::IsDrawClipart(CObject* object) {
    return object && CDrawObj::IsDrawClipart(object);
}

void CCategoryTile::PushUndoStep(IMainWndServices& main, std::unique_ptr<CUndoDelete> group) {
    if (CObject* step = CUndoDelete::ReleaseAsStep(std::move(group)))
        main.AddUndo(step);
}

void CCategoryTile::DrawSelectionFrame(CDC& dc) const {
    CRect client;
    GetClientRect(&client);
    CPen pen(PS_SOLID, 3, kFrameColor);
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    dc.Rectangle(&client);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

BOOL CCategoryTile::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CCategoryTile::OnNcDestroy() {
    CWnd::OnNcDestroy();
    delete this;
}
