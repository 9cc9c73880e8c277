// The place of an attached album entry, and copies of attachments made through it when need be.
#include "page/EntryPlace.h"

#include "library/DSObj.h"
#include "library/Mat.h"
#include "library/Stencil.h"

CEntryPlace::CEntryPlace(const CDSObj* entry) {
    if (!entry)
        return;
    m_bKept = true;
    m_bRelative = entry->IsRelative();
    m_strTitle = entry->GetTitle();
    m_strPath = entry->GetFilePath();
}

void CEntryPlace::ApplyTo(CDSObj& entry) const {
    entry.SetTitle(m_strTitle);
    entry.SetRelative(m_bRelative);
    entry.SetFilePath(m_strPath);
}

CMat* CopyAttachment(const CMat* mat) {
    if (!mat)
        return nullptr;
    if (auto* clone = DYNAMIC_DOWNCAST(CMat, mat->Clone()))
        return clone;
    CMat* copy = mat->CloneUnloaded();
    CEntryPlace(mat).ApplyTo(*copy);
    return copy;
}

CStencil* CopyAttachment(const CStencil* stencil) {
    return stencil ? DYNAMIC_DOWNCAST(CStencil, stencil->Clone()) : nullptr;
}
