// The start screen's rules without its toolkit: the list of recent returns
// with its filter, marks and sort; the search that follows the edit one
// timer tick after it stops changing; what the buttons and links do; where
// the window stands, how it collapses to a 100 x 20 strip and comes back;
// the layout of its controls; and what it records in the options. The wx
// dialog (CBeginningDlg) hosts it; the tests host it on a headless window.
//
// Timer 2 and the show request (WM_USER+1) reach it through the window
// handle bound with Attach, whose procedure is WindowProc.
#pragma once

#include "Ledgerly/shell/AppState.h"
#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/window/window_types.h"

#include <vector>

// One row of the list: the entry of the list copy behind it (the row's item
// data), its two cells and its mark (the row's image; -1 none).
struct BeginningRow {
    int entry = 0;
    CString name;
    CString path;
    int mark = -1;
};

// The places of the start screen's controls, in client pixels.
struct BeginningControls {
    RECT newReturnLink{};  // 1047
    RECT openReturnLink{}; // 1048
    RECT list{};           // 1148
    RECT clearButton{};    // 1374
    RECT searchEdit{};     // 1373
    RECT searchLabel{};    // "Search:"
    RECT listGroup{};      // 1376
    RECT note{};           // 1350
    RECT linkGroup{};      // 1378
    RECT importLink{};     // 1050
    RECT efileLink{};      // 1051
    RECT helpLink{};       // 1053
    RECT summaryLink{};    // 1295
    RECT aboutLink{};      // 1052
    RECT openButton{};     // 1082
    RECT searchButton{};   // 3
    RECT cancelButton{};   // 2
};

// What the core asks of the window that hosts it and of its owner, the
// main frame.
class BeginningHost {
public:
    virtual ~BeginningHost() = default;
    // Replaces every row of the list; each cell's tip is the cell's text.
    virtual void ShowRows(const std::vector<BeginningRow>& rows) = 0;
    virtual void SetRowMark(int row, int mark) = 0;
    virtual void SetSortArrow(int column, UINT bitmapId) = 0;
    virtual int FirstColumnWidth() const = 0;
    virtual void SetColumnWidths(int first, int second) = 0;
    virtual CString ReadSearchText() const = 0;
    // Sets the edit's text without reporting a change.
    virtual void SetSearchText(const CString& text) = 0;

    // The window, in screen pixels.
    virtual RECT WindowRect() const = 0;
    virtual SIZE ClientSize() const = 0;
    virtual void PlaceWindow(int x, int y, int width, int height) = 0;
    // Sundry's MoveToCenter with that size.
    virtual void CenterWindow(int width, int height) = 0;
    virtual void ShowInFront() = 0;
    virtual void HideWindow() = 0;
    virtual void EnableWindow(bool enable) = 0;

    // The owner: its window rectangle and its client area, in screen pixels.
    virtual RECT OwnerWindowRect() const = 0;
    virtual RECT OwnerClientScreenRect() const = 0;
    // CMainFrame::OpenDocumentFile, with the wait cursor.
    virtual BOOL OpenDocumentFile(const CString& path, int import) = 0;
    virtual void NewReturn() = 0;
    virtual int ShowOptions(int page) = 0;
    // Sends a command to the owner, as a menu choice would.
    virtual void SendOwnerCommand(UINT command) = 0;
};

class BeginningDlgCore {
public:
    static constexpr UINT_PTR kSearchTimer = 2;
    static constexpr UINT kSearchMs = 200;
    // WM_USER+1: wParam 1 with lParam 1 places and shows, any other lParam
    // hides.
    static constexpr UINT kShowMessage = 0x0400 + 1;
    static constexpr int kDefaultWidth = 800;
    static constexpr int kDefaultHeight = 600;
    static constexpr int kSmallestWidth = 600;
    static constexpr int kSmallestHeight = 400;
    static constexpr int kStripWidth = 100;
    static constexpr int kStripHeight = 20;
    // The strip's default place: this far left of the right edge and above
    // the bottom edge of the owner's client area.
    static constexpr int kStripFromRight = 140;
    static constexpr int kStripFromBottom = 40;
    // A double click this near the list's left edge is on the marks.
    static constexpr int kMarkColumnPixels = 20;
    static constexpr UINT kAscendingArrow = 329;
    static constexpr UINT kDescendingArrow = 330;
    static constexpr UINT kFirstMarkIcon = 293;
    static constexpr UINT kSecondMarkIcon = 294;

    BeginningDlgCore(BeginningHost& host, AppState& app);
    ~BeginningDlgCore();
    BeginningDlgCore(const BeginningDlgCore&) = delete;
    BeginningDlgCore& operator=(const BeginningDlgCore&) = delete;

    // Binds the window handle (made with WindowProc) that carries the timer
    // and the show request.
    void Attach(HWND window);
    HWND Window() const { return m_window; }
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The window's caption: the short title and the build number.
    static CString Caption();
    // The end of the dialog's set-up: the list, the flags, and the request
    // to place and show itself.
    void FinishInit();

    // Rebuilds the list from the application's recent returns, keeping the
    // rows whose name, a blank and the path hold the filter (any case).
    void LoadList(const CString& filter);
    const std::vector<BeginningRow>& Rows() const { return m_rows; }
    // Sorts the rows by column 0 (names) or 1 (paths) without regard to
    // case; any other column keeps them as they are.
    void Sort(int column, bool ascending);
    // A click on a column header: that column, the direction flipped.
    void OnHeaderClick(int column);

    // The search edit changed / Clear / a timer tick.
    void OnSearchChanged();
    void OnClear();
    void OnTimer(UINT_PTR id);
    bool SearchPending() const { return m_searchPending; }

    // A click on a row's mark icon: the next mark for that entry.
    void OnMarkClick(int row);
    // A double click at x pixels from the list's left edge.
    void OnDoubleClick(int row, int x);
    // A right click on a cell: its text to the clipboard; a path's folder
    // opens too.
    void OnRightClick(int row, int column);

    // Buttons: "&Open" with the first selected row (-1 none), "&Search",
    // "Cancel".
    void OnOpen(int selectedRow);
    void OnSearchHelp();
    void OnCancel();
    // Links.
    void OnNewReturn();
    void OnOpenExisting();
    void OnImport();
    void OnEfileOptions();
    void OnSubmissionSummary();
    void OnHelp();
    void OnAbout();

    // Whether a window lies over its owner: its top-left or bottom-right
    // corner inside the owner's rectangle.
    static bool LiesOver(const RECT& window, const RECT& owner);
    // Hides the window when it lies over the owner.
    void HideIfOverOwner();

    // The show request with lParam 1: size, place, columns, show.
    void PlaceAndShow();
    // The system's minimise: the 100 x 20 strip instead.
    void Collapse();
    // The system's restore while collapsed: the full window again.
    void Restore();
    bool IsCollapsed() const { return m_collapsed; }
    bool IsInitialised() const { return m_initialised; }
    // The window moved to (x, y) / goes.
    void OnMoved(int x, int y);
    void OnDestroy();
    // A new size: whether the controls are to be laid out (only once
    // initialised and while not collapsed); the host then lays them out
    // and calls OnSized, which records the window's size unless the window
    // is being placed.
    bool ShouldLayOut() const { return m_initialised && !m_collapsed; }
    void OnSized();

    // The controls' places for a client area of cx x cy, from where they
    // stand now.
    static BeginningControls LayOut(const BeginningControls& now, int cx, int cy);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Opens the row's return; hides over the owner on success.
    BOOL OpenRow(int row);
    void SetArrowAndShow(int column, bool ascending);
    void RecordPlace();

    BeginningHost& m_host;
    AppState& m_app;
    HWND m_window = nullptr;
    RecentReturnList m_listCopy;
    std::vector<BeginningRow> m_rows;
    CString m_searchText;
    bool m_searchPending = false;
    bool m_collapsed = false;
    bool m_initialised = false;
    bool m_restoring = false;
};
