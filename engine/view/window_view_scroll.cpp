// CWBWindowView: scroll-bar messages, the wheel, bringing the panes up to
// date after a scroll with as little repainting as possible, scrolling a
// cell into sight, and panning with the middle button.
#include "engine/view/window_view.h"

#include "engine/core/layout/view_info.h"
#include "engine/view/ws_app.h"
#include "platform/window.h"

#include <algorithm>

namespace {
// About 18 ticks a second.
constexpr UINT kPanIntervalMs = 55;
// Pan cursor kinds of the engine's cursor table.
constexpr int kPanUp = 9;
constexpr int kPanDown = 10;
constexpr int kPanLeft = 11;
constexpr int kPanRight = 12;
constexpr int kPanBoth = 13;
constexpr int kPanHorizontalOnly = 14;
constexpr int kPanVerticalOnly = 15;

// Crossed edges count as empty too; clipping with max and min in ScrollPixels can produce them.
bool IsEmptyStrip(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
} // namespace

// Rows scroll as far as GetRowExtent and columns as far as kLastColumn, both starting at the first
// cell that is not frozen.
void CWBWindowView::ScrollAxis(bool rows, int code, int position) {
    if (GetBook() != nullptr) {
        AxisInfo& axis = rows ? Screen().Rows() : Screen().Columns();
        axis.Scroll(code, position, axis.FirstScrollable(), rows ? GetRowExtent() : kLastColumn,
                    true);
    }
    FireScrolled();
}

LRESULT CWBWindowView::OnVScroll(int code, int position, HWND) {
    ScrollAxis(true, code, position);
    return 0;
}

LRESULT CWBWindowView::OnHScroll(int code, int position, HWND bar) {
    // The tab bar's scroll control reports here as well and is told apart by its handle. Only
    // single steps move the tabs; other codes just fire the event.
    if (bar != nullptr && bar == m_tabBar.m_hWnd) {
        const LONG first = BookWindow().firstVisibleTab;
        if (code == SB_LINEUP)
            SetFirstVisibleTab(first - 1);
        else if (code == SB_LINEDOWN)
            SetFirstVisibleTab(first + 1);
        FireScrolled();
        return 0;
    }
    ScrollAxis(false, code, position);
    return 0;
}

LRESULT CWBWindowView::OnMouseWheel(UINT, int delta, int, int) {
    if (SheetWindow().vScrollMode == CWBSheetWindow::kScrollHidden)
        return 0;
    EndPan();
    if (GetBook() != nullptr) {
        AxisInfo& rows = Screen().Rows();
        const UINT lines = WheelScrollLines();
        rows.Wheel(delta, rows.FirstScrollable(), GetRowExtent(), true, static_cast<int>(lines));
    }
    return 0;
}

// Runs after an axis has been given a new first cell but before the layout follows. It compares
// the layouts before and after, then picks the cheapest update: moving pixels, invalidating from
// the first changed pixel, or invalidating everything.
void CWBWindowView::UpdateScrolledPanes() {
    if (!GetRepaint()) {
        BringLayoutUpToDate();
        return;
    }
    if (GetWindow() == nullptr) {
        RECT area = m_sheetArea;
        Invalidate(&area);
        return;
    }
    // Moving pixels needs a finished layout to compare with; if one is still pending or cannot be
    // made, everything is repainted.
    if (HasPendingLayout() || !EnsureLayout()) {
        BringLayoutUpToDate();
        Invalidate(nullptr);
        return;
    }
    ViewInfo& info = Screen();
    // The copies must be taken before Relayout, which replaces the positions that the deltas and
    // the tracker offset are measured against.
    AxisInfo rowsBefore(&info, true, false, 0, false, false);
    AxisInfo colsBefore(&info, false, false, 0, false, false);
    rowsBefore.CopyFrom(info.Rows());
    colsBefore.CopyFrom(info.Columns());
    info.Relayout();
    const AxisInfo::Delta rowDelta = info.Rows().ScrollDelta(rowsBefore);
    const AxisInfo::Delta colDelta = info.Columns().ScrollDelta(colsBefore);
    SyncScrollBars();
    const bool rowsMoved = info.Rows().FirstScrolled() != rowsBefore.FirstScrolled();
    const bool colsMoved = info.Columns().FirstScrolled() != colsBefore.FirstScrolled();
    if (rowsMoved || colsMoved) {
        // What a drag tracks moves with the cells.
        const LONG row = rowsBefore.FirstScrolled();
        const LONG col = colsBefore.FirstScrolled();
        // The offset is the new position of the formerly first cell minus its old one. If that row
        // was at pixel 20 and is now at -14, the tracker gets -34.
        ForwardToTracker(info.Columns().AnchorPixel(col, 0, AxisInfo::kColumnScale) -
                             colsBefore.AnchorPixel(col, 0, AxisInfo::kColumnScale),
                         info.Rows().AnchorPixel(row, 0, AxisInfo::kRowScale) -
                             rowsBefore.AnchorPixel(row, 0, AxisInfo::kRowScale));
    }
    // Frozen panes, or a layout the scroll bars asked for, make moving
    // pixels unsafe.
    if (info.Rows().FrozenItems() > 0 || info.Columns().FrozenItems() > 0 || HasPendingLayout()) {
        BringLayoutUpToDate();
        Invalidate(nullptr);
        return;
    }
    if (!rowsMoved && !colsMoved)
        return;
    if (rowsMoved && colsMoved && (!rowDelta.movable || !colDelta.movable)) {
        Invalidate(nullptr);
        return;
    }
    // Only the rows moved here, so whatever lies above rowDelta.first can stay. The band starts at
    // x 0 so that the row headings are repainted too.
    if (rowsMoved && !rowDelta.movable) {
        RECT rest{0, rowDelta.first, m_clientRect.right, m_clientRect.bottom};
        Invalidate(&rest);
        return;
    }
    if (colsMoved && !colDelta.movable) {
        RECT rest{colDelta.first, 0, m_clientRect.right, m_clientRect.bottom};
        Invalidate(&rest);
        return;
    }
    RECT area{colDelta.first, rowDelta.first, colDelta.end, rowDelta.end};
    // An axis that stayed put passes 0, so ScrollPixels neither shifts it nor adds a strip for it.
    ScrollPixels(colsMoved ? colDelta.pixels : 0, rowsMoved ? rowDelta.pixels : 0, &area);
}

// Trims the caller's rectangle in place to the part of the sheet beyond the frozen cells, shifts
// its pixels and repaints what the shift uncovered before returning.
void CWBWindowView::ScrollPixels(int dx, int dy, RECT* area) {
    HWND window = GetWindow();
    const ViewInfo& info = Screen();
    RECT& r = *area;
    r.left = std::max(r.left, info.Columns().FrozenEnd() + 1);
    r.top = std::max(r.top, info.Rows().FrozenEnd() + 1);
    r.right = std::min(r.right, m_sheetArea.right);
    r.bottom = std::min(r.bottom, m_sheetArea.bottom);
    if (window == nullptr || IsEmptyStrip(r))
        return;
    ::ScrollWindow(window, dx, dy, &r, &r);

    // The uncovered strips; both axes moving also uncover the heading bands.
    RECT strips[4];
    // A strip lies on the side the pixels moved away from: for an area from 50 to 450, dx 30
    // uncovers 50 to 80 and dx -30 uncovers 420 to 450. The clamps keep a shift larger than the
    // area within it. Each axis adds at most one strip and the heading bands two, which fills the
    // array of four.
    int count = 0;
    if (dx > 0)
        strips[count++] = RECT{r.left, r.top, std::min(r.left + dx, r.right), r.bottom};
    else if (dx < 0)
        strips[count++] = RECT{std::max(r.right + dx, r.left), r.top, r.right, r.bottom};
    if (dy > 0)
        strips[count++] = RECT{r.left, r.top, r.right, std::min(r.top + dy, r.bottom)};
    else if (dy < 0)
        strips[count++] = RECT{r.left, std::max(r.bottom + dy, r.top), r.right, r.bottom};
    if (dx != 0 && dy != 0) {
        strips[count++] = RECT{0, r.top, r.left, r.bottom};
        strips[count++] = RECT{r.left, 0, r.right, r.top};
    }
    RebuildUpdateRegion();
    // Drawing outside a paint would be painted over: the strips are
    // invalidated and painted at once.
    for (int i = 0; i < count; ++i)
        if (!IsEmptyStrip(strips[i]))
            ::InvalidateRect(window, &strips[i], FALSE);
    ::UpdateWindow(window);
    // UpdateWindow runs OnPaint before it returns. Clearing the mark here keeps the next paint or
    // idle step from rebuilding a region that was rebuilt just above.
    ClearStateFlags(kStateRebuildUpdateRegion);
    // The icon belongs at the fixed m_panOrigin, but its pixels may have been shifted along with
    // the cells.
    if (IsPanning())
        InvalidatePanIcon();
}

// Layout and outstanding paints are finished while the old scroll position still holds, so that
// UpdateScrolledPanes moves pixels that match the layout it compares with.
void CWBWindowView::ScrollToCell(LONG row, LONG col) {
    BringLayoutUpToDate();
    if (GetRepaint() && GetWindow() != nullptr)
        ::UpdateWindow(GetWindow());
    ViewInfo& info = Screen();
    // Both results are stored before they are tested, since a short-circuited test would leave the
    // columns unscrolled whenever the rows moved. One update then covers both axes.
    const bool rowMoved = info.Rows().ScrollIntoView(row);
    const bool colMoved = info.Columns().ScrollIntoView(col);
    if (rowMoved || colMoved)
        UpdateScrolledPanes();
}

void CWBWindowView::ScrollToActiveCell() {
    const CWBCellPos active = GetActiveCell();
    ScrollToCell(active.row, active.col);
}

// Does nothing when neither axis may scroll or when timer 1 is already running, as OnTimer also
// uses that timer to repeat mouse messages.
void CWBWindowView::StartPan(int x, int y) {
    const bool vertical = SheetWindow().vScrollMode != CWBSheetWindow::kScrollHidden;
    const bool horizontal = SheetWindow().hScrollMode != CWBSheetWindow::kScrollHidden;
    if ((!vertical && !horizontal) || (GetStateFlags() & kStateTimer1) != 0)
        return;
    HWND window = GetWindow();
    m_panOrigin = POINT{x, y};
    SetDisplayFlags(kDisplayPanMode);
    ClearDisplayFlags(kDisplayPanMoved);
    if (window != nullptr) {
        ::SetCapture(window);
        // The flag is set only if the timer really started, because StartPan reads it as "timer in
        // use".
        if (::SetTimer(window, kTimer1, kPanIntervalMs, nullptr) != 0)
            SetStateFlags(kStateTimer1);
    }
    if (TheApp() != nullptr)
        ::SetCursor(TheApp()->Cursor(PanCursorKind()));
    InvalidatePanIcon();
}

void CWBWindowView::PanTick() {
    HWND window = GetWindow();
    if (!IsPanning() || window == nullptr)
        return;
    const DWORD at = ::GetMessagePos();
    // The position is packed as two signed 16-bit screen coordinates. The SHORT casts keep
    // monitors left of or above the primary one working: 0xFFF6 becomes -10, not 65526.
    POINT cursor{static_cast<SHORT>(LOWORD(at)), static_cast<SHORT>(HIWORD(at))};
    ::ScreenToClient(window, &cursor);
    const int dx = cursor.x - m_panOrigin.x;
    const int dy = cursor.y - m_panOrigin.y;
    ViewInfo& info = Screen();
    bool moved = false;
    // The |= operator does not short-circuit, so both axes get their step in the same tick.
    if (SheetWindow().vScrollMode != CWBSheetWindow::kScrollHidden)
        moved |=
            info.Rows().AutoScroll(dx, dy, info.Rows().FirstScrollable(), GetRowExtent(), false);
    if (SheetWindow().hScrollMode != CWBSheetWindow::kScrollHidden)
        moved |=
            info.Columns().AutoScroll(dx, dy, info.Columns().FirstScrollable(), kLastColumn, false);
    if (moved) {
        SetDisplayFlags(kDisplayPanMoved);
        InvalidatePanIcon();
        UpdateScrolledPanes();
    }
    if (TheApp() != nullptr)
        ::SetCursor(TheApp()->Cursor(PanCursorKind()));
}

// kPanBoth doubles as "no direction found yet" while the axes are asked in turn.
int CWBWindowView::PanCursorKind() const {
    const bool vertical = SheetWindow().vScrollMode != CWBSheetWindow::kScrollHidden;
    const bool horizontal = SheetWindow().hScrollMode != CWBSheetWindow::kScrollHidden;
    int kind = kPanBoth;
    if (vertical) {
        const int direction = Screen().Rows().AutoDirection();
        if (direction < 0)
            kind = kPanUp;
        else if (direction > 0)
            kind = kPanDown;
    }
    if (horizontal) {
        const int direction = Screen().Columns().AutoDirection();
        if (direction < 0)
            kind = kPanLeft;
        else if (direction > 0 && kind == kPanBoth)
            kind = kPanRight;
    }
    // Neither axis is moving, so the cursor shows which axes could scroll instead.
    if (kind == kPanBoth) {
        if (!horizontal)
            kind = kPanVerticalOnly;
        else if (!vertical)
            kind = kPanHorizontalOnly;
    }
    return kind;
}

// Timer 1 has two uses, told apart by the pan mode: a pan step, or repeating the last mouse
// message. Other ids are ignored.
LRESULT CWBWindowView::OnTimer(UINT_PTR id) {
    if (id == kTimer1 && IsPanning())
        PanTick();
    else if (id == kTimer1)
        RepeatMouseMessage();
    return 0;
}
