// A window region from one of the skin art's point tables, for the application's skinned buttons.

#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"

#include <span>

// The skin art's tables are drawn for the winding fill mode.
inline BOOL MakePolygonRegion(CRgn& region, std::span<const POINT> points) {
    return region.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
}
