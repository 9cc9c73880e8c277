#pragma once
// CEntryPlace: where an attached album entry (a mat or a stencil) lives, without its pictures: enough to
// make the entry again and load it. Undo records and the undo copy of a page keep attachments this way.

#include "platform/base/String.h"

class CDSObj;
class CMat;
class CStencil;

class CEntryPlace {
public:
    CEntryPlace() = default;
    // Nothing is kept for null.
    explicit CEntryPlace(const CDSObj* entry);

    bool IsEmpty() const { return !m_bKept; }
    // Title, library-relative flag and path onto entry.
    void ApplyTo(CDSObj& entry) const;
    // A new entry of the kind at this place, not loaded yet (the caller's); null when nothing was kept.
    template <class Entry>
    Entry* NewEntry() const {
        if (!m_bKept)
            return nullptr;
        auto* entry = new Entry;
        ApplyTo(*entry);
        return entry;
    }

private:
    bool m_bKept = false;
    bool m_bRelative = false;
    CString m_strTitle;
    CString m_strPath;
};

// A copy of a picture's mat or stencil for another picture object, the caller's (null for null): the
// entry's own clone, or, for a mat whose files are missing and which so cannot clone itself, an unloaded
// mat at the same place, so that the copy still names it.
CMat* CopyAttachment(const CMat* mat);
CStencil* CopyAttachment(const CStencil* stencil);
