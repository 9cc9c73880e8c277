// The page canvas's keys, context menus and commands: fitting, position, layers, font, removing mats
// and stencils, and deleting the selection.

#include "library/DSObj.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "page/MainWndServices.h"
#include "page/PageDialogs.h"
#include "page/PreviewWnd.h"
#include "page/UndoDelete.h"
#include "page/UndoLayers.h"
#include "page/UndoNormal.h"
#include "page/UndoObject.h"
#include "page/UndoPosition.h"
#include "platform/base/AppServices.h"
#include "platform/base/MessageBeep.h"
#include "platform/base/MessageBoxStyles.h"
#include "platform/ui/Menu.h"

#include <memory>

namespace {

// Menus of the resource module.
constexpr UINT kMenuNormalPage = 154;
constexpr UINT kMenuPicture = 193;
constexpr UINT kMenuText = 194;
constexpr UINT kMenuPaste = 195;
// "Delete the selected objects?"
constexpr UINT kStringAskDelete = 246;

// Layer operations as the undo record names them.
constexpr int kLayerToBack = 0;
constexpr int kLayerForward = 1;
constexpr int kLayerBackward = 2;
constexpr int kLayerToFront = 3;

// What a normal-mode record restores: the page's mat or stencil.
constexpr int kNormalMat = 2;
constexpr int kNormalStencil = 3;

// The delete dialog's box for stencils or mats when ticked.
constexpr int kTakeOff = 1;

// The point where the menu key asked for the menu: the client area's corner plus this.
constexpr int kMenuKeyOffset = 5;

// Returns true as soon as one selected object is not a picture. An empty list, or a selection made
// only of pictures, gives false, and DeleteSelection then opens the picture dialog instead of the
// yes/no question.
bool HoldsSelectedNonPicture(CTemplate& page) {
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;) {
        CDrawObj* object = page.GetObjectList().GetNext(pos);
        if (object->IsSelected() && !CDrawObj::IsDrawImage(object))
            return true;
    }
    return false;
}

// 0 when no selected picture carries a loaded one, 1 when all do, 2 when some do.
template <typename HasOne>
int AttachmentState(CTemplate& page, HasOne hasOne) {
    // Only selected pictures are counted, so selected text or clipart changes neither count. For
    // example, three selected pictures of which two carry a stencil give with = 2 and selected =
    // 3, so the result is 2.
    int selected = 0;
    int with = 0;
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;) {
        CDrawObj* object = page.GetObjectList().GetNext(pos);
        if (!object->IsSelected() || !CDrawObj::IsDrawImage(object))
            continue;
        ++selected;
        with += hasOne(*static_cast<CDrawImage*>(object)) ? 1 : 0;
    }
    // This also covers the case of no selected pictures at all, where selected is 0 too.
    if (with == 0)
        return 0;
    return with == selected ? 1 : 2;
}

// Takes the stencils and mats named off the selected pictures, a record for each into undo.
void TakeOffSelected(CTemplate& page, bool stencils, bool mats, CUndoDelete& undo) {
    // index counts every object in the list, not just the selected pictures, so it is the
    // picture's place in the page's list that the undo record stores.
    int index = 0;
    // The ++index sits in the loop header, so it also runs after each continue, and the count
    // stays in step with the list.
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos; ++index) {
        CDrawObj* object = page.GetObjectList().GetNext(pos);
        if (!object->IsSelected() || !CDrawObj::IsDrawImage(object))
            continue;
        auto* picture = static_cast<CDrawImage*>(object);
        // A record is added only when something is really taken off. A picture with neither a
        // stencil nor a mat leaves the undo list unchanged, and PushTemplateChange then drops the
        // empty record.
        if (stencils && picture->GetStencil()) {
            undo.Add(CUndoObject::BeforeStencilChange(*picture, index));
            picture->RemoveStencil();
        }
        if (mats && picture->GetMat()) {
            undo.Add(CUndoObject::BeforeMatChange(*picture, index));
            picture->RemoveMat();
        }
    }
}

} // namespace

// Releasing capture ends any drag that is under way before the menu opens. The point is kept in
// window coordinates, and FitPicture later turns it into page coordinates to find the picture
// under it.
void CPreviewWnd::OnRButtonDown(UINT flags, CPoint point) {
    CWnd::OnRButtonDown(flags, point);
    ReleaseCapture();
    s_lastContextPoint = point;
    ShowContextMenu(point);
}

// The handler shows no menu itself; OnRButtonDown opens it through ShowContextMenu.
void CPreviewWnd::OnContextMenu(CWnd*, CPoint) {}

// In edit mode, a single selected picture or clipart gets the picture menu and a single other
// object gets the text menu. No selection with text on the clipboard gets the paste menu. In
// normal mode the page menu reflects the page's own stencil and mat.
void CPreviewWnd::ShowContextMenu(CPoint point) {
    UINT menuId = 0;
    bool stencilLoaded = false;
    bool matLoaded = false;
    if (AppServices().IsEditMode()) {
        CTemplate* page = EditTemplate();
        if (!page)
            return;
        const int selected = page->GetSelectedCount();
        if (selected == 0 && ClipboardKind() == kDrawKindText) {
            menuId = kMenuPaste;
        } else if (selected == 1) {
            CDrawObj* object = page->GetFirstSelected();
            if (CDrawObj::IsDrawImage(object)) {
                auto* picture = static_cast<CDrawImage*>(object);
                stencilLoaded = IsEntryLoaded(picture->GetStencil());
                matLoaded = IsEntryLoaded(picture->GetMat());
                menuId = kMenuPicture;
            } else {
                // Clipart shares the picture menu, but its stencilLoaded and matLoaded stay false,
                // so both remove items come up greyed.
                menuId = CDrawObj::IsDrawClipart(object) ? kMenuPicture : kMenuText;
            }
        }
    } else {
        stencilLoaded = IsEntryLoaded(MainWndServices().GetNormalStencil());
        matLoaded = IsEntryLoaded(MainWndServices().GetMat());
        menuId = kMenuNormalPage;
    }
    // Several selected objects, or none without text on the clipboard, leave menuId at 0, and no
    // menu is shown.
    if (menuId == 0)
        return;
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // Only the picture and page menus are touched here, as the text and paste menus get no
    // greying.
    if (menuId != kMenuText && menuId != kMenuPaste) {
        if (!stencilLoaded)
            popup->EnableMenuItem(kCmdRemoveStencil, MF_BYCOMMAND | MF_GRAYED);
        if (!matLoaded)
            popup->EnableMenuItem(kCmdRemoveMat, MF_BYCOMMAND | MF_GRAYED);
    }
    CPoint screen = point;
    // A point of (-1, -1) becomes (5, 5) in client coordinates before the conversion to the
    // screen.
    if (screen.x == -1 && screen.y == -1)
        screen = CPoint(kMenuKeyOffset, kMenuKeyOffset);
    // TrackPopupMenu takes screen coordinates. With this window as owner, the chosen item comes
    // back through OnCommand.
    ClientToScreen(&screen);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CPreviewWnd::OnKeyDown(UINT key, UINT repeatCount, UINT flags) {
    CWnd::OnKeyDown(key, repeatCount, flags);
    CTemplate* page = EditTemplate();
    if (!AppServices().IsEditMode() || !page)
        return;
    // Ctrl is read once, so Ctrl+Shift+Insert copies rather than pastes.
    const bool control = IsHeld(VK_CONTROL);
    switch (key) {
    // Pressing Ctrl during a picture drag switches to the copy cursor at once, without waiting for
    // the mouse to move. OnKeyUp switches back when Ctrl is released.
    case VK_CONTROL:
        if (m_nDragMode == kDragPicture)
            SetDragCursor(CursorClientPoint(), true);
        break;
    case VK_ESCAPE:
        if (m_nDragMode != kDragNone)
            ReleaseCapture();
        break;
    case VK_INSERT:
        if (control)
            Copy();
        else if (IsHeld(VK_SHIFT))
            Paste();
        break;
    // Delete goes through DeleteSelection, which beeps, asks or opens the picture dialog, rather
    // than deleting straight away.
    case VK_DELETE:
        DeleteSelection(page);
        break;
    // Letter keys arrive as their upper-case virtual key codes, whether or not Shift is held.
    case 'C':
        if (control)
            Copy();
        break;
    case 'V':
        if (control)
            Paste();
        break;
    case 'X':
        if (control)
            Cut();
        break;
    default:
        break;
    }
}

// This only undoes what OnKeyDown did for Ctrl, passing false so SetDragCursor shows the swap
// cursor again.
void CPreviewWnd::OnKeyUp(UINT key, UINT repeatCount, UINT flags) {
    CWnd::OnKeyUp(key, repeatCount, flags);
    if (AppServices().IsEditMode() && EditTemplate() && key == VK_CONTROL && m_nDragMode == kDragPicture)
        SetDragCursor(CursorClientPoint(), false);
}

// This gives the cursor's place in client coordinates for key handlers, which get no mouse point
// of their own.
CPoint CPreviewWnd::CursorClientPoint() const {
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    return point;
}

BOOL CPreviewWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only the low word, the command id, is passed on; the notification code in the high word is
    // dropped. Ids that OnCanvasCommand does not claim go on to CWnd::OnCommand.
    if (OnCanvasCommand(LOWORD(static_cast<DWORD>(wParam))))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

// Fitting, removing and the clipboard commands run in either mode. The remove commands get the
// page only in edit mode; a null page makes them act on the page-wide mat or stencil.
bool CPreviewWnd::OnCanvasCommand(UINT command) {
    CTemplate* page = EditTemplate();
    const bool edit = AppServices().IsEditMode() != 0;
    switch (command) {
    case kCmdFitStretch:
        FitPicture(true);
        return true;
    case kCmdFitKeep:
        FitPicture(false);
        return true;
    case kCmdRemoveMat:
        RemoveMats(edit ? page : nullptr);
        return true;
    case kCmdRemoveStencil:
        RemoveStencils(edit ? page : nullptr);
        return true;
    case kCmdCopy:
        Copy();
        return true;
    case kCmdCut:
        Cut();
        return true;
    case kCmdPaste:
        Paste();
        return true;
    default:
        break;
    }
    // Outside edit mode, or with no page, the remaining commands are not run. Ids from
    // kCmdFitStretch to kCmdRemoveStencil still count as handled, and any others go on to the base
    // class.
    if (!edit || !page)
        return command >= kCmdFitStretch && command <= kCmdRemoveStencil;
    switch (command) {
    case kCmdPosition:
        ApplyPosition(page);
        return true;
    case kCmdBringToFront:
    case kCmdSendToBack:
    case kCmdForward:
    case kCmdBackward:
        ChangeLayer(page, command);
        return true;
    case kCmdDeleteSelected:
        DeleteSelected(page);
        return true;
    case kCmdFont:
        // A font command whose first selected object is not a text does nothing, but it still
        // counts as handled.
        if (CDrawObj* object = page->GetFirstSelected(); CDrawObj::IsDrawText(object))
            EditFont(page, static_cast<CDrawText*>(object));
        return true;
    default:
        return false;
    }
}

// Edit mode: the picture under the last context point; normal mode: the main window's stretch flag, which
// works the other way round.
void CPreviewWnd::FitPicture(bool stretch) {
    // PictureAt returns null for a null page, so a missing page ends in the early return below.
    if (AppServices().IsEditMode()) {
        CTemplate* page = EditTemplate();
        CDrawImage* picture = PictureAt(page, WindowToPage(s_lastContextPoint));
        // A clear flag keeps the proportions; a fit the picture has already is no change.
        if (!picture || picture->IsStateFlagClear() == !stretch)
            return;
        // The record is taken before SetStateFlag, so it holds the old fill.
        MainWndServices().AddUndo(CUndoObject::BeforeFillChange(*picture, page->IndexOf(picture)));
        picture->SetStateFlag(!stretch);
    } else {
        // The page's flag works the other way round: set, it stretches.
        const bool flagClear = MainWndServices().IsFlagClear() != FALSE;
        // For example, stretch = true with IsFlagClear() false goes on, records the old value and
        // calls SetStretchFlag(FALSE). Equal values return without an undo step.
        if (flagClear == stretch)
            return;
        MainWndServices().AddUndo(CUndoNormal::BeforeFitChange(flagClear));
        MainWndServices().SetStretchFlag(stretch ? FALSE : TRUE);
    }
    // Only a real change gets here. The page is rebuilt, and the window is then erased and painted
    // at once.
    MainWndServices().SetModified(TRUE);
    Redraw();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CPreviewWnd::ApplyPosition(CTemplate* page) {
    CDrawObj* object = page->GetFirstSelected();
    if (!object)
        return;
    ObjPosition position;
    if (PageDialogs().RunObjPosition(object, position) != IDOK)
        return;
    // The dialog gives a corner and a size. For example, x = 100, y = 50, width = 200 and height =
    // 80 make the rect (100, 50, 300, 130).
    const CRect rect(position.x, position.y, position.x + position.width, position.y + position.height);
    // The snapshot is taken before any setter runs. PushPositionChange discards it if the object
    // ends up where it was.
    auto before = std::make_unique<CUndoPosition>();
    before->Add(*page, object);
    object->SetPosition(rect);
    // The saved position is set too, because a later drag offsets from the saved position. Without
    // it, the object would jump back.
    object->SetSavedPosition(rect);
    // The angle is stored in tenths, truncated toward zero. For example, 12.57 becomes 125.
    object->SetRotation(static_cast<int>(position.angle * 10.0));
    // Typed wholly beside the page, the object would be neither seen, reached nor printed: it comes onto
    // the page as after a drag, in the same step.
    KeepOnPage(*page, object);
    // Clipart rebuilds its rotated image from the new rotation and position.
    if (CDrawObj::IsDrawClipart(object))
        static_cast<CDrawClipart*>(object)->UpdateRotated();
    PushPositionChange(std::move(before), *page);
    Invalidate();
    RedrawTemplate();
}

// Only the first selected object moves between layers.
void CPreviewWnd::ChangeLayer(CTemplate* page, UINT command) {
    CDrawObj* object = page->GetFirstSelected();
    if (!object)
        return;
    // The index is read before the move, so the undo record holds the object's old place along
    // with the operation.
    const int index = page->IndexOf(object);
    IMainWndServices& host = MainWndServices();
    switch (command) {
    case kCmdBringToFront:
        host.AddUndo(new CUndoLayers(index, kLayerToFront));
        page->BringToFront(object);
        break;
    case kCmdSendToBack:
        host.AddUndo(new CUndoLayers(index, kLayerToBack));
        page->SendToBack(object);
        break;
    case kCmdForward:
        host.AddUndo(new CUndoLayers(index, kLayerForward));
        page->MoveForward(object);
        break;
    // Only the four layer ids reach here from OnCanvasCommand, so this branch serves kCmdBackward.
    default:
        host.AddUndo(new CUndoLayers(index, kLayerBackward));
        page->MoveBackward(object);
        break;
    }
    host.SetModified(TRUE);
    // Pictures repaint their own area, while other objects go through UpdateObjects.
    if (CDrawObj::IsDrawImage(object))
        UpdateArea(object);
    else
        UpdateObjects(object);
}

void CPreviewWnd::RemoveMats(CTemplate* page) {
    // A page is passed only in edit mode, and then the mats come off the selected pictures, not
    // the page.
    if (page) {
        auto undo = std::make_unique<CUndoDelete>();
        TakeOffSelected(*page, false, true, *undo);
        PushTemplateChange(std::move(undo));
        return;
    }
    // In edit mode without a page the call arrives with null, and this mode check stops it. The
    // page's mat is removed only when one is loaded.
    if (AppServices().IsEditMode() || !IsEntryLoaded(MainWndServices().GetMat()))
        return;
    // The record keeps the mat as it was, so undo can put it back.
    MainWndServices().AddUndo(CUndoNormal::BeforeAttachmentChange(kNormalMat, *MainWndServices().GetMat()));
    MainWndServices().SetMat(nullptr);
    MainWndServices().SetModified(TRUE);
    RedrawPage();
}

void CPreviewWnd::RemoveStencils(CTemplate* page) {
    if (page) {
        auto undo = std::make_unique<CUndoDelete>();
        TakeOffSelected(*page, true, false, *undo);
        PushTemplateChange(std::move(undo));
        return;
    }
    if (AppServices().IsEditMode() || !IsEntryLoaded(MainWndServices().GetNormalStencil()))
        return;
    MainWndServices().AddUndo(
        CUndoNormal::BeforeAttachmentChange(kNormalStencil, *MainWndServices().GetNormalStencil()));
    MainWndServices().SetNormalStencil(nullptr);
    MainWndServices().SetModified(TRUE);
    RedrawPage();
}

void CPreviewWnd::DeleteSelected(CTemplate* page) {
    // The selection is cleared on the window before the page deletes its selected objects into the
    // record. Ownership of the record then passes to the host through release.
    auto undo = std::make_unique<CUndoDelete>();
    ClearSelection();
    page->DeleteSelected(undo.get());
    MainWndServices().AddUndo(undo.release());
    MainWndServices().SetModified(TRUE);
    RedrawTemplate();
}

void CPreviewWnd::DeleteSelection(CTemplate* page) {
    // With nothing selected there is only a beep.
    if (page->GetSelectedCount() == 0) {
        MessageBeep(0xFFFF);
        return;
    }
    // If any selected object is not a picture, the whole selection, pictures included, is deleted
    // after a yes/no question.
    if (HoldsSelectedNonPicture(*page)) {
        if (AppServices().MessageBox(kStringAskDelete, MB_YESNO) != IDYES)
            return;
        DeleteSelected(page);
        return;
    }
    DeletePictures(page);
}

// Only pictures are selected: the dialog asks what to take off them. A ticked box takes the stencils or
// mats off; a clear one keeps them, and so does one left indeterminate.
void CPreviewWnd::DeletePictures(CTemplate* page) {
    // Each state is 0, 1 or 2 as AttachmentState works it out, and both are handed to the dialog.
    const int stencilState =
        AttachmentState(*page, [](const CDrawImage& picture) { return IsEntryLoaded(picture.GetStencil()); });
    const int matState =
        AttachmentState(*page, [](const CDrawImage& picture) { return IsEntryLoaded(picture.GetMat()); });
    DeleteImageOptions options;
    if (PageDialogs().RunDeleteImage(stencilState, matState, options) != IDOK)
        return;
    auto undo = std::make_unique<CUndoDelete>();
    // When pictures is chosen, the selected pictures are reset into the record, and the stencil
    // and mat choices are not used.
    if (options.pictures)
        page->ResetSelectedImages(undo.get());
    else
        TakeOffSelected(*page, options.stencils == kTakeOff, options.mats == kTakeOff, *undo);
    PushTemplateChange(std::move(undo));
}

// The record is owned here. On an early return it is destroyed; otherwise it is released to the
// host's undo list.
void CPreviewWnd::PushTemplateChange(std::unique_ptr<CUndoDelete> undo) {
    // A choice that changes nothing leaves nothing to undo.
    if (undo->GetList().IsEmpty())
        return;
    MainWndServices().AddUndo(undo.release());
    MainWndServices().SetModified(TRUE);
    RedrawTemplate();
}
