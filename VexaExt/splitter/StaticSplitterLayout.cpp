/*
 * Works out where the panes, bars and frames of a grid lie, and turns the drag of a bar into a new
 * ideal size. Positions are never stored: they are summed from the current sizes, gaps and borders
 * of the two axes, so painting, hit testing and tracking agree. A press inside a bar starts a
 * drag, moves shift the tracker rectangles within their limits, and a release writes the ideal
 * sizes and calls RecalcLayout, which the derived class supplies. CreateStatic has to run first,
 * since it gives both axes their entries.
 */
#include "VexaExt/splitter/StaticSplitterLayout.h"

#include <algorithm>

namespace vexaext {
namespace {

// Where entry `index` of an axis starts: after the border and every entry
// before it with its gap.
int EntryStart(const SplitterAxis& axis, int clientStart, int index) {
    int position = clientStart + axis.border;
    for (int k = 0; k < index; ++k)
        position += axis.info[k].nCurSize + axis.gap;
    return position;
}

// With the default axis sizes, client start 0 and a first entry 100 wide, the bar starts at 2 +
// 100 + 0 = 102 and covers 102 to 108; the next entry starts at 2 + 100 + 7 = 109.
int BarStart(const SplitterAxis& axis, int clientStart, int index) {
    return EntryStart(axis, clientStart, index) + axis.info[index].nCurSize + axis.borderShare;
}

// The bar after entry `index` when the pointer is on it, else -1.
int BarAt(const SplitterAxis& axis, int clientStart, int position) {
    // There is one bar fewer than entries shown, so an axis with a single entry has none to hit.
    for (int index = 0; index < axis.count - 1; ++index) {
        const int start = BarStart(axis, clientStart, index);
        if (position >= start && position < start + axis.splitter)
            return index;
    }
    return -1;
}

// Bar, gap and border sizes keep their values; the entries are replaced, so sizes set before a
// second call are lost.
void MakeAxis(SplitterAxis& axis, int count) {
    axis.count = count;
    axis.maxCount = count;
    axis.info.assign(count, CRowColInfo{});
}

} // namespace

HitBars BarsOfHit(int hit) {
    if (hit >= kRowBarFirst && hit <= kRowBarLast)
        return {hit - kRowBarFirst, -1};
    if (hit >= kColumnBarFirst && hit <= kColumnBarLast)
        return {-1, hit - kColumnBarFirst};
    // Undoes the packing of HitTest: 317 - 301 = 16, and 16 / 15 = 1 with remainder 1 names row
    // bar 1 and column bar 1.
    if (hit >= kIntersectionFirst && hit <= kIntersectionLast)
        return {(hit - kIntersectionFirst) / kBarsPerAxis,
                (hit - kIntersectionFirst) % kBarsPerAxis};
    return {};
}

StaticSplitterLayout::StaticSplitterLayout(SplitterHost& host) : m_host(host) {}

StaticSplitterLayout::~StaticSplitterLayout() = default;

bool StaticSplitterLayout::CreateStatic(int rows, int cols) {
    if (rows < 1 || cols < 1 || rows > kMaxPanesPerAxis || cols > kMaxPanesPerAxis)
        return false;
    MakeAxis(m_rows, rows);
    MakeAxis(m_cols, cols);
    return true;
}

void StaticSplitterLayout::GetRowInfo(int row, int& cur, int& min) const {
    cur = m_rows.info.at(row).nCurSize;
    min = m_rows.info.at(row).nMinSize;
}

// Leaves nCurSize alone, so the pane rectangles stay as they are until a layout pass sets it. An
// index outside the axis throws std::out_of_range, as in the other info accessors.
void StaticSplitterLayout::SetRowInfo(int row, int ideal, int min) {
    m_rows.info.at(row).nIdealSize = ideal;
    m_rows.info.at(row).nMinSize = min;
}

void StaticSplitterLayout::GetColumnInfo(int col, int& cur, int& min) const {
    cur = m_cols.info.at(col).nCurSize;
    min = m_cols.info.at(col).nMinSize;
}

void StaticSplitterLayout::SetColumnInfo(int col, int ideal, int min) {
    m_cols.info.at(col).nIdealSize = ideal;
    m_cols.info.at(col).nMinSize = min;
}

// The width belongs to the whole column and the height to the whole row, so of several panes in
// one column the last call decides the width. Minimum sizes stay unchanged.
void StaticSplitterLayout::SetInitialPaneSize(int row, int col, SIZE size) {
    m_cols.info.at(col).nIdealSize = size.cx;
    m_rows.info.at(row).nIdealSize = size.cy;
}

RECT StaticSplitterLayout::GetInsideRect() const {
    RECT inside = m_host.GetClientArea();
    inside.left += m_cols.border;
    inside.right -= m_cols.border;
    inside.top += m_rows.border;
    inside.bottom -= m_rows.border;
    return inside;
}

// Uses the sizes of the last layout, not the ideal ones. The indices are not checked here, so
// callers pass only rows and columns that exist.
RECT StaticSplitterLayout::GetPaneLayoutRect(int row, int col) const {
    const RECT client = m_host.GetClientArea();
    const int left = EntryStart(m_cols, client.left, col);
    const int top = EntryStart(m_rows, client.top, row);
    return {left, top, left + m_cols.info[col].nCurSize, top + m_rows.info[row].nCurSize};
}

RECT StaticSplitterLayout::GetColumnBarRect(int col) const {
    const RECT client = m_host.GetClientArea();
    const int left = BarStart(m_cols, client.left, col);
    return {left, client.top, left + m_cols.splitter, client.bottom};
}

RECT StaticSplitterLayout::GetRowBarRect(int row) const {
    const RECT client = m_host.GetClientArea();
    const int top = BarStart(m_rows, client.top, row);
    return {client.left, top, client.right, top + m_rows.splitter};
}

int StaticSplitterLayout::HitTest(POINT pt) const {
    const RECT client = m_host.GetClientArea();
    if (!RectContains(client, pt))
        return kNoHit;
    // The axes are tested separately because each bar runs across the whole client area; a point
    // that lies on a bar of both is a crossing.
    const int row = BarAt(m_rows, client.top, pt.y);
    const int col = BarAt(m_cols, client.left, pt.x);
    if (row >= 0 && col >= 0)
        return kIntersectionFirst + row * kBarsPerAxis + col;
    if (row >= 0)
        return kRowBarFirst + row;
    if (col >= 0)
        return kColumnBarFirst + col;
    return kNoHit;
}

std::vector<SplitterItem> StaticSplitterLayout::GetSplitterItems() const {
    std::vector<SplitterItem> items;
    for (int col = 0; col < m_cols.count - 1; ++col)
        items.push_back({splitBar, GetColumnBarRect(col)});
    for (int row = 0; row < m_rows.count - 1; ++row)
        items.push_back({splitBar, GetRowBarRect(row)});
    for (int row = 0; row < m_rows.count; ++row) {
        for (int col = 0; col < m_cols.count; ++col) {
            // The pane rectangle grows by the border on each side, which gives the outer edge of
            // the frame.
            RECT frame = GetPaneLayoutRect(row, col);
            frame.left -= m_cols.border;
            frame.right += m_cols.border;
            frame.top -= m_rows.border;
            frame.bottom += m_rows.border;
            items.push_back({splitBorder, frame});
        }
    }
    return items;
}

void StaticSplitterLayout::OnLButtonDown(POINT pt) {
    // A second press during a drag must not replace the bar, offset and limits already in use.
    if (m_tracking)
        return;
    const int hit = HitTest(pt);
    if (hit != kNoHit)
        StartTracking(hit, pt);
}

void StaticSplitterLayout::OnMouseMove(POINT pt) {
    if (!m_tracking)
        return;
    // The offset turns the pointer position into the start of the bar. std::clamp needs an upper
    // limit no smaller than the lower one, so std::max pins the bar to the lower limit when there
    // is no room to move.
    pt.x = std::clamp<LONG>(pt.x + m_trackOffset.x, m_trackLimit.left,
                            std::max(m_trackLimit.left, m_trackLimit.right));
    pt.y = std::clamp<LONG>(pt.y + m_trackOffset.y, m_trackLimit.top,
                            std::max(m_trackLimit.top, m_trackLimit.bottom));
    const HitBars bars = BarsOfHit(m_trackHit);
    if (bars.col >= 0) {
        const LONG width = m_trackerColumn.right - m_trackerColumn.left;
        m_trackerColumn.left = pt.x;
        m_trackerColumn.right = pt.x + width;
    }
    if (bars.row >= 0) {
        const LONG height = m_trackerRow.bottom - m_trackerRow.top;
        m_trackerRow.top = pt.y;
        m_trackerRow.bottom = pt.y + height;
    }
    // At a crossing both rectangles have moved by now, so the host gets them together.
    m_host.ShowTracker(TrackerRects());
}

void StaticSplitterLayout::OnLButtonUp(POINT) {
    StopTracking(true);
}

void StaticSplitterLayout::OnCaptureLost() {
    StopTracking(false);
}

void StaticSplitterLayout::OnSize(int cx, int cy) {
    // A window may report a zero size, as when it is minimised; the last layout is then kept.
    if (cx > 0 && cy > 0)
        RecalcLayout();
}

void StaticSplitterLayout::StartTracking(int hit, POINT pt) {
    const HitBars bars = BarsOfHit(hit);
    // An axis the hit doesn't name has -1 here and passes as long as that axis shows at least one
    // entry.
    if (bars.row >= m_rows.count - 1 || bars.col >= m_cols.count - 1)
        return;
    const RECT inside = GetInsideRect();
    // The bar may go anywhere inside, but not past the start of its own pane.
    m_trackLimit = inside;
    m_trackOffset = {0, 0};
    if (bars.col >= 0) {
        m_trackerColumn = GetColumnBarRect(bars.col);
        // Keeps the grabbed spot under the pointer: a press at 105 on a bar starting at 102 gives
        // -3, so a pointer at 150 puts the bar at 147.
        m_trackOffset.x = m_trackerColumn.left - pt.x;
        m_trackLimit.left = GetPaneLayoutRect(0, bars.col).left;
        // The limit applies to the start of the bar, so its own width is taken off to keep all of
        // it inside.
        m_trackLimit.right = inside.right - m_cols.splitter;
    }
    if (bars.row >= 0) {
        m_trackerRow = GetRowBarRect(bars.row);
        m_trackOffset.y = m_trackerRow.top - pt.y;
        m_trackLimit.top = GetPaneLayoutRect(bars.row, 0).top;
        m_trackLimit.bottom = inside.bottom - m_rows.splitter;
    }
    m_trackHit = hit;
    m_tracking = true;
    m_host.StartCapture();
    m_host.ShowTracker(TrackerRects());
}

void StaticSplitterLayout::StopTracking(bool accept) {
    if (!m_tracking)
        return;
    // Cleared before the capture is released, so that an OnCaptureLost arising from the release
    // finds no drag and returns at once.
    m_tracking = false;
    m_host.ShowTracker({});
    if (m_host.HasMouseCapture())
        m_host.EndCapture();
    // A cancelled drag ends here with the sizes untouched and no new layout.
    if (!accept)
        return;
    // m_trackHit outlives the drag and still names the bars. Both sizes are measured against the
    // old layout, so RecalcLayout has to come after them.
    const HitBars bars = BarsOfHit(m_trackHit);
    if (bars.col >= 0 && bars.col < m_cols.count)
        TrackColumnSize(m_trackerColumn.left, bars.col);
    if (bars.row >= 0 && bars.row < m_rows.count)
        TrackRowSize(m_trackerRow.top, bars.row);
    RecalcLayout();
}

void StaticSplitterLayout::TrackRowSize(int y, int row) {
    m_rows.info[row].nIdealSize = std::max(0, y - GetPaneLayoutRect(row, 0).top);
}

// The new width runs from the start of the column to the dropped bar: a bar at 147 and a column
// starting at 2 ask for 145. Only the ideal size is set; the layout decides the final one.
void StaticSplitterLayout::TrackColumnSize(int x, int col) {
    m_cols.info[col].nIdealSize = std::max(0, x - GetPaneLayoutRect(0, col).left);
}

std::vector<RECT> StaticSplitterLayout::TrackerRects() const {
    std::vector<RECT> rects;
    const HitBars bars = BarsOfHit(m_trackHit);
    if (bars.col >= 0)
        rects.push_back(m_trackerColumn);
    if (bars.row >= 0)
        rects.push_back(m_trackerRow);
    return rects;
}

} // namespace vexaext
