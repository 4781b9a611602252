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

/* ---- Loading and memory */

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
/* Gives the engine's free memory back to the system. */
GRX_API void ReleaseMem(HWND worksheet);
/* Frees the engine's process-wide caches. */
GRX_API void ReleaseVars(HWND worksheet);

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

/* ---- Drawing objects */

/* Places a recorded picture (a metafile handle, kept by the caller) over
 * the area of float cell coordinates (0-based column or row plus the
 * fraction of it), played under the mapping mode and extents; its id, or
 * -1 when it cannot be placed. */
GRX_API long InsertImg(HWND worksheet, float x1, float y1, float x2, float y2, long metafile,
                       long mapMode, long extentX, long extentY);
/* Makes the drawing object `id` the only selected item. */
GRX_API void SelItem(HWND worksheet, long id);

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

#ifdef __cplusplus
}
#endif

#endif
