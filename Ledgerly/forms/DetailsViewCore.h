// The rules of the details view, the worksheet pane of a return, without a
// toolkit window: its engine window (the return's whole workbook), the map
// from sheet names to sheet indexes and the naming of form pages, the load
// of the template "main", showing a form page, the check for forms that
// entered values require (OnRecalcDone), comment and override marks and
// the comment tip. CDetailsView (DetailsView.h) hosts it in a wx window
// and adds the title, the page tabs and the tooltip; tests drive it on a
// headless window. What it asks of its return goes through
// DetailsViewHost.
#pragma once

#include "Ledgerly/forms/DetailsViewHost.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/RangeKeys.h"
#include "Ledgerly/forms/Sheet_main.h"
#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/window/messages.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct AppOptions;

// Where the view's parts go for a client size: the title at the top, the
// page tabs below it when the selected form has several pages, the
// worksheet in the rest.
struct DetailsViewLayout {
    RECT title{};
    bool tabsShown = false;
    RECT tabs{};
    RECT worksheet{};
};
DetailsViewLayout LayOutDetailsView(int cx, int cy, int titleHeight, int tabHeight,
                                    bool severalPages);

class DetailsViewCore {
public:
    // Timers of the view's window: the follow-up of a recalculation, adding
    // the forms OnRecalcDone queued, and the end of a comment tip.
    static constexpr UINT_PTR kRecalcFollowUpTimer = 3;
    static constexpr UINT kRecalcFollowUpMs = 100;
    static constexpr UINT_PTR kAddPendingFormsTimer = 4;
    static constexpr UINT kAddPendingFormsMs = 50;
    static constexpr UINT_PTR kCommentTipTimer = 7;
    static constexpr UINT kCommentTipMs = 10000;
    // The message the view posts to itself for its post-load step.
    static constexpr UINT kPostLoadMessage = WM_USER + 1;
    static constexpr WPARAM kPostLoadCode = 1;

    // The fills that mark a range: commented, overridden, neither.
    static constexpr COLORREF kCommentFill = 0xE0FFE0;
    static constexpr COLORREF kOverrideFill = 0xFFFF00;
    static constexpr COLORREF kPlainFill = 0xFFFFFF;

    // host may be null (no return: nothing is queued, no tabs are laid out).
    DetailsViewCore(DetailsViewHost* host, const AppOptions& options);
    virtual ~DetailsViewCore();
    DetailsViewCore(const DetailsViewCore&) = delete;
    DetailsViewCore& operator=(const DetailsViewCore&) = delete;

    // The view's creation: the engine window as a visible child of the
    // view's window. FALSE after "Failed to load Form Control. Error N.".
    BOOL CreateWorksheet(HWND view);
    // The initial update: the template "main" loaded into the hidden
    // worksheet, every sheet mapped, the post-load step posted. FALSE when
    // the template could not be loaded: the return's window is then asked
    // to close (the loader has told why).
    BOOL LoadMainWorkbook();
    // The view's end: the worksheet hidden, its engine resources released.
    void ReleaseWorksheet();

    CSheet_main* GetSheet() { return &m_sheet; }
    const CSheet_main* GetSheet() const { return &m_sheet; }
    int* GetEventFlag() { return &m_bHandleEvents; }
    HWND GetViewWindow() const { return m_hWndView; }

    // Sheets by name (without regard to case); -1 when not in the map.
    int SheetIndexOf(const CString& name) const;
    int SheetIndexOf(FORM_TYPE form, int page) const;
    // Adds a sheet to the map, as the template load and adding a form do.
    void MapSheet(const CString& name, int index);
    // The sheet of a form page: the code name, with "_page" for a form of
    // several pages unless page is -1.
    CString SheetNameOf(FORM_TYPE form, int page) const;
    // The pages "_1", "_2" ... in the map up to the first missing; 1 when
    // "_1" is missing.
    int GetPageCount(FORM_TYPE form) const;
    // The displayed sheet's name, in capitals.
    CString GetCurrentSheetName() const;

    // Shows a sheet without acting on the engine's notice of it.
    void SelectSheet(int index);
    // Shows a form page (page below 1 is page 1) and selects its tab unless
    // the frame is busy; the sheet index, or -1 (nothing changed) when the
    // page has no sheet.
    int ShowFormPage(FORM_TYPE form, int page);
    // The displayed sheet of a form page, prepared for showing: top left,
    // no grid, the form kind's colour around the sheet, scroll bars.
    void SetupSheetView(FORM_TYPE form);
    // Recalculates without the follow-up timer, then refreshes the results.
    void RecalcAndRefresh();
    // After every recalculation: queues the selectable forms the return
    // lacks whose "Ref" row (columns H and I) has a value above 0, and
    // starts the timers that add them and follow the recalculation up.
    void OnRecalcDone();
    // Whether the form selected in the tree has several pages (the tabs).
    bool SelectedFormHasPages() const;

    // Marks and comments of the range under the editor (when it shows) or
    // the selection, keyed "SHEET,row1-row2,col1-col2".
    CString GetRangeKey() const;
    void MarkOverride(BOOL set);
    void OnComments();
    // A cell that takes typing: frozen panes, or a white, commented or
    // overridden fill.
    BOOL IsInputCellFill() const;
    // Whether Comments is enabled: the editor shows, or the cell takes
    // typing.
    BOOL OnUpdateComments() const;
    // Whether Cut and Paste are enabled: the active cell's font is black,
    // dark grey or purple.
    BOOL OnUpdateEditCutPaste() const;
    // Shows the comment whose range holds the cell of the displayed sheet;
    // TRUE when a comment covers it.
    BOOL ShowCellComment(int row, int col);
    void HideCellComment();
    // Repaints the merged ranges of the displayed sheet that hold a
    // formula text, so that their borders are drawn whole; sheet -1 or the
    // displayed sheet.
    void RepaintMergedCells(int sheet);
    // The editing controller's amount hook.
    BOOL IsValidAmount(const CString& text) const;

    // Cells under points of the worksheet's client area.
    void PixelToCell(int x, int y, int* row, int* col) const;
    void GetVisibleRange(int* row1, int* col1, int* row2, int* col2) const;
    void GetCellUnderCursor(int* row, int* col) const;

    const std::map<CString, CString>& Comments() const { return m_mapComments; }
    const std::map<CString, CString>& Overrides() const { return m_mapOverrides; }
    const std::vector<DWORD>& PendingForms() const { return m_arrPendingForms; }
    const CString& LastTip() const { return m_strLastTip; }

    // Set by the post-load step; OnRecalcDone does nothing before.
    int m_bLoadDone = 0;
    // A recalculation left no form to add, or the load's modified mark was
    // cleared.
    int m_bLoadSettled = 0;
    // Engine notifications are acted on only while set.
    int m_bHandleEvents = 1;
    // OnRecalcDone starts the follow-up timer while set.
    int m_bRecalcFollowUp = 1;
    // A comment tip is up and its timer runs.
    int m_bTipShown = 0;

    // The cell range under the in-cell editor.
    struct EditCell {
        int sheet = 0, row = 0, col = 0, lastRow = 0, lastCol = 0;
        CString format;
    };
    EditCell m_editCell;

protected:
    // The view's own controls, which the window hosts.
    virtual int GetTabCount() const { return 0; }
    virtual void SelectTab(int /*index*/) {}
    virtual void ShowTip(const CString& /*text*/, POINT /*screenPoint*/) {}
    virtual void HideTip() {}
    virtual bool IsEditorVisible() const { return false; }

    DetailsViewHost* Host() const { return m_host; }

private:
    // The range of the key: the editor's cells while it shows, else the
    // current selection.
    void KeyRange(long* row1, long* col1, long* row2, long* col2) const;
    void FillRange(long row1, long col1, long row2, long col2, COLORREF colour);
    COLORREF FormColour(FORM_TYPE form) const;

    DetailsViewHost* m_host;
    const AppOptions& m_options;
    HWND m_hWndView = nullptr;
    CSheet_main m_sheet;
    std::unordered_map<std::string, int> m_mapSheetIndex;
    std::map<CString, CString> m_mapComments;
    std::map<CString, CString> m_mapOverrides;
    std::vector<DWORD> m_arrPendingForms;
    CString m_strLastTip;
};
