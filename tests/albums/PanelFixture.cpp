/*
 * Implements the panel fixture and its recording main window. RecordingMainWnd registers itself as
 * the main window services and the category panel host for its whole life, and it keeps what the
 * panel hands it: pages, frames, stencils, undo records and added picture paths. PanelTest::SetUp
 * sets the text resources, opens a temporary library with one folder per kind, and creates the
 * popup frame. The helpers then fill albums and templates, create the panel and canvas, and wire
 * both into m_main. TearDown destroys the frame and clears m_main's window pointers before the
 * base library teardown runs.
 */
#include "tests/albums/PanelFixture.h"

#include "albums/CategoryTile.h"
#include "app/MainWnd.h"
#include "image/PictureInfo.h"
#include "library/Clipart.h"
#include "library/LibrarySetup.h"
#include "library/Photo.h"
#include "library/ResType.h"
#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/Module.h"
#include "platform/base/Path.h"
#include "platform/base/Profile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WinApp.h"

#include <fstream>
#include <memory>

namespace {

// Picks the entry class by kind. Every kind other than frames, stencils and clipart, templates
// included, gets a CPhoto; the caller owns the result.
CDSObj* NewEntry(int kindId) {
    switch (kindId) {
    case kResTypeFrames:
        return new CMat;
    case kResTypeStencils:
        return new CStencil;
    case kResTypeClipart:
        return new CClipart;
    default:
        return new CPhoto;
    }
}

} // namespace

// Both registrations last exactly as long as this object, and the destructor undoes them in
// reverse order.
RecordingMainWnd::RecordingMainWnd() {
    SetMainWndServices(this);
    SetCategoryPanelHost(this);
}

RecordingMainWnd::~RecordingMainWnd() {
    SetCategoryPanelHost(nullptr);
    SetMainWndServices(nullptr);
}

// The page becomes the normal-mode source, not m_page; any earlier source page is deleted.
void RecordingMainWnd::SetTemplate(CTemplate* page) {
    m_normalPage.reset(page);
}

BOOL RecordingMainWnd::AddPicturesToPage(const CString& path) {
    m_pictures.push_back(path);
    // Each call replaces, and so deletes, the previous work bitmap; only the newest path gets one,
    // while m_pictures keeps them all.
    m_work = std::make_unique<CWorkBitmap>();
    m_work->SetFilePath(path);
    return TRUE;
}

void PanelTest::SetUp() {
    // Stops SetUp at once if the base fixture failed, so no window is made over a missing library.
    ASSERT_NO_FATAL_FAILURE(TempLibraryTest::SetUp());
    m_app.SetString(250, "Fotos|Vorlagen|Rahmen|Schablonen|Cliparts");
    m_app.SetString(277, "Seitenobjekte");
    m_app.SetString(278, "Cliparts");
    for (const UINT kindName : {31441u, 31443u, 31444u})
        m_app.SetString(kindName, "Art");
    // The mask codec reads every picture file as BMP.
    OpenLibrary(VC_MASK_CODEC_DIR, {kLibraryPhotos,
                                    {"ClipartInstallType", "ClipartDataPath", "/Cliparts"},
                                    {"FrameInstallType", "FrameDataPath", "/Rahmen"},
                                    {"StencilInstallType", "StencilDataPath", "/Schablonen"},
                                    {"PrnTplInstallType", "PrnTplDataPath", "/Vorlagen"}});
    ASSERT_TRUE(
        m_frame.CreateEx(0, nullptr, "Vellumcraft", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
}

void PanelTest::TearDown() {
    if (IsWindow(m_frame.m_hWnd))
        m_frame.DestroyWindow();
    // Handles the messages left by the destruction; the recording window then drops its panel and
    // canvas pointers, whose windows lived in the frame.
    PumpMessages();
    m_main.m_panel = nullptr;
    m_main.m_canvas = nullptr;
    // Undoes any program folder set by OpenShippedLibrary.
    SetProgramFolderForTesting("");
    TempLibraryTest::TearDown();
}

void PanelTest::OpenShippedLibrary() {
    // The old manager and codecs are released first, and the install types are written before
    // PrepareLibrarySettings reads them.
    m_manager.reset();
    m_codecs.reset();
    // As the first start sets the kinds up: the shipped entries stay in the install folder.
    constexpr int kInstallEither = 2;
    for (const char* installType : {"PictureInstallType", "ClipartInstallType", "FrameInstallType",
                                    "StencilInstallType", "PrnTplInstallType"})
        WriteProfileInt("Settings", installType, kInstallEither);
    SetProgramFolderForTesting(VC_PROGRAM_DIR);
    ASSERT_TRUE(PrepareLibrarySettings());
    m_codecs = std::make_unique<CExtMgr>(VC_PROGRAM_DIR);
    m_codecs->LoadPlugins();
    m_manager = std::make_unique<CDSObjMgr>();
    // Created last, so the manager reads the install settings just prepared.
    m_manager->LoadInstallSettings();
}

CString PanelTest::KindFolder(int kindId) const {
    // E.g. a data folder "/tmp/lib" and a subdirectory "\Rahmen" give "/tmp/lib/Rahmen".
    return DataDir() + BackslashesToSlashes(Kind(kindId)->GetSubDirectory());
}

CDSAlbum* PanelTest::MakeAlbum(int kindId, const CString& title, int count, const char* prefix,
                               const CString& outsideFolder) {
    CDSAlbum* album = m_manager->CreateAlbum(Kind(kindId), title);
    // Returns null when the manager refuses the album.
    if (!album)
        return nullptr;
    // An empty outside folder means the entries are stored relative to the kind's folder.
    const bool relative = outsideFolder.IsEmpty();
    if (!relative)
        MakeFolderPath(outsideFolder);
    for (int i = 1; i <= count; ++i) {
        CString name;
        // With prefix "Bild" and i = 2, the name is "/Bild2.bmp", which Mid(1, 10 - 5) below turns
        // into the title "Bild2".
        name.Format("/%s%d.bmp", prefix, i);
        // The red value i gives each file its own colour.
        std::unique_ptr<CPictureInfo> picture(CPictureInfo::CreateFilled(CSize(4, 3), RGB(i, 0, 0), 24));
        picture->WriteBmpFile((relative ? KindFolder(kindId) : outsideFolder) + name);
        CDSObj* entry = NewEntry(kindId);
        entry->SetFilePath(relative ? name : outsideFolder + name);
        entry->SetRelative(relative);
        entry->SetTitle(name.Mid(1, name.GetLength() - 5));
        entry->SetThumbnail(CPictureInfo::CreateFilled(CSize(5, 3), RGB(10 * i, 100, 200), 24));
        album->AddObjects(entry);
    }
    return album;
}

void PanelTest::WriteTemplateList(const std::string& text) {
    std::ofstream(std::string(KindFolder(kResTypePrintTemplates).str()) + "/Templ.dat", std::ios::binary)
        << text;
}

void PanelTest::WriteTemplateFile(const CString& name, CSize size, int orientation) {
    CTemplate page;
    page.SetPageSize(size);
    page.SetOrientation(orientation);
    CFile file(KindFolder(kResTypePrintTemplates) + "/" + name, CFile::modeCreate | CFile::modeWrite);
    // The archive is closed explicitly so everything is flushed before the file goes out of scope.
    CArchive ar(&file, CArchive::store);
    page.Serialize(ar);
    ar.Close();
}

CCategWnd* PanelTest::CreatePanel() {
    auto* panel = new CCategWnd;
    // When creation fails, the panel is deleted and neither m_panel nor m_main learns of it.
    if (!panel->CreatePanel(&m_frame, CRect(0, 484, 800, 600), 1204)) {
        delete panel;
        return nullptr;
    }
    m_panel = panel;
    m_main.m_panel = panel;
    return panel;
}

CPreviewWnd* PanelTest::CreateCanvas() {
    auto* canvas = new CPreviewWnd;
    if (!canvas->Create(nullptr, "PreviewWnd", WS_CHILD | WS_VISIBLE, CRect(197, 40, 767, 475), &m_frame,
                        1202))
        return nullptr;
    // The canvas is registered only when creation succeeds.
    m_main.m_canvas = canvas;
    return canvas;
}

void PanelTest::ChooseCategory(int position) {
    // Selecting alone is followed by a direct call to the change handler, so the panel reacts as
    // it would to a user's choice.
    m_panel->SelectCategory(position);
    m_panel->OnSelChangeCategory();
}

void PanelTest::ChooseAlbum(int index) {
    m_panel->GetAlbumCombo()->SetCurSel(index);
    m_panel->OnSelChangeAlbum();
}

int PanelTest::SlotOf(int code, int index) const {
    CRect rect;
    // The tile's screen rectangle is converted to panel coordinates so it can be compared with the
    // slot rectangles; index must be within the tiles.
    m_panel->GetTiles(code)[static_cast<size_t>(index)]->GetWindowRect(&rect);
    m_panel->ScreenToClient(&rect);
    for (int slot = 0; slot < CCategWnd::kSlots; ++slot) {
        const CRect wanted = CCategWnd::SlotRect(slot);
        if (rect.left == wanted.left && rect.top == wanted.top && rect.right == wanted.right &&
            rect.bottom == wanted.bottom)
            return slot;
    }
    return -1;
}

std::string PanelTest::Slots(int code) const {
    std::string places;
    for (size_t i = 0; i < m_panel->GetTiles(code).size(); ++i) {
        const int slot = SlotOf(code, static_cast<int>(i));
        // A tile in slot 3 adds '3'; one in no slot adds '-'.
        places += slot < 0 ? '-' : static_cast<char>('0' + slot);
    }
    return places;
}

std::string PanelTest::InfoButtons() const {
    std::string shown;
    for (int slot = 0; slot < CCategWnd::kSlots; ++slot)
        shown += m_panel->GetInfoButton(slot)->IsWindowVisible() ? '1' : '0';
    return shown;
}

void PanelTest::ClickTile(int code, int index) {
    // The click lands inside the tile, and the pump lets its handler run before the caller checks
    // results.
    ClickAt(m_panel->GetTiles(code)[static_cast<size_t>(index)], CPoint(10, 10));
    PumpMessages();
}

void CreateProgramMainWindow(CWinApp& application, HWND* window) {
    auto* created = new CMainWnd;
    LPCTSTR windowClass = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    ASSERT_TRUE(created->CreateEx(0, windowClass, "Vellumcraft", WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU, 0,
                                  0, 0, 0, nullptr, nullptr));
    CRect desktop;
    CWnd::GetDesktopWindow()->GetClientRect(&desktop);
    // FALSE moves the window over the whole desktop without repainting; ShowActive shows it
    // afterwards.
    created->MoveWindow(&desktop, FALSE);
    *window = created->GetSafeHwnd();
    application.m_pMainWnd = created;
    ShowActive(created);
}

void DestroyProgramMainWindow(CWinApp& application, HWND window) {
    // The application lets go first, so it never holds the window during its destruction.
    application.m_pMainWnd = nullptr;
    if (IsWindow(window))
        CWnd::FromHandlePermanent(window)->DestroyWindow();
    PumpMessages();
}
