// The mat and stencil tile: a click gives the page a loaded copy of its item, which Undo takes back.
#include "albums/DSObjWnd.h"

#include "albums/CategWnd.h"
#include "app/CategoryPanelHost.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawImage.h"
#include "page/MainWndServices.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "page/UndoDelete.h"
#include "page/UndoObject.h"
#include "platform/base/AppServices.h"

#include <memory>

void CDSObjWnd::OnLButtonDown(UINT flags, CPoint point) {
    CDSObj* item = GetObject();
    auto* panel = dynamic_cast<CCategWnd*>(GetParent());
    if (!AppServices().IsEditMode()) {
        if (item && !item->IsLoaded())
            item->LoadData();
        if (panel)
            panel->SelectTile(this);
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    if (panel)
        panel->SelectTile(this);
    const bool stencil = dynamic_cast<CStencil*>(item) != nullptr;
    IMainWndServices& main = MainWndServices();
    CTemplate* page = main.GetTemplate();
    CPreviewWnd* canvas = CategoryPanelHost().GetPreviewWnd();
    if (!page || page->GetSelectedCount() == 0) {
        if (canvas)
            canvas->BeginCapture(stencil ? kDragStencil : kDragMat);
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    auto records = std::make_unique<CUndoDelete>();
    bool stoppedAtOther = false;
    for (int i = 0; i < page->GetObjectCount() && item && panel; ++i) {
        CDrawObj* object = page->GetObjectAt(i);
        if (!object->IsSelected())
            continue;
        if (!CDrawObj::IsDrawImage(object)) {
            stoppedAtOther = true;
            break;
        }
        // The panel's copy of the tile it has just selected is loaded: a mat that never was has no
        // opening yet and copies to nothing, which would take the picture's mat away.
        auto* image = static_cast<CDrawImage*>(object);
        if (stencil) {
            CStencil* copy = panel->GetSelectedDSObj();
            if (!copy)
                break;
            records->Add(CUndoObject::BeforeStencilChange(*image, i));
            image->SetStencil(copy);
        } else {
            CMat* copy = panel->GetSelectedMat();
            if (!copy)
                break;
            records->Add(CUndoObject::BeforeMatChange(*image, i));
            image->SetMat(copy);
        }
        main.SetModified(TRUE);
        if (canvas)
            canvas->UpdateArea(image);
    }
    PushUndoStep(main, std::move(records));
    if (!stoppedAtOther)
        CWnd::OnLButtonDown(flags, point);
}
