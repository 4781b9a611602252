// AxisInfo: conversions between pixels, indexes and anchor fractions.
#include "engine/core/layout/axis_info.h"

#include "engine/core/layout/axis_metrics.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {
LONG ClampToLong(long long value) {
    return static_cast<LONG>(std::clamp<long long>(value, std::numeric_limits<LONG>::min(),
                                                   std::numeric_limits<LONG>::max()));
}

// ((offset * scale) + size / 2) / size: the rounded fraction of an item.
int FractionOf(long long offset, int size, int scale) {
    return static_cast<int>((offset * scale + size / 2) / size);
}
} // namespace

long long AxisInfo::SumSizes(LONG from, LONG to) const {
    if (to < from)
        return -SumSizes(to, from);
    from = std::max<LONG>(from, 0);
    to = std::min<LONG>(to, m_maxIndex + 1);
    long long sum = 0;
    while (from < to) {
        const CWBSizeRun run = Sizes().RunAt(from);
        const LONG stop = run.last >= to - 1 ? to : run.last + 1;
        sum += static_cast<long long>(stop - from) * run.size;
        from = stop;
    }
    return sum;
}

long long AxisInfo::BoundaryBefore(LONG index, bool scrolledPane) const {
    const LONG base = scrolledPane ? m_firstScrolled : m_frozenFirst;
    const long long baseBoundary = scrolledPane ? m_frozenEnd : m_headingLast;
    const auto begin = m_items.begin() + (scrolledPane ? m_frozenItems : 0);
    const auto end = scrolledPane ? m_items.end() : m_items.begin() + m_frozenItems;
    if (index < base || begin == end)
        return baseBoundary + SumSizes(base, index);
    const Item& last = *(end - 1);
    if (index > last.index)
        return last.last + SumSizes(last.index + 1, index);
    const auto it = std::lower_bound(begin, end, index,
                                     [](const Item& item, LONG i) { return item.index < i; });
    return it->first - 1;
}

AxisInfo::Span AxisInfo::IndicesToPixels(LONG first, LONG last, bool scrolledPane) const {
    return {ClampToLong(BoundaryBefore(first, scrolledPane)),
            ClampToLong(BoundaryBefore(last + 1, scrolledPane))};
}

LONG AxisInfo::FrozenLastIndex() const {
    if (m_frozenCount == 0)
        return m_frozenFirst - 1;
    return std::min(m_frozenFirst + m_frozenCount - 1, m_firstScrolled - 1);
}

bool AxisInfo::InFrozenPane(LONG index) const {
    return m_frozenCount != 0 && index >= m_frozenFirst && index <= FrozenLastIndex();
}

AxisInfo::Shown AxisInfo::ShowRange(LONG first, LONG last) const {
    first = std::clamp<LONG>(first, 0, m_maxIndex);
    last = std::clamp<LONG>(last, first, m_maxIndex);
    const bool startsFrozen = InFrozenPane(first);
    const bool endsFrozen = InFrozenPane(last);
    const long long start = BoundaryBefore(first, !startsFrozen);
    const long long end = BoundaryBefore(last + 1, !endsFrozen);
    Shown shown{{ClampToLong(start), ClampToLong(end)}, 0};
    if (!IsAnyVisible(first, last, true))
        return shown;
    const long long limit = m_extent - 1;
    const long long paneStart = startsFrozen ? m_headingLast + 1 : m_frozenEnd + 1;
    const long long paneEnd = endsFrozen ? std::min<long long>(m_frozenEnd, limit) : limit;
    if (start + 1 > paneEnd || end < paneStart)
        return shown;
    // A range from the frozen part into the scrolled one misses the
    // indexes scrolled away between them.
    const bool gap =
        startsFrozen && !endsFrozen && IsAnyVisible(FrozenLastIndex() + 1, m_firstScrolled, false);
    shown.visibility = start + 1 >= paneStart && end <= paneEnd && !gap ? 1 : 2;
    return shown;
}

void AxisInfo::PixelToIndex(LONG pixel, int scale, LONG* index, int* fraction) const {
    long long boundary = m_frozenEnd;
    LONG i = m_firstScrolled;
    if (pixel >= boundary) {
        while (i <= m_maxIndex) {
            const CWBSizeRun run = Sizes().RunAt(i);
            const LONG runEnd = std::min(run.last, m_maxIndex);
            if (run.size > 0) {
                const long long steps = (pixel - boundary) / run.size;
                if (steps <= runEnd - i) {
                    boundary += steps * run.size;
                    *index = i + static_cast<LONG>(steps);
                    *fraction = FractionOf(pixel - boundary, run.size, scale);
                    return;
                }
            }
            boundary += static_cast<long long>(runEnd - i + 1) * run.size;
            i = runEnd + 1;
        }
        *index = m_maxIndex;
        *fraction = scale;
        return;
    }
    while (i > 0) {
        const CWBSizeRun run = Sizes().RunAt(i - 1);
        const LONG runStart = std::max<LONG>(run.first, 0);
        const LONG count = i - runStart;
        if (run.size > 0) {
            const long long back = (boundary - pixel + run.size - 1) / run.size;
            if (back <= count) {
                const long long start = boundary - back * run.size;
                *index = i - static_cast<LONG>(back);
                *fraction = FractionOf(pixel - start, run.size, scale);
                return;
            }
        }
        boundary -= static_cast<long long>(count) * run.size;
        i = runStart;
    }
    *index = 0;
    *fraction = 0;
}

LONG AxisInfo::IndexToPixel(LONG index, int fraction, int scale, LONG pixel, bool fromEnd) const {
    const long long size = Size(index);
    const long long offset = (size * fraction + scale / 2) / scale;
    return ClampToLong(pixel + offset - (fromEnd ? size : 0));
}

LONG AxisInfo::AnchorPixel(LONG index, int fraction, int scale) const {
    const long long size = Size(index);
    return ClampToLong(BoundaryBefore(index, true) + (size * fraction + scale / 2) / scale);
}

LONG AxisInfo::SnapToBoundary(LONG pixel, int scale) const {
    LONG index = 0;
    int fraction = 0;
    PixelToIndex(pixel, scale, &index, &fraction);
    const Span span = IndicesToPixels(index, index, true);
    return fraction < scale / 2 ? span.start : span.end;
}

bool AxisInfo::RangeToInvalidPixels(LONG first, LONG last, bool scrolledPane, bool whole,
                                    LONG* from, LONG* to) const {
    if (whole && first == 0 && last == m_maxIndex) {
        *from = 0;
        *to = m_lastUsed - 1;
        return true;
    }
    const Pane pane = PaneItems(scrolledPane);
    if (pane.firstItem >= pane.endItem)
        return false;
    LONG start = 0;
    LONG end = 0;
    if (last == pane.firstIndex - 1) {
        start = end = pane.firstPixel - 2;
    } else if (first == pane.lastIndex + 1) {
        start = end = pane.lastPixel + 2;
    } else if (first <= pane.lastIndex && last >= pane.firstIndex) {
        const auto begin = m_items.begin() + pane.firstItem;
        const auto stop = m_items.begin() + pane.endItem;
        const auto firstShown =
            std::find_if(begin, stop, [&](const Item& item) { return item.index >= first; });
        const auto lastShown =
            std::find_if(std::make_reverse_iterator(stop), std::make_reverse_iterator(begin),
                         [&](const Item& item) { return item.index <= last; });
        const bool startsBefore = first < pane.firstIndex;
        const bool endsBeyond = last > pane.lastIndex;
        const bool anyShown = firstShown != stop && firstShown->index <= last;
        if (!anyShown && !startsBefore && !endsBeyond)
            return false; // only hidden indexes of the pane
        if (startsBefore)
            start = pane.firstPixel - 2;
        else
            start = anyShown ? firstShown->first : pane.lastPixel + 2;
        if (endsBeyond)
            end = pane.lastPixel + 1 < m_extent ? pane.lastPixel - 1 : pane.lastPixel + 2;
        else
            end = anyShown ? lastShown->last - 1 : pane.firstPixel - 2;
    } else {
        return false;
    }
    *from = std::min(start, end);
    *to = end;
    return true;
}
