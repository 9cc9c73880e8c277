#pragma once
// CUndoNormal: the normal-mode picture before a change. Its index is the kind of change: -1, 0 picture,
// 1 template, 2 mat, 3 stencil, 4 fit (the page's stretch flag as the settings' fill flag).

#include "image/AdjustImage.h"
#include "page/EntryPlace.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

class CDSObj;

class CUndoNormal : public CObject {
    DECLARE_DYNCREATE(CUndoNormal)
public:
    static constexpr int kFitIndex = 4;

    CUndoNormal();
    // Copies the settings; a null adjust copies nothing.
    CUndoNormal(int index, const CAdjustImage* adjust);
    // Neutral settings whose file path is path.
    CUndoNormal(int index, const CString& path);
    // Before the page's mat (kind 2) or stencil (kind 3) is taken off: its full path and where it lives,
    // so that undo brings back that very entry. The caller owns the record.
    static CUndoNormal* BeforeAttachmentChange(int index, const CDSObj& entry);
    // Before the page's picture is stretched to its frames or keeps its proportions (flagClear).
    static CUndoNormal* BeforeFitChange(bool flagClear);

    int GetIndex() const { return m_nIndex; }
    const CAdjustImage& GetSettings() const { return m_settings; }
    // Empty unless an attachment's place was kept.
    const CEntryPlace& GetPlace() const { return m_place; }

private:
    int m_nIndex = -1;
    CAdjustImage m_settings{false};
    CEntryPlace m_place;
};
