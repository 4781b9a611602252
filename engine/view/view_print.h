// Printing the view's book: a document of the current or the selected
// sheets on the engine's default printer, and one page drawn into a
// caller's DC.
#pragma once

#include "engine/core/framework/errors.h"
#include "engine/view/print_layout.h"
#include "platform/types.h"

#include <functional>

class CWBWindowView;

// Prints the current sheet, or every selected sheet (every sheet with
// allSheets), as one document "Tax Return". showDialog asks for the
// printer first (23 when cancelled), where the user may change allSheets
// (the current sheet or the whole book). 21 when no sheet had a page (no
// document is left), 22 when the margins leave no room, 24 without a
// printer, 1 when the document cannot start (after message 12489), 23 when
// the printer aborted the job.
WBError PrintFile(CWBWindowView& view, bool showDialog, bool allSheets);

// Draws page `page` (clamped to the sheet's pages) of the current sheet
// into dc, measured on the default printer, after drawing the page's
// rectangle in dc's pen and brush; *pageCount: the sheet's pages. 2 for a
// null dc.
WBError PrintPageToDC(CWBWindowView& view, HDC dc, int page, int* pageCount);
// The same with a printer DC the caller has made and checked (the preview
// makes one per paint to measure the page with).
WBError PrintPageMeasuredOn(CWBWindowView& view, HDC dc, HDC printer, int page, int* pageCount);

// Checks the printer and shows the preview of the current sheet; its
// "&Print..." prints the current sheet without the print dialog (that
// job's result is returned), "&Close" gives 0.
WBError PrintPreview(CWBWindowView& view);
// Draws page `page` (clamped to the sheet's pages) of the current sheet
// scaled into (x, y, width, height) of the window's client area, centred
// along the axis with room to spare; *pageCount: the sheet's pages. 34
// when the window gives no DC.
WBError PreviewPage(CWBWindowView& view, HWND window, int x, int y, int width, int height, int page,
                    int* pageCount);
// The same on a DC of the window's client area (its paint DC), once the
// caller has checked the printer.
WBError PreviewPageOnDC(CWBWindowView& view, HDC dc, const RECT& client, int x, int y, int width,
                        int height, int page, int* pageCount);

// Draws a range of the current sheet into `room` of dc (PrintLayout::
// DrawRange); with both counts 0 the counts drawn are written back. 1
// while the view is already drawing a range, 3 when drawing throws.
WBError DrawRangeToDC(CWBWindowView& view, HDC dc, const RECT& room,
                      const PrintLayout::RangeToDraw& range, LONG* rows, LONG* cols);

// The abort of the job in progress (what the progress window's "&Abort"
// does): the printer's abort procedure ends the job at the next page.
void AbortPrinting();

// How many views of the process are printing a document now.
int PrintingViewCount();

// Test seam: runs after each page (or range) is drawn, before the page
// ends (null: none); a range passes 0.
void SetPrintPageHook(std::function<void(int page)> hook);
