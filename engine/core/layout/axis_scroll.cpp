// AxisInfo: the scroll commands, automatic scrolling during drags and pans,
// the mouse wheel, and how far the contents moved.
#include "engine/core/layout/axis_info.h"

#include "engine/core/book/wb_view.h"
#include "engine/core/layout/view_info.h"

#include <algorithm>

namespace {
// Turns scroll commands, drag distances and wheel turns into a request for where the axis should
// stand next. Scroll, AutoScroll and Wheel work out an index from the current layout and pass it
// to Request, which stores it and marks the axis for layout. m_firstScrolled is not written here,
// so it describes the old position until a new layout is made. Drags and the wheel keep unused
// fractions of an index in accumulators between calls. ScrollDelta compares two layouts to tell
// how far the contents moved.
constexpr int kWheelDelta = 120;
// Automatic scrolling counts in tenths of an index.
constexpr int kAutoStep = 10;
enum Command {
    kLineBack = 0,
    kLineForward = 1,
    kPageBack = 2,
    kPageForward = 3,
    kThumb = 4,
    kTop = 6,
    kBottom = 7
};

// Rows: the vertical distance gives the speed; columns: the horizontal.
int RowSpeed(int v) {
    if (v >= 240)
        return v * 32 - 7'640;
    // Below 12 pixels nothing moves, 12 to 23 give 1, and 24 starts the even climb with 2. From
    // 240 each pixel adds 32: 239 gives 37, 240 gives 40.
    if (v < 24)
        return v >= 12 ? 1 : 0;
    return (v - 12) / 6;
}
int ColumnSpeed(int h) {
    // The pieces meet: 359 gives 29 and 360 gives 30.
    return h < 360 ? h / 12 : h * 8 - 2'850;
}
} // namespace

LONG AxisInfo::Request(LONG n, bool fromEnd, bool update) {
    m_requested = n;
    // A request from the start clears kFromEnd, or it would inherit the direction of an earlier
    // one still waiting for layout.
    m_flags = static_cast<WORD>(fromEnd ? (m_flags | kNeedsLayout | kFromEnd)
                                        : ((m_flags | kNeedsLayout) & ~kFromEnd));
    if (!update)
        return n;
    if (CWBView* view = m_owner->View())
        view->UpdateScrolledPanes();
    return 0;
}

// Skips indices of size 0 (hidden ones) and stops at limit, whose own size is not tested.
LONG AxisInfo::NextShown(LONG n, LONG limit) const {
    LONG next = n + 1;
    while (next < limit && Size(next) == 0)
        ++next;
    return std::min(next, limit);
}

LONG AxisInfo::Scroll(int command, LONG position, LONG minimum, LONG maximum, bool update) {
    const LONG firstScrollable = FirstScrollable();
    switch (command) {
    case kLineBack:
        if (m_firstScrolled > firstScrollable)
            return Request(m_firstScrolled - 1, false, update);
        break;
    case kLineForward:
        // The next index is laid out from the end, so it comes fully into view at the far edge.
        if (m_lastFullyVisible < m_maxAllowed)
            return Request(m_lastFullyVisible + 1, true, update);
        if (m_firstScrolled < m_reportedMax)
            return Request(NextShown(m_firstScrolled, m_reportedMax), false, update);
        break;
    case kPageBack:
        if (m_firstScrolled > firstScrollable)
            return Request(m_firstScrolled - 1, true, update);
        break;
    case kPageForward: {
        // When not even the first index fits fully, this may not lie past m_firstScrolled, and
        // then nothing is requested.
        const LONG top = std::min(m_reportedMax, m_lastFullyVisible + 1);
        if (top > m_firstScrolled)
            return Request(top, false, update);
        break;
    }
    case kThumb: {
        // Maps 0 to kThumbScale onto the span, rounding to the nearest index; 64 bits keep the
        // product from overflowing.
        const long long span = std::min(m_reportedMax, maximum) - minimum;
        const long long index = minimum + (span * position + kThumbScale / 2) / kThumbScale;
        return Request(static_cast<LONG>(index), false, update);
    }
    case kTop:
        if (m_firstScrolled > firstScrollable)
            return Request(firstScrollable, false, update);
        break;
    case kBottom:
        if (m_firstScrolled < m_maxAllowed)
            return Request(m_maxAllowed, false, update);
        break;
    default:
        break;
    }
    return update ? 0 : -1;
}

bool AxisInfo::AutoScroll(int dx, int dy, LONG minimum, LONG, bool update) {
    CWBView* view = m_owner->View();
    const int h = std::abs(dx);
    const int v = std::abs(dy);
    int speed = 0;
    int direction = 0;
    if (IsRows()) {
        // The larger distance picks the axis and a tie goes to columns, unless the other
        // direction's scrolling is hidden.
        const bool horizontalWins =
            h >= v && view != nullptr &&
            view->SheetWindow().hScrollMode != CWBSheetWindow::kScrollHidden;
        speed = horizontalWins ? 0 : RowSpeed(v);
        direction = dy < 0 ? -1 : 1;
    } else {
        const bool verticalWins = h < v && view != nullptr &&
                                  view->SheetWindow().vScrollMode != CWBSheetWindow::kScrollHidden;
        speed = verticalWins ? 0 : ColumnSpeed(h);
        direction = dx < 0 ? -1 : 1;
    }
    if (speed == 0) {
        m_autoAccumulator = 0;
        m_autoDirection = 0;
        return false;
    }
    // A new direction starts with a full step in hand, so the first call moves at once. At speed 1
    // the next move comes nine calls later.
    if (direction != m_autoDirection) {
        m_autoAccumulator = kAutoStep;
        m_autoDirection = static_cast<SHORT>(direction);
    }
    long long accumulator = static_cast<long long>(m_autoAccumulator) + speed;
    LONG index = m_firstScrolled;
    // Steps are used up even at a limit, so pushing against the end stores no movement.
    while (accumulator >= kAutoStep) {
        accumulator -= kAutoStep;
        if (direction > 0 && index < m_maxAllowed)
            ++index;
        else if (direction < 0 && index > minimum)
            --index;
    }
    m_autoAccumulator = static_cast<SHORT>(accumulator);
    if (index == m_firstScrolled)
        return false;
    if (view != nullptr)
        view->SetDisplayFlags(CWBView::kDisplayPanMoved);
    Request(index, false, update);
    return true;
}

bool AxisInfo::Wheel(int delta, LONG minimum, LONG, bool update, int linesPerNotch) {
    const int lines = std::max(linesPerNotch, 1);
    // With so few indices in view, stepping by lines could skip unseen contents, so a page is
    // scrolled instead.
    if (m_lastLaidOut - m_firstScrolled < lines) {
        const LONG before = m_firstScrolled;
        Scroll(delta > 0 ? kPageBack : kPageForward, 0, minimum, m_maxAllowed, update);
        return m_requested != before || NeedsLayout();
    }
    // Three lines per notch make a step of 40: a delta of -120 moves three indices forward, while
    // 30 only accumulates.
    const int step = std::max(kWheelDelta / lines, 1);
    int accumulator = m_wheelAccumulator + delta;
    LONG index = m_firstScrolled;
    while (accumulator <= -step) {
        if (index < m_maxAllowed)
            ++index;
        accumulator += step;
    }
    while (accumulator >= step) {
        if (index > minimum)
            --index;
        accumulator -= step;
    }
    m_wheelAccumulator = static_cast<SHORT>(accumulator);
    if (index == m_firstScrolled)
        return false;
    // A request already pending for that index moves on to the next shown.
    if (NeedsLayout() && index == m_requested)
        index = NextShown(index, m_maxAllowed);
    Request(index, false, update);
    return true;
}

AxisInfo::Delta AxisInfo::ScrollDelta(const AxisInfo& before) const {
    Delta delta{false, 0, m_frozenEnd + 1, std::max(before.m_lastUsed, m_lastUsed) + 2};
    if (m_firstScrolled == before.m_firstScrolled)
        return delta;
    const bool overlap = m_lastFullyVisible >= before.m_firstScrolled &&
                         before.m_lastFullyVisible >= m_firstScrolled;
    if (!overlap)
        return delta;
    if (m_firstScrolled < before.m_firstScrolled) {
        // Compares one index present in both layouts. Going back three rows of 20 pixels puts it
        // 60 pixels further on, so pixels is +60.
        const LONG index = before.m_firstScrolled;
        delta.pixels = IndicesToPixels(index, index, true).start -
                       before.IndicesToPixels(index, index, true).start;
    } else {
        const LONG index = before.m_lastLaidOut;
        delta.pixels = IndicesToPixels(index, index, true).end -
                       before.IndicesToPixels(index, index, true).end;
    }
    delta.movable = true;
    return delta;
}
