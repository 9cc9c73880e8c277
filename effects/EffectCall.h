#pragma once
// The one path of every export: the source DIB read, the effect run on its rows for the pixels wanted,
// the result handed out as a new DIB in locked global memory.

#include "effects/EffectsExports.h"
#include "effects/PixelGrid.h"
#include "platform/base/WinStructs.h"
#include "platform/imaging/Resampler.h"

// An effect writes target's every pixel (columnCount x rowCount of the grid, both 24-bit, top row first):
// the pixel (i, j) of its result on source at (grid column i, grid row j), at a strength of
// kMinEffectStrength..kMaxEffectStrength. False when it could not.
using EffectBody = bool (*)(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target,
                            int strength);

// Runs the effect on the whole of a 24-bit packed DIB that stays the caller's; the strength is clamped
// to the effects' range first. Returns the new DIB in a locked global memory block, or null when the
// source is not a 24-bit DIB, memory runs out or the effect fails. Never throws.
BITMAPINFOHEADER* CallEffect(const BITMAPINFOHEADER* source, int strength, EffectBody body);

// The same for the pixels of a grid of a part of the source; null also for a grid that does not lie in
// the source or whose columns or rows do not strictly increase.
BITMAPINFOHEADER* CallEffectOnGrid(const BITMAPINFOHEADER* source, int strength, const EffectGrid* grid,
                                   EffectBody body);
