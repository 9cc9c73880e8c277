// The page canvas's window: its off-screen bitmap, painting by copying it, the mapping between page units
// and window pixels, and the drag state that the resource panels start.

#include "page/PreviewWnd.h"

#include "page/MainWndServices.h"
#include "platform/base/AppServices.h"
#include "platform/base/Module.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/PaintDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPreviewWnd, CWnd)

CPoint CPreviewWnd::s_lastPagePoint(-1000, -1000);
CPoint CPreviewWnd::s_lastContextPoint(0, 0);

namespace {

// There is no c3: its drag mode never shows a cursor of its own.
constexpr std::array<const char*, 9> kCursorFiles{"c1", "c2", "c4", "c5", "c6", "c7", "c8", "c9", "c10"};

// One coordinate of a point beside the page brought onto it: before the page to its edge, beyond it so
// that the object's far edge lies on the page's, as far as the object fits. A point on the page stays.
LONG OntoPage(LONG value, LONG extent, LONG size) {
    if (value < 0)
        return 0;
    if (value >= extent)
        return std::max<LONG>(extent - size, 0);
    return value;
}

// How often an object kept on the page is placed by its turned bounds measured anew.
constexpr int kPlacingPasses = 3;

// The start of a box along one axis so that the box lies within the page where it fits, else at the
// page's start.
LONG WithinPage(LONG start, LONG extent, LONG size) {
    return std::max<LONG>(std::min<LONG>(start, extent - size), 0);
}

} // namespace

CPreviewWnd::CPreviewWnd() = default;

CPreviewWnd::~CPreviewWnd() {
    if (m_pMemoryDC && m_hPreviousBitmap)
        m_pMemoryDC->SelectObject(CBitmap::FromHandle(m_hPreviousBitmap));
    m_pMemoryDC.reset();
    m_pPageBitmap.reset();
    for (HCURSOR cursor : m_cursors) {
        if (cursor)
            DestroyCursor(cursor);
    }
}

int CPreviewWnd::OnCreate(LPCREATESTRUCT create) {
    if (CWnd::OnCreate(create) == -1)
        return -1;
    const CString folder = GetProgramFolder();
    for (size_t i = 0; i < kCursorFiles.size(); ++i)
        m_cursors[i] = LoadCursorFromFile(folder + "/" + kCursorFiles[i] + ".csr");

    const CRect client = ClientRect();
    CClientDC windowDC(this);
    auto memory = std::make_unique<CDC>();
    auto bitmap = std::make_unique<CBitmap>();
    if (!memory->CreateCompatibleDC(&windowDC) ||
        !bitmap->CreateCompatibleBitmap(&windowDC, std::max(1, client.Width()), std::max(1, client.Height())))
        return -1;
    CBitmap* previous = memory->SelectObject(bitmap.get());
    m_hPreviousBitmap = previous ? static_cast<HBITMAP>(previous->GetSafeHandle()) : nullptr;
    memory->FillSolidRect(&client, m_background);
    m_pMemoryDC = std::move(memory);
    m_pPageBitmap = std::move(bitmap);
    return 0;
}

void CPreviewWnd::OnPaint() {
    CPaintDC paint(this);
    if (!m_pMemoryDC)
        return;
    CRect window;
    GetWindowRect(&window);
    paint.BitBlt(0, 0, window.Width(), window.Height(), m_pMemoryDC.get(), 0, 0, SRCCOPY);
}

BOOL CPreviewWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CPreviewWnd::OnNcDestroy() {
    CWnd::OnNcDestroy();
    delete this;
}

LRESULT CPreviewWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CANCELMODE) {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        EndDrag();
        return result;
    }
    if (message == WM_CONTEXTMENU)
        return 0;
    return CWnd::WindowProc(message, wParam, lParam);
}

CRect CPreviewWnd::ClientRect() const {
    CRect client;
    GetClientRect(&client);
    return client;
}

CTemplate* CPreviewWnd::EditTemplate() const {
    return MainWndServices().GetTemplate();
}

CTemplate* CPreviewWnd::CurrentPage() const {
    return AppServices().IsEditMode() ? MainWndServices().GetTemplate()
                                      : MainWndServices().GetNormalModeSource();
}

CSize CPreviewWnd::PageExtent(const CTemplate& page) {
    const CSize size = page.GetPageSize();
    return page.GetOrientation() == 1 ? size : CSize(size.cy, size.cx);
}

bool CPreviewWnd::IsOnPage(const CTemplate& page, CPoint point) {
    const CSize extent = PageExtent(page);
    return point.x >= 0 && point.x < extent.cx && point.y >= 0 && point.y < extent.cy;
}

// Off the page an object could be neither seen nor reached, and the printed page was stretched.
void CPreviewWnd::MoveOntoPage(const CTemplate& page, CDrawObj* object, CPoint point) {
    const CSize extent = PageExtent(page);
    CRect rect = object->GetPosition();
    CRect box = rect;
    box.NormalizeRect();
    const CPoint at(OntoPage(point.x, extent.cx, box.Width()), OntoPage(point.y, extent.cy, box.Height()));
    rect.OffsetRect(at.x - rect.left, at.y - rect.top);
    object->SetPosition(rect);
    object->SetSavedPosition(rect);
}

// An object is reached by its rectangle and seen by its turned bounds: one of them wholly beside the page,
// the object comes onto it, its turned bounds at the nearest edges.
void CPreviewWnd::KeepOnPage(const CTemplate& page, CDrawObj* object) {
    const CSize extent = PageExtent(page);
    const CRect pageRect(CPoint(0, 0), extent);
    CRect position = object->GetPosition();
    position.NormalizeRect();
    CRect bounds = object->GetRotatedBounds();
    bounds.NormalizeRect();
    CRect overlap;
    if (overlap.IntersectRect(position, pageRect) && overlap.IntersectRect(bounds, pageRect))
        return;
    // A turn's corners are rounded about the rectangle's centre, which rounds otherwise beside the page's
    // origin than on it: the bounds are measured again where the object came, and a unit past an edge is
    // taken back. Three passes brought every size and turn tried to the edges.
    for (int pass = 0; pass < kPlacingPasses; ++pass) {
        const CSize offset(WithinPage(bounds.left, extent.cx, bounds.Width()) - bounds.left,
                           WithinPage(bounds.top, extent.cy, bounds.Height()) - bounds.top);
        if (offset.cx == 0 && offset.cy == 0)
            return;
        CRect rect = object->GetPosition();
        rect.OffsetRect(offset);
        object->SetPosition(rect);
        object->SetSavedPosition(rect);
        bounds = object->GetRotatedBounds();
        bounds.NormalizeRect();
    }
}

CPreviewWnd::PageLayout CPreviewWnd::LayoutOf(const CTemplate* page) const {
    if (!page)
        return {};
    const CSize extent = PageExtent(*page);
    if (extent.cx <= 0 || extent.cy <= 0)
        return {};
    const CRect client = ClientRect();
    PageLayout layout;
    layout.scale = std::min(static_cast<float>(client.Width()) / static_cast<float>(extent.cx),
                            static_cast<float>(client.Height()) / static_cast<float>(extent.cy));
    const int w = static_cast<int>(static_cast<float>(extent.cx) * layout.scale);
    const int h = static_cast<int>(static_cast<float>(extent.cy) * layout.scale);
    layout.rect = CRect((client.Width() - w) / 2, (client.Height() - h) / 2, (client.Width() + w) / 2,
                        (client.Height() + h) / 2);
    return layout;
}

float CPreviewWnd::GetScale() const {
    return LayoutOf(CurrentPage()).scale;
}

CRect CPreviewWnd::GetPageRect() const {
    return LayoutOf(CurrentPage()).rect;
}

CPoint CPreviewWnd::WindowToPage(CPoint point) const {
    const PageLayout layout = LayoutOf(CurrentPage());
    if (layout.scale <= 0.0F)
        return point;
    const CRect client = ClientRect();
    const int mx = (client.Width() - layout.rect.Width()) / 2;
    const int my = (client.Height() - layout.rect.Height()) / 2;
    return {static_cast<int>(static_cast<float>(point.x - mx) / layout.scale),
            static_cast<int>(static_cast<float>(point.y - my) / layout.scale)};
}

CRect CPreviewWnd::ObjectToWindow(const CRect& position, const PageLayout& layout) {
    CRect rect(
        ScaleCoordinate(position.left, layout.scale, 0), ScaleCoordinate(position.top, layout.scale, 0),
        ScaleCoordinate(position.right, layout.scale, 0), ScaleCoordinate(position.bottom, layout.scale, 0));
    rect.NormalizeRect();
    rect.OffsetRect(layout.rect.left, layout.rect.top);
    return rect;
}

CRect CPreviewWnd::ObjectToWindow(const CRect& position) const {
    return ObjectToWindow(position, LayoutOf(CurrentPage()));
}

CPoint CPreviewWnd::PageToWindow(CPoint page) const {
    const PageLayout layout = LayoutOf(CurrentPage());
    return {ScaleCoordinate(page.x, layout.scale, layout.rect.left),
            ScaleCoordinate(page.y, layout.scale, layout.rect.top)};
}

CDC* CPreviewWnd::GetClientDC() {
    return GetDC();
}

void CPreviewWnd::ReleaseClientDC(CDC* dc) {
    ReleaseDC(dc);
}

// A drag takes the keyboard as well: a resource tile pressed to start it would keep the Escape that ends it.
void CPreviewWnd::BeginCapture(int mode) {
    m_nDragMode = mode;
    SetCapture();
    SetFocus();
}

void CPreviewWnd::BeginPlaceObject(CDSObj* entry) {
    BeginCapture(kDragPlaceClipart);
    m_pPlacedObject = entry;
}

void CPreviewWnd::ReleaseCapture() {
    EndDrag();
    ::ReleaseCapture();
}

// A drag ended any way forgets what it held: an object left in the moving list would move with the next
// drag, and after an undo that deleted it, be reached freed. A moved object's saved position goes back to
// where it stands, since button-up makes the saved position the position: a cancelled move would
// otherwise be carried out by the next click on the object.
void CPreviewWnd::EndDrag() {
    bool outlineShown = false;
    for (POSITION pos = m_movingObjects.GetHeadPosition(); pos;) {
        CDrawObj* object = m_movingObjects.GetNext(pos);
        outlineShown = outlineShown || object->IsTrackerShown();
        object->SetTrackerShown(FALSE);
        object->SetSavedPosition(object->GetPosition());
    }
    m_nDragMode = kDragNone;
    m_pPlacedObject = nullptr;
    m_pPressedPicture = nullptr;
    m_movingObjects.RemoveAll();
    // The outlines lie on the screen only: the page shown again from its bitmap takes them away.
    if (outlineShown && GetSafeHwnd())
        ShowBitmapNow();
}

void CPreviewWnd::ClearSelection() {
    if (m_nDragMode == kDragMove || m_nDragMode == kDragPicture)
        ReleaseCapture();
    m_movingObjects.RemoveAll();
    m_pPressedPicture = nullptr;
}

void CPreviewWnd::KillDragTimer() {
    KillTimer(kSelectionTimer);
    m_bTimerRunning = false;
}

void CPreviewWnd::UpdateTimer(CTemplate* page) {
    const bool selected = page && page->GetSelectedCount() > 0;
    if (selected && !m_bTimerRunning) {
        SetTimer(kSelectionTimer, kSelectionTimerElapse);
        m_bTimerRunning = true;
    } else if (!selected && m_bTimerRunning) {
        KillDragTimer();
    }
}
