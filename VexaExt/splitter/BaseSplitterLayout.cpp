#include "VexaExt/splitter/BaseSplitterLayout.h"

#include "VexaExt/splitter/RowColLayout.h"

#include <algorithm>

namespace vexaext {
namespace {

// The least room the entries up to a bar need before it. When the entry
// before the bar is at its minimum, the entries before it stay as they are
// now; otherwise all count at their minimums.
int RoomBeforeBar(const SplitterAxis& axis, int bar, int barSize) {
    const std::vector<CRowColInfo>& info = axis.info;
    if (bar == 0)
        return info[0].nMinSize;
    const bool atMinimum = info[bar].nCurSize == info[bar].nMinSize;
    int room = 0;
    for (int k = 0; k < bar; ++k)
        room += (atMinimum ? info[k].nCurSize : info[k].nMinSize) + barSize;
    return room + (atMinimum ? info[bar].nCurSize : info[bar].nMinSize);
}

// The least room the entries after a bar need: their minimums, with a bar
// between two of them.
int RoomAfterBar(const SplitterAxis& axis, int bar, int barSize) {
    int room = axis.info[bar + 1].nMinSize;
    for (int k = bar + 2; k < axis.count; ++k)
        room += axis.info[k].nMinSize + barSize;
    return room;
}

int MinimumExtent(const SplitterAxis& axis) {
    int minimum = 2 * axis.border + (axis.count - 1) * axis.splitter;
    for (int k = 0; k < axis.count && k < static_cast<int>(axis.info.size()); ++k)
        minimum += axis.info[k].nMinSize;
    return minimum;
}

// Holds one coordinate of a window to its minimum extent; a window shrunk
// from its start edge keeps its far edge.
void HoldToMinimum(int& position, int& extent, int minimum, int current) {
    if (extent >= minimum)
        return;
    if (current < position)
        position += extent - minimum;
    extent = minimum;
}

} // namespace

void BaseSplitterLayout::RecalcLayout() {
    const RECT inside = GetInsideRect();
    LayoutRowCol(m_cols.info, m_cols.count, inside.right - inside.left, m_cols.gap);
    LayoutRowCol(m_rows.info, m_rows.count, inside.bottom - inside.top, m_rows.gap);

    std::vector<PanePlacement> moves;
    for (int row = 0; row < m_rows.count; ++row) {
        for (int col = 0; col < m_cols.count; ++col) {
            if (!m_host.HasPane(row, col))
                return;
            RECT rect = GetPaneLayoutRect(row, col);
            if (m_host.IsPaneEdged(row, col)) {
                rect.left -= kDoubleBorder;
                rect.top -= kDoubleBorder;
                rect.right += kDoubleBorder;
                rect.bottom += kDoubleBorder;
            }
            if (!SameRect(rect, m_host.GetPaneRect(row, col)))
                moves.push_back({row, col, rect});
        }
    }
    if (!moves.empty())
        m_host.MovePanes(moves);
    m_host.RedrawSplitBars();
}

void BaseSplitterLayout::OnMouseMove(POINT pt) {
    if (m_tracking && m_host.HasMouseCapture()) {
        POINT held = ClampTrackingPoint({pt.x + m_trackOffset.x, pt.y + m_trackOffset.y});
        pt = {held.x - m_trackOffset.x, held.y - m_trackOffset.y};
    }
    StaticSplitterLayout::OnMouseMove(pt);
}

POINT BaseSplitterLayout::ClampTrackingPoint(POINT pt) const {
    const RECT client = m_host.GetClientArea();
    const HitBars bars = BarsOfHit(m_trackHit);
    if (bars.row >= 0 && bars.row + 1 < m_rows.count) {
        const int bar = m_rows.splitter;
        const int half = bar / 2;
        const int lower = m_rows.border + RoomBeforeBar(m_rows, bars.row, bar) + half - 2;
        const int upper =
            client.bottom - m_rows.border - RoomAfterBar(m_rows, bars.row, bar) - 2 * half;
        pt.y = std::min<LONG>(std::max<LONG>(pt.y, lower), upper);
    }
    if (bars.col >= 0 && bars.col + 1 < m_cols.count) {
        const int bar = m_cols.splitter;
        const int half = bar / 2;
        const int lower = RoomBeforeBar(m_cols, bars.col, bar);
        const int upper =
            client.right - m_cols.border - RoomAfterBar(m_cols, bars.col, bar) - 2 * half;
        pt.x = std::min<LONG>(std::max<LONG>(pt.x, lower), upper);
    }
    return pt;
}

SIZE BaseSplitterLayout::GetMinimumWindowSize() const {
    return {MinimumExtent(m_cols), MinimumExtent(m_rows)};
}

void BaseSplitterLayout::ApplyMinimumSize(int& x, int& y, int& cx, int& cy, POINT current) const {
    const SIZE minimum = GetMinimumWindowSize();
    HoldToMinimum(x, cx, minimum.cx, current.x);
    HoldToMinimum(y, cy, minimum.cy, current.y);
}

} // namespace vexaext
