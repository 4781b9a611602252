// The view itself through the control interface layer: the selection and
// the active cell, scrolling and the top-left cell, conversions between
// cells and places, the display options of the sheet and book windows,
// colours, zoom, repainting, the event switches, the caption, the error
// texts and a few commands that only check what they need. Positions are
// 1-based; unless said otherwise every operation starts with ToView and
// answers an engine error (0 success); modes, zoom and indexes out of
// range give 2, bad cells 7.
#pragma once

#include "engine/core/framework/errors.h"
#include "platform/types.h"

class CWBWindowView;
class CWBEventSink;

// ---- Selection and position
// The index-th selected range (0-based); outside the list all four are 0
// and the answer 2.
WBError GetSelection(CWBWindowView* view, LONG index, LONG* row1, LONG* col1, LONG* row2,
                     LONG* col2);
// The range becomes the selection, its top-left cell active and in sight
// (row1 -1: whole columns; col1 -1: whole rows).
WBError SetSelection(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2);
// The same without scrolling.
WBError SelectRangeOnly(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2);
WBError GetSelectionCount(CWBWindowView* view, LONG* count);
WBError GetActiveCell(CWBWindowView* view, LONG* row, LONG* col);
// Both given: the active cell moves inside the selection (a cell outside
// it is selected alone). row -1: the whole column col; col -1: the whole
// row row; both -1: the whole sheet.
WBError SetActiveCell(CWBWindowView* view, LONG row, LONG col);
// The whole-sheet, whole-rows and whole-columns marks. The setter empties
// the range list and reports a selection change.
WBError GetSelectionFlags(CWBWindowView* view, int* wholeSheet, int* wholeRows, int* wholeColumns);
WBError SetSelectionFlags(CWBWindowView* view, int wholeSheet, int wholeRows, int wholeColumns);
// The selected ranges as text behind the sheet's name, without "$",
// joined by "," (Local: the locale's list separator); 5 unless the buffer
// has a byte to spare.
WBError GetSelectionText(CWBWindowView* view, char* buffer, int size);
WBError GetSelectionTextLocal(CWBWindowView* view, char* buffer, int size);
// A reference text becomes the selection, on the sheet it names; 7 when
// it names no cells of this book.
WBError SetSelectionText(CWBWindowView* view, const char* text);
WBError SetSelectionTextLocal(CWBWindowView* view, const char* text);
// The book window's reference range as text with the sheet and "$" marks.
WBError GetRefRange(CWBWindowView* view, char* buffer, int size);
// The text must name one range on one sheet of this book (7 otherwise);
// every view of the sheet takes it.
WBError SetRefRange(CWBWindowView* view, const char* text);
// The first scrolled column or row of the screen layout: 10 without a
// book, 34 without a window to lay out in (ToLaidOutView). The setters
// scroll this view only.
WBError GetLeftCol(CWBWindowView* view, LONG* col);
WBError GetTopRow(CWBWindowView* view, LONG* row);
WBError SetLeftCol(CWBWindowView* view, LONG col);
WBError SetTopRow(CWBWindowView* view, LONG row);
WBError ScrollToActiveCell(CWBWindowView* view);
// The cell under a point in twips from the cells area's origin; 0 for a
// point on the headings.
WBError TwipsToRC(CWBWindowView* view, LONG x, LONG y, LONG* row, LONG* col);
// The range's rectangle in twips and whether it shows: 1 wholly, 2 partly,
// 0 not.
WBError RangeShown(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2, LONG* x,
                   LONG* y, LONG* width, LONG* height, int* shown);
// The range's pixel rectangle in the client area after the idle update;
// all zero for a bad range. Needs no book.
RECT CellsToRect(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2);
// The view's state stored into its sheet and book.
WBError SaveViewState(CWBWindowView* view);
WBError EnsureBook(CWBWindowView* view);

// ---- Display options. The sheet options change every view of the sheet
// that keeps in step; each getter reads this view's copy.
enum class ViewFlag {
    kShowFormulas,
    kShowGridLines,
    kOptionA2,
    kOptionA3,
    kShowZeroValues,
    kOptionA9,
    kAllowFillHandle,
    kOptionA11,
    kInteractive,
    kOptionA13,
    kOptionA14,
    kScrollLockScrolls,
    kWantTab,
    kOptionB1,
    kIgnoreHeadingDblClk,
    kAllowObjectMove,
    kFillSeries,
    kOptionB5,
    kOptionB6,
    kRowSelection,
    kWantAllKeys,
    kScrollToEnd,    // book window, this view only
    kMarkCells,      // book window: every stored cell framed by its kind
    kRepaint,        // switching it on repaints the whole view
    kAllowDrop,      // kept for the control's persistence; no drop target
    kCursorHandling, // the cursor-handling state flag (setter only in use)
};
WBError GetViewFlag(CWBWindowView* view, ViewFlag flag, int* on);
WBError SetViewFlag(CWBWindowView* view, ViewFlag flag, int on);

// Modes 0 to 2 (2 otherwise): selection mode, the scroll bars (0 off,
// 1 on, 2 automatic) and the book window's tab strip.
enum class ViewMode { kSelection, kHScrollBar, kVScrollBar, kTabs };
WBError GetViewMode(CWBWindowView* view, ViewMode mode, int* value);
WBError SetViewMode(CWBWindowView* view, ViewMode mode, int value);

// Book-window bits 4 and 5, this view only.
WBError GetBandOptions(CWBWindowView* view, int* first, int* second);
WBError SetBandOptions(CWBWindowView* view, int first, int second);
// RGB, or -1 (all bits) for the automatic colour: the system window colour
// for the cells' background, following later changes.
WBError GetBackColor(CWBWindowView* view, COLORREF* colour);
WBError SetBackColor(CWBWindowView* view, COLORREF colour);
WBError GetOuterColor(CWBWindowView* view, COLORREF* colour);
WBError SetOuterColor(CWBWindowView* view, COLORREF colour);
// Percent, 10 to 400.
WBError GetZoomView(CWBWindowView* view, int* percent);
WBError SetZoomView(CWBWindowView* view, int percent);
// 0 or 1 (2 otherwise); kept for the automation face.
WBError GetViewOption91(CWBWindowView* view, int* value);
WBError SetViewOption91(CWBWindowView* view, int value);

// ---- Other view operations
// Codes 1024 to 1056 (2 otherwise); these take the view as it is.
WBError EnableEvent(CWBWindowView* view, int code, int on);
WBError IsEventEnabled(CWBWindowView* view, int code, int* on);
WBError GetCaption(CWBWindowView* view, char* buffer, int size);
WBError SetCaption(CWBWindowView* view, const char* text);
// The control object's event sink; the view as it is.
WBError SetEventSink(CWBWindowView* view, CWBEventSink* sink);
// Codes 0 to 61 (2 and the empty text otherwise): "No error." for 0, the
// engine's text of the code, empty where it has none.
WBError GetErrorText(CWBWindowView* view, int code, char* buffer, int size);
// Always 257.
WBError GetVersion(CWBWindowView* view, short* version);
// The engine puts nothing on the clipboard: nothing to flush. No view
// is needed.
WBError FlushClipboard(CWBWindowView* view);
// Commands that check their preconditions only (the object stub is with
// the drawing objects): the stubs answer 0, the selection stub 35 without
// a selected range.
WBError StubCommand(CWBWindowView* view);
WBError StubSelectionCommand(CWBWindowView* view);
