// The preview's rendering on a working original reduced to the pixels the preview takes.

#include "editing/PreviewPicture.h"

#include "effects/EffectsExports.h"
#include "image/AdjustEffects.h"
#include "image/DibGeometry.h"
#include "image/DibRows.h"
#include "image/DibSharpen.h"
#include "image/PictureInfo.h"
#include "platform/base/AppServices.h"
#include "platform/base/Module.h"
#include "platform/gdi/Stretch.h"
#include "rastrum/RastrumExports.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>

namespace {

// Quarter turns of the preview's rotation, which turns by whole quarters only.
int QuarterTurns(const ADJUST& settings) {
    return (settings.rotation / 900 % 4 + 4) % 4;
}

// The part of the original that the crop keeps, as the rebuild cuts it.
CRect CropCut(const CAdjustImage& settings, int width, int height) {
    if (!settings.cropOn)
        return CRect(0, 0, width, height);
    CRect cut(static_cast<int>(width * settings.cropLeft), static_cast<int>(height * settings.cropTop),
              static_cast<int>(width * settings.cropRight), static_cast<int>(height * settings.cropBottom));
    cut.NormalizeRect();
    return cut;
}

// Sample pixels on each side of a cut-out, for the neighbourhoods of effects that work on the sample (a
// library without grids, several effects from a file): the cut-out's edge is no edge of the picture.
constexpr int kNeighbourhoodMargin = 8;

// The library export that draws a grid of the settings' one effect on the full original, or null: no
// effect, one whose pixels depend on their own colour only, several effects (from a file), or no such
// export. The page curl comes from the resampling library.
FARPROC GridEffectOf(const ADJUST& settings) {
    if (settings.effectCount != 1)
        return nullptr;
    const int id = settings.effects[0].id;
    const char* name = id == kAdjustCurl ? kPageCurlGridExportName : EffectGridExportName(id);
    if (!name)
        return nullptr;
    const HMODULE module =
        id == kAdjustCurl ? AppServices().GetRastrumModule() : AppServices().GetEffectsModule();
    return module ? GetProcAddress(module, name) : nullptr;
}

// The effects whose result at a pixel depends on the whole picture (the relief's tones spread over all
// of it, warps about the centre, the border's bevel, the mosaic's grid, the curled corner) and that are
// not drawn on a grid of the full original: on a cut-out they would show another picture.
bool ActsOnTheWholePicture(const ADJUST& settings) {
    if (GridEffectOf(settings))
        return false;
    for (int i = 0; i < std::clamp(settings.effectCount, 0, ADJUST::kEffectSlots); ++i) {
        switch (settings.effects[i].id) {
        case kAdjustEmboss:
        case kAdjustWave:
        case kAdjustCone:
        case kAdjustFishEye:
        case kAdjustMosaic:
        case kAdjustRaise:
        case kAdjustSwirl:
        case kAdjustCurl:
            return true;
        default:
            break;
        }
    }
    return false;
}

// The picture pixels (counted from the left or the top of the full result, in order) that the preview
// takes along one axis, and which of them the shown part is.
struct SampleAxis {
    std::vector<int> pixels;
    int shownBegin = 0;
    int shownEnd = 0;
};

// What the view shows: the nearest-neighbour walk where it shrinks, every pixel of the span where it does
// not; where the span cuts the picture, with a margin of pixels at the walk's spacing beyond the cut.
SampleAxis ShownPixels(const AxisSpan& span, int extent, bool cutBefore, bool cutAfter) {
    std::vector<int> shown =
        DrawnPixels(span.sourceEnd - span.sourceStart, span.targetEnd - span.targetStart);
    if (shown.empty())
        return {};
    for (int& pixel : shown)
        pixel += span.sourceStart;
    const int step = std::max(1, (span.sourceEnd - span.sourceStart) / static_cast<int>(shown.size()));
    SampleAxis axis;
    for (int k = kNeighbourhoodMargin; k > 0 && cutBefore; --k) {
        if (shown.front() - k * step >= 0)
            axis.pixels.push_back(shown.front() - k * step);
    }
    axis.shownBegin = static_cast<int>(axis.pixels.size());
    axis.pixels.insert(axis.pixels.end(), shown.begin(), shown.end());
    axis.shownEnd = static_cast<int>(axis.pixels.size());
    for (int k = 1; k <= kNeighbourhoodMargin && cutAfter; ++k) {
        if (shown.back() + k * step < extent)
            axis.pixels.push_back(shown.back() + k * step);
    }
    return axis;
}

// The whole axis at the view's scale, of which the view shows its span: the picture rectangle runs from
// start to end on the client.
SampleAxis WholeAxisPixels(const AxisSpan& span, int start, int end, int extent) {
    SampleAxis axis;
    axis.pixels = DrawnPixels(extent, end - start);
    if (static_cast<int>(axis.pixels.size()) != end - start)
        return {};
    axis.shownBegin = span.targetStart - start;
    axis.shownEnd = span.targetEnd - start;
    return axis;
}

// Where one axis of the full result lies on the original: along its rows or its columns, and whether
// backwards. The conversion mirrors and flips before the quarter turns (mirror and flip together do
// neither).
struct AxisLink {
    bool alongRows;
    bool reversed;
};

void LinkAxes(const ADJUST& settings, AxisLink& across, AxisLink& down) {
    const bool mirrored = settings.mirror && !settings.flip;
    const bool flipped = settings.flip && !settings.mirror;
    switch (QuarterTurns(settings)) {
    case 1:
        across = {true, flipped};
        down = {false, !mirrored};
        break;
    case 2:
        across = {false, !mirrored};
        down = {true, !flipped};
        break;
    case 3:
        across = {true, !flipped};
        down = {false, mirrored};
        break;
    default:
        across = {false, mirrored};
        down = {true, flipped};
        break;
    }
}

// Pixels of the full result's axis as pixels of the original, whose kept part starts at offset and is
// extent long on that axis.
std::vector<int> OnOriginal(const std::vector<int>& pixels, bool reversed, int offset, int extent) {
    const size_t count = pixels.size();
    std::vector<int> placed(count);
    for (size_t k = 0; k < count; ++k)
        placed[k] = offset + (reversed ? extent - 1 - pixels[count - 1 - k] : pixels[k]);
    return placed;
}

// A relative edge of the kept part as an edge of the sample that holds the given pixels of it (in order):
// the sample's first pixel at or beyond the edge's pixel, placed in the middle of its pixel so that the
// rebuild's truncation finds it again.
double EdgeOnSample(double edge, int keptExtent, int keptStart, const std::vector<int>& pixels) {
    const int pixel = keptStart + static_cast<int>(keptExtent * edge);
    const auto first = std::lower_bound(pixels.begin(), pixels.end(), pixel);
    return (static_cast<double>(first - pixels.begin()) + 0.5) / static_cast<double>(pixels.size());
}

// The pixels (in order, without repeats) within radius of the given ones, inside [begin, end).
std::vector<int> Widened(const std::vector<int>& pixels, int radius, int begin, int end) {
    std::vector<int> widened;
    for (const int pixel : pixels) {
        const int first = std::max({begin, pixel - radius, widened.empty() ? begin : widened.back() + 1});
        for (int k = first; k <= std::min(end - 1, pixel + radius); ++k)
            widened.push_back(k);
    }
    return widened;
}

// Where the wanted pixels of an axis of the original lie along the matching axis of the result rendered
// on the sampled ones (both in order): a reversed axis runs backwards through both.
std::vector<int> PickedPositions(const std::vector<int>& wanted, const std::vector<int>& sampled,
                                 bool reversed) {
    const int count = static_cast<int>(wanted.size());
    const int last = static_cast<int>(sampled.size()) - 1;
    std::vector<int> picks(wanted.size());
    for (int k = 0; k < count; ++k) {
        const int pixel = wanted[static_cast<size_t>(reversed ? count - 1 - k : k)];
        const int at =
            static_cast<int>(std::lower_bound(sampled.begin(), sampled.end(), pixel) - sampled.begin());
        picks[static_cast<size_t>(k)] = reversed ? last - at : at;
    }
    return picks;
}

// How many times the wanted pixels the sharpening's neighbourhoods may cost: a preview zoomed to show the
// picture at about half its size or larger renders them (five times the pixels at that scale); a preview
// that shows it much reduced, where they would cost up to 25 times, sharpens at its own scale.
constexpr size_t kWidenedShare = 5;

// Whether the conversion's sharpening changes pixels: it reads their neighbourhood of the converted picture.
bool SharpensNeighbours(const ADJUST& settings) {
    return settings.sharpen && !SharpenKeepsPixels(settings.sharpness, CAdjustImage::kSharpenRadius);
}

} // namespace

std::vector<int> DrawnPixels(int source, int target) {
    if (source <= 0 || target <= 0)
        return {};
    std::vector<int> pixels(static_cast<size_t>(source > target ? target : source));
    if (source > target)
        ColorOnColorSteps(source, target, 0, target, pixels.data());
    else
        std::iota(pixels.begin(), pixels.end(), 0);
    return pixels;
}

CPictureInfo* SamplePicture(const CPictureInfo& original, const std::vector<int>& columns,
                            const std::vector<int>& rows) {
    const BITMAPINFOHEADER* header = original.GetHeader();
    const int bitCount = DibBitCount(header);
    if ((bitCount != 24 && bitCount != 8) || header->biCompression != BI_RGB || IsCoreHeader(header))
        return nullptr;
    const int bytesPerPixel = bitCount / 8;
    const int colours = bitCount == 8 ? DibNumColors(header) : 0;
    const CDibRows source(const_cast<BYTE*>(DibBitsPtr(header)), DibWidth(header), DibHeight(header),
                          bitCount);
    const int width = static_cast<int>(columns.size());
    const int height = static_cast<int>(rows.size());
    const std::int64_t tableBytes = std::int64_t{colours} * sizeof(RGBQUAD);
    const std::int64_t imageBytes = DibImageBytes(width, height, bitCount);
    auto picture = std::make_unique<CPictureInfo>();
    BYTE* block = picture->Allocate(static_cast<DWORD>(sizeof(BITMAPINFOHEADER) + tableBytes + imageBytes));
    if (!block)
        return nullptr;
    const BITMAPINFOHEADER sampled{sizeof(BITMAPINFOHEADER),
                                   width,
                                   height,
                                   1,
                                   static_cast<WORD>(bitCount),
                                   BI_RGB,
                                   static_cast<DWORD>(imageBytes),
                                   0,
                                   0,
                                   static_cast<DWORD>(colours),
                                   0};
    std::memcpy(block, &sampled, sizeof sampled);
    std::memcpy(block + sizeof sampled, DibColorTablePtr(header), static_cast<size_t>(tableBytes));
    BYTE* bits = block + sizeof sampled + tableBytes;
    std::memset(bits, 0, static_cast<size_t>(imageBytes));
    const CDibRows target(bits, width, height, bitCount);
    for (int y = 0; y < height; ++y) {
        const BYTE* in = source.Row(rows[static_cast<size_t>(y)]);
        BYTE* out = target.Row(y);
        for (const int x : columns) {
            std::memcpy(out, in + std::int64_t{bytesPerPixel} * x, static_cast<size_t>(bytesPerPixel));
            out += bytesPerPixel;
        }
    }
    return picture.release();
}

void CPreviewPicture::PictureRelease::operator()(CPictureInfo* picture) const {
    if (picture)
        picture->Release();
}

CSize CPreviewPicture::FullSize(const CAdjustImage& settings) {
    const CPictureInfo* original = settings.GetOriginalDib();
    if (!original || !original->IsValid())
        return CSize();
    const CRect cut = CropCut(settings, original->GetWidth(), std::abs(original->GetHeight()));
    if (cut.Width() <= 0 || cut.Height() <= 0)
        return CSize();
    return QuarterTurns(settings) % 2 ? CSize(cut.Height(), cut.Width()) : cut.Size();
}

bool CPreviewPicture::Render(const CAdjustImage& settings, const CPreviewView& view) {
    const CPictureInfo* original = settings.GetOriginalDib();
    if (!original || !original->IsValid())
        return false;
    // The pixels the view shows, or, where the view cuts the picture and an effect needs all of it, the
    // whole picture at the view's scale. Either way about as many pixels as the preview has.
    const CRect& rect = view.GetPictureRect();
    const CSize client = view.GetClientSize();
    const CSize full = FullSize(settings);
    const AxisSpan acrossSpan = view.HorizontalSpan();
    const AxisSpan downSpan = view.VerticalSpan();
    const bool whole = rect.left >= 0 && rect.top >= 0 && rect.right <= client.cx && rect.bottom <= client.cy;
    SampleAxis across, down;
    if (whole || !ActsOnTheWholePicture(settings)) {
        across = ShownPixels(acrossSpan, full.cx, rect.left<0, rect.right> client.cx);
        down = ShownPixels(downSpan, full.cy, rect.top<0, rect.bottom> client.cy);
    } else {
        across = WholeAxisPixels(acrossSpan, rect.left, rect.right, full.cx);
        down = WholeAxisPixels(downSpan, rect.top, rect.bottom, full.cy);
    }
    const bool sampled = !across.pixels.empty() && !down.pixels.empty();
    const bool smaller = sampled && (static_cast<int>(across.pixels.size()) < full.cx ||
                                     static_cast<int>(down.pixels.size()) < full.cy);
    const bool inside = sampled && across.pixels.front() >= 0 && down.pixels.front() >= 0 &&
                        across.pixels.back() < full.cx && down.pixels.back() < full.cy;
    std::vector<int> columns, rows;
    if (smaller && inside) {
        AxisLink acrossLink{}, downLink{};
        LinkAxes(settings, acrossLink, downLink);
        const CRect cut = CropCut(settings, original->GetWidth(), std::abs(original->GetHeight()));
        for (const auto& [pixels, link] :
             {std::pair(&across.pixels, acrossLink), std::pair(&down.pixels, downLink)}) {
            std::vector<int>& onOriginal = link.alongRows ? rows : columns;
            onOriginal = link.alongRows ? OnOriginal(*pixels, link.reversed, cut.top, cut.Height())
                                        : OnOriginal(*pixels, link.reversed, cut.left, cut.Width());
        }
        m_shown = CRect(across.shownBegin, down.shownBegin, across.shownEnd, down.shownEnd);
    }
    const bool same = !m_stale && m_sampledFrom == original && m_columns == columns && m_rows == rows &&
                      GetPicture() != nullptr;
    if (same)
        return true;
    return Rebuild(settings, std::move(columns), std::move(rows));
}

bool CPreviewPicture::Rebuild(const CAdjustImage& settings, std::vector<int> columns, std::vector<int> rows) {
    CPictureInfo* original = settings.GetOriginalDib();
    m_stale = false;
    m_picked.reset();
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    // The sharpening reads each pixel's neighbourhood: the sample then holds the neighbourhoods of the
    // wanted pixels, which are picked from its result, while that costs at most kWidenedShare times the
    // wanted pixels. A preview that shows the picture much reduced sharpens at its own scale.
    std::vector<int> sampledColumns = m_columns, sampledRows = m_rows;
    if (!m_columns.empty() && SharpensNeighbours(settings)) {
        const CRect cut = CropCut(settings, original->GetWidth(), std::abs(original->GetHeight()));
        sampledColumns = Widened(m_columns, CAdjustImage::kSharpenRadius, cut.left, cut.right);
        sampledRows = Widened(m_rows, CAdjustImage::kSharpenRadius, cut.top, cut.bottom);
        if (sampledColumns.size() * sampledRows.size() > kWidenedShare * m_columns.size() * m_rows.size()) {
            sampledColumns = m_columns;
            sampledRows = m_rows;
        }
    }
    const bool widened = sampledColumns.size() != m_columns.size() || sampledRows.size() != m_rows.size();
    const bool sameSample = m_sample && m_sampledFrom == original && m_sampledColumns == sampledColumns &&
                            m_sampledRows == sampledRows;
    m_sampledFrom = original;
    m_sampledColumns = std::move(sampledColumns);
    m_sampledRows = std::move(sampledRows);
    if (!sameSample)
        m_sample.reset(m_columns.empty() ? nullptr
                                         : SamplePicture(*original, m_sampledColumns, m_sampledRows));
    m_reduced = m_sample != nullptr;
    m_render.CopyFrom(&settings);
    if (!m_reduced) {
        m_columns.clear();
        m_rows.clear();
        m_render.SetOriginalDib(original);
        return m_render.Rebuild(false);
    }
    // The effect is drawn from the full original, so that its neighbourhoods and its place in the picture
    // are those of the full picture; the rest of the settings work on the sample.
    if (CPictureInfo* drawn = DrawEffectOnGrid(settings, *original)) {
        m_render.SetOriginalDib(drawn);
        drawn->Release();
        m_render.effectCount = 0;
    } else {
        m_render.SetOriginalDib(m_sample.get());
    }
    PlaceOnSample(settings, *original);
    if (!m_render.Rebuild(false) || !widened)
        return GetPicture() != nullptr;
    AxisLink across{}, down{};
    LinkAxes(settings, across, down);
    const auto picks = [&](const AxisLink& link) {
        return link.alongRows ? PickedPositions(m_rows, m_sampledRows, link.reversed)
                              : PickedPositions(m_columns, m_sampledColumns, link.reversed);
    };
    m_picked.reset(SamplePicture(*m_render.GetAdjustedDib(), picks(across), picks(down)));
    return m_picked != nullptr;
}

// A new picture (the caller's) of the sample's size: the settings' one effect at the sample's pixels of its
// result on the original's kept part; null when the effect is not drawn on a grid or could not be.
CPictureInfo* CPreviewPicture::DrawEffectOnGrid(const CAdjustImage& settings, CPictureInfo& original) const {
    const FARPROC draw = GridEffectOf(settings);
    if (!draw || !original.Is24Bit())
        return nullptr;
    const CRect cut = CropCut(settings, original.GetWidth(), std::abs(original.GetHeight()));
    std::vector<int> columns = m_sampledColumns, rows = m_sampledRows;
    for (int& column : columns)
        column -= cut.left;
    for (int& row : rows)
        row -= cut.top;
    const EffectGrid grid{cut.left,       cut.top,
                          cut.Width(),    cut.Height(),
                          columns.data(), static_cast<int>(columns.size()),
                          rows.data(),    static_cast<int>(rows.size())};
    const int value = settings.effects[0].value;
    BITMAPINFOHEADER* drawn = nullptr;
    if (settings.effects[0].id == kAdjustCurl) {
        CurlSettings curl = PageCurlSettings(cut.Width(), cut.Height(), value);
        drawn = reinterpret_cast<PageCurlGridFunction>(draw)(original.GetHeader(), &curl, &grid);
    } else {
        drawn = reinterpret_cast<EffectGridFunction>(draw)(original.GetHeader(), value, &grid);
    }
    auto* picture = new CPictureInfo;
    if (!TakeLibraryResult(*picture, drawn)) {
        picture->Release();
        return nullptr;
    }
    return picture;
}

// The reduced original holds only the kept part, and the red-eye regions (relative to the kept part) are
// moved onto the sample's pixels.
void CPreviewPicture::PlaceOnSample(const CAdjustImage& settings, const CPictureInfo& original) {
    const CRect cut = CropCut(settings, original.GetWidth(), std::abs(original.GetHeight()));
    m_render.cropOn = 0;
    for (ADJUST::RedEyeRegion& region : m_render.redEye) {
        const auto [left, right] = std::minmax(region.left, region.right);
        const auto [top, bottom] = std::minmax(region.top, region.bottom);
        region.left = EdgeOnSample(left, cut.Width(), cut.left, m_sampledColumns);
        region.right = EdgeOnSample(right, cut.Width(), cut.left, m_sampledColumns);
        region.top = EdgeOnSample(top, cut.Height(), cut.top, m_sampledRows);
        region.bottom = EdgeOnSample(bottom, cut.Height(), cut.top, m_sampledRows);
    }
}

CRect CPreviewPicture::SourceRect(const CPreviewView& view) const {
    if (m_reduced && GetPicture())
        return m_shown;
    const AxisSpan across = view.HorizontalSpan();
    const AxisSpan down = view.VerticalSpan();
    return CRect(across.sourceStart, down.sourceStart, across.sourceEnd, down.sourceEnd);
}
