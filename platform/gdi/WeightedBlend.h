#pragma once
// Laying a picture over a context through a weight per pixel, in one pass over the context's own pixels.

#include "platform/gdi/GdiTypes.h"

#include <functional>

// Fills pixels (0x00RRGGBB) and weights (0 keeps the context's pixel, 255 takes the picture's) of the
// picture's row y, columns x .. x + count - 1. Called for different rows from several threads at once.
using WeightedRowSource = std::function<void(int y, int x, int count, DWORD* pixels, BYTE* weights)>;

// Lays a width x height picture over the context, its top left corner at the logical point (x, y), one
// picture pixel per device pixel, inside the clip region: each channel becomes
// dest + trunc((picture - dest) * weight / 255). FALSE, with nothing drawn, when the context's pixels
// cannot be read (a painter), when its mapping does more than move, or when the transfer fails.
BOOL BlendWeightedRows(HDC dc, int x, int y, int width, int height, const WeightedRowSource& rows);
