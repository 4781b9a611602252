// AxisInfo: settings, scrolling requests, panes and copies.
#include "engine/core/layout/axis_info.h"

#include "engine/core/book/print_info.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/layout/axis_metrics.h"
#include "engine/core/layout/view_info.h"

#include <algorithm>

AxisInfo::AxisInfo(ViewInfo* owner, bool rows, bool printing, LONG maximum, bool dropPartial,
                   bool reserved)
    : m_owner(owner), m_flags(kNeedsLayout | kMaxChanged), m_maxIndex(maximum),
      m_maxAllowed(maximum) {
    SetFlag(kRows, rows);
    SetFlag(kPrinting, printing);
    SetFlag(kDropPartial, dropPartial);
    SetFlag(kReserved, reserved);
}

void AxisInfo::SetFlag(WORD flag, bool on) {
    m_flags = on ? static_cast<WORD>(m_flags | flag) : static_cast<WORD>(m_flags & ~flag);
}

const CWBAxisMetrics& AxisInfo::Sizes() const {
    if (IsRows())
        return m_owner->RowSizes();
    return m_owner->ColumnSizes();
}

int AxisInfo::Size(LONG index) const {
    return Sizes().ItemSize(index);
}

const PageBreaks* AxisInfo::Breaks() const {
    CWBSheet* sheet = m_owner->Sheet();
    if (sheet == nullptr)
        return nullptr;
    PrintInfo& page = sheet->GetPrintInfo();
    return IsRows() ? &page.rowBreaks : &page.colBreaks;
}

void AxisInfo::SetFrozen(LONG first, LONG count) {
    m_frozenFirst = first;
    m_frozenCount = count;
    RequestLayout();
}

void AxisInfo::SetMaxIndex(LONG n) {
    m_maxAllowed = std::clamp<LONG>(n, 0, m_maxIndex);
    m_flags |= kMaxChanged;
    RequestLayout();
}

void AxisInfo::SetMinIndex(LONG n) {
    m_minIndex = std::clamp<LONG>(n, 0, m_maxIndex);
    RequestLayout();
}

void AxisInfo::SetSpan(LONG origin, LONG end) {
    if (origin == m_origin && end == m_extent)
        return;
    m_origin = origin;
    m_extent = end;
    RequestLayout();
}

void AxisInfo::RequestLayout() {
    if ((m_flags & (kNeedsLayout | kFromEnd)) != 0)
        return;
    m_requested = m_firstScrolled;
    m_flags |= kNeedsLayout;
}

void AxisInfo::ScrollTo(LONG n) {
    m_requested = n;
    m_flags |= kNeedsLayout;
}

bool AxisInfo::ScrollIntoView(LONG n) {
    if (n < m_firstScrolled) {
        m_requested = n;
        m_flags = static_cast<WORD>((m_flags | kNeedsLayout) & ~kFromEnd);
        return true;
    }
    if (n > m_lastFullyVisible) {
        m_requested = n;
        m_flags |= kNeedsLayout | kFromEnd;
        return true;
    }
    return false;
}

LONG AxisInfo::FirstScrollable() const {
    LONG first = m_minIndex;
    if (m_frozenCount != 0 && !IsPrinting())
        first = std::max(first, m_frozenFirst + m_frozenCount);
    return std::min(m_maxAllowed, first);
}

void AxisInfo::ReportMaxChange() {
    if ((m_flags & kMaxChanged) == 0)
        return;
    m_flags &= static_cast<WORD>(~kMaxChanged);
    if (m_maxAllowed == m_reportedMax)
        return;
    m_reportedMax = m_maxAllowed;
    if (CWBView* view = m_owner->View())
        view->SetStateFlags(CWBView::kStateScrollBars);
}

bool AxisInfo::IndexAt(LONG pixel, bool clamp, LONG* index) const {
    const auto begin = m_items.begin() + m_frozenItems;
    const auto it = std::lower_bound(begin, m_items.end(), pixel,
                                     [](const Item& item, LONG p) { return item.last < p; });
    if (it != m_items.end() && it->first <= pixel) {
        *index = it->index;
        return true;
    }
    if (clamp)
        *index = pixel > m_frozenEnd ? std::min(m_lastLaidOut + 1, m_maxAllowed)
                                     : std::max<LONG>(m_firstScrolled - 1, 0);
    return false;
}

AxisInfo::Pane AxisInfo::PaneItems(bool scrolledPane) const {
    const int count = ItemCount();
    if (!scrolledPane) {
        const LONG lastIndex = m_frozenItems > 0
                                   ? m_items[static_cast<size_t>(m_frozenItems - 1)].index
                                   : m_frozenFirst - 1;
        return {m_headingLast + 1, m_frozenEnd, 0, m_frozenItems, m_frozenFirst, lastIndex};
    }
    return {m_frozenEnd + 1, m_lastUsed, m_frozenItems, count, m_firstScrolled, m_lastLaidOut};
}

bool AxisInfo::IsAnyVisible(LONG first, LONG last, bool includeLast) const {
    const LONG end = includeLast ? last : last - 1;
    for (LONG i = std::max<LONG>(first, 0); i <= end && i <= m_maxIndex;) {
        const CWBSizeRun run = Sizes().RunAt(i);
        if (run.size != 0)
            return true;
        i = run.last >= end ? end + 1 : run.last + 1;
    }
    return false;
}

void AxisInfo::CopyFrom(const AxisInfo& other) {
    if (this == &other)
        return;
    ViewInfo* owner = m_owner;
    *this = other;
    m_owner = owner;
}

void AxisInfo::FreeCache() {
    std::vector<Item>().swap(m_items);
}
