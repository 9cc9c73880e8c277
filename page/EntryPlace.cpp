// The place of an attached album entry.
#include "page/EntryPlace.h"

#include "library/DSObj.h"

CEntryPlace::CEntryPlace(const CDSObj* entry) {
    if (!entry)
        return;
    m_bKept = true;
    m_bRelative = entry->IsRelative();
    m_strTitle = entry->GetTitle();
    m_strPath = entry->GetFilePath();
}

void CEntryPlace::ApplyTo(CDSObj& entry) const {
    entry.SetTitle(m_strTitle);
    entry.SetRelative(m_bRelative);
    entry.SetFilePath(m_strPath);
}
