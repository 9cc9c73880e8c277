// The library's exports: plain C functions over the effects, which never let an exception out.
#include "effects/Bevel.h"
#include "effects/EffectCall.h"
#include "effects/EffectsExports.h"
#include "effects/Mosaic.h"
#include "effects/Noise.h"
#include "effects/OilPaint.h"
#include "effects/RadialWarp.h"
#include "effects/Relief.h"
#include "effects/Tones.h"
#include "effects/Waves.h"

#include <type_traits>

// The macro gives each export C linkage, so that its symbol is the plain name the engine looks up
// (Emboss as kEmbossExportName, EmbossGrid as "EmbossGrid"), and default visibility, so that the
// symbol stays visible in the shared library even where a build hides symbols by default.
#define EFFECTS_EXPORT extern "C" __attribute__((visibility("default")))

// Each whole-picture export only picks its row body; CallEffect reads the source DIB, clamps the
// strength, runs the body and hands back the locked block, or null on any failure.
EFFECTS_EXPORT BITMAPINFOHEADER* Emboss(BITMAPINFOHEADER* source, int strength) {
    return CallEffect(source, strength, EmbossRows);
}

// Each grid export passes the caller's grid on unchanged; CallEffectOnGrid returns null for a grid
// that does not lie in the source or whose columns or rows do not strictly increase.
EFFECTS_EXPORT BITMAPINFOHEADER* EmbossGrid(BITMAPINFOHEADER* source, int strength, const EffectGrid* grid) {
    return CallEffectOnGrid(source, strength, grid, EmbossRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* Wave(BITMAPINFOHEADER* source, int strength) {
    return CallEffect(source, strength, WaveRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* WaveGrid(BITMAPINFOHEADER* source, int strength, const EffectGrid* grid) {
    return CallEffectOnGrid(source, strength, grid, WaveRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* AddNoise(BITMAPINFOHEADER* source, int strength) {
    return CallEffect(source, strength, AddNoiseRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* AddNoiseGrid(BITMAPINFOHEADER* source, int strength,
                                              const EffectGrid* grid) {
    return CallEffectOnGrid(source, strength, grid, AddNoiseRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* Cone(BITMAPINFOHEADER* source, int strength) {
    return CallEffect(source, strength, ConeRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* ConeGrid(BITMAPINFOHEADER* source, int strength, const EffectGrid* grid) {
    return CallEffectOnGrid(source, strength, grid, ConeRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* FindEdges(BITMAPINFOHEADER* source, int strength) {
    return CallEffect(source, strength, FindEdgesRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* FindEdgesGrid(BITMAPINFOHEADER* source, int strength,
                                               const EffectGrid* grid) {
    return CallEffectOnGrid(source, strength, grid, FindEdgesRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* FishEye(BITMAPINFOHEADER* source, int strength) {
    return CallEffect(source, strength, FishEyeRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* FishEyeGrid(BITMAPINFOHEADER* source, int strength, const EffectGrid* grid) {
    return CallEffectOnGrid(source, strength, grid, FishEyeRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* Mosaic(BITMAPINFOHEADER* source, int strength) {
    return CallEffect(source, strength, MosaicRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* MosaicGrid(BITMAPINFOHEADER* source, int strength, const EffectGrid* grid) {
    return CallEffectOnGrid(source, strength, grid, MosaicRows);
}

// Negative takes no strength, so it passes kMaxEffectStrength to keep the one EffectBody call
// shape. It has no grid export, matching the null that EffectGridExportName gives for id 12.
EFFECTS_EXPORT BITMAPINFOHEADER* Negative(BITMAPINFOHEADER* source) {
    return CallEffect(source, kMaxEffectStrength, NegativeRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* OilPaint(BITMAPINFOHEADER* source, int strength) {
    return CallEffect(source, strength, OilPaintRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* OilPaintGrid(BITMAPINFOHEADER* source, int strength,
                                              const EffectGrid* grid) {
    return CallEffectOnGrid(source, strength, grid, OilPaintRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* Raise(BITMAPINFOHEADER* source, int strength) {
    return CallEffect(source, strength, RaiseRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* RaiseGrid(BITMAPINFOHEADER* source, int strength, const EffectGrid* grid) {
    return CallEffectOnGrid(source, strength, grid, RaiseRows);
}

// Solarize (id 15) has no grid export either, matching the other null in EffectGridExportName,
// since a caller maps a tone mapping's pixels itself.
EFFECTS_EXPORT BITMAPINFOHEADER* Solarize(BITMAPINFOHEADER* source, int strength) {
    return CallEffect(source, strength, SolarizeRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* Spread(BITMAPINFOHEADER* source, int strength) {
    return CallEffect(source, strength, SpreadRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* SpreadGrid(BITMAPINFOHEADER* source, int strength, const EffectGrid* grid) {
    return CallEffectOnGrid(source, strength, grid, SpreadRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* Swirl(BITMAPINFOHEADER* source, int strength) {
    return CallEffect(source, strength, SwirlRows);
}

EFFECTS_EXPORT BITMAPINFOHEADER* SwirlGrid(BITMAPINFOHEADER* source, int strength, const EffectGrid* grid) {
    return CallEffectOnGrid(source, strength, grid, SwirlRows);
}

// These checks tie the exports to the pointer types the engine casts looked-up symbols to, so a
// changed signature fails to compile here. Only one export of each of the three shapes is checked;
// the others are declared with the same parameter lists.
static_assert(std::is_same_v<decltype(&Emboss), EffectFunction>);
static_assert(std::is_same_v<decltype(&Negative), NegativeFunction>);
static_assert(std::is_same_v<decltype(&EmbossGrid), EffectGridFunction>);

#undef EFFECTS_EXPORT
