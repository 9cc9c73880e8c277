// The CF_HDROP block fetched as global memory, every name queried, the medium released; entries added
// with the title the user renames afterwards; the report of the files left out.

#include "resmanager/DroppedFiles.h"

#include "library/DSAlbum.h"
#include "library/DSObj.h"
#include "platform/base/AppServices.h"
#include "platform/ui/OleDataObject.h"
#include "platform/ui/Wnd.h"
#include "resmanager/RefusedEntry.h"

#include <string>

namespace {

constexpr UINT kNotAddedId = 103;
// Posted to the view that took the drop; a message of the program's own range, which no control uses.
constexpr UINT kReportNotAdded = WM_APP + 0x49;

} // namespace

std::vector<CString> ReadDroppedFiles(COleDataObject* data) {
    std::vector<CString> files;
    if (!data || !data->IsDataAvailable(CF_HDROP))
        return files;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (!data->GetData(CF_HDROP, &medium, &format))
        return files;
    const auto drop = static_cast<HDROP>(medium.hGlobal);
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::string path(DragQueryFile(drop, i, nullptr, 0) + 1, '\0');
        DragQueryFile(drop, i, path.data(), static_cast<UINT>(path.size()));
        path.pop_back();
        files.emplace_back(path.c_str());
    }
    ReleaseStgMedium(&medium);
    return files;
}

bool AddNamedEntry(CDSObjMgr& manager, CDSAlbum* album, CDSObj* entry, const CString& title) {
    entry->SetTitle(title);
    if (album->AddObjects(entry))
        return true;
    ReleaseRefusedEntry(manager, entry);
    return false;
}

void ReportFilesNotAdded() {
    AppServices().MessageBox(kNotAddedId, MB_OK);
}

void ReportFilesNotAddedAfterDrop(const CWnd* view) {
    view->PostMessage(kReportNotAdded);
}

bool ShowReportAfterDrop(UINT message) {
    if (message != kReportNotAdded)
        return false;
    ReportFilesNotAdded();
    return true;
}
