#pragma once
// CUndoPosition: where texts and cliparts stood and how they were turned before one move or position
// change: per object its index, position rectangle and rotation.

#include "platform/base/Geometry.h"
#include "platform/base/Object.h"

#include <vector>

class CDrawObj;
class CTemplate;

class CUndoPosition : public CObject {
    DECLARE_DYNCREATE(CUndoPosition)
public:
    struct Place {
        int index = -1;
        CRect position;
        int rotation = 0;
    };

    CUndoPosition() = default;

    // Keeps where the object of the page stands now.
    void Add(const CTemplate& page, CDrawObj* object);
    // Some kept object no longer stands or is turned as kept.
    bool Differs(const CTemplate& page) const;
    const std::vector<Place>& GetPlaces() const { return m_places; }

private:
    std::vector<Place> m_places;
};
