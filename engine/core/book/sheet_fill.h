// AutoFill's series from the book's custom lists.
#pragma once

#include "engine/core/book/custom_list.h"
#include "platform/types.h"

class CWBSheet;

// The list series that the text cell at (row, col) continues, judged with
// the cells before it: up the column when byRows is nonzero, else left
// along the row, at most max(byRows, byCols) of them. False when no list
// holds the cell's text.
bool FindCustomListSeries(CWBSheet& sheet, LONG row, LONG col, LONG byRows, LONG byCols,
                          CWBCustomListMatch* match);

// Writes the items that follow the series from (row, col) into the next
// rowCount cells down (when rowCount is nonzero) or colCount cells to the
// right, as unparsed texts. 1 when no series of at least `minimum` items
// applies (the caller fills by its own rules), else 0.
int FillCustomListSeries(CWBSheet& sheet, LONG row, LONG col, LONG rowCount, LONG colCount,
                         LONG backRows, LONG backCols, int minimum);
