// The areas a page's objects cover, in the print picture and on the printer's sheet, merged as they
// overlap.

#include "output/PrintAreas.h"

#include <algorithm>
#include <deque>

namespace {

bool Intersect(const CRect& a, const CRect& b) {
    CRect common;
    return common.IntersectRect(a, b);
}

// A normalized position cut at the page's edges (page units); a left or top edge below 1 goes to 0.
CRect OnPage(CRect position, CSize page) {
    if (position.left < 1)
        position.left = 0;
    if (position.top < 1)
        position.top = 0;
    position.right = std::min<LONG>(position.right, page.cx);
    position.bottom = std::min<LONG>(position.bottom, page.cy);
    return position;
}

} // namespace

std::vector<CRect> MergeAreas(std::vector<CRect> areas) {
    std::deque<CRect> working(areas.begin(), areas.end());
    std::vector<CRect> merged;
    while (!working.empty()) {
        CRect head = working.front();
        bool grown = false;
        for (auto it = working.begin() + 1; it != working.end();) {
            if (Intersect(head, *it)) {
                head.UnionRect(head, *it);
                head.NormalizeRect();
                it = working.erase(it);
                grown = true;
            } else {
                ++it;
            }
        }
        working.pop_front();
        if (grown)
            working.push_front(head);
        else
            merged.push_back(head);
    }
    return merged;
}

CRect UnionOfAreas(const std::vector<CRect>& areas, double scale) {
    CRect bounds;
    for (const CRect& area : areas) {
        bounds.UnionRect(bounds, InflateForScale(area, scale));
    }
    return bounds;
}

std::vector<CRect> CollectDibAreas(const std::vector<PrintObjectArea>& objects, CSize dib, CSize page,
                                   bool fit) {
    std::vector<CRect> areas;
    for (const PrintObjectArea& object : objects) {
        CRect area;
        switch (object.kind) {
        case PrintObjectArea::Kind::Text:
            area = object.textExtent;
            break;
        case PrintObjectArea::Kind::Clipart:
            // A clipart fills its box on the canvas and on paper: fitted here alone, its box would be
            // squeezed to a square while its printer area stays whole, and the page stretched between.
            area = MapToDib(0, 0, object.position, dib, page, false);
            break;
        case PrintObjectArea::Kind::Picture:
            if (object.picture.cx == 0 || object.picture.cy == 0)
                continue;
            area = MapToDib(object.picture.cx, object.picture.cy, object.position, dib, page, fit);
            break;
        }
        area.NormalizeRect();
        area.left = std::max<LONG>(area.left, 0);
        area.top = std::max<LONG>(area.top, 0);
        area.right = std::min<LONG>(area.right, dib.cx);
        area.bottom = std::min<LONG>(area.bottom, dib.cy);
        areas.push_back(area);
    }
    return MergeAreas(std::move(areas));
}

std::vector<CRect> CollectPrinterAreas(const std::vector<PrintObjectArea>& objects,
                                       const PrinterPlacement& placement, CSize page, bool fit) {
    std::vector<CRect> areas;
    for (const PrintObjectArea& object : objects) {
        CSize picture;
        if (object.kind == PrintObjectArea::Kind::Picture) {
            if (object.picture.cx == 0 || object.picture.cy == 0)
                continue;
            picture = object.picture;
        }
        CRect whole = object.position;
        whole.NormalizeRect();
        CRect position = OnPage(whole, page);
        // A frame cut at the page's edges is fitted whole first, as the print picture fits it: fitted after
        // the cut, its picture would move and the page be stretched on paper.
        const bool fitWhole = fit && picture.cx != 0 && position != static_cast<const RECT&>(whole);
        if (fitWhole)
            position = OnPage(FitPicture(whole, picture.cx, picture.cy), page);
        CRect area = MapToPrinter(placement.printer, placement.mirror, placement.mirrorWidth, placement.scale,
                                  picture.cx, picture.cy, position, fit && !fitWhole);
        area.NormalizeRect();
        areas.push_back(area);
    }
    return MergeAreas(std::move(areas));
}
