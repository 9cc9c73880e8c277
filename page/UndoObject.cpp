// The undo record of one picture object.
#include "page/UndoObject.h"

#include "library/DSObjMgr.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawImage.h"

IMPLEMENT_DYNCREATE(CUndoObject, CObject)

namespace {

// The kinds of record whose path names the picture's mat or its stencil.
constexpr int kMatKind = 2;
constexpr int kStencilKind = 3;

CString FullPathOf(const CDSObj* entry) {
    CDSObjMgr* manager = GetDSObjMgr();
    return entry && manager ? manager->GetObjectFilePath(entry) : CString();
}

} // namespace

CUndoObject::CUndoObject() = default;

CUndoObject::CUndoObject(int kind, const CString& path, int index)
    : m_strPath(path), m_nKind(kind), m_nIndex(index) {}

CUndoObject::CUndoObject(int kind, const CString& path, int index, const CAdjustImage& adjust)
    : CUndoObject(kind, path, index) {
    m_settings.CopyFrom(&adjust);
}

void CUndoObject::KeepAttachments(const CDSObj* mat, const CDSObj* stencil) {
    m_matPlace = CEntryPlace(mat);
    m_stencilPlace = CEntryPlace(stencil);
}

CUndoObject* CUndoObject::BeforeMatChange(const CDrawImage& picture, int index) {
    auto* record = new CUndoObject(kMatKind, FullPathOf(picture.GetMat()), index);
    record->KeepAttachments(picture.GetMat(), nullptr);
    return record;
}

CUndoObject* CUndoObject::BeforeStencilChange(const CDrawImage& picture, int index) {
    auto* record = new CUndoObject(kStencilKind, FullPathOf(picture.GetStencil()), index);
    record->KeepAttachments(nullptr, picture.GetStencil());
    return record;
}
