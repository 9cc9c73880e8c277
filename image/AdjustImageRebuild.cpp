// The rebuild: the adjusted picture made from the original and the settings.
#include "image/AdjustEffects.h"
#include "image/AdjustImage.h"
#include "image/DibConvert.h"
#include "image/DibGeometry.h"
#include "image/PictureInfo.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBeep.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// The conversion's true-colour result where the settings allow it.
constexpr int kOutKindEither = 1;
// The two-colour mode's colours of a single tone adjustment.
constexpr COLORREF kDefaultDark = 0x000000;
constexpr COLORREF kDefaultLight = 0xFFFFFF;

// The whole picture through the conversion with the settings: a new block, or null.
HGLOBAL ConvertWhole(const CPictureInfo& picture, const ADJUST& settings, COLORREF dark, COLORREF light) {
    // Source rows 0 to height and a target of the picture's own width and height: the conversion
    // covers the whole picture at its own size, so nothing is scaled or cut.
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    return ConvertDib(picture.GetHeader(), 0, height, CRect(0, 0, width, height), width, height, &settings,
                      CAdjustImage::kSharpenRadius, kOutKindEither, dark, light);
}

// A 24-bit picture whose header is the one the conversion writes, so that a conversion that keeps its
// pixels would give back its bytes.
bool IsConversionForm(const CPictureInfo& picture) {
    // The header the conversion writes is built field by field and compared byte for byte, so any
    // other size, compression, resolution or colour count rules the picture out.
    const BITMAPINFOHEADER& header = *picture.GetHeader();
    const std::int64_t imageBytes = DibImageBytes(header.biWidth, header.biHeight, 24);
    const BITMAPINFOHEADER expected{sizeof(BITMAPINFOHEADER),
                                    header.biWidth,
                                    header.biHeight,
                                    1,
                                    24,
                                    BI_RGB,
                                    static_cast<DWORD>(imageBytes),
                                    0,
                                    0,
                                    0,
                                    0};
    // A top-down picture (negative height) never qualifies, and the length must be exactly header
    // plus pixels, so a colour table or trailing bytes also rule it out.
    return header.biHeight > 0 && std::memcmp(&header, &expected, sizeof expected) == 0 &&
           picture.GetLength() == sizeof(BITMAPINFOHEADER) + imageBytes;
}

// The pointer is cleared even when it was already null, so a second call does nothing.
void Release(CPictureInfo*& picture) {
    if (picture)
        picture->Release();
    picture = nullptr;
}

} // namespace

// The adjusted picture is dropped first, so a missing original or a failed rebuild leaves none and
// the result is false.
bool CAdjustImage::Rebuild(bool exactRotation) {
    Release(m_adjusted);
    if (m_original)
        ApplyAdjustments(true, exactRotation);
    return m_adjusted != nullptr;
}

bool CAdjustImage::ResetAndRebuild() {
    // The rebuild uses the exact rotation that the settings hold after ResetSettings.
    ResetSettings();
    return Rebuild(true);
}

bool CAdjustImage::ApplyAdjustments(bool convert, bool exactRotation) {
    // An original of length 0 counts as none. The file must load again before anything else; on
    // failure the adjusted picture is kept as it was.
    if (!m_original || static_cast<LONG>(m_original->GetLength()) < 1)
        return false;
    if (!m_original->LoadFile(m_filePath)) {
        MessageBeep(MB_ICONQUESTION);
        return false;
    }
    Release(m_adjusted);
    // Sharing takes an extra reference, so m_adjusted and m_original point to one picture and each
    // release drops one reference.
    if (KeepsOriginal(convert)) {
        m_original->AddRef();
        m_adjusted = m_original;
    } else if (!BuildAdjusted(convert)) {
        return false;
    }
    // This runs before rotation, so the temporary file gets the unturned picture that SetRotation
    // later turns.
    KeepUnrotated();
    // The rotation is in tenths of a degree; any multiple of 3600, 0 included, needs no turn.
    // Without exactRotation, division truncates toward zero: 1350 gives 900, -1350 gives -900, and
    // 450 gives 0, which still goes through RotateAdjusted.
    if (rotation % 3600 != 0)
        RotateAdjusted(exactRotation ? rotation : rotation / 900 * 900);
    return m_adjusted != nullptr;
}

// True when crop, effects and conversion would give the original's bytes back.
bool CAdjustImage::KeepsOriginal(bool convert) const {
    // Cropping, any effect or a depth other than 24 bits always changes the bytes. With convert,
    // the picture must also already be in the conversion's form, and the conversion must keep true
    // colour for these settings.
    if (cropOn || effectCount > 0 || !m_original->Is24Bit())
        return false;
    return !convert || (IsConversionForm(*m_original) && ConversionKeepsTrueColour(this, kSharpenRadius));
}

bool CAdjustImage::BuildAdjusted(bool convert) {
    // Crop, effects and conversion all work on this 24-bit picture, whatever the original's depth.
    m_adjusted = m_original->ConvertTo24Bit();
    if (!m_adjusted)
        return false;
    if (cropOn && !CropAdjusted())
        return false;
    // A stored count outside 0..kEffectSlots reads no slot past the array. An effect that fails
    // leaves the picture unchanged and does not stop the build.
    const int used = std::clamp(effectCount, 0, kEffectSlots);
    for (int i = 0; i < used; ++i)
        ApplyEffect(m_adjusted, effects[i].id, effects[i].value);
    return !convert || ConvertAdjusted();
}

void CAdjustImage::KeepUnrotated() {
    Release(m_unrotated);
    if (m_tempFile == INVALID_HANDLE_VALUE)
        return;
    m_adjusted->AddRef();
    m_unrotated = m_adjusted;
}

bool CAdjustImage::CropAdjusted() {
    const int width = m_adjusted->GetWidth();
    const int height = m_adjusted->GetHeight();
    // The crop edges are shares of the size, truncated: width 200 with left 0.25 and right 0.75
    // gives columns 50..150. NormalizeRect swaps edges stored the wrong way round.
    CRect cut(static_cast<int>(width * cropLeft), static_cast<int>(height * cropTop),
              static_cast<int>(width * cropRight), static_cast<int>(height * cropBottom));
    cut.NormalizeRect();
    // An empty cut gives null, and the adjusted picture is released either way, so a failed crop
    // leaves none.
    CPictureInfo* cropped = cut.Width() > 0 && cut.Height() > 0 ? m_adjusted->Crop24(cut) : nullptr;
    Release(m_adjusted);
    m_adjusted = cropped;
    return m_adjusted != nullptr;
}

bool CAdjustImage::ConvertAdjusted() {
    // This object's settings and two-colour mode colours drive the conversion. On failure it beeps
    // and drops the adjusted picture.
    HGLOBAL converted = ConvertWhole(*m_adjusted, *this, m_darkColour, m_lightColour);
    if (!converted) {
        MessageBeep(MB_ICONQUESTION);
        Release(m_adjusted);
        return false;
    }
    Release(m_adjusted);
    // ReadFileToMemory takes the block and frees it whether or not a picture comes out.
    m_adjusted = ReadFileToMemory(converted);
    return m_adjusted != nullptr;
}

void CAdjustImage::RotateAdjusted(int tenths) {
    // Any earlier mask is released before the new turn, and a null result leaves no adjusted
    // picture.
    Release(m_rotatedMask);
    CPictureInfo* rotated = m_adjusted->Rotate(tenths, m_rotatedMask);
    Release(m_adjusted);
    m_adjusted = rotated;
}

bool CAdjustImage::ApplyEffect(CPictureInfo* picture, int id, int value) {
    if (!picture || !picture->IsValid())
        return false;
    // Tone ids 0..4 run through a temporary object without a temporary file that holds only that
    // one setting, with default black and white rather than this object's colours. For example,
    // contrast at 40 converts with just contrast 40.
    if (id >= kAdjustBrightness && id <= kAdjustGamma) {
        CAdjustImage tone(false);
        tone.SetAdjustPercent(id, value);
        const UniqueGlobal converted(ConvertWhole(*picture, tone, kDefaultDark, kDefaultLight));
        if (!converted) {
            MessageBeep(MB_ICONQUESTION);
            return false;
        }
        const CGlobalLock lock(converted.get());
        return lock.Bytes() && ReplaceWithCheckedDib(*picture, lock.Bytes(), lock.Size());
    }
    // Red-eye correction uses this object's regions; value is not used.
    if (id == kAdjustRedEye)
        return ApplyRedEyeReduction(*picture, *this);
    // Every other id goes to the library, which returns false for ids it does not handle.
    return ApplyLibraryEffect(*picture, id, value);
}

CPictureInfo* CAdjustImage::ReadFileToMemory(HGLOBAL block) {
    // The unique_ptr deletes the new picture on every path that returns null.
    auto picture = std::make_unique<CPictureInfo>();
    if (!block) {
        if (!picture->ReadBmpFile(m_filePath))
            return nullptr;
        return picture.release();
    }
    bool taken = false;
    {
        const CGlobalLock lock(block);
        taken = lock.Bytes() && picture->SetExternalDib(lock.Bytes(), lock.Size());
    }
    GlobalFree(block);
    return taken ? picture.release() : nullptr;
}
