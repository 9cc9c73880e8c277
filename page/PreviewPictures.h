#pragma once
// The shape of page pictures: a picture of the page has the page's shape as the canvas shows it.

#include "platform/base/Geometry.h"

// size with its two members exchanged when it stands and the page's extent (across, down) lies, or the
// other way round; a square on either side keeps size as it is.
CSize ShapedLikePage(CSize extent, CSize size);
// The largest size of the page's shape inside box turned the page's way (both members truncated).
CSize FittedToPage(CSize extent, CSize box);
