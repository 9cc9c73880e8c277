#pragma once
// CUndoCopy: a picture object whose mat (kind 0), stencil (kind 1) or whole picture state (kind 2) is
// about to be replaced by a copy or a paste. The mat and stencil are kept as places in their albums; the
// whole state also keeps the picture's path, settings and fill flag, whether its picture is loaded or not.

#include "page/EntryPlace.h"
#include "platform/base/Object.h"

class CDrawImage;

class CUndoCopy : public CObject {
    DECLARE_DYNCREATE(CUndoCopy)
public:
    CUndoCopy() = default;
    // A new picture object and places holding what kind names from source.
    CUndoCopy(int kind, int index, CDrawImage* source);
    ~CUndoCopy() override;

    // Owned by the record.
    CDrawImage* GetImage() const { return m_pImage; }
    int GetKind() const { return m_nKind; }
    int GetIndex() const { return m_nIndex; }
    // Empty where the source had none.
    const CEntryPlace& GetMatPlace() const { return m_matPlace; }
    const CEntryPlace& GetStencilPlace() const { return m_stencilPlace; }

private:
    CDrawImage* m_pImage = nullptr;
    CEntryPlace m_matPlace;
    CEntryPlace m_stencilPlace;
    int m_nKind = -1;
    int m_nIndex = -1;
};
