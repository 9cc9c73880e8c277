// The file browser: construction, the result and filters, the filter list box, confirmation, and the
// dispatch of its notifications, timers and private messages.

#include "albums/BrowseFileDlg.h"

#include "albums/BrowseFilePattern.h"
#include "image/FileHelpers.h"
#include "platform/base/AppServices.h"
#include "platform/base/FileApi.h"
#include "platform/base/Resource.h"
#include "platform/ui/SystemMetrics.h"

#include <cstdlib>

namespace {

// Ids of the dialog template's controls; the file name field's id is kFileNameId in the class.
constexpr int kPreviewId = 105;
constexpr int kTreeId = 1140;
constexpr int kFilterComboId = 1142;
constexpr int kListId = 6004;
constexpr int kInfoId = 6005;
constexpr int kSettingsButtonId = 6008;
constexpr int kThumbnailsButtonId = 6009;
constexpr int kIconsButtonId = 6010;
constexpr int kStatusId = 6018;

// Both timers are killed on their first tick, so each acts once per SetTimer; the first folder
// opens half a second after OnInitDialog.
constexpr UINT_PTR kPropertiesTimer = 1;
constexpr UINT_PTR kInitialFolderTimer = 2;
constexpr UINT kInitialFolderDelayMs = 500;

// Filled with the existing path and then kFileExistsText, each on its own line, above the
// question.
constexpr char kReplacePrompt[] = "%s\n%s\nDie vorhandene Datei ersetzen?";
constexpr char kFileExistsText[] = "Die Datei ist bereits vorhanden.";

// Empty until a choice is confirmed with OK; kept for the lifetime of the process.
CString g_lastPictureFolder;

} // namespace

// HOME is read anew on each call while no folder is kept, and "/" is used when it is unset.
CString GetLastPictureFolder() {
    if (g_lastPictureFolder.IsEmpty()) {
        const char* home = std::getenv("HOME");
        return home ? CString(home) : CString("/");
    }
    return g_lastPictureFolder;
}

void SetLastPictureFolder(const CString& folder) {
    g_lastPictureFolder = folder;
}

// The file name argument is ignored; flags are or-ed into m_ofn's, and without a filter string the
// filter text stays empty, so the combo gets no entries.
CBrowseFileDlg::CBrowseFileDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR, DWORD dwFlags,
                               LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(IDD_BROWSE_FILE, pParentWnd), m_openFileDialog(bOpenFileDialog) {
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.Flags |= dwFlags;
    if (lpszFilter)
        m_filterText = lpszFilter;
    // All bits set stands for no filter chosen until FillFilterCombo selects one.
    m_ofn.nFilterIndex = static_cast<DWORD>(-1);
    // Thumbnail settings are read here, before OnInitDialog builds the thumbnail image list from
    // m_thumbnailSize.
    TakeThumbnailSettings(ReadBrowseThumbnailSettings(kBrowseThumbnailSection));
}

CBrowseFileDlg::~CBrowseFileDlg() {
    // The thumbnail job is stopped here too, for a dialog whose OnDestroy never ran.
    StopImageList();
}

CString CBrowseFileDlg::GetSelectedPaths(POSITION& pos) const {
    // The result is told whether the dialog allowed multiple selection.
    return m_result.GetNextPath(pos, (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0);
}

void CBrowseFileDlg::AddFilter(CBrowseFileFilter* filter) {
    m_filters.AddTail(filter);
}

void CBrowseFileDlg::RemoveFilter(CBrowseFileFilter* filter) {
    // A filter not in the list is ignored, and removed filters are not deleted.
    if (POSITION pos = m_filters.Find(filter))
        RemoveFilterAt(pos);
}

void CBrowseFileDlg::RemoveFilterAt(POSITION pos) {
    if (pos)
        m_filters.RemoveAt(pos);
}

bool CBrowseFileDlg::MatchesCurrentFilter(CString path) const {
    // The filter index is passed as int, so the no-filter value arrives as -1.
    return MatchesFilterPattern(m_patterns, static_cast<int>(m_ofn.nFilterIndex), path);
}

void CBrowseFileDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kThumbnailsButtonId, m_thumbnailsButton);
    DDX_Control(exchange, kIconsButtonId, m_iconsButton);
    DDX_Control(exchange, kListId, m_list);
    DDX_Control(exchange, kTreeId, m_tree);
    DDX_Control(exchange, kFilterComboId, m_filterCombo);
    DDX_Control(exchange, kPreviewId, m_preview);
    DDX_Text(exchange, kFileNameId, m_fileNameText);
    DDX_Text(exchange, kInfoId, m_infoText);
    DDX_Text(exchange, kStatusId, m_statusText);
}

// Builds the tree's image list, the two list image lists and the filter combo, roots the tree at
// the desktop and defers opening the first folder to a timer. A failure in the tree's setup ends
// the dialog with IDCANCEL.
BOOL CBrowseFileDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    GetWindowText(m_caption);

    // The tree's pictures: the strip of share overlay, link overlay, "no small icon" and folder, then
    // the shell's icons, each found by its key.
    CBitmap strip;
    if (!m_treeImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1) ||
        !LoadResourceBitmapWithPalette(strip, "#165", nullptr) ||
        m_treeImages.Add(&strip, RGB(0, 128, 128)) < 0) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Overlay indices count from 1: strip picture 0 becomes overlay 1 and picture 1 becomes
    // overlay 2.
    m_treeImages.SetOverlayImage(0, 1);
    m_treeImages.SetOverlayImage(1, 2);
    // Keys 0 to 3 stand for the four strip pictures, in image order, ahead of the shell icons'
    // keys.
    for (int image = 0; image < 4; ++image) {
        CString key;
        key.Format("PredefinedDovecrestIcon,%d", image);
        m_treeIconKeys.push_back(key);
    }
    m_tree.SetImageList(&m_treeImages, TVSIL_NORMAL);

    // Thumbnail cells take the configured size; the icon list takes the system's large icon size.
    m_thumbnailImages.Create(m_thumbnailSize.cx, m_thumbnailSize.cy, ILC_COLOR32, 0, 1);
    SetThumbnailIconSpacing();
    m_list.SetImageList(&m_thumbnailImages, LVSIL_NORMAL);
    m_iconImages.Create(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), ILC_COLOR32, 0, 1);
    // Multiple selection is allowed only for an open dialog with OFN_ALLOWMULTISELECT; a save
    // dialog always selects one file.
    if (!(m_openFileDialog && (m_ofn.Flags & OFN_ALLOWMULTISELECT)))
        m_list.ModifyStyle(0, LVS_SINGLESEL);
    FillFilterCombo();

    m_desktop = CShellFolder::GetDesktopFolder();
    CString desktopName;
    // An empty id list names the desktop folder itself, so this asks for the desktop's own name.
    if (!m_desktop || FAILED(m_desktop->GetDisplayNameOf(CItemIdList(), SHGDN_NORMAL, desktopName))) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The root item is marked as having children, so it can be expanded before anything is
    // enumerated.
    if (!InsertFolderItem(TVI_ROOT, desktopName, kFolderImage, {m_desktop, CItemIdList()}, TRUE)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }

    m_thumbnailsButton.SetCheck(BST_CHECKED);
    ApplyListColours();
    // The first folder is opened from the timer, after OnInitDialog has returned.
    SetTimer(kInitialFolderTimer, kInitialFolderDelayMs);
    return TRUE;
}

void CBrowseFileDlg::ApplyListColours() {
    m_list.SetBkColor(m_backgroundColour);
    m_list.SetTextBkColor(m_backgroundColour);
    m_list.SetTextColor(m_textColour);
}

// Splits m_filterText at each bar and adds the descriptions to the combo and the lower-cased
// patterns to m_patterns. For "JPEG|*.JPG|All|*.*||" the parts are JPEG, *.JPG, All, *.* and one
// empty part, so two entries and the patterns *.jpg and *.* are added; a last description without
// a pattern gets an entry but no pattern.
void CBrowseFileDlg::FillFilterCombo() {
    // Pairs of description and pattern up to the first empty description.
    std::vector<CString> parts;
    for (int start = 0; start < m_filterText.GetLength();) {
        int end = m_filterText.Find('|', start);
        if (end < 0)
            end = m_filterText.GetLength();
        parts.push_back(m_filterText.Mid(start, end - start));
        start = end + 1;
    }
    for (std::size_t i = 0; i < parts.size() && !parts[i].IsEmpty(); i += 2) {
        m_filterCombo.AddString(parts[i]);
        if (i + 1 < parts.size()) {
            CString pattern = parts[i + 1];
            pattern.MakeLower();
            m_patterns.Add(pattern);
        }
    }
    // The entry equal to the first description is selected, else the first entry; with no entries
    // nFilterIndex keeps its no-filter value.
    int selected = parts.empty() ? CB_ERR : m_filterCombo.FindStringExact(-1, parts.front());
    if (selected == CB_ERR && m_filterCombo.GetCount() > 0)
        selected = 0;
    if (selected != CB_ERR) {
        m_filterCombo.SetCurSel(selected);
        m_ofn.nFilterIndex = static_cast<DWORD>(selected);
    }
}

void CBrowseFileDlg::OnFilterChanged() {
    const int selected = m_filterCombo.GetCurSel();
    // Reselecting the current filter does nothing.
    if (selected == CB_ERR || selected == static_cast<int>(m_ofn.nFilterIndex))
        return;
    const HTREEITEM item = m_tree.GetSelectedItem();
    FolderItem* record = RecordOf(item);
    // Without a selected folder record the new choice is not taken into nFilterIndex and nothing
    // is listed.
    if (!record)
        return;
    m_ofn.nFilterIndex = static_cast<DWORD>(selected);
    BuildFileList(record);
}

// Turns the file name field into the result and ends the dialog; an empty field, or one that
// yields no names, leaves the dialog open.
void CBrowseFileDlg::OnOK() {
    UpdateData(TRUE);
    if (m_fileNameText.IsEmpty())
        return;
    // Names chosen in the list stay whole; only typed text is split by the quote rule.
    const bool chosen = !m_chosenNames.empty() && m_fileNameText == m_chosenNamesShown;
    // The field equals the text the list put there only while the user has not edited it, so the
    // listed names are then used as they are.
    std::vector<CString> names = chosen ? m_chosenNames : SplitTypedFileNames(m_fileNameText);
    if (names.empty())
        return;
    if (chosen)
        m_result.SetNames(std::move(names));
    else
        m_result.SetTypedNames(names);

    const CString path = m_result.FormatPath();
    // Only a save dialog checks for an existing file; declining the replacement cancels the whole
    // dialog rather than returning to it.
    if (!m_openFileDialog && !path.IsEmpty() && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
        CString prompt;
        prompt.Format(kReplacePrompt, path.GetString(), kFileExistsText);
        if (AppServices().MessageBoxText(prompt, MB_YESNO) != IDYES) {
            EndDialog(IDCANCEL);
            return;
        }
    }
    // Only a confirmed choice moves the next browser's start folder.
    SetLastPictureFolder(m_result.GetFolder());
    EndDialog(IDOK);
}

// Handles the filter combo's selection change and the three buttons itself; every other command
// goes to CDialog.
BOOL CBrowseFileDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kFilterComboId && code == CBN_SELCHANGE) {
        OnFilterChanged();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kSettingsButtonId) {
        OnThumbnailSettings();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kThumbnailsButtonId) {
        ShowThumbnailsView();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kIconsButtonId) {
        ShowIconsView();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CBrowseFileDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // A zero result lets the tree go on expanding the item.
    if (header->idFrom == kTreeId && header->code == TVN_ITEMEXPANDING) {
        OnFolderExpanding(*reinterpret_cast<const NMTREEVIEW*>(lParam));
        *result = 0;
        return TRUE;
    }
    if (header->idFrom == kTreeId && header->code == TVN_SELCHANGED) {
        OnFolderSelected(*reinterpret_cast<const NMTREEVIEW*>(lParam));
        return TRUE;
    }
    if (header->idFrom == kTreeId && header->code == TVN_DELETEITEM) {
        // Each tree item's data is the FolderItem copy InsertFolderItem made, freed here as the
        // item is deleted.
        delete reinterpret_cast<FolderItem*>(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemOld.lParam);
        return TRUE;
    }
    if (header->idFrom == kListId && header->code == LVN_ITEMCHANGED) {
        OnListItemChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
        return TRUE;
    }
    if (header->idFrom == kListId && header->code == NM_DBLCLK) {
        // A double click in the list confirms just as OK does.
        OnOK();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// Handles the two private messages itself, writing their answer only when a result pointer is
// given.
BOOL CBrowseFileDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_FOLDERCHANGED) {
        const LRESULT answer = OnDirectoryChanged(wParam, lParam);
        if (result)
            *result = answer;
        return TRUE;
    }
    if (message == WM_THUMBNAILSREADY) {
        TakeThumbnails();
        if (result)
            *result = 0;
        return TRUE;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, result);
}

void CBrowseFileDlg::OnTimer(UINT_PTR id) {
    if (id == kInitialFolderTimer) {
        KillTimer(kInitialFolderTimer);
        OpenInitialFolder();
        return;
    }
    if (id == kPropertiesTimer) {
        KillTimer(kPropertiesTimer);
        // Clearing m_tipTimer lets ScheduleProperties set the properties timer again.
        m_tipTimer = FALSE;
        ShowProperties();
        return;
    }
    CDialog::OnTimer(id);
}

// The job and the folder watch stop before the windows go; the image lists are detached from the
// list and the tree and deleted only after CDialog::OnDestroy, so the controls never hold a
// deleted list.
void CBrowseFileDlg::OnDestroy() {
    StopImageList();
    m_watch.Stop();
    m_list.SetImageList(nullptr, LVSIL_NORMAL);
    m_tree.SetImageList(nullptr, TVSIL_NORMAL);
    CDialog::OnDestroy();
    m_treeImages.DeleteImageList();
    m_thumbnailImages.DeleteImageList();
    m_iconImages.DeleteImageList();
}
