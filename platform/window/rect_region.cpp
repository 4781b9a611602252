#include "platform/window/rect_region.h"

#include <algorithm>

namespace wincore {

bool IsEmptyRect(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT MakeRect(LONG left, LONG top, LONG right, LONG bottom) {
    return RECT{left, top, right, bottom};
}

RECT Intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return IsEmptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

RECT Offset(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

// Appends the parts of `a` outside `b`: bands above and below, then the
// pieces left and right of the overlap.
void AppendDifference(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    RECT overlap = Intersection(a, b);
    if (IsEmptyRect(overlap)) {
        out.push_back(a);
        return;
    }
    if (a.top < overlap.top)
        out.push_back(RECT{a.left, a.top, a.right, overlap.top});
    if (overlap.bottom < a.bottom)
        out.push_back(RECT{a.left, overlap.bottom, a.right, a.bottom});
    if (a.left < overlap.left)
        out.push_back(RECT{a.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < a.right)
        out.push_back(RECT{overlap.right, overlap.top, a.right, overlap.bottom});
}

} // namespace

void RectRegion::Add(const RECT& r) {
    if (IsEmptyRect(r))
        return;
    std::vector<RECT> pieces{r};
    for (const RECT& existing : m_rects) {
        std::vector<RECT> rest;
        for (const RECT& piece : pieces)
            AppendDifference(piece, existing, rest);
        pieces.swap(rest);
        if (pieces.empty())
            return;
    }
    m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
}

void RectRegion::Subtract(const RECT& r) {
    if (IsEmptyRect(r))
        return;
    std::vector<RECT> rest;
    for (const RECT& existing : m_rects)
        AppendDifference(existing, r, rest);
    m_rects.swap(rest);
}

void RectRegion::IntersectWith(const RECT& r) {
    std::vector<RECT> rest;
    for (const RECT& existing : m_rects) {
        RECT part = Intersection(existing, r);
        if (!IsEmptyRect(part))
            rest.push_back(part);
    }
    m_rects.swap(rest);
}

void RectRegion::OffsetBy(int dx, int dy) {
    for (RECT& r : m_rects)
        r = Offset(r, dx, dy);
}

RECT RectRegion::Bounds() const {
    if (m_rects.empty())
        return RECT{0, 0, 0, 0};
    RECT b = m_rects.front();
    for (const RECT& r : m_rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

} // namespace wincore
