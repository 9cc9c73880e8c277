// The file browser's list: building it from the shown folder, the image list job and the thumbnails
// it hands over, the icons view, and the file changes the folder watch reports. Only this thread
// touches the list, its image lists and the path list; pictures are found by path, never by position.

#include "albums/BrowseFileDlg.h"
#include "albums/ThumbnailCell.h"
#include "platform/gdi/AlphaBitmap.h"
#include "platform/ui/ShellIcon.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>

namespace {

// Behind the thumbnail; the cell around it is transparent, so the colour only fills the picture's
// own transparent parts.
constexpr COLORREF kThumbnailBackground = RGB(255, 255, 255);

struct ListedFile {
    CItemIdList ids;
    CString name;
    CString path;
};

} // namespace

bool CBrowseFileDlg::ShowsThumbnails() const {
    return m_thumbnailsButton.GetCheck() == BST_CHECKED;
}

void CBrowseFileDlg::ForgetImages() {
    StopImageList();
    m_thumbnailOfPath.clear();
    m_thumbnailImages.Remove(-1);
}

void CBrowseFileDlg::StopImageList() {
    if (m_job)
        m_job->Stop();
    m_job.reset();
}

void CBrowseFileDlg::StopImageListKeepingMade() {
    if (!m_job)
        return;
    // The files each core had begun are finished: their thumbnails are kept, not made again. One whose
    // file changed meanwhile is made again by the listing that follows.
    m_job->Stop();
    PutResults();
    m_job.reset();
}

void CBrowseFileDlg::StartImageList(std::vector<CString> paths) {
    m_job = std::make_unique<CImageListJob>(GetSafeHwnd(), std::move(paths), m_thumbnailSize,
                                            kThumbnailBackground);
    if (!m_job->Start())
        m_job.reset();
}

int CBrowseFileDlg::FindPath(const CString& path) const {
    const auto found = std::find(m_paths.begin(), m_paths.end(), path);
    return found == m_paths.end() ? -1 : static_cast<int>(found - m_paths.begin());
}

void CBrowseFileDlg::DeleteListItem(int item) {
    m_list.DeleteItem(item);
    m_paths.erase(m_paths.begin() + item);
    // The properties follow their file: items behind it move up, and its own go with it.
    if (item > m_currentItem)
        return;
    if (item < m_currentItem) {
        --m_currentItem;
        return;
    }
    m_currentItem = -1;
    ScheduleProperties();
}

int CBrowseFileDlg::IconForFile(const CShellFolder& folder, const CItemIdList& child) {
    CString kind;
    if (!folder.GetIconKey(child, kind))
        return -1;
    const auto known = m_iconOfKind.find(kind);
    if (known != m_iconOfKind.end())
        return known->second;
    const int image = AddShellIcon(m_iconImages, folder, child);
    m_iconOfKind.emplace(kind, image);
    return image;
}

int CBrowseFileDlg::ImageForPath(const CString& path, const CShellFolder& folder, const CItemIdList& child) {
    if (!ShowsThumbnails())
        return IconForFile(folder, child);
    const auto known = m_thumbnailOfPath.find(path);
    return known == m_thumbnailOfPath.end() || !(known->second.stamp == FileStamp::Of(path))
               ? -1
               : known->second.image;
}

HRESULT CBrowseFileDlg::BuildFileList(FolderItem* record) {
    if (!record || !record->folder)
        return kNoFolderRecord;
    CWaitCursor wait;
    const CShellFolder& folder = *record->folder;
    std::vector<CItemIdList> children;
    const HRESULT listed = folder.EnumObjects(SHCONTF_NONFOLDERS, children);
    if (FAILED(listed))
        return listed;

    // The pictures are kept while the same folder is listed again (another view or filter).
    if (record->folder != m_shownFolder) {
        ForgetImages();
        m_shownFolder = record->folder;
    }
    StopImageListKeepingMade();
    m_list.DeleteAllItems();
    m_paths.clear();
    m_currentItem = -1;

    const bool thumbnails = ShowsThumbnails();
    std::vector<ListedFile> files;
    for (const CItemIdList& child : children) {
        ULONG attributes = kShellAttributeMask;
        ListedFile file{child, {}, {}};
        // A file that goes while the folder is read is left out.
        if (FAILED(folder.GetAttributesOf(child, attributes)) || !(attributes & SFGAO_FILESYSTEM) ||
            (attributes & SFGAO_FOLDER) ||
            FAILED(folder.GetDisplayNameOf(child, SHGDN_FORPARSING, file.path)))
            continue;
        if (!MatchesCurrentFilter(file.path) || !m_filters.Test(file.path))
            continue;
        if (FAILED(folder.GetDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING, file.name)))
            continue;
        files.push_back(std::move(file));
    }
    std::stable_sort(files.begin(), files.end(), [&](const ListedFile& a, const ListedFile& b) {
        return static_cast<SHORT>(LOWORD(static_cast<DWORD>(folder.CompareIDs(0, a.ids, b.ids)))) < 0;
    });

    std::vector<CString> missing;
    for (const ListedFile& file : files) {
        const int image = ImageForPath(file.path, folder, file.ids);
        m_list.InsertItem(static_cast<int>(m_paths.size()), file.name, image);
        m_paths.push_back(file.path);
        if (thumbnails && image < 0)
            missing.push_back(file.path);
    }
    if (!missing.empty())
        StartImageList(std::move(missing));
    UpdateStatusText();
    return S_OK;
}

void CBrowseFileDlg::TakeThumbnails() {
    const std::vector<CString> changed = PutResults();
    if (!changed.empty())
        RequestThumbnails(changed);
}

std::vector<CString> CBrowseFileDlg::PutResults() {
    if (!m_job)
        return {};
    std::vector<CImageListJob::Result> results = m_job->TakeResults();
    std::vector<CString> changed;
    for (CImageListJob::Result& result : results) {
        const CString path = result.path;
        if (PutThumbnail(std::move(result)))
            changed.push_back(path);
    }
    // One paint for everything taken: painting the list per picture would cost more than making it.
    if (!results.empty())
        m_list.UpdateWindow();
    return changed;
}

bool CBrowseFileDlg::PutThumbnail(CImageListJob::Result result) {
    const CString& path = result.path;
    const std::vector<BYTE> cell =
        result.picture ? MakeThumbnailCell(*result.picture, m_thumbnailSize) : std::vector<BYTE>();
    CBitmap bitmap;
    const bool made =
        !cell.empty() && CreateAlphaBitmap(bitmap, m_thumbnailSize.cx, m_thumbnailSize.cy, cell.data());
    const auto known = m_thumbnailOfPath.find(path);
    // A file made anew keeps its image's place, which its item shows.
    int image = -1;
    if (made && known != m_thumbnailOfPath.end() &&
        m_thumbnailImages.Replace(known->second.image, &bitmap, nullptr))
        image = known->second.image;
    else if (made)
        image = m_thumbnailImages.Add(&bitmap, CLR_NONE);
    const int item = FindPath(path);
    // A file without a thumbnail leaves the thumbnails view; the next change report or listing tries it
    // again, so a file still being written shows once it is whole.
    if (image < 0) {
        m_thumbnailOfPath.erase(path);
        if (item >= 0 && ShowsThumbnails())
            DeleteListItem(item);
        return false;
    }
    m_thumbnailOfPath[path] = KnownThumbnail{image, result.stamp};
    if (item < 0 || !ShowsThumbnails())
        return false;
    LVITEM update{};
    update.mask = LVIF_IMAGE;
    update.iItem = item;
    update.iImage = image;
    m_list.SetItem(&update);
    m_list.RedrawItems(item, item);
    // Written again while its picture was read: the picture may show the old content.
    return !(result.stamp == FileStamp::Of(path));
}

void CBrowseFileDlg::RequestThumbnails(std::vector<CString> paths) {
    std::erase_if(paths, [this](const CString& path) { return m_job && m_job->Append(path); });
    if (paths.empty())
        return;
    // The last run has taken its last file: keep what it still makes, then start another with these and
    // the files that changed while it read them.
    if (m_job)
        m_job->WaitUntilEnded();
    for (const CString& changed : PutResults()) {
        if (std::find(paths.begin(), paths.end(), changed) == paths.end())
            paths.push_back(changed);
    }
    StartImageList(std::move(paths));
}

void CBrowseFileDlg::RebuildSelectedFolder() {
    if (FolderItem* record = RecordOf(m_tree.GetSelectedItem()))
        BuildFileList(record);
}

LRESULT CBrowseFileDlg::OnFilesChanged(HTREEITEM item) {
    if (!(m_tree.GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED))
        return 0;
    const FolderItem* record = RecordOf(item);
    if (!record || !record->folder)
        return 0;
    const CShellFolder& folder = *record->folder;
    std::vector<CItemIdList> children;
    const HRESULT listed = folder.EnumObjects(SHCONTF_NONFOLDERS, children);
    if (listed == kShellCancelled) {
        m_tree.DeleteItem(item);
        return 0;
    }
    if (FAILED(listed))
        return listed;
    std::vector<ListedFile> present;
    for (const CItemIdList& child : children) {
        ULONG attributes = kShellAttributeMask;
        ListedFile file{child, {}, {}};
        if (FAILED(folder.GetAttributesOf(child, attributes)) || !(attributes & SFGAO_FILESYSTEM) ||
            (attributes & SFGAO_FOLDER) ||
            FAILED(folder.GetDisplayNameOf(child, SHGDN_FORPARSING, file.path)) ||
            !MatchesCurrentFilter(file.path) || !m_filters.Test(file.path) ||
            FAILED(folder.GetDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING, file.name)))
            continue;
        present.push_back(std::move(file));
    }
    auto isPresent = [&](const CString& path) {
        return std::any_of(present.begin(), present.end(),
                           [&](const ListedFile& file) { return file.path == path; });
    };
    for (int i = static_cast<int>(m_paths.size()) - 1; i >= 0; --i) {
        const CString path = m_paths[static_cast<std::size_t>(i)];
        if (isPresent(path))
            continue;
        DeleteListItem(i);
        m_thumbnailOfPath.erase(path);
    }
    const bool thumbnails = ShowsThumbnails();
    std::vector<CString> wanted;
    for (const ListedFile& file : present) {
        if (FindPath(file.path) >= 0) {
            // Written in place: its thumbnail shows the old content until the new one is made.
            const auto known = m_thumbnailOfPath.find(file.path);
            if (thumbnails && known != m_thumbnailOfPath.end() &&
                !(known->second.stamp == FileStamp::Of(file.path)))
                wanted.push_back(file.path);
            continue;
        }
        const int image = ImageForPath(file.path, folder, file.ids);
        m_list.InsertItem(static_cast<int>(m_paths.size()), file.name, image);
        m_paths.push_back(file.path);
        if (thumbnails && image < 0)
            wanted.push_back(file.path);
    }
    if (!wanted.empty())
        RequestThumbnails(std::move(wanted));
    return 0;
}
