// Exports: row heights and column widths, hidden rows and columns, frozen
// panes, the largest row and column shown and the used area.
#include "engine/view/grx_export_call.h"
#include "engine/view/iface_rows_cols.h"

namespace {
// A count or position the operation reads, or none when it fails.
template <class Read> long RowColResultOrNone(HWND worksheet, long none, Read read) {
    return WithView(worksheet, none, [&](CWBWindowView* view) -> long {
        LONG value = 0;
        return read(view, &value) == WBERR_NONE ? value : none;
    });
}

WBError FixedSpan(CWBWindowView* view, bool rows, LONG* first, LONG* count) {
    return rows ? GetFixedRows(view, first, count) : GetFixedCols(view, first, count);
}

WBError FrozenCount(CWBWindowView* view, bool rows, LONG* count) {
    LONG first = 0;
    return FixedSpan(view, rows, &first, count);
}

// The new count with the first frozen column (row) kept.
void ChangeFrozenCount(HWND worksheet, bool rows, long count) {
    WithView(worksheet, [&](CWBWindowView* view) {
        LONG first = 0, current = 0;
        if (FixedSpan(view, rows, &first, &current) != WBERR_NONE)
            return;
        if (rows)
            SetFixedRows(view, first, ToEngineLong(count));
        else
            SetFixedCols(view, first, ToEngineLong(count));
    });
}
} // namespace

extern "C" GRX_API long GetCellSize(HWND worksheet, long row, long col) {
    return WithView(worksheet, 0L, [&](CWBWindowView* view) -> long {
        int size = 0;
        WBError error = WBERR_INVALID_PARAMETER;
        if (row > 0)
            error = GetRowHeight(view, ToEngineLong(row), &size);
        else if (col > 0)
            error = GetColWidth(view, ToEngineLong(col), &size);
        return error == WBERR_NONE ? size : 0;
    });
}

extern "C" GRX_API void SetCellSize(HWND worksheet, long row, long col, int size) {
    WithView(worksheet, [&](CWBWindowView* view) {
        if (row > 0)
            SetRowHeight(view, ToEngineLong(row), ToEngineLong(row), size, 0);
        else if (col > 0)
            SetColWidth(view, ToEngineLong(col), ToEngineLong(col), size, 0);
    });
}

extern "C" GRX_API void SetRowColHid(HWND worksheet, long first, long last, int hidden, int rows) {
    WithView(worksheet, [&](CWBWindowView* view) {
        if (rows != 0)
            SetRowHidden(view, ToEngineLong(first), ToEngineLong(last), hidden);
        else
            SetColHidden(view, ToEngineLong(first), ToEngineLong(last), hidden);
    });
}

extern "C" GRX_API int GetRowHid(HWND worksheet, long row) {
    return WithView(worksheet, 0, [&](CWBWindowView* view) {
        int hidden = 0;
        return GetRowHidden(view, ToEngineLong(row), &hidden) == WBERR_NONE ? hidden : 0;
    });
}

extern "C" GRX_API int GetColWidthTp(HWND worksheet, long col) {
    return WithView(worksheet, 0, [&](CWBWindowView* view) {
        int twips = 0;
        return GetColWidthTwips(view, ToEngineLong(col), &twips) == WBERR_NONE ? twips : 0;
    });
}

extern "C" GRX_API void SetColWidthTp(HWND worksheet, long col, short twips) {
    WithView(worksheet, [&](CWBWindowView* view) {
        SetColWidthTwips(view, ToEngineLong(col), ToEngineLong(col), twips, 0);
    });
}

extern "C" GRX_API long GetStatCols(HWND worksheet) {
    return RowColResultOrNone(worksheet, -1L, [](CWBWindowView* view, LONG* count) {
        return FrozenCount(view, false, count);
    });
}

extern "C" GRX_API void SetStatCols(HWND worksheet, long count) {
    ChangeFrozenCount(worksheet, false, count);
}

extern "C" GRX_API long GetStatRows(HWND worksheet) {
    return RowColResultOrNone(worksheet, -1L, [](CWBWindowView* view, LONG* count) {
        return FrozenCount(view, true, count);
    });
}

extern "C" GRX_API void SetStatRows(HWND worksheet, long count) {
    ChangeFrozenCount(worksheet, true, count);
}

extern "C" GRX_API long GetMxCol(HWND worksheet) {
    return RowColResultOrNone(worksheet, -1L, GetMaxCol);
}

extern "C" GRX_API void SetMxCol(HWND worksheet, long col) {
    WithView(worksheet, [&](CWBWindowView* view) { SetMaxCol(view, ToEngineLong(col)); });
}

extern "C" GRX_API long GetMxRow(HWND worksheet) {
    return RowColResultOrNone(worksheet, -1L, GetMaxRow);
}

extern "C" GRX_API void SetMxRow(HWND worksheet, long row) {
    WithView(worksheet, [&](CWBWindowView* view) { SetMaxRow(view, ToEngineLong(row)); });
}

extern "C" GRX_API long GetEndCol(HWND worksheet) {
    return RowColResultOrNone(worksheet, -1L, GetLastCol);
}

extern "C" GRX_API long GetEndRow(HWND worksheet) {
    return RowColResultOrNone(worksheet, -1L, GetLastRow);
}
