// What the book asks of its views, in one place: the view layer answers
// these through CWBView.
#pragma once

#include "platform/types.h"

class CWBBook;
class CWBSheet;
class CWBView;

void ViewFireCalcStart(CWBView& view);
void ViewFireCalcDone(CWBView& view);
void ViewFireEvent1050(CWBView& view, LPARAM text, WPARAM value);
LRESULT ViewFireEvent(CWBView& view, UINT code, WPARAM wParam, LPARAM lParam);
// Counts a change: the first after a clean state reports event 1036.
void ViewSetModified(CWBView& view);
void ViewClearChangeReported(CWBView& view);
void ViewMarkChanged(CWBView& view);
void ViewInvalidateRange(CWBView& view, int a, int b, int c, int d);
void ViewLoadSheetWindow(CWBView& view, bool restoreBookWindow);
void ViewRefreshLayout(CWBView& view, bool markChanged);
void ViewFreeObjectSelection(CWBView& view);
int ViewSheetIndex(const CWBView& view);
// Shows sheet `index` of its book (the view keeps its reference).
void ViewSelectSheet(CWBView& view, int index);
// Attaches the view to another book on sheet `index`.
void ViewSetBookSheet(CWBView& view, CWBBook* book, int index);
// Lets go of the book without releasing it (the book is going).
void ViewDropBook(CWBView& view);

// A measuring context around row measures: set up, then released.
void ViewBeginMeasure(CWBView* view);
void ViewEndMeasure(CWBView* view);
// The best height of a row in twips (0: the default height), measured
// through the view over all columns; at most 28,800. No view measures 0.
WORD MeasureRowHeight(CWBView* view, CWBSheet& sheet, LONG row);

// The view's font measure for column sizes: the screen state's pixels per
// inch at its zoom and the digit width of the book's default font there;
// 96 and 7 without a view that can lay out.
struct CWBCharMetrics {
    int pixelsPerInch;
    int charWidth;
};
CWBCharMetrics ViewCharMetrics(CWBView* view);
