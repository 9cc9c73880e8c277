#pragma once
// CUndoObject: a picture object whose photo (kind 0: the old file and settings), mat (kind 2: the old
// mat's full path or nothing) or stencil (kind 3: likewise) is about to change; also a picture emptied by
// a delete, which keeps the places of its mat and stencil as well.

#include "image/AdjustImage.h"
#include "page/EntryPlace.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

class CDrawImage;

class CUndoObject : public CObject {
    DECLARE_DYNCREATE(CUndoObject)
public:
    CUndoObject();
    CUndoObject(int kind, const CString& path, int index);
    // Also copies the settings and the picture state of adjust.
    CUndoObject(int kind, const CString& path, int index, const CAdjustImage& adjust);
    // Before the picture at index gets another mat or stencil: the full path of the present one (empty
    // without) and where it lives, so that undo brings back that very entry. The caller owns the record.
    static CUndoObject* BeforeMatChange(const CDrawImage& picture, int index);
    static CUndoObject* BeforeStencilChange(const CDrawImage& picture, int index);

    CString GetPath() const { return m_strPath; }
    int GetKind() const { return m_nKind; }
    int GetIndex() const { return m_nIndex; }
    const CAdjustImage& GetSettings() const { return m_settings; }
    // The mat and stencil the picture had (either may be null); empty places unless kept.
    void KeepAttachments(const CDSObj* mat, const CDSObj* stencil);
    const CEntryPlace& GetMatPlace() const { return m_matPlace; }
    const CEntryPlace& GetStencilPlace() const { return m_stencilPlace; }

private:
    CString m_strPath;
    int m_nKind = -1;
    int m_nIndex = -1;
    CAdjustImage m_settings{false};
    CEntryPlace m_matPlace;
    CEntryPlace m_stencilPlace;
};
