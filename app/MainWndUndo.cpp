// The undo list and the undo command: the newest record restores the page by its class and mode.
#include "app/CategoryPanel.h"
#include "app/MainWnd.h"
#include "image/WorkBitmap.h"
#include "library/Clipart.h"
#include "library/DSObjMgr.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "page/EntryPlace.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "page/TemplateList.h"
#include "page/UndoCopy.h"
#include "page/UndoCopyObj.h"
#include "page/UndoDelete.h"
#include "page/UndoDeleteDrawObj.h"
#include "page/UndoLayers.h"
#include "page/UndoNormal.h"
#include "page/UndoObject.h"
#include "page/UndoPosition.h"
#include "page/UndoPropertiesText.h"
#include "page/UndoReplace.h"
#include "page/UndoTemplate.h"
#include "platform/base/AppServices.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <memory>

namespace {

// What a record's kind names: the picture, the template, the mat or the stencil; -1 blocks the list.
constexpr int kUndoBlocking = -1;
constexpr int kUndoPicture = 0;
constexpr int kUndoTemplate = 1;
constexpr int kUndoMat = 2;
constexpr int kUndoStencil = 3;

// Layer operations: sent to the back, forward one place, backward one place, to the front.
constexpr int kLayerToBack = 0;
constexpr int kLayerForward = 1;
constexpr int kLayerBackward = 2;
constexpr int kLayerToFront = 3;

// Copy and exchange kinds.
constexpr int kCopyMat = 0;
constexpr int kCopyStencil = 1;
constexpr int kCopyAll = 2;

// An entry of the kind for a full path, loaded; none for an empty path.
template <class Entry>
Entry* EntryOfPath(const CString& path) {
    // Returns an entry that the caller owns, or null for an empty path, which lets a restore
    // remove the mat or stencil.
    if (path.IsEmpty())
        return nullptr;
    auto entry = std::make_unique<Entry>();
    entry->SetFilePath(path);
    entry->LoadData();
    return entry.release();
}

// The normal-mode page's mat or stencil where the record kept it (its title and library-relative path),
// else by its full path; loaded.
template <class Entry>
Entry* EntryOfRecord(const CUndoNormal& record) {
    // An empty place falls back to the full path kept in the record's settings.
    if (record.GetPlace().IsEmpty())
        return EntryOfPath<Entry>(record.GetSettings().GetFilePath());
    auto* entry = record.GetPlace().NewEntry<Entry>();
    entry->LoadData();
    return entry;
}

CDrawImage* ImageAt(CTemplate* page, int index) {
    // Null when the object at that index is not a picture object.
    return DYNAMIC_DOWNCAST(CDrawImage, page->GetObjectAt(index));
}

// The picture object shows the file with settings, loaded again.
void ShowFile(CDrawImage* image, const CAdjustImage& settings, const CString& path) {
    // The settings are copied first; both bitmaps are dropped and the path is cleared so that
    // SetImageFile loads afresh. With an empty path the frame stays empty.
    image->CAdjustImage::CopyFrom(&settings);
    image->FreeOriginalDib();
    image->FreeAdjustedDib();
    image->SetFilePath(CString());
    if (!path.IsEmpty())
        image->SetImageFile(path, TRUE);
}

// The clipart object shows a copy of the clipart it showed, turned as it stands.
void RestoreClipart(CTemplate* page, const CUndoObject& record) {
    auto* object = DYNAMIC_DOWNCAST(CDrawClipart, page->GetObjectAt(record.GetIndex()));
    if (!object)
        return;
    const CClipart* kept = record.GetClipart();
    // A clone is set so that the record keeps its own clipart; a record without one clears the
    // object's clipart.
    object->SetClipart(kept ? DYNAMIC_DOWNCAST(CClipart, kept->Clone()) : nullptr);
    object->UpdateRotated();
}

// A CUndoObject's restore on the page; kind -1 is the caller's.
void RestoreObject(CTemplate* page, const CUndoObject& record) {
    // Clipart is handled before the picture lookup, because its object is not a CDrawImage.
    if (record.GetKind() == kUndoKindClipart) {
        RestoreClipart(page, record);
        return;
    }
    CDrawImage* image = ImageAt(page, record.GetIndex());
    if (!image)
        return;
    switch (record.GetKind()) {
    case kUndoPicture:
        ShowFile(image, record.GetSettings(), record.GetPath());
        // A deleted picture comes back with the mat and stencil it had.
        if (!record.GetMatPlace().IsEmpty())
            image->SetMat(record.GetMatPlace().NewEntry<CMat>());
        if (!record.GetStencilPlace().IsEmpty())
            image->SetStencil(record.GetStencilPlace().NewEntry<CStencil>());
        break;
    // The entry where the record kept it (its title and library-relative path), else by its full path.
    case kUndoMat:
        image->SetMat(record.GetMatPlace().IsEmpty() ? EntryOfPath<CMat>(record.GetPath())
                                                     : record.GetMatPlace().NewEntry<CMat>());
        break;
    case kUndoStencil:
        image->SetStencil(record.GetStencilPlace().IsEmpty() ? EntryOfPath<CStencil>(record.GetPath())
                                                             : record.GetStencilPlace().NewEntry<CStencil>());
        break;
    case kUndoKindFill:
        // The fill flag is restored from the flag kept in the record's settings.
        image->SetStateFlag(record.GetSettings().IsStateFlagClear());
        break;
    default:
        break;
    }
}

// Only a CUndoObject whose kind is -1 blocks; any other record does not.
bool IsBlocking(CObject* record) {
    const auto* object = DYNAMIC_DOWNCAST(CUndoObject, record);
    return object && object->GetKind() == kUndoBlocking;
}

void RestoreDelete(CTemplate* page, CUndoDelete& record) {
    CPtrList& parts = record.GetList();
    // Parts are restored in list order and each deleted object goes back to the index it had, so
    // the order decides which indexes are valid for the later parts. Detach hands the object to
    // the page; a part with nothing to detach is skipped.
    for (POSITION pos = parts.GetHeadPosition(); pos;) {
        auto* part = static_cast<CObject*>(parts.GetNext(pos));
        if (auto* deleted = DYNAMIC_DOWNCAST(CUndoDeleteDrawObj, part)) {
            const int index = deleted->GetIndex();
            if (CDrawObj* object = deleted->Detach())
                page->InsertObject(object, index);
        } else if (auto* object = DYNAMIC_DOWNCAST(CUndoObject, part)) {
            RestoreObject(page, *object);
        }
    }
}

// The object that was moved from index now stands where the operation put it; that place is worked
// out again and the object is moved back. For example, with 5 objects and index 2, "forward" finds
// it at 3; with index 4 it finds it at min(5, 4) = 4.
void RestoreLayers(CTemplate* page, const CUndoLayers& record) {
    const int count = page->GetObjectCount();
    const int index = record.GetIndex();
    int moved = -1;
    switch (record.GetOperation()) {
    case kLayerToBack:
        moved = 0;
        break;
    case kLayerForward:
        moved = std::min(index + 1, count - 1);
        break;
    case kLayerBackward:
        moved = std::max(index - 1, 0);
        break;
    case kLayerToFront:
        moved = count - 1;
        break;
    default:
        return;
    }
    if (CDrawObj* object = page->GetObjectAt(moved))
        page->MoveToIndex(object, index);
}

// A mat copy brings back the mat, a stencil copy the stencil, and an "all" copy both, plus the
// saved picture, its settings and its fill flag.
void RestoreCopy(CTemplate* page, const CUndoCopy& record) {
    CDrawImage* image = ImageAt(page, record.GetIndex());
    const CDrawImage* saved = record.GetImage();
    if (!image || !saved)
        return;
    const int kind = record.GetKind();
    if (kind == kCopyMat || kind == kCopyAll)
        image->SetMat(record.GetMatPlace().NewEntry<CMat>());
    if (kind == kCopyStencil || kind == kCopyAll)
        image->SetStencil(record.GetStencilPlace().NewEntry<CStencil>());
    if (kind != kCopyAll)
        return;
    ShowFile(image, *saved, saved->GetFilePath());
    image->SetStateFlag(saved->IsStateFlagClear());
}

// Undoes a paste: the object at the index is removed and deleted only when it is text or clipart.
void RestoreCopyObj(CTemplate* page, const CUndoCopyObj& record) {
    CDrawObj* object = page->GetObjectAt(record.GetIndex());
    if (!object || !CUndoDeleteDrawObj::IsTextOrClipart(object))
        return;
    page->RemoveObject(object);
    delete object;
}

void RestoreText(CTemplate* page, const CUndoPropertiesText& record) {
    auto* text = DYNAMIC_DOWNCAST(CDrawText, page->GetObjectAt(record.GetIndex()));
    if (!text)
        return;
    LOGFONT font{};
    // GetLogFont fills font and returns a pointer to it.
    text->SetLogFont(*record.GetLogFont(&font));
    text->SetColor(record.GetColor());
    text->SetEffect(record.GetTextField());
    text->SetText(record.GetText());
}

// Each object back where it stood and turned as it was; a clipart's turned picture made again.
void RestorePosition(CTemplate* page, const CUndoPosition& record) {
    for (const CUndoPosition::Place& place : record.GetPlaces()) {
        CDrawObj* object = page->GetObjectAt(place.index);
        if (!object)
            continue;
        // The saved position is set too, so later moves start from the restored place.
        object->SetPosition(place.position);
        object->SetSavedPosition(place.position);
        object->SetRotation(place.rotation);
        if (auto* clipart = DYNAMIC_DOWNCAST(CDrawClipart, object))
            clipart->UpdateRotated();
    }
}

void RestoreReplace(CTemplate* page, const CUndoReplace& record) {
    CDrawImage* first = ImageAt(page, record.GetFirstIndex());
    CDrawImage* second = ImageAt(page, record.GetSecondIndex());
    if (!first || !second)
        return;
    const int kind = record.GetKind();
    if (kind == kCopyMat || kind == kCopyAll) {
        // Each side gets a copy of the other's attachment; the first side's copy is taken before
        // that side is overwritten.
        CMat* firstMat = CopyAttachment(first->GetMat());
        first->SetMat(CopyAttachment(second->GetMat()));
        second->SetMat(firstMat);
    }
    if (kind == kCopyStencil || kind == kCopyAll) {
        CStencil* firstStencil = CopyAttachment(first->GetStencil());
        first->SetStencil(CopyAttachment(second->GetStencil()));
        second->SetStencil(firstStencil);
    }
    if (kind != kCopyAll)
        return;
    // The first picture's settings and fill flag are kept before the first picture is overwritten
    // with the second's.
    CAdjustImage firstSettings(false);
    firstSettings.CopyFrom(first);
    const bool firstFillClear = first->IsStateFlagClear();
    first->SetStateFlag(second->IsStateFlagClear());
    second->SetStateFlag(firstFillClear);
    const CString firstPath = first->GetFilePath();
    const CString secondPath = second->GetFilePath();
    // Both are emptied first, so that neither shares the other's old picture.
    first->FreeOriginalDib();
    first->SetFilePath(CString());
    second->FreeOriginalDib();
    second->SetFilePath(CString());
    ShowFile(first, *second, secondPath);
    ShowFile(second, firstSettings, firstPath);
}

// The print template of that path in the template kind, or null.
CTemplate* LoadTemplateFile(const CString& name) {
    CDSObjMgr* manager = GetDSObjMgr();
    const CString path =
        manager ? manager->FindResourceFile(manager->GetResType(kResTypePrintTemplates), name) : CString();
    auto page = std::make_unique<CTemplate>();
    if (ReadTemplateFile(path, *page) != TemplateFileRead::kRead)
        return nullptr;
    // The template is named only after it was read.
    page->SetName(name);
    return page.release();
}

} // namespace

void CMainWnd::AddUndo(CObject* record) {
    // A null record is ignored; any other record becomes owned by the list.
    if (!record)
        return;
    m_undoList.AddTail(record);
    if (ICategoryPanel* panel = GetCategoryPanel())
        panel->EnableUndoButton(TRUE);
}

CObject* CMainWnd::GetLastUndo() const {
    // The newest record is at the tail.
    return m_undoList.IsEmpty() ? nullptr : static_cast<CObject*>(m_undoList.GetTail());
}

void CMainWnd::RemoveLastUndo() {
    if (m_undoList.IsEmpty())
        return;
    // The undo button stays enabled only while records remain.
    delete static_cast<CObject*>(m_undoList.RemoveTail());
    if (ICategoryPanel* panel = GetCategoryPanel())
        panel->EnableUndoButton(m_undoList.IsEmpty() ? FALSE : TRUE);
}

void CMainWnd::ClearUndo() {
    while (!m_undoList.IsEmpty())
        delete static_cast<CObject*>(m_undoList.RemoveHead());
    if (ICategoryPanel* panel = GetCategoryPanel())
        panel->EnableUndoButton(FALSE);
}

void CMainWnd::OnUndo() {
    CObject* record = GetLastUndo();
    if (!record)
        return;
    // UndoPictureRecord is tried first in either mode; only when it does not use the record does
    // the mode decide. The record is removed only once used up, so a blocking record stays at the
    // tail and stops every later undo.
    const bool usedUp = UndoPictureRecord(record) ||
                        (AppServices().IsEditMode() ? UndoEditMode(record) : UndoNormalMode(record));
    if (!usedUp)
        return;
    RemoveLastUndo();
}

bool CMainWnd::UndoNormalMode(CObject* record) {
    auto* normal = DYNAMIC_DOWNCAST(CUndoNormal, record);
    // A record that does not belong to normal mode is used up without change, so it is simply
    // dropped.
    if (!normal)
        return true;
    const CString path = normal->GetSettings().GetFilePath();
    switch (normal->GetIndex()) {
    case kUndoBlocking:
        // The blocking kind is not used up: the record stays in the list.
        return false;
    case kUndoPicture: {
        CWaitCursor wait;
        LoadPictureWithSettings(path, normal->GetSettings());
        break;
    }
    case kUndoTemplate: {
        CWaitCursor wait;
        SetTemplate(LoadTemplateFile(path));
        break;
    }
    case kUndoMat: {
        CWaitCursor wait;
        SetMat(EntryOfRecord<CMat>(*normal));
        break;
    }
    case kUndoStencil: {
        CWaitCursor wait;
        SetStencil(EntryOfRecord<CStencil>(*normal));
        break;
    }
    case CUndoNormal::kFitIndex:
        // A clear flag gives option 0, a set flag gives option 1.
        SetPageOption(normal->GetSettings().IsStateFlagClear() ? 0 : 1);
        break;
    default:
        return true;
    }
    // Only a restored kind marks the page modified and redraws it.
    SetModified(TRUE);
    RedrawPreview();
    return true;
}

bool CMainWnd::UndoEditMode(CObject* record) {
    CWaitCursor wait;
    CTemplate* page = m_template;
    // Without an edit page the record is dropped unchanged.
    if (!page)
        return true;
    // An undo may take objects off the page: the canvas must hold none of them.
    if (CPreviewWnd* canvas = Canvas())
        canvas->ClearSelection();
    if (auto* layers = DYNAMIC_DOWNCAST(CUndoLayers, record)) {
        RestoreLayers(page, *layers);
    } else if (auto* deletion = DYNAMIC_DOWNCAST(CUndoDelete, record)) {
        // A blocking part stops the command before any part is restored.
        CPtrList& parts = deletion->GetList();
        for (POSITION pos = parts.GetHeadPosition(); pos;)
            if (IsBlocking(static_cast<CObject*>(parts.GetNext(pos))))
                return false;
        RestoreDelete(page, *deletion);
    } else if (auto* saved = DYNAMIC_DOWNCAST(CUndoTemplate, record)) {
        CTemplate* copy = saved->GetTemplate();
        // The record is emptied before the page is handed over, so deleting the record later does
        // not free the page now in use.
        saved->SetTemplate(nullptr);
        if (copy)
            copy->ReloadPictures();
        SetTemplate(copy);
    } else if (auto* object = DYNAMIC_DOWNCAST(CUndoObject, record)) {
        if (object->GetKind() == kUndoBlocking)
            return false;
        RestoreObject(page, *object);
    } else if (auto* copy = DYNAMIC_DOWNCAST(CUndoCopy, record)) {
        RestoreCopy(page, *copy);
    } else if (auto* pasted = DYNAMIC_DOWNCAST(CUndoCopyObj, record)) {
        RestoreCopyObj(page, *pasted);
    } else if (auto* text = DYNAMIC_DOWNCAST(CUndoPropertiesText, record)) {
        RestoreText(page, *text);
    } else if (auto* exchange = DYNAMIC_DOWNCAST(CUndoReplace, record)) {
        RestoreReplace(page, *exchange);
    } else if (auto* position = DYNAMIC_DOWNCAST(CUndoPosition, record)) {
        RestorePosition(page, *position);
    } else {
        // An unknown record is dropped without marking the page modified.
        return true;
    }
    SetModified(TRUE);
    RedrawPreview();
    return true;
}
