// Exports: the window's search for cells whose text matches a pattern.
#include "engine/view/grx_export_call.h"
#include "engine/view/iface_search.h"

extern "C" GRX_API void NewSearch(HWND worksheet, const char* findWhat, long sheet, long row1,
                                  long col1, long row2, long col2, short flags) {
    WithWindow(worksheet, 0, [&](CWBCtrlWnd& window) {
        NewSearch(window, findWhat, ToEngineLong(sheet), ToEngineLong(row1), ToEngineLong(col1),
                  ToEngineLong(row2), ToEngineLong(col2), flags);
        return 0;
    });
}

extern "C" GRX_API int SearchNext(HWND worksheet, long& row, long& col) {
    return WithWindow(worksheet, 0, [&](CWBCtrlWnd& window) {
        LONG foundRow = 0;
        LONG foundCol = 0;
        if (!SearchNext(window, &foundRow, &foundCol))
            return 0;
        row = foundRow;
        col = foundCol;
        return 1;
    });
}

extern "C" GRX_API void ReleaseSrch(HWND worksheet) {
    WithWindow(worksheet, 0, [](CWBCtrlWnd& window) {
        ReleaseSearch(window);
        return 0;
    });
}
