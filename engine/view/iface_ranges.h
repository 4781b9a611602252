// Operations of the control interface layer on cell ranges: clearing,
// copying within and between books, moving, inserting and deleting with
// shifting, pasting tab-separated text and the pending cut. Positions are
// 1-based (row1 = -1: whole columns, col1 = -1: whole rows); writes reach
// every sheet selected in the view unless said otherwise, and a walk over
// the sheets stops at the first error, keeping what changed. Each answers
// an engine error (0 success).
#pragma once

#include "engine/core/framework/errors.h"

class CWBWindowView;

// Clear kinds: 0 the view decides (with drawing objects selected the user
// is asked whether to delete them), 1 everything, 2 formats, 3 values.
// Any other kind is 2; a No to the question 23; a protected sheet 30.
WBError ClearRange(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, int kind);
// The view's selection cleared (kind 1 deletes selected drawing objects),
// after the question and the protection check.
WBError RemoveItem(CWBWindowView* view, int kind);

// Values, formulas (references adjusted to the destination) and formats of
// a range of sheet srcSheet of the view numbered srcView (GetWS) into sheet
// dstSheet of this view alone; a single destination cell grows to the
// source's size. 2 for a number that names no live view or a sheet that
// its view's book does not have.
WBError CopyRangeEx(CWBWindowView* view, LONG dstSheet, LONG dstRow1, LONG dstCol1, LONG dstRow2,
                    LONG dstCol2, long srcView, LONG srcSheet, LONG srcRow1, LONG srcCol1,
                    LONG srcRow2, LONG srcCol2);
// From the current sheet of the view numbered srcView: this view itself
// copies into every selected sheet, another view into the current sheet.
WBError CopyRange(CWBWindowView* view, LONG dstRow1, LONG dstCol1, LONG dstRow2, LONG dstCol2,
                  long srcView, LONG srcRow1, LONG srcCol1, LONG srcRow2, LONG srcCol2);

// The range's cells moved by the offsets, replacing what they land on;
// whole rows and columns carry their sizes and formulas follow. 2 when the
// range would leave the sheet.
WBError MoveRange(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, LONG rowOffset,
                  LONG colOffset);
// Mode byte: the shift mode in the low 4 bits (1 cells right, 2 cells down,
// 3 entire rows, 4 entire columns) and the insert option (0 to 2) in the
// high 4 bits; any other byte is 2. 13 when cells would be pushed off.
WBError InsertRange(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, int mode);
// Shift mode 1 cells left, 2 up, 3 entire rows, 4 entire columns; any other
// mode only clears the range.
WBError DeleteRange(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, int mode);

// Tab-separated text (lines by CR LF) stored into the current sheet from
// (row, col), as typed unless useCellFormats, where a cell's text format
// keeps it text; the rows and columns filled come back.
WBError PasteText(CWBWindowView* view, LONG row, LONG col, LONG* rows, LONG* cols,
                  bool useCellFormats, const char* text);

// The view's pending-cut mark. Setting it needs exactly one selected range
// (14 otherwise); clearing it drops the cut.
WBError GetCutPending(CWBWindowView* view, int* pending);
WBError SetCutPending(CWBWindowView* view, bool pending);
