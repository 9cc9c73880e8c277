// The undo record of a picture object's mat, stencil or state before a copy.
#include "page/UndoCopy.h"

#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawImage.h"

IMPLEMENT_DYNCREATE(CUndoCopy, CObject)

namespace {

constexpr int kCopyMat = 0;
constexpr int kCopyStencil = 1;
constexpr int kCopyAll = 2;

} // namespace

CUndoCopy::CUndoCopy(int kind, int index, CDrawImage* source)
    : m_pImage(new CDrawImage), m_nKind(kind), m_nIndex(index) {
    if (!source)
        return;
    if (kind == kCopyMat || kind == kCopyAll)
        m_matPlace = CEntryPlace(source->GetMat());
    if (kind == kCopyStencil || kind == kCopyAll)
        m_stencilPlace = CEntryPlace(source->GetStencil());
    if (kind != kCopyAll)
        return;
    // Loaded or not: a picture whose file is missing keeps its path and settings in the project, and
    // the undo gives back the project as it was saved.
    m_pImage->CAdjustImage::CopyFrom(source);
    m_pImage->SetStateFlag(source->IsStateFlagClear());
}

CUndoCopy::~CUndoCopy() {
    delete m_pImage;
}
