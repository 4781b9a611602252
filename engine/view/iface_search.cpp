/*
 * Starts, steps and ends the one search a control window holds, and counts matches without
 * touching it. NewSearch checks its arguments and hands a finished object to the window, which
 * SearchNext then advances until ReleaseSearch or another NewSearch replaces it.
 */
#include "engine/view/iface_search.h"

#include "engine/core/book/book.h"
#include "engine/core/book/search.h"
#include "engine/core/framework/error_boundary.h"
#include "engine/view/ctrl_wnd.h"
#include "engine/view/iface_entry.h"
#include "engine/view/window_view.h"

namespace {
// The 16 flag bits as the core takes them (no sign carried into the rest).
int SearchFlags(SHORT flags) {
    // As a negative SHORT, 0x8000 would widen to 0xFFFF8000; through WORD it stays 0x8000.
    return static_cast<WORD>(flags);
}
} // namespace

void NewSearch(CWBCtrlWnd& window, const char* findWhat, LONG sheet, LONG row1, LONG col1,
               LONG row2, LONG col2, SHORT flags) {
    CWBWindowView* view = window.Control().View();
    // The null test stays first, as CheckSheet needs the view. The checks leave sheet and corners
    // 0-based for the code below.
    if (view == nullptr || CheckSheet(view, sheet) != WBERR_NONE ||
        CheckRange(row1, col1, row2, col2) != WBERR_NONE)
        return;
    CWBSearch* search = nullptr;
    const WBError error = CatchEngineErrors(WBCatchSite::Edit, [&] {
        search = new CWBSearch(findWhat, view, view->GetBook()->GetSheet(sheet),
                               {row1, col1, row2, col2}, SearchFlags(flags));
        return WBERR_NONE;
    });
    // After a failed construction search is still null, and storing it would end the running
    // search.
    if (error == WBERR_NONE)
        window.SetSearch(search);
}

bool SearchNext(CWBCtrlWnd& window, LONG* row, LONG* col) {
    CWBSearch* search = window.GetSearch();
    if (search == nullptr || !search->FindNext())
        return false;
    *row = search->GetRow();
    *col = search->GetCol();
    return true;
}

void ReleaseSearch(CWBCtrlWnd& window) {
    window.SetSearch(nullptr);
}

WBError CountMatches(CWBWindowView* view, const char* text, LONG sheet, LONG row1, LONG col1,
                     LONG row2, LONG col2, SHORT flags, LONG* count) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckSheet(view, sheet); error != WBERR_NONE)
        return error;
    if (WBError error = CheckRange(row1, col1, row2, col2); error != WBERR_NONE)
        return error;
    return view->CountMatches(text, sheet, row1, col1, row2, col2, SearchFlags(flags), count);
}
