// The undo record of one picture object.
#include "page/UndoObject.h"

#include "library/Clipart.h"
#include "library/DSObjMgr.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"

IMPLEMENT_DYNCREATE(CUndoObject, CObject)

CString FullPathOf(const CDSObj* entry) {
    CDSObjMgr* manager = GetDSObjMgr();
    return entry && manager ? manager->GetObjectFilePath(entry) : CString();
}

CUndoObject::CUndoObject() = default;

CUndoObject::CUndoObject(int kind, const CString& path, int index)
    : m_strPath(path), m_nKind(kind), m_nIndex(index) {}

CUndoObject::CUndoObject(int kind, const CString& path, int index, const CAdjustImage& adjust)
    : CUndoObject(kind, path, index) {
    m_settings.CopyFrom(&adjust);
}

CUndoObject::~CUndoObject() = default;

void CUndoObject::KeepAttachments(const CDSObj* mat, const CDSObj* stencil) {
    m_matPlace = CEntryPlace(mat);
    m_stencilPlace = CEntryPlace(stencil);
}

CUndoObject* CUndoObject::BeforeMatChange(const CDrawImage& picture, int index) {
    auto* record = new CUndoObject(kUndoKindMat, FullPathOf(picture.GetMat()), index);
    record->KeepAttachments(picture.GetMat(), nullptr);
    return record;
}

CUndoObject* CUndoObject::BeforeStencilChange(const CDrawImage& picture, int index) {
    auto* record = new CUndoObject(kUndoKindStencil, FullPathOf(picture.GetStencil()), index);
    record->KeepAttachments(nullptr, picture.GetStencil());
    return record;
}

CUndoObject* CUndoObject::BeforeFillChange(const CDrawImage& picture, int index) {
    auto* record = new CUndoObject(kUndoKindFill, CString(), index);
    record->m_settings.SetStateFlag(picture.IsStateFlagClear());
    return record;
}

CUndoObject* CUndoObject::BeforeClipartChange(const CDrawClipart& clipart, int index) {
    auto* record = new CUndoObject(kUndoKindClipart, CString(), index);
    if (const CClipart* shown = clipart.GetClipart())
        record->m_pClipart.reset(DYNAMIC_DOWNCAST(CClipart, shown->Clone()));
    return record;
}
