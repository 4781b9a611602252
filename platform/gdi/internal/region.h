// Rectangle regions on cairo_region_t, owned and copied by value.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <memory>
#include <vector>

typedef struct _cairo_region cairo_region_t;

namespace platform::gdi {

class Rects {
public:
    Rects();                       // empty
    explicit Rects(const RECT& r); // normalised; empty when it has no area
    Rects(const Rects& other);
    Rects& operator=(const Rects& other);
    ~Rects();

    bool empty() const;
    int count() const;
    RECT box() const; // (0,0,0,0) when empty
    std::vector<RECT> list() const;
    bool contains(int x, int y) const;
    bool overlaps(const RECT& r) const;
    bool operator==(const Rects& other) const;
    int kind() const; // NULLREGION, SIMPLEREGION or COMPLEXREGION

    void intersect(const Rects& other);
    void unite(const Rects& other);
    void subtract(const Rects& other);
    void exclusiveOr(const Rects& other);
    void translate(int dx, int dy);

    cairo_region_t* raw() const { return m_region; }

private:
    cairo_region_t* m_region;
};

// A device clip shared between states; null means the whole target.
using Clip = std::shared_ptr<const Rects>;

RECT normalised(RECT r);
bool intersectRect(RECT& out, const RECT& a, const RECT& b);

} // namespace platform::gdi
