// Exports: ranges.
#include "engine/core/book/sheet.h"
#include "engine/core/model/ranges.h"
#include "engine/view/grx_export_call.h"
#include "engine/view/iface_ranges.h"
#include "engine/view/window_view.h"

extern "C" GRX_API void ClrRge(HWND worksheet, long row1, long col1, long row2, long col2,
                               long clearType) {
    WithView(worksheet, [&](CWBWindowView* view) {
        ClearRange(view, ToEngineLong(row1), ToEngineLong(col1), ToEngineLong(row2),
                   ToEngineLong(col2), ToEngineLong(clearType));
    });
}

extern "C" GRX_API void DelItem(HWND worksheet, long clearType) {
    WithView(worksheet, [&](CWBWindowView* view) { RemoveItem(view, ToEngineLong(clearType)); });
}

extern "C" GRX_API void CopyCells(HWND worksheet, long dstSheet, long dstRow1, long dstCol1,
                                  long dstRow2, long dstCol2, long srcWS, long srcSheet,
                                  long srcRow1, long srcCol1, long srcRow2, long srcCol2) {
    WithView(worksheet, [&](CWBWindowView* view) {
        CopyRangeEx(view, ToEngineLong(dstSheet), ToEngineLong(dstRow1), ToEngineLong(dstCol1),
                    ToEngineLong(dstRow2), ToEngineLong(dstCol2), srcWS, ToEngineLong(srcSheet),
                    ToEngineLong(srcRow1), ToEngineLong(srcCol1), ToEngineLong(srcRow2),
                    ToEngineLong(srcCol2));
    });
}

// The one export that reads the sheet as it stands, without giving the
// view a book first; a position off the sheet leaves the outputs alone, as
// the merged-area search is only asked about cells. The sheet's list of
// areas answers, so that an empty place of an area a file brought (which
// has no cell to carry the merged format) finds its area too.
extern "C" GRX_API void GetJointRange(HWND worksheet, long row, long col, long& row1, long& col1,
                                      long& row2, long& col2) {
    WithView(worksheet, [&](CWBWindowView* view) {
        const CWBSheet* sheet = view->GetSheet();
        if (sheet == nullptr || row < 1 || row > kWBMaxRow + 1 || col < 1 || col > kWBMaxCol + 1)
            return;
        const LONG r = static_cast<LONG>(row - 1), c = static_cast<LONG>(col - 1);
        const int index = sheet->MergedAreaHolding(r, c);
        const CWBRange area = index >= 0 ? sheet->GetMergedArea(index) : CWBRange{r, c, r, c};
        row1 = area.row1 + 1;
        col1 = area.col1 + 1;
        row2 = area.row2 + 1;
        col2 = area.col2 + 1;
    });
}
