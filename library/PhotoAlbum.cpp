/*
 * Sorts a photo album's entries by a numbered key and makes its new entries as photos. Keys 0 and
 * 1 go to the base album sort; keys 2 to 5 run ExchangeSort with a comparator on file extension,
 * file size, modification time or description. For size and time, each entry's file status is read
 * once into a map before sorting, and the comparator looks it up there. Other keys leave the order
 * unchanged.
 */
#include "library/PhotoAlbum.h"

#include "image/FileHelpers.h"
#include "library/DSObjMgr.h"
#include "library/Photo.h"
#include "platform/base/File.h"

#include <optional>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CPhotoAlbum, CDSAlbum)

namespace {

template <typename T>
int Order(const T& a, const T& b) {
    // Needs only operator<, which CString and time values provide; Order(3, 5) gives -1, Order(5,
    // 3) gives 1, Order(4, 4) gives 0.
    return a < b ? -1 : (b < a ? 1 : 0);
}

using FileStatuses = std::unordered_map<const CDSObj*, std::optional<CFileStatus>>;

// The status of every entry's file, read once before a sort compares them many times.
FileStatuses StatusesOf(const CTypedPtrList<CObList, CDSObj*>& entries) {
    CDSObjMgr* manager = GetDSObjMgr();
    FileStatuses statuses;
    for (POSITION pos = entries.GetHeadPosition(); pos != nullptr;) {
        const CDSObj* entry = entries.GetNext(pos);
        CFileStatus status;
        if (manager != nullptr && CFile::GetStatus(manager->GetObjectFilePath(entry), status))
            statuses[entry] = status;
        else
            statuses[entry] = std::nullopt;
    }
    return statuses;
}

// Compares a field of two file statuses; 0 (no swap) unless both could be read.
template <typename Field>
int CompareStatus(const FileStatuses& statuses, const CDSObj* a, const CDSObj* b, Field field) {
    // The map holds every entry of the list that is being sorted, so at() finds both.
    const auto& statusA = statuses.at(a);
    const auto& statusB = statuses.at(b);
    // field is a pointer to a CFileStatus member, so one template serves both m_size and m_mtime.
    return statusA && statusB ? Order((*statusA).*field, (*statusB).*field) : 0;
}

const CString& DescriptionOf(const CDSObj* entry) {
    // Static, so the returned reference outlives the call; entries that are not photos all compare
    // as equal empty descriptions.
    static const CString kNone;
    const auto* photo = DYNAMIC_DOWNCAST(CPhoto, entry);
    return photo != nullptr ? photo->GetDescription() : kNone;
}

} // namespace

void CPhotoAlbum::Sort(const int& key, const bool& ascending) {
    switch (key) {
    case 0:
    case 1:
        CDSAlbum::Sort(key, ascending);
        return;
    case 2:
        ExchangeSort(ascending, [](const CDSObj* a, const CDSObj* b) {
            return GetFileExtension(a->GetFilePath()).CollateNoCase(GetFileExtension(b->GetFilePath()));
        });
        return;
    case 3: {
        const FileStatuses statuses = StatusesOf(GetObjectList());
        // The lambda holds statuses by reference, which is valid because the sort finishes inside
        // this block.
        ExchangeSort(ascending, [&statuses](const CDSObj* a, const CDSObj* b) {
            return CompareStatus(statuses, a, b, &CFileStatus::m_size);
        });
        return;
    }
    case 4: {
        const FileStatuses statuses = StatusesOf(GetObjectList());
        ExchangeSort(ascending, [&statuses](const CDSObj* a, const CDSObj* b) {
            return CompareStatus(statuses, a, b, &CFileStatus::m_mtime);
        });
        return;
    }
    case 5:
        ExchangeSort(ascending, [](const CDSObj* a, const CDSObj* b) {
            return DescriptionOf(a).CollateNoCase(DescriptionOf(b));
        });
        return;
    default:
        return;
    }
}

CDSObj* CPhotoAlbum::NewObject() {
    return new CPhoto;
}
