#pragma once
// The two effects that weigh each pixel's neighbourhood: a relief and the edges of the picture. Both
// repeat the edge pixels beyond the picture, and below full strength the photo shows through.

#include "effects/PixelGrid.h"
#include "platform/imaging/Resampler.h"

// A relief lit from the bottom right whose depth grows with the strength, its tones spread evenly over
// the whole range in each channel. A grid of a few pixels spreads them as an even sample of the whole
// picture's tones has them.
bool EmbossRows(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target, int strength);

// Light edges on dark; a wider neighbourhood finds coarser edges and draws them thicker.
bool FindEdgesRows(const ConstPixelRows& source, const PixelGrid& grid, const PixelRows& target,
                   int strength);
