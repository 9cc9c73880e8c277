#pragma once
// CUndoObject: a picture object whose photo (kind 0: the old file and settings), mat (kind 2: the old
// mat's full path or nothing), stencil (kind 3: likewise) or fill (kind 5: the old fill flag in the
// settings) is about to change; also a picture emptied by a delete, which keeps the places of its mat and
// stencil as well; or a clipart object whose clipart is about to change (kind 4: a copy of the old one).

#include "image/AdjustImage.h"
#include "page/EntryPlace.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <memory>

class CClipart;
class CDSObj;
class CDrawClipart;
class CDrawImage;

// What a record describes by its kind.
enum UndoObjectKind : int {
    kUndoKindBlocking = -1,
    kUndoKindPhoto = 0,
    kUndoKindMat = 2,
    kUndoKindStencil = 3,
    kUndoKindClipart = 4,
    kUndoKindFill = 5,
};

// The entry's file by its full path, as the object manager resolves it; empty for null.
CString FullPathOf(const CDSObj* entry);

class CUndoObject : public CObject {
    DECLARE_DYNCREATE(CUndoObject)
public:
    CUndoObject();
    CUndoObject(int kind, const CString& path, int index);
    // Also copies the settings and the picture state of adjust.
    CUndoObject(int kind, const CString& path, int index, const CAdjustImage& adjust);
    ~CUndoObject() override;
    // Before the picture at index gets another mat or stencil: the full path of the present one (empty
    // without) and where it lives, so that undo brings back that very entry. The caller owns the record.
    static CUndoObject* BeforeMatChange(const CDrawImage& picture, int index);
    static CUndoObject* BeforeStencilChange(const CDrawImage& picture, int index);
    // Before the picture at index is stretched to its frame or keeps its proportions.
    static CUndoObject* BeforeFillChange(const CDrawImage& picture, int index);
    // Before the clipart object at index shows another clipart: a copy of the one it shows (none without).
    static CUndoObject* BeforeClipartChange(const CDrawClipart& clipart, int index);

    CString GetPath() const { return m_strPath; }
    int GetKind() const { return m_nKind; }
    int GetIndex() const { return m_nIndex; }
    const CAdjustImage& GetSettings() const { return m_settings; }
    // The mat and stencil the picture had (either may be null); empty places unless kept.
    void KeepAttachments(const CDSObj* mat, const CDSObj* stencil);
    const CEntryPlace& GetMatPlace() const { return m_matPlace; }
    const CEntryPlace& GetStencilPlace() const { return m_stencilPlace; }
    // The clipart a clipart record keeps, the record's; null for other kinds.
    const CClipart* GetClipart() const { return m_pClipart.get(); }

private:
    CString m_strPath;
    int m_nKind = -1;
    int m_nIndex = -1;
    CAdjustImage m_settings{false};
    CEntryPlace m_matPlace;
    CEntryPlace m_stencilPlace;
    std::unique_ptr<CClipart> m_pClipart;
};
