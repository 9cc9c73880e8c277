// The page canvas's mouse editing: selecting, moving text and clipart, placing new text and clipart, and
// the drops of photos, templates, mats, stencils and pictures onto the page.

#include "image/PictureInfo.h"
#include "library/Clipart.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/CategorySelection.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "page/FrameGeometry.h"
#include "page/MainWndServices.h"
#include "page/PageDialogs.h"
#include "page/PreviewWnd.h"
#include "page/UndoCopy.h"
#include "page/UndoCopyObj.h"
#include "page/UndoObject.h"
#include "page/UndoPosition.h"
#include "page/UndoPropertiesText.h"
#include "page/UndoReplace.h"
#include "page/UndoTemplate.h"
#include "platform/base/AppServices.h"
#include "platform/base/MessageBoxStyles.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/Cursor.h"

#include <memory>

namespace {

// Cursors by their place in the loaded set (files c1, c2, c4 ... c10).
enum CanvasCursor : int {
    // Each value indexes m_cursors in SetDragCursor, so the order must match the order in which
    // the cursors are loaded.
    kCursorDefault = 0,  // c1
    kCursorPhoto = 1,    // c2
    kCursorMat = 2,      // c4
    kCursorStencil = 3,  // c5
    kCursorTemplate = 4, // c6
    kCursorSwap = 5,     // c7
    kCursorCopy = 6,     // c8
    kCursorText = 7,     // c9
    kCursorPlace = 8,    // c10
};

// A key is held while bit 15 of its state is set.
bool IsKeyHeld(int virtualKey) {
    // GetAsyncKeyState reads the key as it is now, not as it was when the message was posted. The
    // cast to unsigned short lets the high bit be masked without sign extension.
    return (static_cast<unsigned short>(GetAsyncKeyState(virtualKey)) & 0x8000U) != 0;
}

} // namespace

bool CPreviewWnd::IsHeld(int virtualKey) {
    return IsKeyHeld(virtualKey);
}

// Both a null page and an object that is not a picture give null.
CDrawImage* CPreviewWnd::PictureAt(CTemplate* page, CPoint point) {
    CDrawObj* object = page ? page->HitTest(point) : nullptr;
    return CDrawObj::IsDrawImage(object) ? static_cast<CDrawImage*>(object) : nullptr;
}

void CPreviewWnd::OnLButtonDown(UINT flags, CPoint point) {
    if (!AppServices().IsEditMode())
        return;
    const CPoint page = WindowToPage(point);
    // Each press starts the move baseline that OnMouseMove measures its offsets from.
    s_lastPagePoint = page;
    CTemplate* current = EditTemplate();
    // In new-text mode the click places the text, and the click is still passed to CWnd.
    if (m_nDragMode == kDragNewText) {
        if (current)
            PlaceNewText(current, page);
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    if (!current)
        return;
    CDrawObj* object = current->HitTest(page);
    // A click on empty canvas forgets every object gathered for moving.
    if (!object) {
        m_movingObjects.RemoveAll();
        return;
    }
    // Space+click toggles the object in the move list without touching the selection. Adding it
    // starts a move of everything listed; removing it starts no drag.
    if (IsHeld(VK_SPACE)) {
        if (POSITION pos = m_movingObjects.Find(object)) {
            m_movingObjects.RemoveAt(pos);
            return;
        }
        m_movingObjects.AddTail(object);
        BeginCapture(kDragMove);
        return;
    }
    // Shift+click toggles the selection only and starts no drag.
    if (IsHeld(VK_SHIFT)) {
        object->SetSelected(!object->IsSelected());
        UpdateTimer(current);
        MainWndServices().UpdateTwoColorsButton();
        UpdateWindow();
        return;
    }
    // A plain click does not empty m_movingObjects, so objects gathered earlier with Space move
    // along with this one.
    current->ToggleSelect(object);
    Invalidate();
    UpdateTimer(current);
    MainWndServices().UpdateTwoColorsButton();
    // Pressing a picture starts a drag onto another picture (swap, or copy with Ctrl). Text and
    // clipart are moved instead.
    if (CDrawObj::IsDrawImage(object)) {
        m_pPressedPicture = static_cast<CDrawImage*>(object);
        BeginCapture(kDragPicture);
    } else if (CDrawObj::IsTextOrClipart(object)) {
        m_movingObjects.AddTail(object);
        BeginCapture(kDragMove);
    } else {
        UpdateWindow();
    }
}

void CPreviewWnd::PlaceNewText(CTemplate* page, CPoint point) {
    // The text starts as a 1000 by 1000 rectangle with its corner at the click.
    auto* text = new CDrawText(CRect(point.x, point.y, point.x + 1000, point.y + 1000));
    page->InsertObject(text, -1);
    text->SetTemplate(page);
    // Placed beside the page a text could be neither seen nor reached: laid out first, it comes onto the
    // page whole, and once more with the words and font the dialog gave it.
    const bool besidePage = !IsOnPage(*page, point) && m_pMemoryDC;
    if (besidePage)
        FitOntoPage(page, text, point);
    RecordAdded(page, text);
    UpdateObjects(text);
    // The area the text covered before the dialog is kept, so it can be redrawn after the text is
    // fitted and moved again.
    const CRect shown = text->GetPosition();
    PageDialogs().RunFontProperties(text, this);
    if (besidePage) {
        FitOntoPage(page, text, point);
        RedrawArea(page, shown);
    }
    UpdateObjects(text);
}

void CPreviewWnd::FitOntoPage(CTemplate* page, CDrawText* text, CPoint point) {
    // FitToText sizes the rectangle to the words at the current scale, and MoveOntoPage then
    // brings it onto the page near the point.
    text->FitToText(m_pMemoryDC.get(), GetScale());
    MoveOntoPage(*page, text, point);
}

void CPreviewWnd::OnMouseMove(UINT flags, CPoint point) {
    CWnd::OnMouseMove(flags, point);
    const CPoint page = WindowToPage(point);
    if (!AppServices().IsEditMode() || !EditTemplate())
        return;
    if (m_nDragMode == kDragNone)
        return;
    // Drags other than a move only refresh the cursor, reading Ctrl as it is now.
    if (m_nDragMode != kDragMove) {
        SetDragCursor(point, IsHeld(VK_CONTROL));
        return;
    }
    // The offset is measured from the previous event's page point. For example, last (100, 100)
    // and now (103, 98) give (3, -2). Each object moves from its saved position.
    const CSize offset(page.x - s_lastPagePoint.x, page.y - s_lastPagePoint.y);
    // A zero offset returns before the baseline is updated.
    if (offset.cx == 0 && offset.cy == 0)
        return;
    for (POSITION pos = m_movingObjects.GetHeadPosition(); pos;) {
        CDrawObj* object = m_movingObjects.GetNext(pos);
        CRect moved = object->GetSavedPosition();
        moved.OffsetRect(offset);
        object->SetTrackerShown(TRUE);
        object->MoveTo(moved, this);
    }
    s_lastPagePoint = page;
}

// Photo, mat and stencil drags show their cursor only over a picture, and a template drag anywhere
// in the client area. Picture drags show copy or swap by Ctrl. Clipart placing shows its cursor
// only over the page with an object to place.
void CPreviewWnd::SetDragCursor(CPoint point, bool controlHeld) {
    CTemplate* current = EditTemplate();
    const CPoint page = WindowToPage(point);
    const bool overPicture = PictureAt(current, page) != nullptr;
    int cursor = kCursorDefault;
    switch (m_nDragMode) {
    case kDragPhoto:
        cursor = overPicture ? kCursorPhoto : kCursorDefault;
        break;
    case kDragTemplate:
        cursor = ClientRect().PtInRect(point) ? kCursorTemplate : kCursorDefault;
        break;
    case kDragMat:
        cursor = overPicture ? kCursorMat : kCursorDefault;
        break;
    case kDragStencil:
        cursor = overPicture ? kCursorStencil : kCursorDefault;
        break;
    case kDragPicture:
        cursor = overPicture ? (controlHeld ? kCursorCopy : kCursorSwap) : kCursorDefault;
        break;
    case kDragNewText:
        cursor = kCursorText;
        break;
    case kDragPlaceClipart:
        cursor = current && m_pPlacedObject && IsOnPage(*current, page) ? kCursorPlace : kCursorDefault;
        break;
    default:
        break;
    }
    SetCursor(m_cursors[static_cast<size_t>(cursor)]);
}

void CPreviewWnd::OnLButtonUp(UINT flags, CPoint point) {
    CWnd::OnLButtonUp(flags, point);
    if (!AppServices().IsEditMode())
        return;
    CTemplate* current = EditTemplate();
    // The drag's mode and objects are taken before ReleaseCapture, and the switch below works from
    // these copies.
    const int mode = m_nDragMode;
    CDSObj* placed = m_pPlacedObject;
    CDrawImage* pressed = m_pPressedPicture;
    // Every moved object's place before the move, one undo step for all.
    auto before = std::make_unique<CUndoPosition>();
    if (current && mode == kDragMove) {
        for (POSITION pos = m_movingObjects.GetHeadPosition(); pos;) {
            CDrawObj* object = m_movingObjects.GetNext(pos);
            before->Add(*current, object);
            // The saved position becomes the real one, and KeepOnPage then pulls back an object
            // dropped wholly beside the page.
            object->SetPosition(object->GetSavedPosition());
            KeepOnPage(*current, object);
            // The redraw below takes the outline away.
            object->SetTrackerShown(FALSE);
        }
    }
    ReleaseCapture();
    // Capture is released even when there is no page; only the drop is skipped.
    if (!current)
        return;
    const CPoint page = WindowToPage(point);
    switch (mode) {
    case kDragPhoto:
    case kDragMat:
    case kDragStencil:
        // Releasing anywhere but over a picture drops nothing.
        if (CDrawImage* target = PictureAt(current, page))
            DropOnPicture(mode, current, target);
        break;
    case kDragTemplate:
        if (ClientRect().PtInRect(point))
            DropTemplate(current);
        break;
    case kDragPicture:
        // This needs the picture pressed in OnLButtonDown; without it there is nothing to swap or
        // copy.
        if (CDrawImage* target = PictureAt(current, page); target && pressed)
            SwapOrCopyPictures(current, target, pressed);
        break;
    case kDragMove:
        // All the moved objects go into one undo step, and only if at least one of them ended in a
        // new place.
        PushPositionChange(std::move(before), *current);
        RedrawTemplate();
        break;
    case kDragPlaceClipart:
        if (placed && IsOnPage(*current, page))
            PlaceClipart(current, page, placed);
        break;
    default:
        break;
    }
}

// What is dropped is the selection in the category panel. An empty selection changes nothing and
// records nothing.
void CPreviewWnd::DropOnPicture(int mode, CTemplate* page, CDrawImage* target) {
    IMainWndServices& host = MainWndServices();
    ICategorySelection* panel = host.GetCategWnd();
    if (!panel)
        return;
    const int index = page->IndexOf(target);
    if (mode == kDragPhoto) {
        CDSObj* photo = panel->GetSelectedPhoto();
        if (!photo)
            return;
        // The record is made before SetPhoto, with the picture's current file path and its place
        // in the list.
        host.AddUndo(new CUndoObject(0, target->GetFilePath(), index, *target));
        target->SetPhoto(photo);
    } else if (mode == kDragMat) {
        CMat* mat = panel->GetSelectedMat();
        if (!mat)
            return;
        host.AddUndo(CUndoObject::BeforeMatChange(*target, index));
        target->SetMat(mat);
    } else {
        CStencil* stencil = panel->GetSelectedDSObj();
        if (!stencil)
            return;
        host.AddUndo(CUndoObject::BeforeStencilChange(*target, index));
        target->SetStencil(stencil);
    }
    host.SetModified(TRUE);
    UpdateArea(target);
}

void CPreviewWnd::DropTemplate(CTemplate* page) {
    IMainWndServices& host = MainWndServices();
    ICategorySelection* panel = host.GetCategWnd();
    if (!panel)
        return;
    // Nothing is asked when there is nothing to drop.
    std::unique_ptr<CTemplate> dropped(panel->GetSelectedTemplate());
    if (!dropped)
        return;
    // Saving is offered only when the page holds text or clipart. With the prompt on, Cancel stops
    // and a failed save stops too. With it off, the stored answer decides whether to save
    // silently, and the result of that save is not checked.
    if (page->HasText() || page->HasClipart()) {
        if (AppServices().IsSavePromptEnabled()) {
            const int answer = PageDialogs().RunSaveProject();
            if (answer == IDCANCEL)
                return;
            if (answer == IDYES && !host.OnSaveProject())
                return;
        } else if (AppServices().GetSavePromptAnswer()) {
            host.OnSaveProject();
        }
    }
    // The undo record takes the current page before it is replaced.
    host.AddUndo(new CUndoTemplate(page));
    ClearSelection();
    host.SetTemplate(dropped.release());
    host.SetModified(TRUE);
    Redraw();
}

void CPreviewWnd::SwapOrCopyPictures(CTemplate* page, CDrawImage* target, CDrawImage* pressed) {
    const int targetIndex = page->IndexOf(target);
    const int pressedIndex = page->IndexOf(pressed);
    // A negative index means the pressed picture is no longer on the page. A picture dropped on
    // itself does nothing.
    if (pressedIndex < 0 || targetIndex == pressedIndex)
        return;
    IMainWndServices& host = MainWndServices();
    // Ctrl is read at release: held, it copies the pressed picture onto the target; otherwise the
    // two are swapped.
    if (IsHeld(VK_CONTROL)) {
        host.AddUndo(new CUndoCopy(2, targetIndex, target));
        page->CopyImage(target, pressed);
    } else {
        host.AddUndo(new CUndoReplace(2, targetIndex, pressedIndex));
        page->SwapImages(target, pressed);
    }
    host.SetModified(TRUE);
    Redraw();
}

void CPreviewWnd::PlaceClipart(CTemplate* page, CPoint point, CDSObj* placed) {
    // The placed library object is cloned, and a clone that is not clipart places nothing.
    auto* clipart = dynamic_cast<CClipart*>(placed->Clone());
    if (!clipart)
        return;
    // The data is loaded first so the image size is known. The new object is as large as the
    // image, with its corner at the drop point.
    if (!clipart->IsLoaded())
        clipart->LoadData();
    const CRect rect(point.x, point.y, point.x + clipart->GetImageWidth(),
                     point.y + clipart->GetImageHeight());
    auto* object = new CDrawClipart(rect, clipart);
    page->InsertObject(object, -1);
    RecordAdded(page, object);
    UpdateObjects(object);
}

// A new text or clipart is a change that Undo takes away again.
void CPreviewWnd::RecordAdded(CTemplate* page, CDrawObj* object) {
    IMainWndServices& host = MainWndServices();
    // The record holds only the new object's index in the page's list.
    host.AddUndo(new CUndoCopyObj(page->IndexOf(object)));
    host.SetModified(TRUE);
}

void CPreviewWnd::PushPositionChange(std::unique_ptr<CUndoPosition> before, const CTemplate& page) {
    // When nothing differs, the snapshot is freed with the unique_ptr, and the page is not marked
    // modified.
    if (!before->Differs(page))
        return;
    IMainWndServices& host = MainWndServices();
    host.AddUndo(before.release());
    host.SetModified(TRUE);
}

void CPreviewWnd::OnLButtonDblClk(UINT flags, CPoint point) {
    CWnd::OnLButtonDblClk(flags, point);
    if (!AppServices().IsEditMode())
        return;
    CTemplate* current = EditTemplate();
    CDrawObj* object = current ? current->HitTest(WindowToPage(point)) : nullptr;
    // A double-click on anything but a text does nothing.
    if (!CDrawObj::IsDrawText(object))
        return;
    EditFont(current, static_cast<CDrawText*>(object));
}

void CPreviewWnd::EditFont(CTemplate* page, CDrawText* text) {
    // The snapshot is taken before the dialog, so Describes can compare the text afterwards.
    auto before = std::make_unique<CUndoPropertiesText>(text, page->IndexOf(text));
    PageDialogs().RunFontProperties(text, this);
    // A dialog that changed nothing leaves nothing to undo.
    if (!before->Describes(*text)) {
        MainWndServices().AddUndo(before.release());
        MainWndServices().SetModified(TRUE);
    }
    UpdateObjects(text);
}

// Every 250 ms: the selection markers, drawn straight onto the window.
void CPreviewWnd::OnTimer(UINT_PTR id) {
    // Other timers go to the base class.
    if (id != kSelectionTimer) {
        CWnd::OnTimer(id);
        return;
    }
    CTemplate* current = EditTemplate();
    if (!current)
        return;
    // The layout gives the scale and page origin used to map object positions into the window.
    const PageLayout layout = LayoutOf(current);
    // The DC from GetDC is handed back at the end; the loop has no early exit in between.
    CDC* dc = GetDC();
    for (POSITION pos = current->GetObjectList().GetHeadPosition(); pos;) {
        CDrawObj* object = current->GetObjectList().GetNext(pos);
        if (!object->IsSelected())
            continue;
        // Text and clipart draw their own frame from the scale and page origin.
        if (!CDrawObj::IsDrawImage(object)) {
            object->DrawFrame(dc, layout.scale, layout.rect.left, layout.rect.top);
            continue;
        }
        auto* picture = static_cast<CDrawImage*>(object);
        CRect frame = ObjectToWindow(picture->GetPosition(), layout);
        // Only a valid adjusted image with positive width and height, on a picture whose flag is
        // clear, narrows the frame to the picture's proportions. Otherwise the whole object
        // rectangle is used.
        if (picture->HasValidAdjusted() && picture->IsStateFlagClear() &&
            picture->GetAdjustedDib()->GetWidth() > 0 && picture->GetAdjustedDib()->GetHeight() > 0)
            frame = FitToPicture(frame, *picture->GetAdjustedDib());
        picture->DrawBlinkFrame(dc, picture->GetPictureRect(frame));
    }
    ReleaseDC(dc);
}
