// The picture object: construction, attachments, and where its original picture comes from.
#include "page/DrawImage.h"

#include "image/ExtMgr.h"
#include "image/PictureInfo.h"
#include "library/DSObjMgr.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/Template.h"
#include "platform/base/Archive.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Path.h"

#include <memory>

IMPLEMENT_SERIAL(CDrawImage, CDrawRect, 0)

namespace {

// By COLORREF order this is red. Both constructors give the brush this colour with style and hatch
// 0.
constexpr COLORREF kDefaultBrushColour = 0x0000FF;
constexpr COLORREF kDarkDefault = 0x000000;
constexpr COLORREF kLightDefault = 0xFFFFFF;
constexpr int kTrueColourMode = 3;
// Pictures that come with their own bit depth are loaded as they are.
constexpr int kFileBitsPerPixel = 0;

// The first picture object of the page (text and clipart skipped) that shows the file of path. Names that
// differ only in letter case are two files here.
CDrawImage* FindPictureWithPath(CTemplate* page, const CString& path) {
    if (!page)
        return nullptr;
    CDrawObjList& objects = page->GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        // DYNAMIC_DOWNCAST gives null for every object that is not a CDrawImage, so those are
        // passed over. The first match in list order wins, and it may be the calling object
        // itself.
        auto* image = DYNAMIC_DOWNCAST(CDrawImage, objects.GetNext(pos));
        if (image && IsSameFile(image->GetFilePath(), path))
            return image;
    }
    return nullptr;
}

} // namespace

CDrawImage::CDrawImage() : CAdjustImage(true) {
    // The default-constructed object has its pen on; the positioned one has it off.
    m_bPen = TRUE;
    m_logbrush = {0, kDefaultBrushColour, 0};
}

CDrawImage::CDrawImage(const CRect& position) : CDrawRect(position), CAdjustImage(true) {
    m_bPen = FALSE;
    m_logbrush = {0, kDefaultBrushColour, 0};
}

CDrawImage::~CDrawImage() {
    // The object owns its stencil and mat and deletes them along with itself.
    delete m_pStencil;
    delete m_pMat;
}

int CDrawImage::GetKind() {
    return kDrawKindImage;
}

void CDrawImage::PrepareRender(int) {}

void CDrawImage::SetStencil(CStencil* stencil) {
    // The old attachment is deleted before the new one is taken, so passing null simply removes
    // it.
    delete m_pStencil;
    m_pStencil = stencil;
    if (m_pStencil && !m_pStencil->IsLoaded())
        m_pStencil->LoadData();
}

void CDrawImage::SetMat(CMat* mat) {
    delete m_pMat;
    m_pMat = mat;
    if (m_pMat && !m_pMat->IsLoaded())
        m_pMat->LoadData();
}

void CDrawImage::RemoveStencil() {
    delete m_pStencil;
    m_pStencil = nullptr;
}

void CDrawImage::RemoveMat() {
    delete m_pMat;
    m_pMat = nullptr;
}

BOOL CDrawImage::AttachNewStencil() {
    // The fresh stencil is held by a smart pointer, so a failed load frees it and leaves
    // m_pStencil as it was.
    std::unique_ptr<CStencil> stencil(new CStencil);
    if (!stencil->LoadData())
        return FALSE;
    delete m_pStencil;
    m_pStencil = stencil.release();
    return TRUE;
}

BOOL CDrawImage::AttachNewMat() {
    // As with the stencil, a failed load frees the fresh mat and keeps m_pMat.
    std::unique_ptr<CMat> mat(new CMat);
    if (!mat->LoadData())
        return FALSE;
    delete m_pMat;
    m_pMat = mat.release();
    return TRUE;
}

void CDrawImage::Clear() {
    // Attachments go first, then the original, the path, and the two working pictures derived from
    // the original. Afterwards the object shows nothing.
    RemoveStencil();
    RemoveMat();
    FreeOriginalDib();
    SetFilePath(CString());
    FreeAdjustedDib();
    FreeRotatedDib();
}

BOOL CDrawImage::SetOriginalPicture(CPictureInfo* picture, BOOL rebuild) {
    // A null picture is a success that changes nothing, not an error.
    if (!picture)
        return TRUE;
    SetOriginalDib(picture);
    // The adjusted picture was made from the previous original, so it is dropped even when no
    // rebuild is asked for.
    FreeAdjustedDib();
    if (rebuild)
        return Rebuild(true) ? TRUE : FALSE;
    return TRUE;
}

BOOL CDrawImage::RebuildAdjusted(BYTE flag) {
    // This always returns TRUE. Without an original picture, the adjusted one simply stays freed.
    FreeAdjustedDib();
    if (GetOriginalDib())
        ApplyAdjustments(flag != 0, true);
    return TRUE;
}

CPictureInfo* CDrawImage::LoadPictureFile(const CString& path) {
    CExtMgr* manager = GetExtMgr();
    if (!manager)
        return nullptr;
    // LoadFile can hand back a second picture through this reference. It goes unused and is
    // deleted whatever the outcome.
    CPictureInfo* second = nullptr;
    std::unique_ptr<CPictureInfo> loaded(manager->LoadFile(path, second, kFileBitsPerPixel));
    delete second;
    if (!loaded || !loaded->IsValid())
        return nullptr;
    // A 24-bit picture passes through as it is. For any other, the converted result is returned
    // and the loaded picture is freed by its smart pointer on return.
    if (loaded->Is24Bit())
        return loaded.release();
    return loaded->ConvertTo24Bit();
}

BOOL CDrawImage::LoadOriginalFromPath() {
    // The file path must already name the file; SharePictureOf sets it first.
    CPictureInfo* picture = LoadPictureFile(GetFilePath());
    if (!picture)
        return FALSE;
    // SetOriginalDib takes its own reference, so the reference held from loading is released right
    // after.
    SetOriginalDib(picture);
    picture->Release();
    return TRUE;
}

BOOL CDrawImage::SharePictureOf(const CString& path, bool resetSettings, BYTE rebuild) {
    // Only the page this object belongs to is searched. Without a page, the file is always loaded.
    CDrawImage* shown = FindPictureWithPath(m_pTemplate, path);
    // This object is the first on the page to show the path, so nothing is loaded again. The
    // adjusted picture is rebuilt only when the settings are not to be reset; with a reset
    // requested, the call returns TRUE at once.
    if (shown == this)
        return resetSettings ? TRUE : RebuildAdjusted(rebuild);
    if (shown) {
        // An object that already names the same file keeps its own original. Otherwise it drops
        // its original and takes the other object's original and its exact path spelling.
        if (!IsSameFile(GetFilePath(), path)) {
            FreeOriginalDib();
            SetOriginalDib(shown->GetOriginalDib());
            SetFilePath(shown->GetFilePath());
        }
    } else {
        // Loaded before anything is let go. A shown picture stays when the file does not load; an object
        // that shows none still takes the path, so that a page keeps the place of a missing file.
        const CString shownPath = GetFilePath();
        const bool showsPicture = GetOriginalDib() != nullptr;
        SetFilePath(path);
        if (!LoadOriginalFromPath()) {
            if (showsPicture)
                SetFilePath(shownPath);
            return FALSE;
        }
        // The adjusted picture belongs to the previous original, so it is dropped.
        FreeAdjustedDib();
    }
    // Only album photos start from fresh settings and the black and white default pair.
    // SetImageFile keeps the object's settings.
    if (resetSettings) {
        ResetSettings();
        SetTwoColors(kDarkDefault, kLightDefault);
    }
    return RebuildAdjusted(rebuild);
}

BOOL CDrawImage::SetImageFile(const CString& path, BYTE rebuild) {
    return SharePictureOf(path, false, rebuild);
}

BOOL CDrawImage::SetPhoto(CDSObj* entry) {
    if (!entry)
        return TRUE;
    CDSObjMgr* manager = GetDSObjMgr();
    // The path is read before the entry is deleted. Without an object manager the path stays
    // empty.
    const CString path = manager ? manager->GetObjectFilePath(entry) : CString();
    delete entry;
    return SharePictureOf(path, true, FALSE);
}

BOOL CDrawImage::SetPictureFromTempFile(HGLOBAL block) {
    // The old original is freed before the block is read, so every failure below leaves the object
    // without one.
    FreeOriginalDib();
    std::unique_ptr<CPictureInfo> read(ReadFileToMemory(block));
    if (!read)
        return FALSE;
    // Both pictures are held by smart pointers, so each early return frees what was made so far.
    std::unique_ptr<CPictureInfo> converted(read->ConvertTo24Bit());
    if (!converted)
        return FALSE;
    colourMode = kTrueColourMode;
    // Only uncompressed BI_RGB data is taken as the original.
    if (converted->GetHeader()->biCompression != BI_RGB)
        return FALSE;
    // SetOriginalDib takes its own reference, and the one released next is the reference this
    // function held.
    CPictureInfo* picture = converted.release();
    SetOriginalDib(picture);
    picture->Release();
    return TRUE;
}

BOOL CDrawImage::HasValidAdjusted() const {
    const CPictureInfo* adjusted = GetAdjustedDib();
    // Both conditions must hold: the picture is present and reports IsValid. A freed adjusted
    // picture counts as invalid.
    return adjusted && adjusted->IsValid() ? TRUE : FALSE;
}
