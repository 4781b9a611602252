// A region kept as a list of non-overlapping rectangles: the update region
// of a window. Internal to the window layer.
#pragma once

#include "platform/types.h"

#include <vector>

namespace wincore {

bool IsEmptyRect(const RECT& r);
RECT Intersection(const RECT& a, const RECT& b);
RECT Offset(const RECT& r, int dx, int dy);
RECT MakeRect(LONG left, LONG top, LONG right, LONG bottom);
bool SameRect(const RECT& a, const RECT& b);

class RectRegion {
public:
    bool IsEmpty() const { return m_rects.empty(); }
    void Clear() { m_rects.clear(); }
    void Add(const RECT& r);
    void Subtract(const RECT& r);
    void IntersectWith(const RECT& r);
    void OffsetBy(int dx, int dy);
    // The smallest rectangle holding the region; empty when it is.
    RECT Bounds() const;
    const std::vector<RECT>& Rects() const { return m_rects; }

private:
    std::vector<RECT> m_rects;
};

} // namespace wincore
