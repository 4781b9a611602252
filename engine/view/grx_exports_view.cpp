// The view, selection and navigation exports: each drops the operation's
// error; those with a result answer their none-result when it fails.
#include "engine/view/grx_export_call.h"
#include "engine/view/iface_view.h"

namespace {
// A 1-based range of the host's longs, as the engine's.
struct HostCellRange {
    LONG row1, col1, row2, col2;
    HostCellRange(long r1, long c1, long r2, long c2)
        : row1(ToEngineLong(r1)), col1(ToEngineLong(c1)), row2(ToEngineLong(r2)),
          col2(ToEngineLong(c2)) {}
};
} // namespace

extern "C" GRX_API void SetSel(HWND worksheet, long row1, long col1, long row2, long col2) {
    const HostCellRange range(row1, col1, row2, col2);
    WithView(worksheet, [&](CWBWindowView* view) {
        SetSelection(view, range.row1, range.col1, range.row2, range.col2);
    });
}

extern "C" GRX_API void GetSel(HWND worksheet, int index, long* row1, long* col1, long* row2,
                               long* col2) {
    if (row1 == nullptr || col1 == nullptr || row2 == nullptr || col2 == nullptr)
        return;
    WithView(worksheet, [&](CWBWindowView* view) {
        LONG r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        GetSelection(view, index, &r1, &c1, &r2, &c2);
        *row1 = r1;
        *col1 = c1;
        *row2 = r2;
        *col2 = c2;
    });
}

extern "C" GRX_API void TpToCell(HWND worksheet, long x, long y, long* row, long* col) {
    if (row == nullptr || col == nullptr)
        return;
    WithView(worksheet, [&](CWBWindowView* view) {
        LONG r = 0, c = 0;
        if (TwipsToRC(view, ToEngineLong(x), ToEngineLong(y), &r, &c) != WBERR_NONE)
            return;
        *row = r;
        *col = c;
    });
}

extern "C" GRX_API RECT CellsToRct(HWND worksheet, long row1, long col1, long row2, long col2) {
    const HostCellRange range(row1, col1, row2, col2);
    return WithView(worksheet, RECT{0, 0, 0, 0}, [&](CWBWindowView* view) {
        return CellsToRect(view, range.row1, range.col1, range.row2, range.col2);
    });
}

extern "C" GRX_API short GetCellsVisible(HWND worksheet, long row1, long col1, long row2,
                                         long col2) {
    const HostCellRange range(row1, col1, row2, col2);
    return WithView(worksheet, static_cast<short>(-1), [&](CWBWindowView* view) -> short {
        LONG x = 0, y = 0, width = 0, height = 0;
        int shown = 0;
        if (RangeShown(view, range.row1, range.col1, range.row2, range.col2, &x, &y, &width,
                       &height, &shown) != WBERR_NONE)
            return -1;
        return static_cast<short>(shown);
    });
}

namespace {
long ExportFirstShown(HWND worksheet, WBError (*get)(CWBWindowView*, LONG*)) {
    return WithView(worksheet, -1L, [&](CWBWindowView* view) -> long {
        LONG value = 0;
        return get(view, &value) == WBERR_NONE ? value : -1L;
    });
}

void ExportSetLong(HWND worksheet, long value, WBError (*set)(CWBWindowView*, LONG)) {
    WithView(worksheet, [&](CWBWindowView* view) { set(view, ToEngineLong(value)); });
}

void ExportSetViewFlag(HWND worksheet, ViewFlag flag, int on) {
    WithView(worksheet, [&](CWBWindowView* view) { SetViewFlag(view, flag, on); });
}

void ExportSetViewMode(HWND worksheet, ViewMode mode, long value) {
    WithView(worksheet, [&](CWBWindowView* view) {
        SetViewMode(view, mode, static_cast<int>(ToEngineLong(value)));
    });
}
} // namespace

extern "C" GRX_API long GetLfCol(HWND worksheet) {
    return ExportFirstShown(worksheet, &GetLeftCol);
}

extern "C" GRX_API void SetLfCol(HWND worksheet, long col) {
    ExportSetLong(worksheet, col, &SetLeftCol);
}

extern "C" GRX_API long GetTpRow(HWND worksheet) {
    return ExportFirstShown(worksheet, &GetTopRow);
}

extern "C" GRX_API void SetTpRow(HWND worksheet, long row) {
    ExportSetLong(worksheet, row, &SetTopRow);
}

extern "C" GRX_API void SetShowLines(HWND worksheet, int show) {
    ExportSetViewFlag(worksheet, ViewFlag::kShowGridLines, show);
}

extern "C" GRX_API void SetShowZero(HWND worksheet, int show) {
    ExportSetViewFlag(worksheet, ViewFlag::kShowZeroValues, show);
}

extern "C" GRX_API void SetShowSwitch(HWND worksheet, long mode) {
    ExportSetViewMode(worksheet, ViewMode::kTabs, mode);
}

extern "C" GRX_API void SetShowScrlHori(HWND worksheet, long mode) {
    ExportSetViewMode(worksheet, ViewMode::kHScrollBar, mode);
}

extern "C" GRX_API void SetShowScrlVert(HWND worksheet, long mode) {
    ExportSetViewMode(worksheet, ViewMode::kVScrollBar, mode);
}

extern "C" GRX_API void SetScrlToEnd(HWND worksheet, int on) {
    ExportSetViewFlag(worksheet, ViewFlag::kScrollToEnd, on);
}

extern "C" GRX_API void SetZoom(HWND worksheet, int percent) {
    WithView(worksheet, [&](CWBWindowView* view) { SetZoomView(view, percent); });
}

extern "C" GRX_API void SetBkColor(HWND worksheet, DWORD colour) {
    WithView(worksheet, [&](CWBWindowView* view) { SetBackColor(view, colour); });
}

extern "C" GRX_API void SetRept(HWND worksheet, int on) {
    ExportSetViewFlag(worksheet, ViewFlag::kRepaint, on);
}
