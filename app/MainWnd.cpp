/*
 * Builds, paints and tears down the main window. Construction loads the shared "none" text and the
 * print set-up. OnCreate stretches the window over the desktop, loads the skin into a memory DC,
 * sets up the printer, the buttons and both children, then reads the default template from
 * "Settings". The destructor undoes this, releasing the skin from the DC and dropping the
 * page-services and print-window registrations only while they still point here. Painting fills
 * the margins black, blits the centred skin and never erases; OnNcDestroy deletes the object.
 */
#include "app/MainWnd.h"

#include "image/FileHelpers.h"
#include "image/WorkBitmap.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "platform/base/AppServices.h"
#include "platform/base/Exception.h"
#include "platform/base/Profile.h"
#include "platform/gdi/Dc.h"
#include "platform/print/PrintDialog.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/PaintDC.h"

#include <new>

namespace {

constexpr UINT kNoneTextId = 292;
constexpr int kNoneTextLength = 255;

// The two children in skin coordinates.
constexpr RECT kPreviewRect{197, 40, 767, 475};
constexpr RECT kCategRect{0, 484, 800, 600};

// Stands in for the page canvas and the category panel until they exist: a plain child window that,
// like them, deletes its object when its window is destroyed.
class CSelfDeletingWnd : public CWnd {
protected:
    // PostNcDestroy runs after the window's last message, so instances must come from new and
    // nobody else may delete them.
    void PostNcDestroy() override { delete this; }
};

// The function-local static is built on first use; each CMainWnd construction reloads it.
CString& NoneText() {
    static CString text;
    return text;
}

} // namespace

CMainWnd::CMainWnd() : m_printDialog(NewPrintSetUpDialog()) {
    NoneText() = AppServices().LoadString(kNoneTextId, kNoneTextLength);
}

CMainWnd::~CMainWnd() {
    StopListeningToAlbums(this);
    // Cleared only while it is still this window's, so another window's registration survives.
    if (&MainWndServices() == &m_pageServices)
        SetMainWndServices(nullptr);
    if (GetPrintMainWnd() == this)
        SetPrintMainWnd(nullptr);
    if (m_memoryDC) {
        // Putting the displaced bitmap back before DeleteDC frees the background from the DC, so
        // it can be released further down.
        if (m_displacedBitmap)
            m_memoryDC->SelectObject(CBitmap::FromHandle(m_displacedBitmap));
        m_memoryDC->DeleteDC();
        m_memoryDC.reset();
    }
    m_background.reset();
    for (int button = 0; button < kButtonCount; ++button)
        DestroyButton(static_cast<Button>(button));
    m_workBitmap.reset();
    // The panel went with its window: the records are freed without it.
    m_categPanel = nullptr;
    ClearUndo();
    delete m_template;
    delete m_normalTemplate;
    ReleasePrintSetUpDialog();
    m_mat.reset();
    m_stencil.reset();
}

BOOL CMainWnd::MadeOrReported(const std::function<void()>& make) {
    try {
        make();
        return TRUE;
    } catch (CException* e) {
        // The message is cut to fit 511 characters plus the terminator.
        char text[512] = {};
        e->GetErrorMessage(text, sizeof text);
        e->Delete();
        AppServices().MessageBoxText(text, MB_ICONEXCLAMATION);
    } catch (const std::bad_alloc&) {
        // A std::bad_alloc has no framework text, so a CMemoryException supplies it and is shown
        // the same way.
        CMemoryException memory;
        char text[512] = {};
        memory.GetErrorMessage(text, sizeof text);
        AppServices().MessageBoxText(text, MB_ICONEXCLAMATION);
    }
    return FALSE;
}

const CString& CMainWnd::GetNoneText() {
    return NoneText();
}

// A 1024 by 768 desktop gives (112, 84).
CPoint CMainWnd::SkinOrigin(int width, int height) {
    return CPoint((width - kSkinWidth) / 2, (height - kSkinHeight) / 2);
}

int CMainWnd::OnCreate(LPCREATESTRUCT create) {
    if (CWnd::OnCreate(create) == -1)
        return -1;
    CRect desktop;
    // CreateEx passes size 0, so the desktop's size is applied here.
    GetDesktopWindow()->GetWindowRect(&desktop);
    MoveWindow(0, 0, desktop.Width(), desktop.Height(), TRUE);

    if (!MadeOrReported([this] {
            m_memoryDC = std::make_unique<CDC>();
            m_background = std::make_unique<CBitmap>();
        }))
        return -1;
    // LoadBackground fills m_background, so it must follow the allocation above and precede
    // selecting the bitmap into the DC.
    if (!LoadBackground())
        return -1;
    CDC* windowDC = GetDC();
    m_memoryDC->CreateCompatibleDC(windowDC);
    ReleaseDC(windowDC);
    // The DC's original bitmap is kept so the destructor can select it back.
    CBitmap* displaced = m_memoryDC->SelectObject(m_background.get());
    m_displacedBitmap = displaced ? static_cast<HBITMAP>(displaced->GetSafeHandle()) : nullptr;

    if (!SetUpPrinter())
        return -1;
    if (!CreateCaptionButtons() || !CreateButtons() || !CreateChildWindows())
        return -1;

    AppServices().SetClipartPath(GetProfileString("Settings", "Clipart Path"));
    const CString templateName = GetProfileString("Settings", "Template");
    if (!templateName.IsEmpty()) {
        delete m_normalTemplate;
        // LoadTemplateByName returns null when no line matches, which leaves no normal-mode
        // template.
        m_normalTemplate = LoadTemplateByName(templateName);
    }

    // The current album is the one the category panel showed first while it was made: the manager names
    // no default album that could take its place.
    ListenToAlbums(this);
    RedrawPreview();
    AddToolTips();
    return 0;
}

BOOL CMainWnd::LoadBackground() {
    CDC* windowDC = GetDC();
    const bool loaded = LoadResourceBitmapWithPalette(*m_background, kBackgroundBitmap, windowDC);
    ReleaseDC(windowDC);
    return loaded ? TRUE : FALSE;
}

BOOL CMainWnd::CreateChildWindows() {
    // Destroying a child's window deletes its object, so only the pointer is reset here.
    for (CWnd** child : {&m_previewWnd, &m_categWnd}) {
        if (*child)
            (*child)->DestroyWindow();
        *child = nullptr;
    }
    CRect desktop;
    GetDesktopWindow()->GetWindowRect(&desktop);
    const CPoint origin = SkinOrigin(desktop.Width(), desktop.Height());
    // The tables stay in skin coordinates, so that a second call places the children the same way.
    CRect previewRect(kPreviewRect);
    CRect categRect(kCategRect);
    previewRect.OffsetRect(origin);
    categRect.OffsetRect(origin);

    std::unique_ptr<CWnd> preview;
    std::unique_ptr<CWnd> categ;
    // Until Create succeeds, the unique_ptrs own the objects, so any early return frees them.
    if (!MadeOrReported([&] {
            // The canvas deletes itself with its window.
            preview = std::make_unique<CPreviewWnd>();
            categ = std::make_unique<CSelfDeletingWnd>();
        }))
        return FALSE;
    // Once its window exists, each object belongs to its window.
    if (!preview->Create(nullptr, "PreviewWnd", WS_CHILD | WS_VISIBLE, previewRect, this, kPreviewWndId))
        return FALSE;
    m_previewWnd = preview.release();
    m_previewWnd->ShowWindow(SW_SHOW);
    // The page services and print window are registered only once the canvas window exists.
    SetMainWndServices(&m_pageServices);
    SetPrintMainWnd(this);
    // The plain child stands in while no panel factory is installed.
    if (CreateCategoryPanel(categRect))
        return TRUE;
    if (!categ->Create(nullptr, "CategWnd", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, categRect, this,
                       kCategWndId))
        return FALSE;
    m_categWnd = categ.release();
    m_categWnd->ShowWindow(SW_SHOW);
    return TRUE;
}

void CMainWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    const CPoint origin = SkinOrigin(width, height);
    // With width 1024, skinRight is (1024 + 800) / 2 = 912, that is origin.x plus 800.
    const int skinRight = (width + kSkinWidth) / 2;
    const int skinBottom = (height + kSkinHeight) / 2;
    CBrush* black = CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Top strip across the whole width, right strip the whole height, bottom strip up to the right
    // strip, left strip between top and bottom; together they cover everything outside the skin.
    const CRect bands[] = {{0, 0, width, origin.y},
                           {skinRight, 0, width, height},
                           {0, skinBottom, skinRight, height},
                           {0, origin.y, origin.x, skinBottom}};
    for (const CRect& band : bands)
        dc.FillRect(&band, black);
    dc.BitBlt(origin.x, origin.y, width, height, m_memoryDC.get(), 0, 0, SRCCOPY);
}

BOOL CMainWnd::OnEraseBkgnd(CDC* /*dc*/) {
    // OnPaint covers the whole client area, so skipping the erase avoids a flash of background.
    return TRUE;
}

void CMainWnd::OnNcDestroy() {
    CWnd::OnNcDestroy();
    // The base handler must run first; after the delete no member may be touched.
    delete this;
}
