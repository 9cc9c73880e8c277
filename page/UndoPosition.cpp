// The undo record of a move or position change.
#include "page/UndoPosition.h"

#include "page/DrawObj.h"
#include "page/Template.h"

IMPLEMENT_DYNCREATE(CUndoPosition, CObject)

void CUndoPosition::Add(const CTemplate& page, CDrawObj* object) {
    m_places.push_back({page.IndexOf(object), object->GetPosition(), object->GetRotation()});
}

bool CUndoPosition::Differs(const CTemplate& page) const {
    for (const Place& place : m_places) {
        const CDrawObj* object = page.GetObjectAt(place.index);
        const RECT& kept = place.position;
        if (!object || object->GetPosition() != kept || object->GetRotation() != place.rotation)
            return true;
    }
    return false;
}
