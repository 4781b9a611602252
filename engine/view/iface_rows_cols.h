// Rows and columns through the control interface layer: sizes and their
// automatic fitting, hidden rows and columns, custom heading texts, frozen
// panes, the rows and columns the view shows, and the extent of the used
// area. Rows and columns are 1-based (first = -1 of a span: all of them);
// every operation starts with ToView and answers an engine error (0
// success). Size, hidden and heading setters act on every sheet selected
// in the view (30 for a protected sheet's sizes and hidden flags); the
// frozen panes and limits on every view that keeps in step with this one.
#pragma once

#include "engine/core/framework/errors.h"

class CWBWindowView;

// Column widths in 1/256 of the default digit, or in twips when the book
// keeps them so; at most 65,280 (2 beyond or below 0). useDefault: the
// sheet's default width, whatever width says.
WBError GetColWidth(CWBWindowView* view, LONG col, int* width);
WBError SetColWidth(CWBWindowView* view, LONG col1, LONG col2, LONG width, int useDefault);
// The same in twips at the screen's resolution: 1 without a screen layout,
// 2 for negative twips or a width beyond 65,280 once converted.
WBError GetColWidthTwips(CWBWindowView* view, LONG col, int* twips);
WBError SetColWidthTwips(CWBWindowView* view, LONG col1, LONG col2, LONG twips, int useDefault);
// Row heights in twips; height -1 (or useDefault) is the default height.
WBError GetRowHeight(CWBWindowView* view, LONG row, int* height);
WBError SetRowHeight(CWBWindowView* view, LONG row1, LONG row2, LONG height, int useDefault);
// The current sheet's columns (rows) of the range grow to fit its cells;
// reset: back to the default size first.
WBError AutoFitColumns(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, int reset);
WBError AutoFitRows(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, int reset);

WBError GetColHidden(CWBWindowView* view, LONG col, int* hidden);
WBError GetRowHidden(CWBWindowView* view, LONG row, int* hidden);
WBError SetColHidden(CWBWindowView* view, LONG first, LONG last, int hidden);
WBError SetRowHidden(CWBWindowView* view, LONG first, LONG last, int hidden);

// Frozen panes: the first frozen column (row) and how many; a count of 0
// releases them, one whose last column (row) reaches the largest shown
// gives 7.
WBError GetFixedCols(CWBWindowView* view, LONG* first, LONG* count);
WBError SetFixedCols(CWBWindowView* view, LONG first, LONG count);
WBError GetFixedRows(CWBWindowView* view, LONG* first, LONG* count);
WBError SetFixedRows(CWBWindowView* view, LONG first, LONG count);
// The largest and smallest column (row) shown; a maximum below the minimum
// or a minimum above the maximum gives 2. Frozen columns (rows) that would
// reach the new maximum are released first.
WBError GetMaxCol(CWBWindowView* view, LONG* col);
WBError SetMaxCol(CWBWindowView* view, LONG col);
WBError GetMaxRow(CWBWindowView* view, LONG* row);
WBError SetMaxRow(CWBWindowView* view, LONG row);
WBError GetMinCol(CWBWindowView* view, LONG* col);
WBError SetMinCol(CWBWindowView* view, LONG col);
WBError GetMinRow(CWBWindowView* view, LONG* row);
WBError SetMinRow(CWBWindowView* view, LONG row);

// The current sheet's last stored row and last column holding a cell (0
// for none), and the cell slots of one row (0 when it is not stored).
WBError GetLastRow(CWBWindowView* view, LONG* row);
WBError GetLastCol(CWBWindowView* view, LONG* col);
WBError GetRowLength(CWBWindowView* view, LONG row, LONG* length);

// The extra 16-bit value of the current sheet's column (row) axis.
WBError GetColAuxValue(CWBWindowView* view, int* value);
WBError SetColAuxValue(CWBWindowView* view, int value);
WBError GetRowAuxValue(CWBWindowView* view, int* value);
WBError SetRowAuxValue(CWBWindowView* view, int value);

// Custom heading texts (empty: the number or letters show); at most 255
// characters (25 beyond); null restores the number or letters.
WBError GetRowHeading(CWBWindowView* view, LONG row, char* buffer, int size);
WBError GetColHeading(CWBWindowView* view, LONG col, char* buffer, int size);
WBError SetRowHeading(CWBWindowView* view, LONG row, const char* text);
WBError SetColHeading(CWBWindowView* view, LONG col, const char* text);
