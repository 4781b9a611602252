// CWBWindowView: going to the cells a reference text names.
#include "engine/view/window_view.h"

#include <vector>

// The sheet is switched before the ranges are set. If SetRanges then fails, the switch is not
// undone here, and neither FireSelChange nor the scrolling happens.
WBError CWBWindowView::GoToReference(const char* text, bool local) {
    int sheet = 0;
    std::vector<CWBRange> ranges;
    if (WBError error = ParseReferences(text, local, &sheet, ranges); error != WBERR_NONE)
        return error;
    if (sheet != GetSheetIndex())
        SwitchSheet(sheet);
    if (WBError error = Selection().SetRanges(static_cast<int>(ranges.size()), ranges.data());
        error != WBERR_NONE)
        return error;
    FireSelChange();
    ScrollToActiveCell();
    return WBERR_NONE;
}
