// Finding the cells of a sheet range whose text matches a pattern, through
// the control interface layer: the window's one running search, started,
// stepped and released (each window holds at most one), and the count of a
// range's matches. Flags are CWBSheet::FindNext's (whole text 0x02, value
// text 0x10, by columns 0x08, case 0x01); sheets, rows and columns are
// 1-based, with the whole-row and whole-column rules of CheckRange.
#pragma once

#include "engine/core/framework/errors.h"

class CWBCtrlWnd;
class CWBWindowView;

// A new search of the window, replacing (and freeing) the running one. A
// bad sheet or range, or a window without a view, starts nothing and
// leaves the running search alone; so does a lack of memory.
void NewSearch(CWBCtrlWnd& window, const char* findWhat, LONG sheet, LONG row1, LONG col1,
               LONG row2, LONG col2, SHORT flags);
// The next matching cell, 1-based, into row and col: the range's first
// cell itself first, then each later match once. False, with row and col
// unchanged, without a search or once the range's end is passed.
bool SearchNext(CWBCtrlWnd& window, LONG* row, LONG* col);
// Ends the running search, if any.
void ReleaseSearch(CWBCtrlWnd& window);

// The number of matching cells of the range: 0, 2 for a sheet outside the
// book or 7 for a bad range (*count then untouched).
WBError CountMatches(CWBWindowView* view, const char* text, LONG sheet, LONG row1, LONG col1,
                     LONG row2, LONG col2, SHORT flags, LONG* count);
