// Printing the view's book: a document of the current or the selected
// sheets on the engine's default printer, and one page drawn into a
// caller's DC.
#pragma once

#include "engine/core/framework/errors.h"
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

// The abort of the job in progress (what the progress window's "&Abort"
// does): the printer's abort procedure ends the job at the next page.
void AbortPrinting();

// How many views of the process are printing a document now.
int PrintingViewCount();

// Test seam: runs after each page is drawn, before the page ends (null:
// none).
void SetPrintPageHook(std::function<void(int page)> hook);
