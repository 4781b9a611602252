// CWBWindowView: painting, invalidation, the selection-mark region and the
// view's step of the idle update.
#include "engine/view/window_view.h"

#include "engine/core/book/book.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/trackers.h"
#include "engine/view/ws_app.h"
#include "platform/gdi/dc.h"
#include "platform/window.h"

#include <algorithm>

namespace {
// The row band of InvalidateRows reaches this far beyond its rows.
constexpr LONG kRowBandMargin = 3;

// The pixels (boundary before, last pixel) of first..last in one pane of
// an axis; false when the pane shows none of them.
bool PaneSpan(const AxisInfo& axis, LONG first, LONG last, bool scrolled, LONG* start, LONG* end) {
    const AxisInfo::Pane pane = axis.PaneItems(scrolled);
    if (pane.firstItem >= pane.endItem || last < pane.firstIndex || first > pane.lastIndex)
        return false;
    const AxisInfo::Span span = axis.IndicesToPixels(std::max(first, pane.firstIndex),
                                                     std::min(last, pane.lastIndex), scrolled);
    *start = span.start;
    *end = span.end;
    return true;
}

bool HasFrozen(const AxisInfo& axis) {
    return axis.FrozenItems() > 0;
}
} // namespace

LRESULT CWBWindowView::OnPaint() {
    HWND window = GetWindow();
    // A window being painted is on screen. The view learns of its own
    // showing, not of a parent's: one made inside a hidden frame would
    // otherwise keep sending its invalidations to the container, and areas
    // changed while nothing covered them would stay stale on screen.
    UpdateVisibility();
    CWBBook* book = GetBook();
    if (book == nullptr || (book->GetFlags() & CWBBook::kSetUp) == 0) {
        // Nothing to show: the window is valid all the same, so no backend
        // asks again.
        ::ValidateRect(window, nullptr);
        return 0;
    }
    const bool repaint = GetRepaint();
    if (repaint)
        BringLayoutUpToDate();
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(window, &paint);
    if (dc == nullptr)
        return 0;
    if (repaint && paint.rcPaint.left < paint.rcPaint.right &&
        paint.rcPaint.top < paint.rcPaint.bottom) {
        if ((GetDisplayFlags() & kDisplayPrinting) != 0) {
            HBRUSH background =
                TheApp() != nullptr ? TheApp()->SysBrush(CWSApp::kWindowBrush) : nullptr;
            if (background != nullptr)
                ::FillRect(dc, &paint.rcPaint, background);
        } else if (SetupViewInfo(false, dc, 0)) {
            ViewInfo& info = Screen();
            info.SaveState();
            const RECT& area = info.SheetArea();
            ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
            info.DrawSheet(paint.rcPaint);
            if (m_tracker != nullptr)
                m_tracker->DrawFeedback(*this, dc);
            info.RestoreState();
            info.ReleaseDCs();
        }
    }
    RebuildUpdateRegionIfMarked();
    if ((GetDisplayFlags() & kDisplayPanIconDue) != 0 && IsPanning()) {
        DrawPanIcon(dc);
        ClearDisplayFlags(kDisplayPanIconDue);
    }
    ::EndPaint(window, &paint);
    return 0;
}

void CWBWindowView::Invalidate(const RECT* rect) {
    if (!GetRepaint())
        return;
    if ((GetDisplayFlags() & kDisplayWindowVisible) != 0)
        ::InvalidateRect(GetWindow(), rect, FALSE);
    else
        FireInvalidate(rect);
}

void CWBWindowView::InvalidateRows(LONG row1, LONG row2, bool withHeadings) {
    if (!IsLayoutPrepared()) {
        Invalidate(nullptr);
    } else {
        const AxisInfo& rows = Screen().Rows();
        const AxisInfo& columns = Screen().Columns();
        const LONG left = withHeadings ? 0 : columns.HeadingLast() + 1;
        const LONG right = columns.LastUsed() + 2;
        for (bool scrolled : {false, true}) {
            if (!scrolled && !HasFrozen(rows))
                continue;
            LONG top = 0;
            LONG bottom = 0;
            if (!PaneSpan(rows, row1, row2, scrolled, &top, &bottom))
                continue;
            top = std::max(top - kRowBandMargin, rows.HeadingLast() + 1);
            bottom += kRowBandMargin;
            RECT band{left, top, right, bottom + 1};
            Invalidate(&band);
        }
    }
    const LONG active = GetActiveCell().row;
    if (active >= row1 && active <= row2)
        MarkSelectionChanged();
}

void CWBWindowView::InvalidateRange(bool main, bool frozenRows, bool frozenCols, int) {
    if (!GetRepaint())
        return;
    if (!IsLayoutPrepared() || HasPendingLayout()) {
        Invalidate(nullptr);
        return;
    }
    const AxisInfo& rows = Screen().Rows();
    const AxisInfo& columns = Screen().Columns();
    auto invalidatePane = [&](bool scrolledRows, bool scrolledCols) {
        const AxisInfo::Pane r = rows.PaneItems(scrolledRows);
        const AxisInfo::Pane c = columns.PaneItems(scrolledCols);
        if (r.firstItem >= r.endItem || c.firstItem >= c.endItem)
            return;
        RECT pane{c.firstPixel, r.firstPixel, c.lastPixel + 1, r.lastPixel + 1};
        Invalidate(&pane);
    };
    if (main)
        invalidatePane(true, true);
    if (frozenRows)
        invalidatePane(false, true);
    if (frozenCols)
        invalidatePane(true, false);
    if (frozenRows && frozenCols)
        invalidatePane(false, false);
}

void CWBWindowView::InvalidateRange(const CWBRange& range) {
    if (!GetRepaint())
        return;
    const AxisInfo& rows = Screen().Rows();
    const AxisInfo& columns = Screen().Columns();
    if (!IsLayoutPrepared() || HasPendingLayout() || rows.NeedsLayout() || columns.NeedsLayout()) {
        Invalidate(nullptr);
        return;
    }
    // The scrolling pane, then the frozen rows, the frozen columns and the
    // corner where panes are frozen.
    for (bool scrolledRows : {true, false}) {
        if (!scrolledRows && rows.FrozenCount() == 0)
            continue;
        for (bool scrolledCols : {true, false}) {
            if (!scrolledCols && columns.FrozenCount() == 0)
                continue;
            LONG top = 0, bottom = 0, left = 0, right = 0;
            if (!rows.RangeToInvalidPixels(range.row1, range.row2, scrolledRows, true, &top,
                                           &bottom) ||
                !columns.RangeToInvalidPixels(range.col1, range.col2, scrolledCols, true, &left,
                                              &right))
                continue;
            // Each span's last pixel is followed by its grid line.
            RECT cells{left, top, right + 2, bottom + 2};
            Invalidate(&cells);
        }
    }
}

void CWBWindowView::UpdateObject(CWBDrawObj* object, bool changed, bool removed) {
    if (!IsLayoutPrepared() || object == nullptr)
        return;
    ViewInfo& info = Screen();
    info.Relayout();
    for (const auto& node : info.LaidOutObjects())
        if (node->object == object) {
            RECT area = node->rect;
            Invalidate(&area);
        }
    if (removed) {
        info.DropLaidOutObject(object);
        SetStateFlags(kStateRebuildUpdateRegion);
        Selection().DeselectObject(object);
    } else if (changed) {
        MarkObjectLayoutPending();
    }
}

void CWBWindowView::RefreshLayout(bool markChanged) {
    UpdateVisibility();
    MarkSelectionChanged();
    SetStateFlags(kStateScrollBars | kStateAxesRelayout | kStateTabsChanged);
    RequestAxesLayout();
    Invalidate(nullptr);
    if (markChanged)
        SetModified();
}

void CWBWindowView::SetRepaint(bool on) {
    if (on) {
        SetStateFlags(kStateRepaint | kStateRebuildUpdateRegion);
        Invalidate(nullptr);
    } else {
        ClearStateFlags(kStateRepaint);
    }
}

void CWBWindowView::RebuildUpdateRegion() {
    SetStateFlags(kStateUpdateRegionUnusable);
    ClearStateFlags(kStateRebuildUpdateRegion);
    m_updateRegion.SetRectRgn(RECT{0, 0, 0, 0});
    // The selection adds no marks, so the box stays empty and the region
    // never becomes usable.
    if (GetRepaint() && (GetDisplayFlags() & kDisplayWindowVisible) != 0)
        m_updateBox = RECT{};
}

void CWBWindowView::RebuildUpdateRegionIfMarked() {
    if ((GetStateFlags() & kStateRebuildUpdateRegion) != 0)
        RebuildUpdateRegion();
}

void CWBWindowView::IdleUpdate() {
    BringLayoutUpToDate();
    RebuildUpdateRegionIfMarked();
    DrawPanIconIfDue();
    FinishIdleStep(CaptureView() == nullptr);
}

void CWBWindowView::DrawPanIconIfDue() {
    if ((GetDisplayFlags() & kDisplayPanIconDue) == 0 || !IsPanning())
        return;
    InvalidatePanIcon();
}
