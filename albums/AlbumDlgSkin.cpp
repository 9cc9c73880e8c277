// The album dialog's look: the 25 buttons' shapes, positions and bitmaps, the album combo box, the twelve
// caption labels under the tile slots, and the tool tips.

#include "albums/AlbumDlg.h"
#include "platform/base/AppServices.h"
#include "platform/gdi/Region.h"
#include "skin/AlbumComboBox.h"
#include "skin/TransparentStatic.h"
#include "skinart/SkinArt.h"

#include <new>
#include <span>

namespace {

// One button's skin: the window's top-left corner in dialog client coordinates, two polygons
// handed to SetRegions as outline and hit area, and four bitmap names handed to LoadBitmaps in the
// order up, down, focus, disabled.
struct ButtonLayout {
    UINT id;
    POINT position;
    std::span<const POINT> shape;
    std::span<const POINT> hit;
    const char* up;
    const char* down;
    const char* focus;
    const char* disabled; // null where the button is never disabled
};

// The keys that share the sort key's bitmaps and shape.
ButtonLayout ToolKey(UINT id, LONG x, LONG y) {
    return {id,
            {x, y},
            SkinArt::kAlbumSortShape,
            SkinArt::kAlbumSortHit,
            "ALBUM_SORTU",
            "ALBUM_SORTD",
            "ALBUM_SORTF",
            nullptr};
}

// The twelve tile keys share the info key's bitmaps and shape and, like the tool keys, have no
// disabled bitmap.
ButtonLayout InfoKey(UINT id, LONG x, LONG y) {
    return {id,
            {x, y},
            SkinArt::kAlbumInfoShape,
            SkinArt::kAlbumInfoHit,
            "ALBUM_INFOU",
            "ALBUM_INFOD",
            "ALBUM_INFOF",
            nullptr};
}

// In the order the skin is built.
const ButtonLayout kButtonLayouts[] = {
    {IDOK,
     {735, 14},
     SkinArt::kAlbumCloseShape,
     SkinArt::kAlbumCloseHit,
     "ALBUM_CLOSEU",
     "ALBUM_CLOSED",
     "ALBUM_CLOSEF",
     nullptr},
    ToolKey(CAlbumDlg::kSortId, 450, 8),
    ToolKey(CAlbumDlg::kScanId, 235, 9),
    ToolKey(CAlbumDlg::kScan2Id, 285, 9),
    ToolKey(CAlbumDlg::kAddPhotosId, 191, 9),
    ToolKey(CAlbumDlg::kRemovePhotosId, 385, 9),
    ToolKey(CAlbumDlg::kDeleteAlbumId, 566, 9),
    ToolKey(CAlbumDlg::kFindId, 334, 9),
    ToolKey(CAlbumDlg::kPrintIndexId, 616, 9),
    ToolKey(CAlbumDlg::kNewAlbumId, 509, 8),
    {CAlbumDlg::kExitId,
     {775, 14},
     SkinArt::kAlbumExitShape,
     SkinArt::kAlbumExitHit,
     "ALBUM_EXITU",
     "ALBUM_EXITD",
     "ALBUM_EXITF",
     nullptr},
    {CAlbumDlg::kPrevPageId,
     {5, 304},
     SkinArt::kAlbumLeftShape,
     SkinArt::kAlbumLeftHit,
     "ALBUM_LEFTU",
     "ALBUM_LEFTD",
     "ALBUM_LEFTF",
     "ALBUM_LEFTX"},
    {CAlbumDlg::kNextPageId,
     {765, 304},
     SkinArt::kAlbumRightShape,
     SkinArt::kAlbumRightHit,
     "ALBUM_RIGHTU",
     "ALBUM_RIGHTD",
     "ALBUM_RIGHTF",
     "ALBUM_RIGHTX"},
    InfoKey(1024, 192, 215),
    InfoKey(1023, 371, 215),
    InfoKey(1013, 553, 215),
    InfoKey(1014, 735, 215),
    InfoKey(1015, 189, 400),
    InfoKey(1016, 371, 400),
    InfoKey(1017, 553, 400),
    InfoKey(1022, 732, 400),
    InfoKey(1025, 191, 585),
    InfoKey(1026, 373, 585),
    InfoKey(1027, 555, 585),
    InfoKey(1028, 734, 585),
};
// Each of the kButtonCount buttons must have exactly one entry, so a button added to the dialog
// without a layout here, or a layout without its button, stops the build.
static_assert(std::size(kButtonLayouts) == CAlbumDlg::kButtonCount);

// The button windows are made large and clipped by their shape.
constexpr int kButtonWindowSide = 100;
// Its height holds the dropped list.
constexpr CRect kComboRect(9, 13, 166, 350);
// A drop-down list with no edit field, owner-drawn at one fixed item height, keeping each item's
// string, with a vertical scroll bar in the dropped list.
constexpr DWORD kComboStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

// One rectangle per tile slot in dialog client coordinates, in rows at about y 217, 400 and 585;
// each strip ends two pixels left of its slot's info key, so slot 0 ends at x 190 and its key
// starts at 192.
constexpr RECT kCaptionRects[CAlbumDlg::kTilesPerPage] = {
    {58, 217, 190, 231}, {239, 217, 369, 231}, {415, 219, 551, 233}, {594, 219, 733, 233},
    {58, 400, 187, 414}, {239, 400, 369, 414}, {415, 400, 551, 414}, {599, 400, 730, 414},
    {58, 585, 189, 599}, {240, 585, 371, 599}, {417, 585, 553, 599}, {600, 585, 732, 599}};
constexpr int kCaptionHeight = -10;
constexpr COLORREF kCaptionColor = RGB(255, 255, 255);
// DrawText flags: one line, and a title too wide for its slot ends in an ellipsis, with the string
// itself shortened to what is drawn.
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING;

struct Tip {
    UINT control;
    UINT text; // a string of the text module
};

// The tool keys, the close key, the page keys and the combo box each get their own text; the exit
// key has no entry here, and the info keys are handled apart with one shared text.
constexpr Tip kTips[] = {{CAlbumDlg::kAlbumComboId, 187},
                         {CAlbumDlg::kAddPhotosId, 188},
                         {CAlbumDlg::kScanId, 189},
                         {CAlbumDlg::kScan2Id, 190},
                         {CAlbumDlg::kFindId, 191},
                         {CAlbumDlg::kRemovePhotosId, 192},
                         {CAlbumDlg::kSortId, 193},
                         {CAlbumDlg::kNewAlbumId, 219},
                         {CAlbumDlg::kDeleteAlbumId, 195},
                         {CAlbumDlg::kPrintIndexId, 196},
                         {IDOK, 197},
                         {CAlbumDlg::kPrevPageId, 199},
                         {CAlbumDlg::kNextPageId, 198}};
constexpr UINT kInfoTipId = 200;

// With WINDING fill every area the outline encloses is inside, even where the outline crosses
// itself; the result is the call's nonzero success value or zero.
BOOL MakeAlbumButtonRegion(CRgn& region, std::span<const POINT> points) {
    return region.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
}

} // namespace

// Gives every button in kButtonLayouts its position, regions and bitmaps, then builds the album
// combo box. It stops at the first missing button or failing step and returns false, leaving the
// buttons before it already skinned.
bool CAlbumDlg::CreateSkin() {
    for (const ButtonLayout& layout : kButtonLayouts) {
        CMyBitmapButton* button = Button(layout.id);
        CRgn shape;
        CRgn hit;
        if (!button || !MakeAlbumButtonRegion(shape, layout.shape) || !MakeAlbumButtonRegion(hit, layout.hit))
            return false;
        // Only the origin comes from the layout; every button window gets the same 100 by 100 size
        // and keeps its place in the z-order.
        button->SetWindowPos(nullptr, layout.position.x, layout.position.y, kButtonWindowSide,
                             kButtonWindowSide, SWP_NOZORDER);
        if (!button->SetRegions(&shape, &hit, TRUE) ||
            !button->LoadBitmaps(layout.up, layout.down, layout.focus, layout.disabled))
            return false;
    }
    // A second call destroys the earlier combo's window itself before its object is replaced.
    if (m_combo && m_combo->GetSafeHwnd())
        m_combo->DestroyWindow();
    // Allocation failure is reported as false rather than thrown; m_combo then still holds the
    // earlier object, whose window is gone.
    try {
        m_combo = std::make_unique<CAlbumComboBox>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return m_combo->Create(kComboStyle, kComboRect, this, kAlbumComboId) != FALSE;
}

// Makes one caption label per element of m_captions at the matching rectangle of kCaptionRects,
// with empty text until a title is set. Every label shares the id kCaptionId, so GetDlgItem cannot
// tell them apart and they are reached through m_captions.
bool CAlbumDlg::CreateCaptions() {
    for (size_t slot = 0; slot < m_captions.size(); ++slot) {
        const CRect rect(kCaptionRects[slot]);
        try {
            m_captions[slot] =
                std::make_unique<CTransparentStatic>(kCaptionHeight, kCaptionColor, "Arial", kCaptionFormat);
        } catch (const std::bad_alloc&) {
            return false;
        }
        // Each label is handed the slot's top-left corner and a device context from m_background
        // before its window exists.
        m_captions[slot]->SetStyle(1, rect.left, rect.top, m_background.GetDC());
        if (!m_captions[slot]->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, this, kCaptionId))
            return false;
    }
    return true;
}

// When the tool tip control cannot be created the dialog simply has no tips.
void CAlbumDlg::AddToolTips() {
    if (!m_toolTip.Create(this))
        return;
    m_toolTip.Activate(TRUE);
    // The tips' texts live in the text module.
    AfxSetResourceHandle(AppServices().GetTextModule());
    // AddTool receives string ids, so the resource handle switch must bracket these calls;
    // controls the dialog lacks are skipped.
    for (const Tip& tip : kTips) {
        if (CWnd* control = GetDlgItem(static_cast<int>(tip.control)))
            m_toolTip.AddTool(control, tip.text);
    }
    // All info keys share one tip text.
    for (const UINT id : kInfoIds) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            m_toolTip.AddTool(control, kInfoTipId);
    }
    // The handle is set back to the resource module, not to whatever was set before the call.
    AfxSetResourceHandle(AppServices().GetResourceModule());
}
