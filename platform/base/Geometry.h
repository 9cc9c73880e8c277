/*
 * Each class derives from its plain struct, so it can go wherever the struct is expected. Each
 * adds arithmetic whose result has the matching type: a point minus a point is a size, and a
 * rectangle plus a point is the moved rectangle. Rectangles are half-open: they hold their left
 * and top edges but not their right and bottom ones. A rectangle whose right or bottom does not
 * exceed its left or top counts as empty. Width and Height are plain differences, negative until
 * NormalizeRect orders the edges.
 */
#pragma once
// CPoint, CSize and CRect: the framework's value classes over POINT, SIZE and RECT.

#include "platform/base/WinStructs.h"

#include <algorithm>

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int x, int y) : SIZE{x, y} {}
    constexpr CSize(SIZE s) : SIZE(s) {}

    constexpr bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
    constexpr bool operator!=(const SIZE& o) const { return !(*this == o); }
    constexpr CSize operator+(SIZE o) const { return {cx + o.cx, cy + o.cy}; }
    constexpr CSize operator-(SIZE o) const { return {cx - o.cx, cy - o.cy}; }
    constexpr CSize operator-() const { return {-cx, -cy}; }
    constexpr void operator+=(SIZE o) { cx += o.cx, cy += o.cy; }
    constexpr void operator-=(SIZE o) { cx -= o.cx, cy -= o.cy; }
};

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int px, int py) : POINT{px, py} {}
    constexpr CPoint(POINT p) : POINT(p) {}
    // Explicit, so a size never turns into a point unasked; CPoint(CSize(3, 4)) is the point (3,
    // 4).
    constexpr explicit CPoint(SIZE s) : POINT{s.cx, s.cy} {}

    constexpr void Offset(int dx, int dy) { x += dx, y += dy; }
    constexpr void Offset(POINT p) { Offset(p.x, p.y); }
    constexpr void Offset(SIZE s) { Offset(s.cx, s.cy); }
    constexpr void SetPoint(int px, int py) { x = px, y = py; }

    constexpr bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const POINT& o) const { return !(*this == o); }
    constexpr CPoint operator+(SIZE s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator+(POINT p) const { return {x + p.x, y + p.y}; }
    constexpr CPoint operator-(SIZE s) const { return {x - s.cx, y - s.cy}; }
    // The distance between two points is a size: (7, 5) - (2, 1) gives (5, 4).
    constexpr CSize operator-(POINT p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr void operator+=(SIZE s) { Offset(s); }
    constexpr void operator+=(POINT p) { Offset(p); }
    constexpr void operator-=(SIZE s) { Offset(-s.cx, -s.cy); }
    constexpr void operator-=(POINT p) { Offset(-p.x, -p.y); }
};

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    // The bottom-right corner is derived: top-left (2, 3) and size (10, 5) give (2, 3, 12, 8).
    constexpr CRect(POINT topLeft, SIZE size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Integer division truncates toward zero, so (0, 0, 5, 5) has its centre at (2, 2) and (-3, 0,
    // 0, 0) at (-1, 0).
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // Zero and negative widths or heights both count, so (5, 5, 5, 9) and the unnormalised (10, 0,
    // 0, 10) are empty.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Only the all-zero rectangle is null; the empty (5, 5, 5, 5) is not.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(POINT p) const {
        // (0, 0, 10, 10) holds (0, 0) and (9, 9) but not (10, 5).
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    constexpr void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // r must point to a rectangle; it must not be null.
    constexpr void CopyRect(const RECT* r) { *this = *r; }
    constexpr void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
    constexpr void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    constexpr void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // The size is kept: (2, 3, 12, 8) moved to (0, 0) becomes (0, 0, 10, 5).
    constexpr void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    constexpr void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
    // Each side moves outward by the amount, so the width grows by 2 * dx; negative amounts shrink
    // it.
    constexpr void InflateRect(int dx, int dy) { left -= dx, top -= dy, right += dx, bottom += dy; }
    constexpr void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    constexpr void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    constexpr void NormalizeRect() {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // Like the system call: an empty intersection leaves an empty (all-zero) rectangle and returns false.
    constexpr bool IntersectRect(const RECT& a, const RECT& b) {
        // The result is built in a local first, so a or b may be this rectangle itself. (0, 0, 10,
        // 10) with (5, 5, 20, 20) gives (5, 5, 10, 10). With (10, 0, 20, 10) the right edge meets
        // the left one, so the result is empty and this rectangle becomes all zero.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        *this = r;
        return true;
    }
    // The union of two rectangles, ignoring empty ones.
    constexpr bool UnionRect(const RECT& a, const RECT& b) {
        const CRect ra(a), rb(b);
        // An empty operand does not stretch the union: (0, 0, 10, 10) with the empty (20, 20, 20,
        // 30) gives (0, 0, 10, 10).
        if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        if (ra.IsRectEmpty()) {
            *this = rb;
            return true;
        }
        if (rb.IsRectEmpty()) {
            *this = ra;
            return true;
        }
        // All four arguments are read before SetRect writes, so a or b may be this rectangle
        // itself.
        SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom));
        return true;
    }

    constexpr bool operator==(const RECT& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const RECT& o) const { return !(*this == o); }
    constexpr void operator+=(POINT p) { OffsetRect(p); }
    constexpr void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
    constexpr CRect operator+(POINT p) const { return {left + p.x, top + p.y, right + p.x, bottom + p.y}; }
    constexpr CRect operator-(POINT p) const { return {left - p.x, top - p.y, right - p.x, bottom - p.y}; }
    // An empty intersection yields the all-zero rectangle, since IntersectRect clears it.
    constexpr CRect operator&(const RECT& o) const {
        CRect r;
        r.IntersectRect(*this, o);
        return r;
    }
    // Two empty operands yield the all-zero rectangle.
    constexpr CRect operator|(const RECT& o) const {
        CRect r;
        r.UnionRect(*this, o);
        return r;
    }

    // Lets a CRect be passed straight to functions that take a RECT pointer.
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
};
