// The undo record of the normal-mode picture.
#include "page/UndoNormal.h"

#include "page/UndoObject.h"

IMPLEMENT_DYNCREATE(CUndoNormal, CObject)

CUndoNormal::CUndoNormal() = default;

CUndoNormal::CUndoNormal(int index, const CAdjustImage* adjust) : m_nIndex(index) {
    m_settings.CopyFrom(adjust);
}

CUndoNormal::CUndoNormal(int index, const CString& path) : m_nIndex(index) {
    m_settings.SetFilePath(path);
}

CUndoNormal* CUndoNormal::BeforeAttachmentChange(int index, const CDSObj& entry) {
    auto* record = new CUndoNormal(index, FullPathOf(&entry));
    record->m_place = CEntryPlace(&entry);
    return record;
}

CUndoNormal* CUndoNormal::BeforeFitChange(bool flagClear) {
    auto* record = new CUndoNormal(kFitIndex, CString());
    record->m_settings.SetStateFlag(flagClear);
    return record;
}
