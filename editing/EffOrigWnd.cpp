// The effects dialog's original picture and the drag of its crop frame.

#include "editing/EffOrigWnd.h"

#include "editing/EffModifWnd.h"
#include "editing/EffectsDlg.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/PaintDC.h"

#include <algorithm>
#include <cstdlib>

int CEffOrigWnd::OnCreate(LPCREATESTRUCT create) {
    if (CEffectWindowBase::OnCreate(create) == -1)
        return -1;
    // Renders into the memory DC as soon as the window exists, so the picture is ready before the
    // first paint.
    Render();
    return 0;
}

void CEffOrigWnd::Render() {
    // Nothing is drawn until m_oldBitmap is set.
    if (!m_oldBitmap)
        return;
    m_memoryDC.FillSolidRect(0, 0, m_clientSize.cx, m_clientSize.cy, kEffectPanelColor);
    const CWorkBitmap* work = m_dialog->GetWorkBitmap();
    const CPictureInfo* original = work ? work->GetOriginalDib() : nullptr;
    // Without a valid original, the panel keeps only its fill colour and m_pictureRect keeps its
    // last value.
    if (!original || !original->IsValid())
        return;
    // A top-down picture counts its height negative.
    const int width = original->GetWidth();
    const int height = std::abs(original->GetHeight());
    if (width <= 0 || height <= 0)
        return;
    const double across = static_cast<float>(m_clientSize.cx) / static_cast<float>(width);
    const double down = static_cast<double>(m_clientSize.cy) / height;
    // Shrinks to fit but never enlarges. A 412×200 picture in a 206×148 client gives across 0.5,
    // down about 0.74 and scale 0.5, so it is drawn 206×100 at (0, 24, 206, 124). A 100×50 picture
    // stays 100×50.
    const double scale = std::min(std::min(across, down), 1.0);
    const int w = static_cast<int>(width * scale);
    const int h = static_cast<int>(height * scale);
    const int cw = m_clientSize.cx;
    const int ch = m_clientSize.cy;
    m_pictureRect = CRect((cw - w) / 2, (ch - h) / 2, (cw + w) / 2, (ch + h) / 2);
    original->Draw(&m_memoryDC, m_pictureRect, SRCCOPY);
}

RelativeFrame CEffOrigWnd::CropFrame() const {
    RelativeFrame frame;
    m_dialog->GetCrop(frame.left, frame.right, frame.top, frame.bottom);
    return frame;
}

void CEffOrigWnd::OnPaint() {
    CPaintDC dc(this);
    CopyImage(&dc);
    // The crop frame is kept in relative units and mapped onto m_pictureRect, so it follows
    // wherever Render placed the picture.
    if (m_dialog->IsCropOn())
        DrawInvertedFrame(&dc, FrameOnClient(m_pictureRect, CropFrame()), false);
}

void CEffOrigWnd::OnLButtonDown(UINT flags, CPoint point) {
    if (!m_dialog->IsCropOn())
        return;
    // Capture is taken on any press while cropping is on, so the release reaches this window even
    // when the mouse has left it.
    SetCapture();
    m_mode = HitTestFrame(FrameOnClient(m_pictureRect, CropFrame()), point, &m_grab);
    if (LPCTSTR cursor = CornerCursorId(m_mode))
        SetCursor(LoadCursor(nullptr, cursor));
    // One undo step is taken per drag, at the press rather than on each move, so one undo takes
    // back the whole drag; a press that misses the frame takes none.
    if (m_mode != kNoFrameDrag)
        m_dialog->PushUndo();
    CEffectWindowBase::OnLButtonDown(flags, point);
}

void CEffOrigWnd::OnMouseMove(UINT /*flags*/, CPoint point) {
    if (!m_dialog->IsCropOn() || m_mode == kNoFrameDrag)
        return;
    const RelativeFrame moved = DragFrame(m_mode, CropFrame(), point, m_pictureRect, m_grab);
    // The dialog's crop and the work bitmap's crop are kept in step on every move; only this
    // window redraws here, and the preview waits for the release.
    m_dialog->SetCrop(moved.left, moved.right, moved.top, moved.bottom);
    if (CWorkBitmap* work = m_dialog->GetWorkBitmap())
        work->SetCrop(true, moved.left, moved.right, moved.top, moved.bottom);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CEffOrigWnd::OnLButtonUp(UINT flags, CPoint point) {
    if (!m_dialog->IsCropOn())
        return;
    m_grab = CPoint();
    ReleaseCapture();
    if (m_mode != kNoFrameDrag) {
        // The costly preview rebuild happens once, at release, and only when a drag actually took
        // place.
        m_dialog->RebuildPreview();
        if (CEffModifWnd* preview = m_dialog->GetModifWnd())
            preview->ResetView();
        m_dialog->RefreshPreview();
    }
    // Reset so that moves without a new press drag nothing.
    m_mode = kNoFrameDrag;
    CEffectWindowBase::OnLButtonUp(flags, point);
}
