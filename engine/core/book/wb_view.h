// CWBView: the engine's view of one sheet of one book, as the core sees
// it: the book and sheet it shows, its working copies of the sheet's and
// the book's window settings, its selection, the host callback with one
// switch per event code, and the senders of the events. What needs a
// window (painting, layout, message boxes, row measuring) is a virtual
// hook: the windowed view overrides them; the defaults suit a view
// without a window, which reports repaints to its host as event 1049.
#pragma once

#include "engine/core/book/book_window.h"
#include "engine/core/book/selection.h"
#include "engine/core/book/sheet_window.h"
#include "engine/core/framework/errors.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <memory>
#include <vector>
#include <string>

class CWBBook;
class CWBCellFormat;
class CWBFormatRequest;
class CWBSheet;
class CWBDrawObj;
class CWBEventSink;
class ViewInfo;
class AxisInfo;

// Event codes reported to the host (WM_USER + 1 to + 26). Codes between
// them are never sent.
enum WBEventCode : UINT {
    WBEVENT_SEL_CHANGE = 1025,
    WBEVENT_CALC_START = 1028,
    WBEVENT_CALC_DONE = 1029,
    WBEVENT_CELL_CLICK = 1030,
    WBEVENT_CELL_DBLCLK = 1031,
    WBEVENT_CELL_ENTRY = 1034,
    WBEVENT_SCROLL = 1035,
    WBEVENT_MODIFIED = 1036,
    WBEVENT_BOOK_RELEASED = 1037,
    WBEVENT_LAYOUT_CHANGED = 1044,
    WBEVENT_OBJECT_EVENT = 1045,
    WBEVENT_OBJECT_DBLCLK = 1046,
    WBEVENT_CELL_RCLICK = 1047,
    WBEVENT_CELL_RDBLCLK = 1048,
    WBEVENT_INVALIDATE = 1049,
    WBEVENT_TEXT_EVENT = 1050,
};

class CWBView {
public:
    // The host's callback, shaped like a window procedure: the view's
    // window (null for a view without one), the code, two values.
    using EventProc = LRESULT (*)(HWND window, UINT code, WPARAM wParam, LPARAM lParam);

    // State flags.
    enum StateFlags : WORD {
        kStateUpdateRegionUnusable = 0x0001,
        kStateAxesRelayout = 0x0002,
        kStateRebuildUpdateRegion = 0x0004,
        kStateScrollBars = 0x0008,
        kStateTabsChanged = 0x0010, // a sheet got a new name
        kStateLayoutChanged = 0x0020,
        kStateSelectionChanged = 0x0040,
        kStateActive = 0x0080,
        kStateFocused = 0x0100, // chooses the default mouse tracker
        kStateAlwaysSet = 0x0200,
        kStateModified = 0x0400, // 1036 sent since the last clean state
        kStateTimer1 = 0x0800,
        kStateRepaint = 0x1000,
        kStateCursor = 0x2000,
        kStatePlacementFromParent = 0x4000,
        kStateCutPending = 0x8000,
        kStateAtConstruction = 0x1000 | 0x2000 | 0x0200 | 0x0001 | 0x0002 | 0x0004,
    };
    // Display flags.
    enum DisplayFlags : WORD {
        kDisplayWindowVisible = 0x0001,
        kDisplayPrinting = 0x0002,
        kDisplayPanMode = 0x0004,
        kDisplayPanIconDue = 0x0008,
        kDisplayPanMoved = 0x0010, // a pan step scrolled since pan mode began
        // Typed text may give its cell the number format it implies.
        kDisplayAllowDrop = 0x0020,
        kDisplayDropTarget = 0x0040, // a drop target is registered
    };
    // Second flag byte.
    enum ObjectMarks : BYTE { kObjectsChanged = 0x04 };
    // The selection-changed mark as the selection sees it.
    enum SelectionMarks : BYTE { kSelectionChanged = 0x01 };

    static constexpr UINT kFirstSwitch = 1024;
    static constexpr UINT kSwitchCount = 33; // codes 1024..1056

    CWBView();
    // Clears the switches first, so a view going away sends nothing, then
    // lets go of its book.
    virtual ~CWBView();
    CWBView(const CWBView&) = delete;
    CWBView& operator=(const CWBView&) = delete;

    // ---- Book and sheet
    CWBBook* GetBook() const { return m_book; }
    CWBSheet* GetSheet() const { return m_sheet; }
    // Shows a sheet without a book (the cell model's tests).
    void SetSheet(CWBSheet* sheet) { m_sheet = sheet; }
    int GetSheetIndex() const { return m_bookWindow.activeSheet; }

    // Attaches the view to sheet `sheetIndex` of `book` (sheet 0 when there
    // is no such sheet), or detaches it (null). The old book loses the view
    // and one reference (Release(releaseArg)); the new one gains both.
    // With loadWindow the sheet's window settings are loaded (with the
    // book's too when the book changed or forceBookWindow). Answers whether
    // the book changed or, when a sheet is shown, whether the layout is
    // prepared.
    bool SetBookSheet(CWBBook* book, int releaseArg, bool loadWindow, int sheetIndex,
                      bool forceBookWindow);
    // Lets go of a book that is going away, without releasing it.
    void DropBook();
    // Marks sheet n selected (growing the marks to the sheet count) and
    // shows it.
    void SelectSheet(int n);
    // Resets the view's book (Clear, Reset(0)) or makes, resets and
    // attaches a new one; with setup also its defaults, the sheet window
    // and the layout. 0, or 3 after an engine exception (a book made here
    // is deleted).
    WBError InitB(bool setup);

    // ---- Window settings and selection
    CWBSheetWindow& SheetWindow() { return m_sheetWindow; }
    const CWBSheetWindow& SheetWindow() const { return m_sheetWindow; }
    CWBBookWindow& BookWindow() { return m_bookWindow; }
    const CWBBookWindow& BookWindow() const { return m_bookWindow; }
    CWBSelection& Selection() { return m_selection; }
    const CWBSelection& Selection() const { return m_selection; }
    CWBCellPos GetActiveCell() const { return m_selection.GetActiveCell(); }

    // ---- Flags
    WORD GetStateFlags() const { return m_state; }
    void SetStateFlags(WORD flags) { m_state |= flags; }
    void ClearStateFlags(WORD flags) { m_state &= WORD(~flags); }
    // The book clears it when its changes are accepted.
    void ClearModifiedMark() { ClearStateFlags(kStateModified); }
    WORD GetDisplayFlags() const { return m_display; }
    void SetDisplayFlags(WORD flags) { m_display |= flags; }
    void ClearDisplayFlags(WORD flags) { m_display &= WORD(~flags); }
    bool IsAllowDrop() const { return (m_display & kDisplayAllowDrop) != 0; }
    void SetAllowDrop(bool on) {
        m_display = on ? WORD(m_display | kDisplayAllowDrop) : WORD(m_display & ~kDisplayAllowDrop);
    }
    BYTE GetObjectMarks() const { return m_objectMarks; }
    void MarkObjectsChanged() { m_objectMarks |= kObjectsChanged; }
    void ClearObjectMarks() { m_objectMarks = 0; }
    bool IsRowSelectMode() const { return m_rowSelectMode; }
    void SetRowSelectMode(bool on) { m_rowSelectMode = on; }
    BYTE GetSelectionMarks() const {
        return (m_state & kStateSelectionChanged) != 0 ? kSelectionChanged : 0;
    }
    void MarkSelectionChanged() {
        SetStateFlags(kStateSelectionChanged | kStateRebuildUpdateRegion);
    }
    void ClearSelectionMarks() { ClearStateFlags(kStateSelectionChanged); }
    const CString& GetCaption() const { return m_caption; }
    // Whether the screen layout has been prepared.
    bool IsLayoutPrepared() const { return m_layoutPrepared; }
    // The largest row the vertical scroll bar reaches: the screen state's
    // layout of drawing objects sets it (0 until then).
    LONG GetRowExtent() const { return m_rowExtent; }
    void SetRowExtent(LONG extent) { m_rowExtent = extent; }

    // ---- Host callback and switches
    void Attach(HWND window) { m_window = window; }
    HWND GetWindow() const { return m_window; }
    void SetEventProcess(EventProc proc) { m_eventProc = proc; }
    EventProc GetEventProcess() const { return m_eventProc; }
    // One switch per code 1024..1056; non-zero enables. Other codes have
    // no switch: setting is ignored, reading answers 0.
    void SetEventSwitch(UINT code, DWORD value);
    DWORD GetEventSwitch(UINT code) const;
    void EnableEvent(UINT code, bool on) { SetEventSwitch(code, on ? 1 : 0); }
    bool IsEventEnabled(UINT code) const { return GetEventSwitch(code) != 0; }
    void ClearEventSwitches();
    // A control object's sink: while set, the senders call it instead of
    // the host callback (the book's own broadcasts of 1034 and 1037 still
    // go to the callback).
    void SetEventSink(CWBEventSink* sink) { m_eventSink = sink; }
    CWBEventSink* GetEventSink() const { return m_eventSink; }

    // Calls the host when a callback is set, the view shows a sheet and the
    // code's switch is on; otherwise 0 and nothing is called. The senders
    // below first try the event sink.
    LRESULT FireEvent(UINT code, WPARAM wParam, LPARAM lParam);
    // Marks the selection changed, then reports 1025.
    void FireSelChange();
    void FireCalcStart();
    void FireCalcDone();
    // Cells in the payload are 1-based: {row + 1, col + 1}.
    void FireCellClick(LONG row, LONG col);
    void FireCellDblClk(LONG row, LONG col);
    void FireRightUp(LONG row, LONG col);
    void FireRightDblClk(LONG row, LONG col);
    void FireScrolled();
    void FireLayoutChanged();
    void FireObjEvent(const char* text, WORD id);
    LRESULT FireObjDblClk(const char* text, WORD id);
    // The rectangle in view coordinates, or null for the whole view.
    void FireInvalidate(const RECT* rect);
    void FireEvent1050(const char* text, WORD value);
    // Counts a change of the book: the first after a clean state reports
    // 1036.
    void SetModified();

    // ---- What the view layer does. The defaults are a windowless view's.
    // Repaint the visible cells of the panes the flags select; without a
    // window: 1049 for the whole view.
    virtual void InvalidateRange(bool main, bool frozenRows, bool frozenCols, int unused);
    // Without a visible window: 1049 with the rectangle.
    virtual void Invalidate(const RECT* rect);
    virtual void InvalidateRows(LONG row1, LONG row2, bool withHeadings);
    // Repaints an object's area; a removed object also leaves the
    // selection.
    virtual void UpdateObject(CWBDrawObj* object, bool added, bool removed);
    // Stops an object tracker and frees the selected objects.
    virtual void CancelObjectSelection();
    virtual void FreeObjectSelection();
    // The selected drawing objects go to the top (bottom) of the drawing
    // order and keep their order among themselves. 0.
    WBError BringSelectionToFront();
    WBError SendSelectionToBack();
    // The kind of drawing object the next drag creates; 0: none.
    void SetCreateKind(int kind) { m_createKind = kind; }
    int GetCreateKind() const { return m_createKind; }
    // Copies the sheet's window record (and first the book's, when asked)
    // into the view, restores the objects' selected marks and lays out.
    // The modified mark keeps its value.
    virtual void LoadSheetWindow(bool withBookWindow);
    // Lays out again and repaints; with markChanged also SetModified.
    virtual void RefreshLayout(bool markChanged);
    // After an axis scrolled: brings the panes up to date. Without a
    // window the whole view is repainted.
    virtual void UpdateScrolledPanes();
    // The view's step of the idle update: a pending automatic recalculation
    // of its book, then 1044 once per layout change.
    virtual void IdleUpdate();
    // The current sheet's first manual row (column) break at or after n;
    // false when there is none (view_page_breaks.cpp).
    bool NextRowBreak(LONG n, LONG* found) const;
    bool NextColumnBreak(LONG n, LONG* found) const;
    // Prepares the screen layout once when the book has fonts; whether it
    // is prepared.
    bool EnsureLayout();
    // Picks and prepares a drawing state: for the screen (printing false)
    // the screen state on `dc`, or on a memory DC of the screen's 96 dpi
    // when dc is null (layout and measuring never wait for a paint). The
    // printing state belongs to printing: false here.
    virtual bool SetupViewInfo(bool printing, HDC dc, int page);
    // The screen drawing state once the layout is prepared, else null.
    virtual const ViewInfo* ScreenInfo() const;
    // The screen drawing state, prepared or not (layout_view.cpp).
    ViewInfo& Screen() { return *m_screen; }
    const ViewInfo& Screen() const { return *m_screen; }
    // Releases the screen state's DCs.
    virtual void ReleaseDCs();
    // The best height in twips of a row from its cells (col1..col2),
    // measured with `info` (null: the screen state, which must have a DC):
    // each single-row cell's font height, or its wrapped text's height + 1
    // pixel; at most 28,800; 0 when no cell counts.
    virtual LONG CalcRowAutoHeight(ViewInfo* info, CWBSheet* sheet, LONG row, LONG col1, LONG col2);

    // ---- Automatic sizes (view_auto_sizes.cpp)
    // Rows row1..row2 (columns col1..col2 measured) or columns col1..col2
    // (rows row1..row2 measured) grow to what their cells need on the
    // screen state; with reset they return to the default size first. 30
    // on a protected sheet, 34 without a screen DC; the first error stops.
    // Rows reach at most 28,800 twips, columns 65,280 units.
    WBError AutoFitRows(LONG row1, LONG col1, LONG row2, LONG col2, bool reset);
    WBError AutoFitColumns(LONG row1, LONG col1, LONG row2, LONG col2, bool reset);
    // Twips into a column width in 1/256 of the digit at the screen state's
    // scaled resolution, rounded: 0; 2 for a negative value or a width
    // above 65,280; 1 without a layout. *value is changed only on 0.
    WBError TwipsToColumnWidth(LONG* value);

    // ---- Formatting the selection (view_format_ops.cpp). The writers walk
    // the selected sheets and on each the selected ranges (whole rows,
    // columns and the whole sheet also change the sheet's default format
    // for them); a protected sheet gives 30 and the first error stops the
    // walk, keeping what changed. Colours are RGB and become indexes of the
    // book's palette.
    // Merging is refused with 52 while whole rows, columns or the sheet are
    // selected and with 51 for overlapping ranges.
    WBError ApplyFormatChange(const CWBFormatRequest& change);
    // Built-in number format `index` (0..63); 30 at once when the shown
    // sheet is protected.
    WBError ApplyNumberFormat(int index);
    // Cell format `id` of the book on the cells; 30 at once when the shown
    // sheet is protected, 2 for an id the book does not have.
    WBError ApplyFormatObject(int id);
    // Compiles `text` as a number format (`mode` of CWBNumFmt::Compile),
    // adds it to the book's formats and applies it: 16 when it does not
    // compile, 3 after an engine exception.
    WBError SetNumberFormatText(const char* text, int mode);
    // Compiles `text` in the file form (kind 1) or the local form (kind
    // 0), adds it to the book's formats and applies it: 16 when it does
    // not compile. With kind 1 a listed built-in text selects its index.
    WBError SetNumberFormatTextByKind(const char* text, int kind);
    // The text of number format `index`: with kind 1 the listed text of a
    // listed built-in index, otherwise the book's own (kind 1 the file
    // form, 0 the local one).
    std::string GetNumberFormatText(int kind, int index) const;
    // Styles (outline, left, right, top, bottom; -1 leaves a side) and
    // their colours: the outline on each range's edges, the sides on every
    // cell of it.
    WBError SetBorders(const int styles[5], const COLORREF colours[5]);
    // The pattern change on the selected cells, then the fill of every
    // selected drawing object.
    WBError SetPattern(int pattern, COLORREF foreground, COLORREF background);
    // mask bit 0 the style, 1 the colour, 2 the weight, on every selected
    // drawing object that has a line; the automatic flag is cleared.
    WBError SetObjectLine(int style, COLORREF colour, int weight, int mask);
    // The format a query reports: the sheet's default for the whole
    // columns, rows or sheet selected, else the active cell's (for an
    // empty cell its position's). Read it before the next change.
    const CWBCellFormat* GetActiveFormat();
    // From the first selected drawing object with a fill (35 when objects
    // are selected and none has one), else from the active format.
    WBError GetPattern(int* pattern, COLORREF* foreground, COLORREF* background);

    // ---- Layout (layout_view.cpp)
    // When the axes are marked for relayout, lets the client layout run.
    void FinishPendingLayout();
    // The client layout: places the sheet area (and, in a window, the
    // scroll bars and tabs). Without a window the sheet area stays as
    // Screen().SetSheetArea left it; this clears the relayout mark.
    virtual void LayoutClient();
    // The axes are marked for relayout.
    bool HasPendingLayout() const { return (m_state & kStateAxesRelayout) != 0; }
    // The pixels of a cell range after a relayout (ViewInfo::CellsToRect):
    // 1 fully, 2 partly, 0 not visible (also without a layout).
    int CellsToPixels(LONG row1, LONG col1, LONG row2, LONG col2, RECT* pixels);
    // The same in twips of the device resolution: left and top, width and
    // height in `twips` (right = width, bottom = height).
    int CellsToTwips(LONG row1, LONG col1, LONG row2, LONG col2, RECT* twips);
    // The row and column under a point (AxisInfo::IndexAt); -1 where none
    // is found without clamping. True when both were found.
    bool HitTest(LONG x, LONG y, bool clampRow, bool clampCol, LONG* row, LONG* col) const;
    LONG FirstScrollableRow() const;
    // A width in 1/256 of the digit (0 to 65,280) into twips at the screen
    // state's scaled resolution, rounded: 0; 2 for a width outside; 1
    // without a layout. *width is changed only on 0.
    WBError ColumnWidthToTwips(LONG* width);

    // ---- Display options (view_display_options.cpp). Each changes this
    // view and every other view of the book on the same sheet that keeps
    // in step (option B 0x0200), unless said otherwise; a view that already
    // has the value is left alone.
    // Option bits with their follow-up: relayout, cells repainted, update
    // region rebuilt or the changed mark. Bits without a listed follow-up
    // (A 6-8, B 9-15) are not set here.
    void SetOptionA(int bit, bool on);
    void SetOptionB(int bit, bool on);
    // Option B bits 12-14 (0..7).
    void SetSelectionMode(int mode);
    void SetScrollBarMode(bool horizontal, int mode);
    // 0xFFFFFFFF: the system window colour, following later changes.
    void SetBackColor(COLORREF colour);
    // 0xFFFFFFFF is stored as it is (automatic) until the system colours
    // change.
    void SetOutsideColor(COLORREF colour);
    void SetZoom(int percent);
    void SetFrozenColumns(int first, int count);
    void SetFrozenRows(int first, int count);
    // Refused (without an error) when equal or beyond the other limit.
    void SetMaxColumn(int col);
    void SetMaxRow(int row);
    void SetMinColumn(int col);
    void SetMinRow(int row);
    // This view only.
    void SetLeftColumn(int col);
    void SetTopRow(int row);
    void SetTabMode(int mode);
    void SetBookWindowBit3(bool on);
    // Book-window flag bits 4 and 5; this view only.
    void SetBookWindowFlags(bool a, bool b);
    // Font 0 of the book gets the face, character set and height (twips);
    // every view of the book measures again and lays out.
    void SetBookFont(const char* face, BYTE charset, WORD height);
    // After the system colours changed: palette entries 0 and 1, automatic
    // colours, and the sheets' stored automatic colours.
    void ApplySystemColors();
    // Repaints the cells part and marks the book changed.
    void InvalidateCells();
    // The next view of this view's sheet after *position in the book's list
    // that keeps in step with it (option B 0x0200); null at the end.
    CWBView* NextViewOfSheet(int* position) const;
    // A warning box owned by the owner's window (or this view's); without
    // one it is task-modal. Titled with the caption, or the engine's. The
    // focus goes back to the window that had it.
    virtual void WarningBox(const char* text, CWBView* owner = nullptr);
    // Ends an object tracker that holds the mouse capture for this view
    // (the book is about to be reset under it). A view without a window
    // has none.
    virtual void CancelObjectTracking() {}

    // ---- Search (view_search.cpp)
    // The cells of the range (0-based) of 0-based sheet `sheet` whose text
    // matches the pattern under CWBSheet::FindNext's flags, each counted
    // once: 0, or 2 without such a sheet (*count then untouched).
    WBError CountMatches(const char* text, int sheet, LONG row1, LONG col1, LONG row2, LONG col2,
                         int flags, LONG* count);

    // ---- References as text and the caption (view_ref_text.cpp)
    // The A1 text of a range: a cell or cell:cell, with "$" before the
    // column and the row as `absolute` asks (kRefAbsCol, kRefAbsRow); with
    // withSheet, behind the sheet's name (first:last for several sheets),
    // quoted when it needs it, and "!". 5, and the empty text, unless the
    // buffer has a byte to spare beyond the text and its terminator.
    WBError GetRangeText(const CWBArea3D& range, char* buffer, int size, bool withSheet,
                         BYTE absolute);
    // A list of ranges the same way, each first widened to the merged area
    // of its first cell, joined by "," or the locale's list separator.
    WBError GetRangesText(int count, const CWBArea3D* ranges, char* buffer, int size,
                          bool withSheet, BYTE absolute, bool localSeparator);
    // A reference of this book (standard form, or the locale's with local):
    // the sheet it names (the shown one without a sheet) and its ranges;
    // 7 for anything else.
    WBError ParseReferences(const char* text, bool local, int* sheet,
                            std::vector<CWBRange>& ranges);
    // Exactly one range on one sheet of this book, in the standard form;
    // 7 otherwise.
    WBError ParseReference(const char* text, CWBArea3D* out);
    // The caption of the view's message boxes, formatted as printf does;
    // a null format empties it.
    void SetCaption(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A value kept for the automation face alone: 0 or 1.
    int GetViewOption91() const { return m_viewOption91; }
    void SetViewOption91(int value) { m_viewOption91 = value; }

    // Printed border lines are stretched as one piece rather than tiled
    // while this is set: InitB sets it when the system runs under Wine.
    DWORD UnbrokenPrintLines() const { return m_wineFlag; }

    // ---- Clearing the selection and moving a cut range (view_clear_cut.cpp)
    // Kind 1 with drawing objects selected deletes them (30 on a protected
    // sheet when asked to check); otherwise, after the selection's
    // protection check when asked, every selected range is cleared on
    // every selected sheet: 1 whole cells, 2 formats, other kinds contents.
    WBError ClearSelection(int kind, bool checkProtection);
    // Exactly one selected range becomes the pending cut range; 14
    // otherwise.
    WBError MarkCut();
    // A pending cut moves onto the one selected range (its first cell
    // takes the cut range's first cell) on every selected sheet, and the
    // moved range becomes the selection; the mark goes in any case. 23
    // after warning when the selected range overlaps the cut range, 14 for
    // any other number of ranges, 13 when cells would leave the sheet; 0
    // with nothing pending.
    WBError CompletePendingCut();
    bool IsCutPending() const { return (m_state & kStateCutPending) != 0; }
    void DropPendingCut() { ClearStateFlags(kStateCutPending); }
    const CWBRange& GetCutRange() const { return m_cutRange; }

protected:
    // Calls the host callback; the gating is done. Recording views
    // override it.
    virtual LRESULT CallHost(UINT code, WPARAM wParam, LPARAM lParam);
    // The screen state must be prepared again (its scaled resolution is
    // cleared).
    void MarkLayoutUnprepared();
    void MarkLayoutPrepared() { m_layoutPrepared = true; }
    // After the selection mode changed: the windowed view recomputes its
    // active mark and refreshes its cursor.
    virtual void SelectionModeChanged() {}
    // The end of the idle step: recalculates when `recalc` and the book
    // calculates automatically, then reports a layout change once.
    void FinishIdleStep(bool recalc);

private:
    void FireCell(UINT code, LONG row, LONG col);
    // The sink that takes `code`: one is set and the code's switch is on.
    CWBEventSink* SinkFor(UINT code) const {
        return m_eventSink != nullptr && IsEventEnabled(code) ? m_eventSink : nullptr;
    }
    void RestoreObjectSelection();
    // The sheet window's limits, frozen panes, top-left cell and zoom into
    // the screen state.
    void PushWindowToScreen();
    // The display options shared by rows and columns.
    void ChangeFrozen(bool rows, int first, int count);
    void ChangeLimit(bool rows, bool maximum, int value);
    void ScrollAxisTo(AxisInfo& axis, int index);

    HWND m_window = nullptr;
    EventProc m_eventProc = nullptr;
    DWORD m_switches[kSwitchCount] = {};
    CWBEventSink* m_eventSink = nullptr;
    CWBBook* m_book = nullptr;
    CWBSheet* m_sheet = nullptr;
    CWBSheetWindow m_sheetWindow;
    CWBBookWindow m_bookWindow;
    CWBSelection m_selection{this};
    CString m_caption;
    WORD m_state = kStateAtConstruction;
    WORD m_display = kDisplayAllowDrop;
    BYTE m_objectMarks = 0;
    int m_createKind = 0;
    bool m_rowSelectMode = false;
    bool m_layoutPrepared = false;
    DWORD m_wineFlag = 0;
    LONG m_rowExtent = 0;
    CWBRange m_cutRange;
    int m_viewOption91 = 0;
    // Made last: it binds to the book and sheet above.
    std::unique_ptr<ViewInfo> m_screen;
};
