// The project and save commands: opening a project, the save menu and its three ways of saving the page
// (project, web page, picture). The file dialogs start in the folder of the last project path chosen;
// the process's current folder never changes.
#include "app/EffectsDialogs.h"
#include "app/MainWnd.h"
#include "app/PathExtension.h"
#include "app/ProjectSaveAsDlg.h"
#include "image/ExtMgr.h"
#include "image/PictureInfo.h"
#include "output/HtmlSaveDlgPicture.h"
#include "page/PreviewWnd.h"
#include "platform/base/AppServices.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Menu.h"

namespace {

constexpr UINT kNoPictureId = 153;
constexpr UINT kSaveBeforeLoadingId = 207;
constexpr UINT kProjectSaveFilterId = 256;
constexpr UINT kProjectOpenFilterId = 364;
constexpr UINT kHtmlFilterId = 412;
constexpr UINT kSavePictureFilterId = 415;
constexpr UINT kSaveMenuId = 315;

// The save menu's place in the skin, right of the "Speichern" button.
constexpr POINT kSaveMenuPoint{42, 27};

// Colours are counted on a BMP encoding made in memory, whatever format the picture is later saved
// in.
constexpr const char* kColourCountExtension = "bmp";

// The colours the picture uses, counted on its BMP form; 0 when it cannot be counted.
int CountColorsUsed(CExtMgr& codecs, const CPictureInfo& picture) {
    void* data = nullptr;
    DWORD size = 0;
    // Only a return of 1 means the encoding was made; on any other return nothing was allocated
    // and nothing is freed.
    if (codecs.SaveFileInMemory(&picture, kColourCountExtension, 0, data, size) != 1)
        return 0;
    const int colours = codecs.CountColorsUsedInMemory(data, size, kColourCountExtension);
    GlobalFree(static_cast<HGLOBAL>(data));
    return colours;
}

} // namespace

// Returns an empty string when the dialog is cancelled. lpstrInitialDir points into folder, which
// lives until this function returns and so outlasts DoModal.
CString CMainWnd::AskFileName(BOOL open, LPCTSTR defaultExtension, UINT filterId) {
    const CString filter = AppServices().LoadString(filterId);
    const CString folder = FolderOfPath(m_dialogPath);
    CFileDialog dialog(open, defaultExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK)
        return {};
    return dialog.GetPathName();
}

// Only normal mode explains the refusal with a message box; edit mode without a page refuses
// silently.
BOOL CMainWnd::HasPageToSave() const {
    if (AppServices().IsEditMode())
        return m_template ? TRUE : FALSE;
    if (m_workBitmap)
        return TRUE;
    AppServices().MessageBox(kNoPictureId);
    return FALSE;
}

void CMainWnd::OnLoad() {
    KnobCommand(kZoneLoad);
    // No question is asked when the page is unmodified. Answering No loads without saving;
    // answering Yes loads only if the save succeeded, so a cancelled or failed save stops the
    // load.
    if (m_modified && AppServices().MessageBox(kSaveBeforeLoadingId, MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !OnSaveProject())
        return;
    const CString path = AskFileName(TRUE, kProjectExtension, kProjectOpenFilterId);
    if (path.IsEmpty())
        return;
    // Set before loading, so even a file that fails to load moves the next dialog to its folder.
    m_dialogPath = path;
    // The result is not needed here: LoadProjectFile reports its own failures.
    LoadProjectFile(path);
}

BOOL CMainWnd::OnSaveProject() {
    if (!HasPageToSave())
        return FALSE;
    const CString path = RunProjectSaveDialog(AppServices().LoadString(kProjectSaveFilterId),
                                              FolderOfPath(m_dialogPath), this);
    // A cancelled dialog gives an empty path and returns FALSE without trying to save.
    return !path.IsEmpty() && SaveProjectFile(path);
}

void CMainWnd::OnSave() {
    KnobCommand(kZoneSave);
    ShowSaveMenu();
}

void CMainWnd::ShowSaveMenu() {
    if (!HasPageToSave())
        return;
    CMenu menu;
    if (!menu.LoadMenu(kSaveMenuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    CRect client;
    GetClientRect(&client);
    // The skin is centred in the client area, and the menu sits at a fixed offset from its
    // top-left corner; for example, a client 1000 wide with a skin 800 wide gives x = 100 + 42 =
    // 142.
    CPoint point((client.Width() - m_skinWidth) / 2 + kSaveMenuPoint.x,
                 (client.Height() - m_skinHeight) / 2 + kSaveMenuPoint.y);
    ClientToScreen(&point);
    // TPM_RIGHTBUTTON lets either mouse button pick an item; the chosen command goes to this
    // window.
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

BOOL CMainWnd::SaveAsHtml() {
    if (!HasPageToSave())
        return FALSE;
    CPreviewWnd* canvas = Canvas();
    // Without a canvas the dialog gets an empty list of files for any page name.
    const WebPageFilesOf filesOf = [canvas](const CString& page) {
        return canvas ? canvas->HtmlFiles(page, TRUE) : WebPageFiles();
    };
    const CString page = RunHtmlPictureSaveDialog(AppServices().LoadString(kHtmlFilterId),
                                                  FolderOfPath(m_dialogPath), this, filesOf);
    if (page.IsEmpty())
        return FALSE;
    // The canvas tells why a page could not be written.
    return ExportHtmlPage(page);
}

BOOL CMainWnd::ExportPicture() {
    if (!HasPageToSave())
        return FALSE;
    IEffectsDialogs* dialogs = GetEffectsDialogs();
    if (!dialogs)
        return FALSE;
    OwnedPicture picture(RenderPagePicture());
    if (!picture)
        return FALSE;
    CExtMgr* codecs = GetExtMgr();
    SavePictureRequest request;
    request.filter = AppServices().LoadString(kSavePictureFilterId);
    request.folder = FolderOfPath(m_dialogPath);
    request.width = picture->GetWidth();
    request.height = picture->GetHeight();
    // 0 when there is no codec manager or the colours cannot be counted.
    request.colorsUsed = codecs ? CountColorsUsed(*codecs, *picture) : 0;
    SavePictureChoice choice;
    if (dialogs->RunSavePictureDialog(request, this, choice) != IDOK)
        return FALSE;
    if (choice.size.cx != request.width || choice.size.cy != request.height) {
        // The copy is made before reset runs, so the original is still valid while it is resampled
        // and is freed only once it is replaced.
        picture.reset(picture->ResampledCopy(choice.size, choice.resampleMode));
        if (!picture) {
            AppServices().MessageBox(kFileErrorId);
            return FALSE;
        }
    }
    // A missing codec manager and a failed save give the same file error.
    if (!codecs || codecs->SaveFile(picture.get(), choice.path, choice.bitsPerPixel, choice.preset) != 1) {
        AppServices().MessageBox(kFileErrorId);
        return FALSE;
    }
    return TRUE;
}
