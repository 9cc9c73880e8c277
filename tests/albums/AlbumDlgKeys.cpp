/*
 * Drives the album dialog through the same input a user gives: each skinned key is clicked at a
 * point inside its hit polygon, edit fields are clicked and fed Qt key presses, and a polling
 * timer catches the next dialog that opens. Each click and typing helper pumps messages
 * afterwards, so the dialog has handled the input before the caller reads its state.
 */
#include "tests/albums/AlbumDlgKeys.h"

#include "albums/AlbumDlg.h"
#include "platform/gdi/Region.h"
#include "skinart/SkinArt.h"
#include "tests/support/UiTestSupport.h"

#include <algorithm>
#include <limits>
#include <span>

namespace {

// The point of a hit area nearest its corners' middle.
CPoint HitPoint(std::span<const POINT> hit) {
    CRgn region;
    region.CreatePolygonRgn(hit.data(), static_cast<int>(hit.size()), WINDING);
    // The corners' average can lie outside a concave hit area, which is why the search below only
    // takes points the region holds; corners (0,0), (10,0), (10,10), (0,10) give (5,5).
    CPoint middle(0, 0);
    for (const POINT& corner : hit)
        middle += CPoint(corner);
    middle.x /= static_cast<LONG>(hit.size());
    middle.y /= static_cast<LONG>(hit.size());
    CPoint best(-1, -1);
    LONG bestDistance = std::numeric_limits<LONG>::max();
    // Only the 64 by 64 square from the origin is searched, so a hit area wholly outside it gives
    // (-1, -1); the strict comparison keeps the first of equally near points in row order.
    for (LONG y = 0; y < 64; ++y) {
        for (LONG x = 0; x < 64; ++x) {
            const LONG distance = (x - middle.x) * (x - middle.x) + (y - middle.y) * (y - middle.y);
            if (distance < bestDistance && region.PtInRegion(CPoint(x, y))) {
                best = CPoint(x, y);
                bestDistance = distance;
            }
        }
    }
    return best;
}

CPoint KeyHitPoint(UINT id) {
    using namespace SkinArt;
    // The info keys share one hit area, so their ids are matched first; any id the switch does not
    // name falls to the sort key's area.
    if (std::find(CAlbumDlg::kInfoIds.begin(), CAlbumDlg::kInfoIds.end(), id) != CAlbumDlg::kInfoIds.end())
        return HitPoint(kAlbumInfoHit);
    switch (id) {
    case IDOK:
        return HitPoint(kAlbumCloseHit);
    case CAlbumDlg::kExitId:
        return HitPoint(kAlbumExitHit);
    case CAlbumDlg::kPrevPageId:
        return HitPoint(kAlbumLeftHit);
    case CAlbumDlg::kNextPageId:
        return HitPoint(kAlbumRightHit);
    default:
        return HitPoint(kAlbumSortHit);
    }
}

} // namespace

void ClickAlbumKey(const CAlbumDlg& dialog, UINT id) {
    ClickAt(dialog.GetDlgItem(static_cast<int>(id)), KeyHitPoint(id));
    PumpMessages();
}

void ClickCentre(const CWnd* window) {
    CRect client;
    window->GetClientRect(&client);
    ClickAt(window, client.CenterPoint());
    PumpMessages();
}

void AppendTo(CWnd* edit, const std::string& letters) {
    ClickCentre(edit);
    TypeKey(edit, Qt::Key_End);
    for (const char letter : letters) {
        const bool digit = letter >= '0' && letter <= '9';
        TypeKey(edit, static_cast<Qt::Key>(digit ? Qt::Key_0 + (letter - '0') : Qt::Key_A + (letter - 'a')));
    }
    PumpMessages();
}

void Retype(CWnd* edit, const std::string& letters) {
    ClickCentre(edit);
    TypeKey(edit, Qt::Key_End);
    for (int i = edit->GetWindowTextLength(); i > 0; --i)
        TypeKey(edit, Qt::Key_Backspace);
    AppendTo(edit, letters);
}

NextDialog::NextDialog(const CWnd* owner, std::function<void(CDialog&)> steps) {
    QObject::connect(&m_timer, &QTimer::timeout, [this, owner, steps = std::move(steps)] {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::GetActiveWindow());
        if (!dialog || dialog == owner)
            return;
        // Stopped before steps run, so a nested loop inside steps cannot let the timer run them a
        // second time.
        m_timer.stop();
        m_answered = true;
        steps(*dialog);
    });
    m_timer.start(10);
}
