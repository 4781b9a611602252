// The entry checks every operation of the control interface layer starts
// with: the view ready (with a book, laid out, emptied for a load), the
// drawing object of an id, and the 1-based sheet, row, column, range and
// span arguments, converted in place to the engine's 0-based positions.
// Each answers 0 or an engine error; the operations of the exports and of
// the automation face pass on what they answer.
#pragma once

#include "engine/core/framework/errors.h"

#include <string>

class CWBDrawObj;
class CWBWindowView;

// The view with a workbook: one without gets a new empty one with its
// defaults (0 or 3).
WBError ToView(CWBWindowView* view);
// The view with a workbook (10 without) and its screen layout prepared (34
// when the view has no window to lay out in).
WBError ToLaidOutView(CWBWindowView* view);
// The view's workbook emptied, without defaults, before a load.
WBError ToEmptiedView(CWBWindowView* view);
// ToView (ToLaidOutView), then the drawing object `id` of the current
// sheet: 38 when there is none.
WBError ToViewObject(CWBWindowView* view, LONG id, CWBDrawObj** object);
WBError ToLaidOutViewObject(CWBWindowView* view, LONG id, CWBDrawObj** object);

// Sheet 1 to the number of sheets (2 otherwise).
WBError CheckSheet(CWBWindowView* view, LONG& sheet);
// Row 1 to 65536, column 1 to 256 (7 otherwise); CheckCell tests the
// column first.
WBError CheckRow(LONG& row);
WBError CheckColumn(LONG& col);
WBError CheckCell(LONG& row, LONG& col);
// row1 = -1: whole columns (row2 ignored); col1 = -1: whole rows (col2
// ignored); otherwise each corner, in order (7 otherwise).
WBError CheckRange(LONG& row1, LONG& col1, LONG& row2, LONG& col2);
// first = -1: every row (column); otherwise first to last, in order.
WBError CheckRowSpan(LONG& first, LONG& last);
WBError CheckColSpan(LONG& first, LONG& last);

// Copies the text and its terminating zero into a caller buffer of `size`
// bytes: 0, or 5 when it does not fit (the buffer then holds the empty
// text). A missing text copies as the empty text; a missing buffer is 2.
WBError CopyToBuffer(const char* text, char* buffer, int size);
WBError CopyToBuffer(const std::string& text, char* buffer, int size);
// The empty text in a buffer about to receive a result: 0, or 2 for a
// missing buffer.
WBError ClearBuffer(char* buffer, int size);
