#include "platform/gdi/internal/region.h"

#include <algorithm>
#include <cairo.h>

namespace platform::gdi {

RECT normalised(RECT r) {
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

bool intersectRect(RECT& out, const RECT& a, const RECT& b) {
    out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (out.left >= out.right || out.top >= out.bottom) {
        out = {0, 0, 0, 0};
        return false;
    }
    return true;
}

Rects::Rects() : m_region(cairo_region_create()) {}

Rects::Rects(const RECT& r) {
    RECT n = normalised(r);
    if (n.left == n.right || n.top == n.bottom) {
        m_region = cairo_region_create();
        return;
    }
    cairo_rectangle_int_t c{n.left, n.top, n.right - n.left, n.bottom - n.top};
    m_region = cairo_region_create_rectangle(&c);
}

Rects::Rects(const Rects& other) : m_region(cairo_region_copy(other.m_region)) {}

Rects& Rects::operator=(const Rects& other) {
    if (this != &other) {
        cairo_region_destroy(m_region);
        m_region = cairo_region_copy(other.m_region);
    }
    return *this;
}

Rects::~Rects() {
    cairo_region_destroy(m_region);
}

bool Rects::empty() const {
    return cairo_region_is_empty(m_region);
}
int Rects::count() const {
    return cairo_region_num_rectangles(m_region);
}

RECT Rects::box() const {
    if (empty())
        return {0, 0, 0, 0};
    cairo_rectangle_int_t e;
    cairo_region_get_extents(m_region, &e);
    return {e.x, e.y, e.x + e.width, e.y + e.height};
}

std::vector<RECT> Rects::list() const {
    std::vector<RECT> out;
    int n = count();
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t c;
        cairo_region_get_rectangle(m_region, i, &c);
        out.push_back({c.x, c.y, c.x + c.width, c.y + c.height});
    }
    return out;
}

bool Rects::contains(int x, int y) const {
    return cairo_region_contains_point(m_region, x, y);
}

bool Rects::overlaps(const RECT& r) const {
    RECT n = normalised(r);
    cairo_rectangle_int_t c{n.left, n.top, n.right - n.left, n.bottom - n.top};
    return cairo_region_contains_rectangle(m_region, &c) != CAIRO_REGION_OVERLAP_OUT;
}

bool Rects::operator==(const Rects& other) const {
    return cairo_region_equal(m_region, other.m_region);
}

int Rects::kind() const {
    int n = count();
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void Rects::intersect(const Rects& other) {
    cairo_region_intersect(m_region, other.m_region);
}
void Rects::unite(const Rects& other) {
    cairo_region_union(m_region, other.m_region);
}
void Rects::subtract(const Rects& other) {
    cairo_region_subtract(m_region, other.m_region);
}
void Rects::exclusiveOr(const Rects& other) {
    cairo_region_xor(m_region, other.m_region);
}
void Rects::translate(int dx, int dy) {
    cairo_region_translate(m_region, dx, dy);
}

} // namespace platform::gdi
