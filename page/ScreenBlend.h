#pragma once
// Blending a rendered picture over what a context already shows, through a stencil rendering.

#include "platform/base/Geometry.h"

class CDC;
class CPictureInfo;

// The context's pixels under frame, copied into a 24-bit DIB section, are blended into picture (24 bits,
// the frame's size) through stencil: green 255 keeps the picture, 0 shows the context. False when the
// copy cannot be made.
bool BlendOverScreen(CDC* pDC, const CRect& frame, CPictureInfo& picture, const CPictureInfo& stencil);

// The picture stretched into frame, zoomed by zoom percent about its centre and moved by shift, on white,
// blended over the context through the stencil's picture stretched over the frame (cut to the zoomed
// picture's place, and by the rotation mask when one is given) and drawn into frame: the result of
// BlendOverScreen of the two renderings (CPictureInfo::RenderZoomed, RenderZoomedMasked), then drawn.
// Where the context's pixels can be read one to one, it blends there in one pass without the renderings.
// False when nothing was drawn.
bool DrawThroughStencil(CDC* pDC, const CRect& frame, const CPictureInfo& picture,
                        const CPictureInfo& stencil, const CPictureInfo* mask, CPoint shift, int zoom);
