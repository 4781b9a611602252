// AxisInfo::Layout: which indexes the window shows and where.
#include "engine/core/layout/axis_info.h"

#include "engine/core/book/print_info.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/layout/view_info.h"

#include <algorithm>
#include <array>

namespace {
// The first manual break after `index`, or -1.
LONG NextBreakAfter(const PageBreaks* breaks, LONG index) {
    LONG found = -1;
    if (breaks == nullptr || !breaks->NextAtOrAfter(index + 1, &found))
        return -1;
    return found;
}
} // namespace

void AxisInfo::MarkLayoutChanged(bool changed) {
    // A layout that placed every item where it was tells the host nothing:
    // only a changed one is reported (event 1044).
    if (CWBView* view = m_owner->View())
        view->SetStateFlags(changed ? CWBView::kStateLayoutChanged | CWBView::kStateScrollBars
                                    : CWBView::kStateScrollBars);
    m_owner->SetFlag(ViewInfo::kObjectLayoutPending, true);
}

void AxisInfo::Layout() {
    m_owner->MarkLayoutTouched();
    const std::vector<Item> itemsBefore = m_items;
    const std::array<LONG, 4> placesBefore{m_headingLast, m_frozenItems, m_firstScrolled,
                                           m_lastFullyVisible};
    constexpr LONG kHeadingSize = 0; // views show no heading bars
    m_headingLast = kHeadingSize + m_origin - 1;
    m_frozenEnd = m_headingLast;
    const LONG limit = m_extent - 1; // the window's last pixel
    std::array<Item, kMaxItems> items;
    int count = 0;

    const LONG firstScrollable = FirstScrollable();
    m_requested = std::max(m_requested, firstScrollable);

    // The frozen part: the indexes before the requested one, up to its count.
    if (m_frozenCount != 0) {
        const LONG stop = std::min(m_frozenFirst + m_frozenCount - 1, m_requested - 1);
        for (LONG i = m_frozenFirst; i <= stop && count < kMaxItems && m_frozenEnd < limit; ++i) {
            const int size = Size(i);
            if (size == 0) {
                m_lastLaidOut = i;
                continue;
            }
            items[static_cast<size_t>(count++)] = {m_frozenEnd + 1, m_frozenEnd + size, i, 0};
            m_frozenEnd += size;
        }
        // Printed titles repeat without the screen's heavy line after them.
        if (count > 0 && (m_flags & kPrinting) == 0)
            items[static_cast<size_t>(count - 1)].mark = 1;
    }
    m_frozenItems = count;

    // From the end: the requested index (or the first shown one after it)
    // becomes the last whole item; walk back while the items still fit.
    const bool fromEnd = (m_flags & kFromEnd) != 0;
    if (fromEnd) {
        LONG last = m_requested;
        while (last < m_maxAllowed && Size(last) == 0)
            ++last;
        const LONG room = limit - m_frozenEnd;
        long long sum = 0;
        int taken = 0;
        LONG reached = last;
        for (LONG i = last; i >= firstScrollable; --i) {
            const int size = Size(i);
            if (size == 0)
                continue;
            if (taken > 0 && sum + size > room)
                break;
            sum += size;
            reached = i;
            if (++taken == kMaxItems)
                break;
        }
        m_requested = reached;
        m_flags &= static_cast<WORD>(~kFromEnd);
    }

    LONG first = std::min(m_maxAllowed, m_requested);
    if (fromEnd)
        while (first < m_maxAllowed && Size(first) == 0)
            ++first;
    else
        while (first > firstScrollable && Size(first) == 0)
            --first;
    m_firstScrolled = first;
    m_lastLaidOut = m_lastFullyVisible = first;

    const bool printing = IsPrinting();
    const PageBreaks* breaks = (m_flags & kNoBreakMarks) == 0 ? Breaks() : nullptr;
    LONG nextBreak = NextBreakAfter(breaks, first);
    const int scrolledStart = count;
    LONG end = m_frozenEnd;
    for (LONG i = first;; ++i) {
        m_lastLaidOut = i;
        const int size = Size(i);
        if (size != 0) {
            Item item{end + 1, end + size, i, 0};
            if (!printing && nextBreak == i + 1)
                item.mark = 1;
            items[static_cast<size_t>(count++)] = item;
            end = item.last;
            if (item.last > limit) {
                // Partly visible: page mode leaves it to the next page
                // unless it is the only scrolled item.
                if ((m_flags & kDropPartial) != 0 && count - scrolledStart > 1) {
                    --count;
                    end = items[static_cast<size_t>(count - 1)].last;
                    m_lastLaidOut = items[static_cast<size_t>(count - 1)].index;
                }
                break;
            }
        }
        m_lastFullyVisible = i;
        if (size != 0 && end == limit)
            break;
        if (count == kMaxItems)
            break;
        if (i >= m_maxAllowed) {
            if (!printing && count > scrolledStart)
                items[static_cast<size_t>(count - 1)].mark = 1;
            break;
        }
        if (nextBreak == i + 1) {
            // A printed page ends at a manual break.
            if (printing)
                break;
            nextBreak = NextBreakAfter(breaks, i + 1);
        }
    }

    m_flags &= static_cast<WORD>(~kNeedsLayout);
    m_lastUsed = count > 0 ? items[static_cast<size_t>(count - 1)].last : m_headingLast;
    m_items.assign(items.begin(), items.begin() + count);
    m_items.shrink_to_fit();
    if (printing)
        return;
    const auto sameItem = [](const Item& a, const Item& b) {
        return a.first == b.first && a.last == b.last && a.index == b.index && a.mark == b.mark;
    };
    const std::array<LONG, 4> placesAfter{m_headingLast, m_frozenItems, m_firstScrolled,
                                          m_lastFullyVisible};
    MarkLayoutChanged(placesAfter != placesBefore ||
                      !std::equal(m_items.begin(), m_items.end(), itemsBefore.begin(),
                                  itemsBefore.end(), sameItem));
}
