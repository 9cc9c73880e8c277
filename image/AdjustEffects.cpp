/*
 * Applies effects to a picture's DIB through functions exported by separately loaded modules, and
 * red-eye reduction through the imaging bitmap. Both paths end in ReplaceWithCheckedDib, which
 * validates the new DIB in a scratch CPictureInfo and only then hands it over, so on any failure
 * the picture keeps its old DIB and false is returned. Library results arrive as locked global
 * blocks that TakeLibraryResult frees once checked.
 */
#include "image/AdjustEffects.h"

#include "effects/EffectsExports.h"
#include "image/AdjustImage.h"
#include "image/PictureInfo.h"
#include "platform/base/AppServices.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Module.h"
#include "platform/imaging/ImagingBitmap.h"
#include "rastrum/RastrumExports.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

static_assert(kNegativeAdjustId == kAdjustNegative);

// The curl's fixed look: white behind the flap, a fully shaded flap that hides the picture, the
// bottom right corner, with a shadow.
constexpr BYTE kCurlBack = 0xFF;
constexpr double kCurlShading = 1.0;
constexpr double kCurlTransparency = 0.0;
constexpr LONG kCurlCorner = 3;
constexpr BYTE kCurlShadow = 1;

BITMAPINFOHEADER* CallEffectsLibrary(BITMAPINFOHEADER* dib, int id, int value) {
    const HMODULE module = AppServices().GetEffectsModule();
    if (!module)
        return nullptr;
    // A missing module or export yields nullptr, which TakeLibraryResult turns into false with the
    // picture unchanged.
    FARPROC function = GetProcAddress(module, EffectExportName(id));
    if (!function)
        return nullptr;
    // The negative export takes only the DIB; every other effect also gets the value.
    if (id == kAdjustNegative)
        return reinterpret_cast<NegativeFunction>(function)(dib);
    return reinterpret_cast<EffectFunction>(function)(dib, value);
}

BITMAPINFOHEADER* CallPageCurl(BITMAPINFOHEADER* dib, int value) {
    const HMODULE module = AppServices().GetRastrumModule();
    if (!module)
        return nullptr;
    auto function = reinterpret_cast<PageCurlFunction>(GetProcAddress(module, kPageCurlExportName));
    if (!function)
        return nullptr;
    CurlSettings settings = PageCurlSettings(dib->biWidth, dib->biHeight, value);
    return function(dib, &settings);
}

// A relative region of the settings in pixels of a width x height picture, top row 0.
RECT RegionRect(const ADJUST::RedEyeRegion& region, int width, int height) {
    // Fractions scale by truncation: left 0.35 and right 0.65 on a 200-pixel width give 70 and
    // 130. The swaps put reversed edges in order.
    const auto scaled = [](double fraction, int size) { return static_cast<LONG>(size * fraction); };
    RECT rect{scaled(region.left, width), scaled(region.top, height), scaled(region.right, width),
              scaled(region.bottom, height)};
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

} // namespace

bool ReplaceWithCheckedDib(CPictureInfo& picture, const void* dib, std::size_t size) {
    CPictureInfo checked;
    if (!checked.SetExternalDib(dib, size))
        return false;
    // The length is read before Detach passes the validated block to picture.
    const DWORD length = checked.GetLength();
    picture.Attach(checked.Detach(), length);
    return true;
}

CurlSettings PageCurlSettings(LONG width, LONG height, int value) {
    CurlSettings settings{};
    // value is a percentage of the picture: a 640x480 picture at 25 gets a 160x120 curl, integer
    // division dropping any fraction.
    settings.curlWidth = width * value / 100;
    settings.curlHeight = height * value / 100;
    settings.backRed = settings.backGreen = settings.backBlue = kCurlBack;
    settings.shading = kCurlShading;
    settings.transparency = kCurlTransparency;
    settings.corner = kCurlCorner;
    settings.shadow = kCurlShadow;
    return settings;
}

bool TakeLibraryResult(CPictureInfo& picture, BITMAPINFOHEADER* result) {
    if (!result)
        return false;
    // The result points into a locked global block; GlobalHandle recovers it, its allocated size
    // bounds the check, and it is unlocked and freed whether or not it passed.
    HGLOBAL block = GlobalHandle(result);
    if (!block)
        return false;
    const bool taken = ReplaceWithCheckedDib(picture, result, GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return taken;
}

bool ApplyLibraryEffect(CPictureInfo& picture, int id, int value) {
    // Ids outside emboss..curl are refused before any module is touched; the curl alone goes to
    // the rastrum module.
    if (!picture.IsValid() || id < kAdjustEmboss || id > kAdjustCurl)
        return false;
    BITMAPINFOHEADER* dib = picture.GetHeader();
    BITMAPINFOHEADER* result =
        id == kAdjustCurl ? CallPageCurl(dib, value) : CallEffectsLibrary(dib, id, value);
    return TakeLibraryResult(picture, result);
}

bool ApplyRedEyeReduction(CPictureInfo& picture, const ADJUST& settings) {
    if (!picture.IsValid())
        return false;
    CImagingBitmap bitmap;
    if (!bitmap.Load(picture.GetHeader(), picture.GetLength(), 0))
        return false;
    const int last = std::clamp(settings.currentRegion, 0, ADJUST::kRedEyeSlots - 1);
    bool corrected = false;
    for (int i = 0; i <= last; ++i) {
        const ADJUST::RedEyeRegion& region = settings.redEye[i];
        const RECT rect = RegionRect(region, bitmap.GetWidth(), bitmap.GetHeight());
        // |= does not stop early, so every region up to the stack top is corrected, and one
        // success is enough to replace the picture.
        corrected |= bitmap.CorrectRedEye(rect, region.colour, region.threshold);
    }
    if (!corrected)
        return false;
    const std::vector<BYTE>& dib = bitmap.GetDib();
    return ReplaceWithCheckedDib(picture, dib.data(), dib.size());
}
