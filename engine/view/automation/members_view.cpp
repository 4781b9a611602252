// Members on the view itself: the selection and the active cell, the
// top-left cell and scrolling, conversions between cells and twips, the
// display options, colours and zoom, the caption, the event switch of the
// cell double click and the commands that only check what they need.
#include "engine/view/automation/member_binding.h"
#include "engine/view/automation/member_values.h"
#include "engine/view/iface_view.h"

#include <algorithm>

namespace {
using View = CWBWindowView*;

constexpr int kCellDoubleClickEvent = 1031;

template <ViewFlag F> WBError ReadViewFlag(View view, int* on) {
    return GetViewFlag(view, F, on);
}
template <ViewFlag F> WBError WriteViewFlag(View view, int on) {
    return SetViewFlag(view, F, on);
}
template <ViewMode M> WBError ReadViewMode(View view, int* value) {
    return GetViewMode(view, M, value);
}
template <ViewMode M> WBError WriteViewMode(View view, int value) {
    return SetViewMode(view, M, value);
}

WBError IsDoubleClickEnabled(View view, int* on) {
    return IsEventEnabled(view, kCellDoubleClickEvent, on);
}
WBError EnableDoubleClick(View view, int on) {
    return EnableEvent(view, kCellDoubleClickEvent, on);
}

// The first selected range: row1, col1, row2, col2.
WBError GetFirstRange(View view, LONG* row1, LONG* col1, LONG* row2, LONG* col2) {
    return GetSelection(view, 0, row1, col1, row2, col2);
}
// One bound of the first range (K as GetFirstRange counts them) replaced;
// the range stays ordered: a first bound beyond its last moves the last to
// it, a last bound before its first moves the first.
template <size_t K> WBError SetFirstRangeBound(View view, LONG value) {
    LONG bounds[4] = {};
    if (WBError error = GetFirstRange(view, &bounds[0], &bounds[1], &bounds[2], &bounds[3]);
        error != WBERR_NONE)
        return error;
    bounds[K - 1] = value;
    if constexpr (K <= 2)
        bounds[K + 1] = std::max(bounds[K + 1], value);
    else
        bounds[K - 3] = std::min(bounds[K - 3], value);
    return SetSelection(view, bounds[0], bounds[1], bounds[2], bounds[3]);
}

// The marks come as a boolean, a long and a double: any value but 0 sets
// a mark (a double is never narrowed).
WBError SetSelectionMarks(View view, int wholeSheet, LONG wholeRows, double wholeColumns) {
    return SetSelectionFlags(view, wholeSheet, wholeRows != 0, wholeColumns != 0);
}

// The range's visibility as the member's answer.
WBError RangeVisibility(View view, LONG row1, LONG col1, LONG row2, LONG col2, int* shown) {
    LONG x = 0, y = 0, width = 0, height = 0;
    return RangeShown(view, row1, col1, row2, col2, &x, &y, &width, &height, shown);
}
// The row under a height and the column under a width, in twips.
WBError RowAtTwips(View view, LONG y, LONG* row) {
    LONG col = 0;
    return TwipsToRC(view, 0, y, row, &col);
}
WBError ColumnAtTwips(View view, LONG x, LONG* col) {
    LONG row = 0;
    return TwipsToRC(view, x, 0, &row, col);
}

// Kept for callers that pass more: their values have nothing to act on.
WBError EnsureBookWith(View view, const char*, const char*, LONG, LONG, LONG, LONG, LONG, SHORT,
                       LONG*, LONG*) {
    return EnsureBook(view);
}
WBError StubCommandWith(View view, ULONG) {
    return StubCommand(view);
}
WBError StubCommandWithFlag(View view, ULONG, int) {
    return StubCommand(view);
}
} // namespace

std::optional<HRESULT> InvokeViewMember(MemberContext& c) {
    switch (c.member.id) {
    case 3:
        return Property(c, GetBackColor, SetBackColor);
    case 4:
        return Property(c, GetValueOf<GetActiveCell, 2>,
                        SetValueOf<GetActiveCell, SetActiveCell, 2>);
    case 5:
        return Property(c, GetValueOf<GetActiveCell, 1>,
                        SetValueOf<GetActiveCell, SetActiveCell, 1>);
    case 6:
        return Property(c, ReadViewMode<ViewMode::kHScrollBar>,
                        WriteViewMode<ViewMode::kHScrollBar>);
    case 14:
        return Property(c, ReadViewFlag<ViewFlag::kShowGridLines>,
                        WriteViewFlag<ViewFlag::kShowGridLines>);
    case 15:
        return Property(c, ReadViewFlag<ViewFlag::kOptionA2>, WriteViewFlag<ViewFlag::kOptionA2>);
    case 16:
        return Property(c, ReadViewMode<ViewMode::kSelection>, WriteViewMode<ViewMode::kSelection>);
    case 17:
        return Property(c, GetLeftCol, SetLeftCol);
    case 20:
        return Property(c, GetTopRow, SetTopRow);
    case 21:
        return Property(c, ReadViewFlag<ViewFlag::kOptionA9>, WriteViewFlag<ViewFlag::kOptionA9>);
    case 22:
        return Property(c, ReadViewFlag<ViewFlag::kInteractive>,
                        WriteViewFlag<ViewFlag::kInteractive>);
    case 23:
        return Property(c, ReadViewFlag<ViewFlag::kOptionA13>, WriteViewFlag<ViewFlag::kOptionA13>);
    case 24:
        return Property(c, ReadViewFlag<ViewFlag::kOptionA14>, WriteViewFlag<ViewFlag::kOptionA14>);
    case 25:
        return Property(c, ReadViewMode<ViewMode::kVScrollBar>,
                        WriteViewMode<ViewMode::kVScrollBar>);
    case 26:
        return Property(c, ReadViewFlag<ViewFlag::kAllowFillHandle>,
                        WriteViewFlag<ViewFlag::kAllowFillHandle>);
    case 27:
        return Property(c, ReadViewFlag<ViewFlag::kOptionA11>, WriteViewFlag<ViewFlag::kOptionA11>);
    case 28:
        return Property(c, GetValueOf<GetFirstRange, 2>, SetFirstRangeBound<2>);
    case 29:
        return Property(c, GetValueOf<GetFirstRange, 1>, SetFirstRangeBound<1>);
    case 30:
        return Property(c, GetValueOf<GetFirstRange, 4>, SetFirstRangeBound<4>);
    case 31:
        return Property(c, GetValueOf<GetFirstRange, 3>, SetFirstRangeBound<3>);
    case 32:
        return Property(c, GetOuterColor, SetOuterColor);
    case 49:
        return Property(c, GetSelectionText, SetSelectionText);
    case 58:
        return Property(c, IsDoubleClickEnabled, EnableDoubleClick);
    case 59:
        return Property(c, ReadViewFlag<ViewFlag::kOptionA3>, WriteViewFlag<ViewFlag::kOptionA3>);
    case 62:
        return Property(c, ReadViewFlag<ViewFlag::kRepaint>, WriteViewFlag<ViewFlag::kRepaint>);
    case 63:
        return Property(c, ReadViewFlag<ViewFlag::kScrollLockScrolls>,
                        WriteViewFlag<ViewFlag::kScrollLockScrolls>);
    case 64:
        return Property(c, ReadViewFlag<ViewFlag::kWantTab>, WriteViewFlag<ViewFlag::kWantTab>);
    case 66:
        return Property(c, ReadViewFlag<ViewFlag::kRowSelection>,
                        WriteViewFlag<ViewFlag::kRowSelection>);
    case 67:
        return Property(c, ReadViewFlag<ViewFlag::kOptionB1>, WriteViewFlag<ViewFlag::kOptionB1>);
    case 72:
        return Property(c, ReadViewFlag<ViewFlag::kIgnoreHeadingDblClk>,
                        WriteViewFlag<ViewFlag::kIgnoreHeadingDblClk>);
    case 75:
        return Property(c, ReadViewFlag<ViewFlag::kAllowObjectMove>,
                        WriteViewFlag<ViewFlag::kAllowObjectMove>);
    case 81:
        return Property(c, GetCaption, SetCaption);
    case 86:
        return Property(c, ReadViewFlag<ViewFlag::kWantAllKeys>,
                        WriteViewFlag<ViewFlag::kWantAllKeys>);
    case 91:
        return Property(c, GetViewOption91, SetViewOption91);
    case 92:
        return Property(c, GetZoomView, SetZoomView);
    case 93:
        return CallOp(c, GetSelectionCount);
    case 96:
        return Property(c, ReadViewFlag<ViewFlag::kShowFormulas>,
                        WriteViewFlag<ViewFlag::kShowFormulas>);
    case 97:
        return Property(c, ReadViewFlag<ViewFlag::kShowZeroValues>,
                        WriteViewFlag<ViewFlag::kShowZeroValues>);
    case 100:
        return Property(c, ReadViewFlag<ViewFlag::kScrollToEnd>,
                        WriteViewFlag<ViewFlag::kScrollToEnd>);
    case 108:
        return Property(c, ReadViewFlag<ViewFlag::kMarkCells>, WriteViewFlag<ViewFlag::kMarkCells>);
    case 109:
        return Property(c, ReadViewMode<ViewMode::kTabs>, WriteViewMode<ViewMode::kTabs>);
    case 110:
        return Property(c, GetValueOf<GetBandOptions, 1>,
                        SetValueOf<GetBandOptions, SetBandOptions, 1>);
    case 111:
        return Property(c, GetValueOf<GetBandOptions, 2>,
                        SetValueOf<GetBandOptions, SetBandOptions, 2>);
    case 112:
        return Property(c, ReadViewFlag<ViewFlag::kFillSeries>,
                        WriteViewFlag<ViewFlag::kFillSeries>);
    case 125:
        return CallOp(c, SelectRangeOnly);
    // The commands that only check what they need.
    case 128:
    case 133:
    case 150:
    case 153:
    case 154:
    case 157:
    case 160:
    case 165:
    case 179:
    case 189:
    case 192:
    case 200:
    case 261:
        return CallOp(c, StubCommand);
    case 1350:
    case 1351:
    case 1353:
        return CallOp(c, StubCommandWith);
    case 1352:
        return CallOp(c, StubCommandWithFlag);
    case 131:
        return CallOp(c, FlushClipboard);
    case 134:
        return CallOp(c, StubSelectionCommand);
    case 169:
        return CallOp(c, GetActiveCell);
    case 171:
        return CallOp(c, GetSelectionFlags);
    case 174:
        return CallOp(c, GetSelection);
    case 201:
        return CallOp(c, RangeShown);
    case 210:
        return CallOp(c, SaveViewState);
    case 211:
        return CallOp(c, SetActiveCell);
    case 218:
        return CallOp(c, SetSelectionMarks);
    case 228:
        return CallOp(c, SetSelection);
    case 229:
        return CallOp(c, ScrollToActiveCell);
    case 237:
        return CallOp(c, TwipsToRC);
    case 239:
        return CallOp(c, GetVersion);
    case 1331:
        return Property(c, GetSelectionTextLocal, SetSelectionTextLocal);
    case 1334:
        return Property(c, GetRefRange, SetRefRange);
    case 1335:
    case 1336:
        return CallOp(c, EnsureBook);
    case 1338:
        return CallOp(c, EnsureBookWith);
    case 1363:
        return Property(c, GetValueOf<GetSelectionFlags, 2>,
                        SetValueOf<GetSelectionFlags, SetSelectionFlags, 2>);
    case 1364:
        return Property(c, GetValueOf<GetSelectionFlags, 3>,
                        SetValueOf<GetSelectionFlags, SetSelectionFlags, 3>);
    case 1365:
        return Property(c, GetValueOf<GetSelectionFlags, 1>,
                        SetValueOf<GetSelectionFlags, SetSelectionFlags, 1>);
    case 1383:
        return CallOp(c, RangeVisibility);
    case 1384:
        return CallOp(c, RowAtTwips);
    case 1385:
        return CallOp(c, ColumnAtTwips);
    case 1446:
        return Property(c, ReadViewFlag<ViewFlag::kOptionB5>, WriteViewFlag<ViewFlag::kOptionB5>);
    case 1447:
        return Property(c, ReadViewFlag<ViewFlag::kOptionB6>, WriteViewFlag<ViewFlag::kOptionB6>);
    case 1462:
        return Property(c, ReadViewFlag<ViewFlag::kAllowDrop>, WriteViewFlag<ViewFlag::kAllowDrop>);
    default:
        return std::nullopt;
    }
}
