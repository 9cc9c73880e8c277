#pragma once
// The exports of the effects library, for the library and for the adjustment engine that loads it
// from the program folder and looks each export up by name at every call.

#include "platform/base/WinStructs.h"

#include <cstdint>
#include <iterator>

// The library's file in the program folder.
inline constexpr char kEffectsFileName[] = "libEffects.so";

inline constexpr char kEmbossExportName[] = "Emboss";
inline constexpr char kWaveExportName[] = "Wave";
inline constexpr char kAddNoiseExportName[] = "AddNoise";
inline constexpr char kConeExportName[] = "Cone";
inline constexpr char kFindEdgesExportName[] = "FindEdges";
inline constexpr char kFishEyeExportName[] = "FishEye";
inline constexpr char kMosaicExportName[] = "Mosaic";
inline constexpr char kNegativeExportName[] = "Negative";
inline constexpr char kOilPaintExportName[] = "OilPaint";
inline constexpr char kRaiseExportName[] = "Raise";
inline constexpr char kSolarizeExportName[] = "Solarize";
inline constexpr char kSpreadExportName[] = "Spread";
inline constexpr char kSwirlExportName[] = "Swirl";

// The effect strengths; a strength outside is taken as the nearest end.
inline constexpr int kMinEffectStrength = 1;
inline constexpr int kMaxEffectStrength = 100;

// The export that an adjustment id of the effect range calls (5 Emboss ... 17 Swirl, in the order of
// the effect list), null for any other id. Negative (12) is the one export of type NegativeFunction.
constexpr const char* EffectExportName(int adjustId) {
    constexpr const char* kNames[] = {kEmbossExportName, kWaveExportName,      kAddNoiseExportName,
                                      kConeExportName,   kFindEdgesExportName, kFishEyeExportName,
                                      kMosaicExportName, kNegativeExportName,  kOilPaintExportName,
                                      kRaiseExportName,  kSolarizeExportName,  kSpreadExportName,
                                      kSwirlExportName};
    constexpr int kFirstId = 5;
    if (adjustId < kFirstId || adjustId >= kFirstId + int(std::size(kNames)))
        return nullptr;
    return kNames[adjustId - kFirstId];
}
inline constexpr int kNegativeAdjustId = 12;

// The exports are plain C functions of these types that never let an exception out.

// source: a 24-bit packed DIB (40-byte header, uncompressed, bottom-up or top-down) that stays the
// caller's. Returns a new 24-bit bottom-up packed DIB of the same size with the effect applied at that
// strength, in a global memory block that is returned locked: the caller finds the block with
// GlobalHandle, takes its size with GlobalSize, unlocks and frees it. Null on failure.
using EffectFunction = BITMAPINFOHEADER* (*)(BITMAPINFOHEADER* source, int strength);

// As EffectFunction, for the one effect without a strength.
using NegativeFunction = BITMAPINFOHEADER* (*)(BITMAPINFOHEADER* source);

// A part of an effect's result: the effect drawn on the part (left, top, width, height; top row 0) of
// the source as if that part were the whole picture, and of its result the pixels at the crossings of
// the given columns and rows of the part, both strictly increasing. A preview that shows some pixels
// of a large picture gets them as the whole picture has them, at the cost of those pixels.
struct EffectGrid {
    int left;
    int top;
    int width;
    int height;
    const int* columns;
    int columnCount;
    const int* rows;
    int rowCount;
};

// Whether a grid lies in a source of that size: its part inside the source, its columns and rows strictly
// increasing within the part. Sums are taken in 64 bits, so that no caller's values overflow.
inline bool IsGridInside(const EffectGrid& grid, int sourceWidth, int sourceHeight) {
    const auto increasingWithin = [](const int* values, int count, int end) {
        if (!values || count <= 0)
            return false;
        for (int k = 0; k < count; ++k) {
            if (values[k] < (k == 0 ? 0 : values[k - 1] + 1) || values[k] >= end)
                return false;
        }
        return true;
    };
    return grid.left >= 0 && grid.top >= 0 && grid.width > 0 && grid.height > 0 &&
           std::int64_t{grid.left} + grid.width <= sourceWidth &&
           std::int64_t{grid.top} + grid.height <= sourceHeight &&
           increasingWithin(grid.columns, grid.columnCount, grid.width) &&
           increasingWithin(grid.rows, grid.rowCount, grid.height);
}

// As EffectFunction, for the grid's pixels: a new DIB of columnCount x rowCount, its pixel (i, j) the
// result's at (columns[i], rows[j]). Null as well for a grid that does not lie in the source.
using EffectGridFunction = BITMAPINFOHEADER* (*)(BITMAPINFOHEADER* source, int strength,
                                                 const EffectGrid* grid);

// The export that draws a grid of an effect whose pixels depend on more than their own colour (a
// neighbourhood, their place in the picture), by the name of its whole-picture export with "Grid"
// appended; null for the two tone mappings, whose pixels a caller maps itself, and any other id.
constexpr const char* EffectGridExportName(int adjustId) {
    constexpr const char* kNames[] = {"EmbossGrid",    "WaveGrid",    "AddNoiseGrid", "ConeGrid",
                                      "FindEdgesGrid", "FishEyeGrid", "MosaicGrid",   nullptr,
                                      "OilPaintGrid",  "RaiseGrid",   nullptr,        "SpreadGrid",
                                      "SwirlGrid"};
    constexpr int kFirstId = 5;
    if (adjustId < kFirstId || adjustId >= kFirstId + int(std::size(kNames)))
        return nullptr;
    return kNames[adjustId - kFirstId];
}
