// The page setup of the view's current sheet through the control
// interface layer: flags, scale and fit, margins, header and footer, print
// area and titles, manual page breaks, the printer's settings and the
// book's watermark. Rows and columns are 1-based; every operation starts
// with ToView and answers an engine error (0 success). A failed setter
// leaves the page setup as it was.
#pragma once

#include "engine/core/framework/errors.h"
#include "platform/types.h"

class CWBWindowView;

// Flags: each setter changes only its own bit; each getter answers 0 or 1.
// Page order and black and white also count as a change of the book and
// of the setup (it imposes its own settings on the printer from then on);
// landscape asks for the printer first (24) and counts as a change when
// the orientation changes or the setup had not taken the printer's yet.
enum class PrintFlag {
    kGridLines,
    kRowHeadings,
    kColHeadings,
    kCenterHoriz,
    kCenterVert,
    kLeftToRight,
    kLandscape,
    kNoColor
};
WBError GetPrintFlag(CWBWindowView* view, PrintFlag flag, int* on);
WBError SetPrintFlag(CWBWindowView* view, PrintFlag flag, int on);

// Scale 10-400; fitting needs both page counts above 0 (2 otherwise).
// The page counts are stored also when fitting is off.
WBError GetPrintScale(CWBWindowView* view, int* scale, int* fitToPages, int* pagesTall,
                      int* pagesWide);
WBError SetPrintScale(CWBWindowView* view, int scale, bool fitToPages, int pagesTall,
                      int pagesWide);
// The scale (SetPrnScal) or the fit switch (SetPrnFit) alone.
WBError SetPrintScaleOnly(CWBWindowView* view, int scale);
WBError SetPrintFitOnly(CWBWindowView* view, bool fit);

// Margins in inches, 0 to 48 (2 otherwise); no change of the book.
enum class PrintMargin { kLeft, kRight, kTop, kBottom, kHeader, kFooter };
WBError GetPrintMargin(CWBWindowView* view, PrintMargin margin, double* inches);
WBError SetPrintMargin(CWBWindowView* view, PrintMargin margin, double inches);
// Each value not below 0 is set, in the order left, top, right, bottom.
WBError SetPrintMargins(CWBWindowView* view, double left, double top, double right, double bottom);

// Header and footer codes of at most 255 bytes (2 otherwise).
WBError GetPrintHeader(CWBWindowView* view, char* buffer, int size);
WBError SetPrintHeader(CWBWindowView* view, const char* text);
WBError GetPrintFooter(CWBWindowView* view, char* buffer, int size);
WBError SetPrintFooter(CWBWindowView* view, const char* text);

// Manual page breaks: row (column) n starts a new page. Each change lays
// the view out again.
WBError InsertPageBreak(CWBWindowView* view);
WBError RemovePageBreak(CWBWindowView* view);
WBError InsertRowPageBreak(CWBWindowView* view, LONG row);
WBError InsertColPageBreak(CWBWindowView* view, LONG col);
WBError RemoveRowPageBreak(CWBWindowView* view, LONG row);
WBError RemoveColPageBreak(CWBWindowView* view, LONG col);
// The first break at or after the row (column), 1-based; 0 for none.
WBError GetNextRowPageBreak(CWBWindowView* view, LONG row, LONG* out);
WBError GetNextColPageBreak(CWBWindowView* view, LONG col, LONG* out);

// The setup's device mode, in line with the default printer (null when
// it has none); it stays the setup's. The setter takes the block (2 when
// it holds no device mode; null changes nothing).
WBError GetPrinterDevMode(CWBWindowView* view, HGLOBAL* out);
WBError SetPrinterDevMode(CWBWindowView* view, HGLOBAL devMode);
// The engine's default printer's DEVNAMES; the setter hands it over.
WBError GetDefaultDevNames(CWBWindowView* view, HGLOBAL* out);
WBError SetDefaultDevNames(CWBWindowView* view, HGLOBAL devNames);

// The copies the default printer makes of each job (24 without a usable
// printer); the setter takes 1 to 32,767 (2 otherwise).
WBError GetPrinterCopies(CWBWindowView* view, int* copies);
WBError SetPrinterCopies(CWBWindowView* view, int copies);

// Printing: the current or every selected sheet (PrintFile), or every
// sheet with wholeBook (PrintFileEx, which turns anything thrown while
// printing into the engine's code for it instead of success).
WBError PrintFile(CWBWindowView* view, bool showDialog);
WBError PrintFileEx(CWBWindowView* view, bool showDialog, bool wholeBook);
// The print-setup dialog: 1 confirmed (the printer becomes the engine's
// and the selected sheets take its settings), 2 cancelled, 24 without a
// printer.
WBError PrintFileSetupDlg(CWBWindowView* view);

// The preview of the current sheet (its "&Print..." prints it).
WBError PrintFilePreview(CWBWindowView* view);
// Page `page` of the current sheet drawn into dc (2 for a null dc), or
// scaled into (x, y, width, height) of a window (34 when it gives no DC);
// *pageCount: the sheet's pages.
WBError PrintPageToDC(CWBWindowView* view, HDC dc, int page, int* pageCount);
WBError PreviewPage(CWBWindowView* view, HWND window, int x, int y, int width, int height, int page,
                    int* pageCount);

// A range of the current sheet drawn into (x, y, width, height) of dc at
// the page setup's scale and options: rows row.. and columns col.. (1-based;
// a count of 0 or a null count runs to the last row or column), with the
// fixed rows and columns kept at the top and left. With both counts 0 the
// counts drawn are written back. 7 for cells or counts outside the sheet,
// 1 while the view already draws a range, 3 when drawing fails.
WBError DrawRangeToDC(CWBWindowView* view, HDC dc, int x, int y, int width, int height, LONG row,
                      LONG col, LONG* rows, LONG* cols, LONG fixedRow, LONG fixedCol,
                      LONG fixedRows, LONG fixedCols);

// The current sheet's print area and print titles: its own names
// "Print_Area" and "Print_Titles", set from a text of A1 references (the
// name's errors are returned) and read back as such; 6 when the sheet has
// none, 5 when the text does not fit the buffer.
WBError GetPrintArea(CWBWindowView* view, char* buffer, int size);
WBError SetPrintArea(CWBWindowView* view, const char* text);
WBError GetPrintTitles(CWBWindowView* view, char* buffer, int size);
WBError SetPrintTitles(CWBWindowView* view, const char* text);

// The print area (every selected range but one over the whole sheet) or
// the print titles (the whole rows or whole columns among them) of every
// selected sheet from the view's selection; 18 past 200 characters.
WBError SetPrintAreaFromSelection(CWBWindowView* view);
WBError SetPrintTitlesFromSelection(CWBWindowView* view);

// The book's watermark, drawn on every printed page.
WBError SetWatermark(CWBWindowView* view, const char* text);
