// CWBWindowView: the worksheet view in a window. It is the core's view
// (book, sheet, window settings, selection, host callback and events) and
// an engine window object: it binds to a window (its own, or the control
// window that owns it), routes that window's messages to the parts of the
// view, asks the user through message boxes, switches and saves sheets,
// and keeps the process-wide active view and capture view.
//
// What later layers fill is reached through the protected handlers below
// (painting, keys, mouse, scrolling, palette) and the hooks of the core's
// view; until then they do what a view without that layer does.
#pragma once

#include "engine/core/book/wb_view.h"
#include "engine/core/framework/locale.h"
#include "engine/core/window/ws_gdi.h"
#include "engine/core/window/ws_wnd.h"
#include "engine/view/view_scroll_bar.h"

#include <functional>
#include <vector>

struct CWBObjLine;
class CWBTracker;
class CWBWindowView;
class CWBDataObject;

// The object that embeds a view in a container (the control object): told
// when the view's window changes and when the view ends.
class CWBViewSite {
public:
    virtual ~CWBViewSite() = default;
    virtual void ViewWindowChanged(CWBWindowView* view, HWND window) = 0;
    virtual void ViewDestroyed(CWBWindowView* view) = 0;
};

class CWBWindowView : public CWBView, public CWSWnd {
public:
    using CWBView::InvalidateRange;
    CWBWindowView();
    // Sends nothing from the start: switches and sink are cleared first.
    ~CWBWindowView() override;

    // ---- Binding to a window
    // A fresh update region, then BindWindow; the pan icon is no longer due.
    void Attach(HWND window);
    // Lets go of the old window and takes `window` (null: none): the input
    // context, the client size, the visibility; then asks for a new layout.
    void BindWindow(HWND window);
    // The input context of the window (none: no input-method library).
    void BindIme(HWND window);
    // Records whether the window exists and is visible.
    void UpdateVisibility();
    void SetClientSize(int cx, int cy);
    const RECT& ClientRect() const { return m_clientRect; }
    // Makes the view the process's active view (the previous one drops it),
    // or drops that state.
    void SetActive(bool active);
    void SetSite(CWBViewSite* site) { m_site = site; }
    // The data object a container reads the view through (null when it
    // could not be made).
    CWBDataObject* DataObject() const { return m_dataObject; }

    // The process-wide views: at most one active; the one whose window
    // holds the mouse capture for a drag.
    static CWBWindowView* ActiveView();
    static CWBWindowView* CaptureView();
    static void SetCaptureView(CWBWindowView* view);

    // ---- Sheets
    // Stores the view's state in the current sheet, then shows sheet n: a
    // sheet among the selected ones keeps the multi-sheet selection and
    // takes over the cell selection; another becomes the only selected
    // sheet with its own stored selection. Reports 1025.
    void SwitchSheet(int n);
    // Writes the window's placement (in twips), the selection, the objects'
    // selected marks, the book's window record and the sheet's back.
    void SaveSheetWindow();
    void LoadSheetWindow(bool withBookWindow) override;
    // Marks 0-based sheet n selected or not in the view's book window
    // (the marks grow to the sheet count), repaints the tab strip and
    // reports 1025.
    void SetSheetSelected(int n, bool selected);
    // The selected sheets (the one shown among them) must form one
    // unbroken run, else 35: as many new sheets before the run as it is
    // long, or the run deleted (the sheet shown after it stays selected
    // alone).
    WBError InsertSheetsAtSelection();
    WBError DeleteSelectedSheets();
    // Marks the book for recalculation and recalculates it (1029 at the
    // end).
    WBError Recalculate();

    // ---- Asking the user
    // A box owned by the view's window; 1035 after it when the focus was on
    // the view, else the focus goes back where it was.
    int ModalMessageBox(const char* text, const char* caption, UINT type);
    // Any question put to the user (a box, the print dialogs) under the
    // same rules: the modal counter raised while it runs, then 1035 or the
    // focus given back. Answers what `ask` answers.
    int AskModal(const std::function<int()>& ask);
    void WarningBox(const char* text, CWBView* owner = nullptr) override;
    // Engine error `code` in a warning box; nothing for 0 and 23.
    void ErrorBox(int code, CWBView* owner = nullptr);
    // kind 0-3 (else 2). Kind 0 with drawing objects selected asks first:
    // Yes makes it 1, No gives 23.
    WBError ConfirmDelete(int* kind);
    // Raised while a box, the print dialog or a print job of the view runs.
    UINT ModalCount() const { return m_modalCount; }
    void RaiseModal() { ++m_modalCount; }
    void LowerModal() { --m_modalCount; }

    // ---- Messages
    // While panning, a key press ends it and goes no further.
    BOOL PreTranslate(MSG* msg);
    BOOL PreTranslateMessage(MSG* msg) override { return PreTranslate(msg); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The host callback with the view's window when one is set, else the
    // framework's default.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNcDestroy() override;

    // ---- Small operations
    // Marks the scroll bars for an update; with maxChanged both axes report
    // their changed maximum.
    void RequestUpdate(bool maxChanged);
    // The book window's "scroll to the end" option (0x04).
    void SetScrollToEnd(bool on);
    COLORREF PaletteColor(int index) const;
    // The line of the first selected drawing object that has one; 38 when
    // none has.
    WBError GetSelectionLine(CWBObjLine* line) const;
    void SetSelectionRect(const CWBRange& range, const CWBCellPos& active);
    void SetDropTargetFlag(bool on);
    // WM_KILLFOCUS: no longer focused, then the default processing.
    LRESULT OnKillFocus();
    // ---- Painting and invalidation (window_view_paint.cpp)
    // Nothing while repainting is off; a visible window is invalidated
    // (never erased), any other view reports 1049 (null: the whole view).
    void Invalidate(const RECT* rect) override;
    // The band of rows row1..row2 in the frozen and the scrolled row pane,
    // 3 pixels wider each way; the selection is marked changed when the
    // active row is among them.
    void InvalidateRows(LONG row1, LONG row2, bool withHeadings) override;
    // The visible cells of the panes the flags select (main, frozen rows,
    // frozen columns; both frozen: the corner too).
    void InvalidateRange(bool main, bool frozenRows, bool frozenCols, int unused) override;
    // A cell range in every pane that shows it; the whole view while a
    // relayout or a scroll is pending.
    void InvalidateRange(const CWBRange& range);
    void UpdateObject(CWBDrawObj* object, bool changed, bool removed) override;
    void RefreshLayout(bool markChanged) override;
    void IdleUpdate() override;
    // Draws the view into a container's DC: `target` is where the view goes
    // on it, `update` (in the DC's coordinates) what needs drawing. A
    // metafile DC receives the whole sheet area scaled onto the target.
    // 0 drawn (or nothing to draw), 1 no screen layout, 3 an engine
    // exception.
    int PaintToDC(HDC dc, int mode, const RECT* target, const RECT* update);
    // Switching it on repaints the whole view.
    void SetRepaint(bool on);
    bool GetRepaint() const { return (GetStateFlags() & kStateRepaint) != 0; }
    // The region of the selection marks: the selection adds nothing to it,
    // so it stays empty and unusable.
    void RebuildUpdateRegion();
    void RebuildUpdateRegionIfMarked();
    const RECT& UpdateBox() const { return m_updateBox; }

    // ---- The client area's division (window_view_layout.cpp)
    static constexpr LONG kLastColumn = 255;
    struct SheetTab {
        SHORT left;
        SHORT right;
        int sheet;
    };
    // Sheet area, scroll bars, tab strip with its scroll bar, splitter box.
    void LayoutClient() override;
    // The visible tabs from the first visible one; the last may be cut.
    void LayoutTabs();
    // Only a sheet that exists and differs from the first visible one.
    void SetFirstVisibleTab(int n);
    // The scroll bars' ranges and wishes, when the window is visible; the
    // scroll-bar mark is cleared in any case.
    void SyncScrollBars();
    // Layout, scroll bars and tabs, as far as they are marked.
    void BringLayoutUpToDate();
    // Asks for the axes and the tab strip to be laid out again.
    void RequestRelayout();
    const RECT& SheetArea() const { return m_sheetArea; }
    const RECT& TabStrip() const { return m_tabStrip; }
    const RECT& Splitter() const { return m_splitter; }
    const std::vector<SheetTab>& Tabs() const { return m_tabs; }
    ViewScrollBar& HorizontalBar() { return m_hBar; }
    ViewScrollBar& VerticalBar() { return m_vBar; }
    HWND TabScrollBar() const { return m_tabBar.m_hWnd; }

    // ---- Scrolling (window_view_scroll.cpp)
    // After the axes scrolled: moves the pixels that stay and repaints the
    // uncovered strips at once, or repaints more where pixels cannot move.
    void UpdateScrolledPanes() override;
    // Moves the drawn pixels of the scrolled part of `area` and paints the
    // uncovered strips (at most three) at once.
    void ScrollPixels(int dx, int dy, RECT* area);
    void ScrollToCell(LONG row, LONG col);
    void ScrollToActiveCell();

    // ---- Selection and coordinates for the interface layer
    // (window_view_cells.cpp)
    // One range with an active cell; unless noScroll the active cell is
    // scrolled into sight. The At form takes the range's first cell.
    WBError SelectRange(LONG row1, LONG col1, LONG row2, LONG col2, LONG activeRow, LONG activeCol,
                        bool noScroll);
    WBError SelectRangeAt(LONG row1, LONG col1, LONG row2, LONG col2, bool noScroll);
    // The cell under a point given in twips from the cells' origin (at the
    // screen's resolution); -1 for a point on or before the headings.
    void TwipsToCell(LONG xTwips, LONG yTwips, LONG* row, LONG* col);
    // The pixels of a range; true when it shows on both axes.
    bool RangeToPixels(const CWBRange& range, RECT* out);
    // An area of fractional cell positions (whole part the cell, the rest
    // a fraction of it) in twips of the screen layout: left and top, width
    // and height; the visibility the layout reports for its cells.
    void AreaToTwips(float x1, float y1, float x2, float y2, LONG* left, LONG* top, LONG* width,
                     LONG* height, short* visible);
    // ---- Delayed clipboard text (window_view_clipboard.cpp)
    // The range a clipboard copy offers and renders on request. The engine
    // puts nothing on the clipboard itself, so none is pending unless a
    // container's copy names one; a change of book forgets it.
    void SetClipboardSource(int sheet, const CWBRange& range);
    void ClearClipboardSource() { m_clipboardBook = 0; }
    // WM_RENDERFORMAT: for CF_TEXT with a pending source, the source range
    // as tab-separated text, as displayed, handed to the open clipboard.
    void RenderClipboardText(UINT format);
    // ---- Going to a reference (window_view_references.cpp)
    // A reference text of this book (local: the locale's form) becomes the
    // selection, its first cell active and in sight; a reference to another
    // sheet shows that sheet first. 7 for a text that names no cells here.
    WBError GoToReference(const char* text, bool local);

    // ---- Panning: a key, a button or the wheel ends it
    // The pan timer (also the drag timer of the mouse trackers), 55 ms.
    static constexpr UINT_PTR kTimer1 = 1;
    bool IsPanning() const { return (GetDisplayFlags() & kDisplayPanMode) != 0; }
    void EndPan();
    // The square around the pan origin, while panning.
    void InvalidatePanIcon();
    void StopTimer1();
    // The icon is drawn by the paint that follows: outside a paint a due
    // icon asks for its square to be painted.
    void DrawPanIconIfDue();
    // The icon for the scroll-bar modes, its corner at the origin - 11.
    void DrawPanIcon(HDC dc);
    POINT PanOrigin() const { return m_panOrigin; }
    // Only while a scroll-bar mode is on and timer 1 is not running.
    void StartPan(int x, int y);
    // One step of timer 1 in pan mode: the cursor's distance from the
    // origin scrolls the axes whose mode is on.
    void PanTick();
    // The pan cursor's kind in the engine's cursor table (9 up, 10 down,
    // 11 left, 12 right, 13 to 15 otherwise).
    int PanCursorKind() const;

    // ---- Mouse and trackers (window_view_mouse.cpp)
    // A move: auto-scrolling while a drag holds the capture, the tracker's
    // move, or without a button a hit test choosing the tracker.
    void OnMouseMove(UINT flags, int x, int y);
    // Chooses the current tracker for a point of the client area.
    void HitTestTrackers(int x, int y);
    CWBTracker* CurrentTracker() const { return m_tracker; }
    void SetTrackerCursor();
    // Hit-tests at the cursor when no view holds the capture and the
    // cursor is over the sheet area.
    void RefreshCursor();
    // The view scrolled by (dx, dy) pixels: the current tracker moves what
    // it tracks with it.
    void ForwardToTracker(int dx, int dy);
    // A creation this view's tracker holds ends at once; timer 1 stops.
    void CancelObjectTracking() override;
    void CancelObjectSelection() override;

protected:
    // Handlers of the routing table. The cursor, the mouse trackers and the
    // palette belong to later layers; those handlers answer as a view
    // without them does.
    // WM_PAINT: renders the sheet for the paint rectangle; a view with
    // nothing to show still validates its window.
    virtual LRESULT OnPaint();
    // WM_SETCURSOR: the default processing.
    virtual LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    // WM_KEYDOWN: the default processing without a book; otherwise the page
    // keys, and the arrows under Scroll Lock, scroll, and a few keys
    // refresh the window. The host moves the active cell and edits.
    virtual LRESULT OnKeyDown(UINT key, UINT repeat, UINT flags);
    // WM_TIMER: timer 1 in pan mode takes a pan step.
    virtual LRESULT OnTimer(UINT_PTR id);
    // WM_HSCROLL / WM_VSCROLL (the bar's handle, or null for the window's
    // own bars): scroll the axis (the tab-scroll bar: the tabs), then
    // report 1035.
    virtual LRESULT OnHScroll(int code, int position, HWND bar);
    virtual LRESULT OnVScroll(int code, int position, HWND bar);
    // Mouse messages while Ctrl is up: the middle button starts panning,
    // any button ends it; the rest is the default processing.
    virtual LRESULT OnMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_MOUSEWHEEL: unless the vertical bar is off, ends panning and
    // scrolls the rows.
    virtual LRESULT OnMouseWheel(UINT keys, int delta, int x, int y);
    // Realises the book's palette on the window (in the background when
    // asked); when colours changed the whole window is repainted, erased.
    virtual bool RealizeBookPalette(bool background);
    // The colours that follow the system's, after they changed.
    virtual void ResolveAutomaticColours();
    // Both axes lay out again at the next update.
    virtual void RequestAxesLayout();
    // Both axes report their maximum again at the next layout.
    virtual void MarkAxesMaximumChanged();
    // The screen drawing state places its drawing objects again.
    virtual void MarkObjectLayoutPending();

private:
    LRESULT OnSetFocus();
    LRESULT OnGetDlgCode() const;
    LRESULT OnPaletteMessage(UINT message, WPARAM wParam);
    // The window whose placement SaveSheetWindow stores, in twips.
    void StorePlacement();
    // The whole sheet area scaled onto `place` of a metafile DC.
    int PaintScaled(HDC dc, const RECT& place);
    // Scrolls an axis by a scroll-bar code and reports 1035.
    void ScrollAxis(bool rows, int code, int position);

    // Timer 1 outside pan mode: the last mouse message again.
    void RepeatMouseMessage();
    // The three right-button messages.
    LRESULT OnRightButton(UINT message, WPARAM wParam, LPARAM lParam);

    RECT m_clientRect{};
    CWBTracker* m_tracker = nullptr;
    POINT m_panOrigin{};
    UINT m_modalCount = 0;
    RECT m_updateBox{};
    CWSRgn m_updateRegion;
    CWBViewSite* m_site = nullptr;
    CWBDataObject* m_dataObject = nullptr;
    ViewScrollBar m_hBar{*this, false};
    ViewScrollBar m_vBar{*this, true};
    CWSScrollBar m_tabBar;
    RECT m_sheetArea{};
    RECT m_tabStrip{};
    RECT m_splitter{};
    std::vector<SheetTab> m_tabs;
    CWSImmLib m_imm;
    void* m_inputContext = nullptr;
    // The pending clipboard source: its book's instance number (0: none;
    // a new book may have the old one's address), sheet and range.
    unsigned long long m_clipboardBook = 0;
    int m_clipboardSheet = 0;
    CWBRange m_clipboardRange{};
};

inline bool RectsEqual(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Valid values of SetCreateKind: 0-9, 101 and 102.
bool IsObjectKind(int kind);
// Kinds whose drag creates an object: 1-9, 101 and 102.
bool IsCreatingObject(int kind);
// The tracker operation that always accepts.
inline int AcceptAlways() {
    return 1;
}
