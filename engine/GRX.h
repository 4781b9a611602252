/* The worksheet engine's exported plain interface: C functions keyed by the
 * handle of a worksheet window. Every function here has C linkage; nothing
 * else in libGRX.so is visible to its users. The header is valid C11 and
 * C++20.
 *
 * Conventions of every export but CreateWS:
 * - A null handle, one that CreateWS never gave, or a released one is
 *   foreign: the export answers its none-result (0, -1, 0.0, nothing) and
 *   changes nothing. A handle stays foreign once its window went.
 * - Sheets, rows and columns count from 1: rows 1 to 65536, columns 1 to
 *   256. A sheet argument below 1 means the sheet the window shows; writes
 *   through it reach every sheet selected in the window, while a sheet of 1
 *   or more reaches that sheet alone.
 * - A text result is copied, with its terminating zero, into a caller
 *   buffer of GRX_TEXT_BUFFER_SIZE bytes; a longer one leaves the empty
 *   text.
 * - Engine errors are dropped: an export with a result answers its
 *   none-result when the operation fails.
 * - The first call of any export starts the engine when the host has not
 *   attached it. */
#ifndef GRX_H
#define GRX_H

#include "engine/grx_export.h"
#include "platform/c_types.h"

#ifdef __cplusplus
/* Arguments passed by reference in C++ are pointers in C, with one ABI. */
#define GRX_REF(type) type&
extern "C" {
#else
#define GRX_REF(type) type*
#endif

/* The size of every caller buffer that receives a text. */
enum { GRX_TEXT_BUFFER_SIZE = 16384 };

/* The host's callback: the worksheet window, an event code (1025 to 1050)
 * or a message the engine does not handle itself, and two values. */
typedef LRESULT(CALLBACK* GRXEventProc)(HWND worksheet, UINT code, WPARAM wParam, LPARAM lParam);

/* ---- Library */

/* Starts the engine; the exports also start it on first use. FALSE when the
 * engine could not start (it has then told the user why). */
GRX_API BOOL GRXLibraryAttach(void);
/* Ends the engine; its shared buffers and free memory are released. */
GRX_API void GRXLibraryDetach(void);

/* ---- Worksheet windows and the host callback */

/* A worksheet window: a child of parent at rect (the parent's client
 * coordinates), of the host's class (registered on first use) with the
 * child identifier id, holding an empty workbook; events 1025, 1029, 1030,
 * 1031 and 1044 are on. reserved is not used. Null, after a message box,
 * when the window cannot be made. */
GRX_API HWND CreateWS(LPCSTR className, LPCSTR windowName, DWORD style, GRX_REF(const RECT) rect,
                      HWND parent, UINT id, LPCSTR reserved);
/* Ends the window and everything it owns; the handle is foreign from then
 * on, also when called from the window's own callback. */
GRX_API void ReleaseWS(HWND worksheet);
/* Replaces the window's callback; null removes it. */
GRX_API void SetEventProcess(HWND worksheet, GRXEventProc callback);
/* The window's view as an opaque 32-bit number (never 0, never reused) for
 * CopyCells; 0 for a foreign handle. */
GRX_API long GetWS(HWND worksheet);

/* ---- Cell contents */

/* With text null, the cell's number; with a buffer, the cell's value as
 * text (and 0.0). */
GRX_API double GetCellValue(HWND worksheet, long sheet, long row, long col, char* text);
/* With text null, stores value; with a text, stores it as a text constant,
 * unparsed. */
GRX_API void SetCellValue(HWND worksheet, long sheet, long row, long col, double value,
                          const char* text);
/* Enters the text as a user types it: "=" starts a formula, numbers,
 * percentages and dates are recognised (a cell with the text format keeps
 * the text), anything else is text. */
GRX_API void SetCellEditText(HWND worksheet, long sheet, long row, long col, const char* text);
/* The formula (English names, "," between arguments); empty for a cell
 * without one. */
GRX_API void GetCellFormula(HWND worksheet, long sheet, long row, long col, char* text);
GRX_API void SetCellFormula(HWND worksheet, long sheet, long row, long col, const char* formula);
/* The active cell's value as displayed with its number format. */
GRX_API void GetText(HWND worksheet, char* text);

/* ---- Sheets and the workbook */

GRX_API long GetCount(HWND worksheet);
/* The sheet the window shows. */
GRX_API long GetIndex(HWND worksheet);
GRX_API void SetIndex(HWND worksheet, long sheet);
/* count empty sheets before sheet (the sheet count + 1 appends). */
GRX_API void InsertWS(HWND worksheet, long sheet, long count);
GRX_API void GetWSName(HWND worksheet, int sheet, char* name);
/* A name another sheet has is refused with a message box. */
GRX_API void SetWSName(HWND worksheet, int sheet, const char* name);
/* Whether the sheet is in the window's multi-sheet selection. */
GRX_API int GetSelectedWS(HWND worksheet, long sheet);
/* Adds the sheet to the selection or takes it out; the sheet shown always
 * stays selected. Reports 1025. */
GRX_API void SetSelectedWS(HWND worksheet, long sheet, int selected);
/* The workbook's name. */
GRX_API void GetTName(HWND worksheet, char* text);
GRX_API void SetTName(HWND worksheet, const char* text);
/* Recalculates the workbook; reports 1029 when done. */
GRX_API void Recal(HWND worksheet);
GRX_API void SetAutCalc(HWND worksheet, int on);

/* ---- Loading, saving and memory */

/* Replaces the workbook by the file's (native, Excel 97, tabbed text);
 * the file type found, or -1 (the workbook is then empty). */
GRX_API long Load(HWND worksheet, const char* path);
/* Replaces the workbook by the one in a movable memory block (a handle of
 * the platform's blocks): a 32-bit byte count, reservedBytes bytes, the
 * workbook; reservedBytes 1 is the scrambled layout of the form templates.
 * The block stays the caller's. A failed load leaves an empty workbook. */
GRX_API void LoadBin(HWND worksheet, long hBlob, unsigned reservedBytes);
/* An empty workbook with its defaults. */
GRX_API void ResetWS(HWND worksheet);
/* The workbook in the native format in a new movable memory block (a
 * handle of the platform's blocks: a 32-bit byte count, then the
 * workbook), as LoadBin takes it with reservedBytes 0. The caller frees it
 * with GlobalFree. 0 when it cannot be saved. */
GRX_API long SaveData(HWND worksheet);
/* Writes the file path (Windows-1252 like every text here; the file gets
 * the name's UTF-8 form) whole or not at all: with valuesOnly, the
 * current sheet's values as tab-separated text (CR LF lines); otherwise
 * the workbook as an Excel 97 file. The engine error: 0 saved, 2 without
 * a path, 11 the target cannot be written, 19 writing failed; -1 for a
 * handle that names no worksheet window. */
GRX_API long SaveDataFile(HWND worksheet, const char* path, int valuesOnly);
/* Gives the engine's free memory back to the system. */
GRX_API void ReleaseMem(HWND worksheet);
/* Frees the engine's process-wide caches. */
GRX_API void ReleaseVars(HWND worksheet);

/* ---- Ranges (row1 = -1: whole columns, col1 = -1: whole rows; changes
 * reach every sheet selected in the window) */

/* Clear type 1 everything, 2 formats, 3 values; 0 asks whether to delete
 * the selected drawing objects first. A protected sheet stops the clear. */
GRX_API void ClrRge(HWND worksheet, long row1, long col1, long row2, long col2, long clearType);
/* Clears the selection; clear type 1 deletes the selected drawing objects. */
GRX_API void DelItem(HWND worksheet, long clearType);
/* Copies values, formulas (their references adjusted) and formats of a
 * range of the window whose GetWS number is srcWS into sheet dstSheet of
 * this one; a single destination cell takes the source's size. A number
 * that names no live window copies nothing. */
GRX_API void CopyCells(HWND worksheet, long dstSheet, long dstRow1, long dstCol1, long dstRow2,
                       long dstCol2, long srcWS, long srcSheet, long srcRow1, long srcCol1,
                       long srcRow2, long srcCol2);
/* The merged area of the current sheet that holds the cell, or the cell
 * itself; a position off the sheet leaves the four outputs as they were. */
GRX_API void GetJointRange(HWND worksheet, long row, long col, GRX_REF(long) row1,
                           GRX_REF(long) col1, GRX_REF(long) row2, GRX_REF(long) col2);

/* ---- Cell formats: readers report the active cell (the default format
 * when whole rows, columns or the sheet are selected); writers change every
 * selected range of every selected sheet and leave a protected sheet as it
 * is. Colours are RGB values, matched to the nearest colour of the
 * workbook's palette. */

/* Horizontal 1 (general) to 7, vertical 1 (top) to 3, wrap 0 or 1; the
 * orientation is always 0. */
GRX_API void GetAlign(HWND worksheet, int* horizontal, int* vertical, int* orientation,
                      int* wordWrap);
/* The line styles (0 none to 13) and colours of the four sides; shade is
 * always 0. */
GRX_API void GetBrdStyle(HWND worksheet, int* left, int* right, int* top, int* bottom,
                         DWORD* crLeft, DWORD* crRight, DWORD* crTop, DWORD* crBottom, int* shade);
/* outline on the edges of each selected range, left, right, top and bottom
 * on every cell of it; a negative style leaves that side alone. shade is
 * not used. */
GRX_API void SetBrdStyle(HWND worksheet, int outline, int left, int right, int top, int bottom,
                         int shade, DWORD crOutline, DWORD crLeft, DWORD crRight, DWORD crTop,
                         DWORD crBottom);
/* The fill pattern (0 none, 1 solid, to 18) with its two colours, of the
 * first selected drawing object that has a fill, else of the cell. */
GRX_API void GetPatStyle(HWND worksheet, int* pattern, DWORD* fg, DWORD* bg);
/* Pattern 0 to 18 on the selected cells and drawing objects. */
GRX_API void SetPatStyle(HWND worksheet, int pattern, DWORD fg, DWORD bg);
GRX_API void GetProt(HWND worksheet, int* locked, int* hidden);
/* The font colour; 0xFFFFFFFF for a foreign handle. */
GRX_API DWORD GetFtColor(HWND worksheet);
/* The colour (or the weight) alone changes; the rest of the font stays. */
GRX_API void SetFtColor(HWND worksheet, DWORD colour);
GRX_API void SetFtBold(HWND worksheet, int bold);
/* The number format's code ("$#,##0.00_);($#,##0.00)" for built-in 7). */
GRX_API void GetCellSetting(HWND worksheet, char* text);
/* A code as GetCellSetting gives it; one that does not compile changes
 * nothing. */
GRX_API void SetCellSetting(HWND worksheet, char* text);

/* ---- Rows and columns of the sheet shown (setters of sizes and hidden
 * flags reach every selected sheet; a protected sheet keeps its own) */

/* row > 0: the row's height in twips; else col > 0: the column's width in
 * 1/256 of the default digit (twips when the book keeps widths so); else 0. */
GRX_API long GetCellSize(HWND worksheet, long row, long col);
/* The same choice of row or column; sizes 0 to 65,280, a row height of -1
 * returns the row to the default height. */
GRX_API void SetCellSize(HWND worksheet, long row, long col, int size);
/* Hides (hidden non-zero) or shows rows first to last (rows non-zero) or
 * columns; first = -1: every row or column. */
GRX_API void SetRowColHid(HWND worksheet, long first, long last, int hidden, int rows);
GRX_API int GetRowHid(HWND worksheet, long row);
/* A column's width in twips at the screen's resolution. */
GRX_API int GetColWidthTp(HWND worksheet, long col);
GRX_API void SetColWidthTp(HWND worksheet, long col, short twips);
/* The number of frozen columns (rows); 0 releases them. A count reaching
 * the largest column (row) shown changes nothing. */
GRX_API long GetStatCols(HWND worksheet);
GRX_API void SetStatCols(HWND worksheet, long count);
GRX_API long GetStatRows(HWND worksheet);
GRX_API void SetStatRows(HWND worksheet, long count);
/* The largest column (row) shown; frozen panes reaching a new one are
 * released first. */
GRX_API long GetMxCol(HWND worksheet);
GRX_API void SetMxCol(HWND worksheet, long col);
GRX_API long GetMxRow(HWND worksheet);
GRX_API void SetMxRow(HWND worksheet, long row);
/* The last column holding a cell and the last stored row; 0 for none. */
GRX_API long GetEndCol(HWND worksheet);
GRX_API long GetEndRow(HWND worksheet);

/* ---- Drawing objects */

/* Places a recorded picture (a metafile handle, kept by the caller) over
 * the area of float cell coordinates (0-based column or row plus the
 * fraction of it), played under the mapping mode and extents; its id, or
 * -1 when it cannot be placed. */
GRX_API long InsertImg(HWND worksheet, float x1, float y1, float x2, float y2, long metafile,
                       long mapMode, long extentX, long extentY);
/* Makes the drawing object `id` the only selected item. */
GRX_API void SelItem(HWND worksheet, long id);

/* ---- The view, the selection and navigation */

/* The range becomes the selection, its first cell active and scrolled into
 * sight; row1 -1: whole columns, col1 -1: whole rows. */
GRX_API void SetSel(HWND worksheet, long row1, long col1, long row2, long col2);
/* The index-th selected range (from 0); all four 0 past the last one. */
GRX_API void GetSel(HWND worksheet, int index, long* row1, long* col1, long* row2, long* col2);
/* The cell under a point in twips from the cells' origin; 0 for a point on
 * the headings. */
GRX_API void TpToCell(HWND worksheet, long x, long y, long* row, long* col);
/* The range's rectangle in pixels of the window's client area, once the
 * pending layout is done; all zero for a bad range. */
GRX_API RECT CellsToRct(HWND worksheet, long row1, long col1, long row2, long col2);
/* 1 when the range shows wholly, 2 partly, 0 not at all; -1 for a bad
 * range. */
GRX_API short GetCellsVisible(HWND worksheet, long row1, long col1, long row2, long col2);
/* The first scrolled column and row; -1 before the window is laid out. */
GRX_API long GetLfCol(HWND worksheet);
GRX_API void SetLfCol(HWND worksheet, long col);
GRX_API long GetTpRow(HWND worksheet);
GRX_API void SetTpRow(HWND worksheet, long row);
/* Display options of the sheet; modes are 0 to 2 (other values change
 * nothing): the tab strip, and the scroll bars (0 off, 1 on, 2 when
 * needed). */
GRX_API void SetShowLines(HWND worksheet, int show);
GRX_API void SetShowZero(HWND worksheet, int show);
GRX_API void SetShowSwitch(HWND worksheet, long mode);
GRX_API void SetShowScrlHori(HWND worksheet, long mode);
GRX_API void SetShowScrlVert(HWND worksheet, long mode);
GRX_API void SetScrlToEnd(HWND worksheet, int on);
/* 10 to 400 percent. */
GRX_API void SetZoom(HWND worksheet, int percent);
/* The cells' background: an RGB value, or all bits set for the system's
 * window colour, followed when it changes. */
GRX_API void SetBkColor(HWND worksheet, DWORD colour);
/* Repainting on or off; switching it on repaints the whole window. */
GRX_API void SetRept(HWND worksheet, int on);

/* ---- Printing and the page setup of the current sheet (a failed setter
 * changes nothing) */

/* Prints the current or every selected sheet; wholeBook: every sheet. */
GRX_API void PrintWS(HWND worksheet, int showPrintDialog);
GRX_API void PrintWSEx(HWND worksheet, int showPrintDialog, int wholeBook);
/* The engine's print-setup dialog: 1 confirmed, 2 cancelled, 24 without a
 * printer, -1 for a handle that names no worksheet window. */
GRX_API long PrintDlgA(HWND worksheet);

/* Header and footer codes, at most 255 bytes. */
GRX_API void SetPrnHder(HWND worksheet, const char* text);
GRX_API void SetPrnFter(HWND worksheet, const char* text);
/* Margins in inches, 0 to 48; a negative value leaves its margin alone. */
GRX_API void SetPrnMargin(HWND worksheet, double left, double top, double right, double bottom);
GRX_API void SetPrnHdrMargin(HWND worksheet, double inches);
GRX_API void SetPrnFtMargin(HWND worksheet, double inches);
/* Scale 10 to 400 percent; fit to the stored page counts. */
GRX_API void SetPrnScal(HWND worksheet, int percent);
GRX_API void SetPrnFit(HWND worksheet, int fit);
GRX_API void SetPrnNoColor(HWND worksheet, int blackAndWhite);
GRX_API void SetPrnStyle(HWND worksheet, int landscape);
/* The print area, as a range text. */
GRX_API void SetPrnCells(HWND worksheet, const char* range);
/* The book's watermark: a line feed splits it into two lines. */
GRX_API void SetWatermk(HWND worksheet, const char* text);

/* ---- Search: the window's one running search for cells whose text holds
 * a pattern (without regard to case unless flags say otherwise) */

/* Starts a search of the range (row1 = -1: whole columns, col1 = -1: whole
 * rows) on sheet (1 or more), replacing the running one. Flags: 0x02 the
 * whole text must match, 0x08 column by column, 0x10 the value's text
 * rather than the text as edited, 0x01 case counts. A bad sheet or range
 * starts nothing and leaves the running search. */
GRX_API void NewSearch(HWND worksheet, const char* findWhat, long sheet, long row1, long col1,
                       long row2, long col2, short flags);
/* 1 with the next matching cell in row and col: the range's first cell
 * first, then each later match once; 0, row and col unchanged, when the
 * range is passed or no search runs. */
GRX_API int SearchNext(HWND worksheet, GRX_REF(long) row, GRX_REF(long) col);
/* Ends the running search. */
GRX_API void ReleaseSrch(HWND worksheet);

#ifdef __cplusplus
}
#endif

#endif
