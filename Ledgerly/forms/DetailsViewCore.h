// The rules of the details view, the worksheet pane of a return, without a
// toolkit window: its engine window (the return's whole workbook), the map
// from sheet names to sheet indexes and the naming of form pages, the load
// of the template "main", showing a form page, the check for forms that
// entered values require (OnRecalcDone), comment and override marks and
// the comment tip. Through it the rest of the program reads and writes a
// return: cells by sheet index, by sheet name and reference and by form
// page (DetailsViewCells.cpp), tax lines (DetailsViewLines.cpp), values
// entered as a user would with their shortcuts and the EFILE block
// (DetailsViewEntry.cpp), the formula items a form's sheets bring
// (DetailsViewFormulaItems.cpp) and the cell helpers
// (DetailsViewCellHelpers.cpp). CDetailsView (DetailsView.h) hosts it in a
// wx window and adds the title, the page tabs and the tooltip; tests drive
// it on a headless window. What it asks of its return goes through
// DetailsViewHost.
#pragma once

#include "Ledgerly/forms/DetailsViewHost.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/InplaceEditorRules.h"
#include "Ledgerly/forms/RangeKeys.h"
#include "Ledgerly/forms/Sheet_main.h"
#include "Ledgerly/forms/items/MappingItems.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/gdi/gdi_types.h"
#include "platform/types.h"
#include "platform/window/messages.h"
#include "platform/window/window_types.h"

#include <optional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct AppOptions;
class CArchive;
namespace cells {
struct Address;
}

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
    // Whether the post-load step has run.
    bool IsLoadDone() const { return m_bLoadDone != 0; }
    // The form selected in the return's tree and, when page is given, its
    // page; -1 without a return.
    FORM_TYPE GetSelectedFormId(int* page = nullptr) const {
        return m_host ? m_host->GetSelectedFormId(page) : FORM_TYPE(-1);
    }
    // The return's forms pane, null without one.
    FormsPane* GetFormsPane() const { return m_host ? m_host->GetFormsPane() : nullptr; }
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
    // The page a sheet's name carries (the digits after its last single
    // "_"), -1 when it carries none.
    int GetSheetPageNumber(int index) const;
    // The copies of a form the return holds (copy numbers 0 to the highest
    // in use).
    int GetCopyCount(FORM_TYPE form) const;
    BOOL HasSeveralCopies(FORM_TYPE form) const;
    // S5, S7 and S53: their sheets come with "main", and whether the return
    // holds them is the number in A1 of their page 1 (SetFormFlag).
    static BOOL IsFlaggedForm(FORM_TYPE form);

    // Cells. A sheet outside the workbook, a reference that does not parse
    // (a column alone included) and a page without a sheet read as 0 or ""
    // and are never written (the setters answer 1): the engine is not
    // called, so nothing reaches the displayed sheet by accident. The
    // setters leave a formula cell as it is; text is entered as typed.
    double GetCellValue(int index, int row, int col) const;
    CString GetCellText(int index, int row, int col) const;
    int SetCellValue(int index, int row, int col, double value);
    double GetCellValue(const CString& sheet, const CString& ref) const;
    CString GetCellText(const CString& sheet, const CString& ref) const;
    CString GetCellFormula(const CString& sheet, const CString& ref) const;
    int SetCellValue(const CString& sheet, const CString& ref, double value);
    int SetCellText(const CString& sheet, const CString& ref, const CString& text);
    double GetFormValue(FORM_TYPE form, int page, const CString& ref) const;
    CString GetFormText(FORM_TYPE form, int page, const CString& ref) const;
    int SetFormValue(FORM_TYPE form, int page, const CString& ref, double value);
    int SetFormText(FORM_TYPE form, int page, const CString& ref, const CString& text);

    // Tax lines. Form -1 is the line table of "Ref" (its value as stored;
    // a line it lacks is told with message 528); another form the return
    // lacks reads 0; else the main frame's line search finds the cell. With
    // bRound the value is rounded half away from zero to a whole number;
    // pText (when given) receives the cell's displayed text.
    double GetLineValue(int line, FORM_TYPE form, bool bRound = false, CString* pText = nullptr);
    CString GetLineText(int line, FORM_TYPE form);
    // Every cell of every page of the form that the mapping column ties to
    // the line (items whose column filter matches, when filter is not -1):
    // their texts or values appended, the filled ones counted. Form -1: the
    // whole part of the "Ref" table's value. Message 528 when a held form
    // maps the line nowhere.
    int GetLineValues(int line, FORM_TYPE form, BOOL rounding, CStringArray* texts,
                      CArray<double, double>* values, int filter = -1);
    // The value cell of the line on one page: TRUE with its row and column.
    BOOL FindLineCellOnPage(FORM_TYPE form, int page, int line, int* row, int* col);
    // The mapping column of a sheet: the column after "R" headed "N", read
    // as "n" in any case; -1 when the sheet has none.
    int MappingColumn(int sheet);
    // The line a mapping item on a row of a sheet ties to: its number, or
    // the number its line cell shows; that cell's row and column (the
    // item's row and -1 for a plain number). 0 ties to no line.
    int LineOfMappingItem(int sheet, int ownRow, const form_items::MappingItem& item, int* lineRow,
                          int* lineCol) const;

    // The key of a cell in the entered-values and originals maps:
    // "S=NAME,R=row,C=col" with the sheet's name as the engine gives it.
    CString MakeCellKey(int index, int row, int col) const;
    // The text of a cell's entry and its kind (-1 and "" without one).
    CString GetCellEntry(int index, int row, int col, int* pKind) const;
    const std::map<CString, CString>& Entries() const { return m_mapEntries; }
    const std::map<CString, CString>& Originals() const { return m_mapOriginals; }

    // Entering a value as a user would: the kinds of an entry.
    static constexpr int kEntryText = 0;
    static constexpr int kEntryNumber = 1;
    static constexpr int kEntryFormula = 2;
    // Records the value for the return file and, with apply, writes it and
    // recalculates. 0 when taken; -1 when refused: a cell outside the
    // workbook (nothing said), or, while the worksheet shows, a formula cell
    // (unless force or a formula is entered: "Invalid position: ...") or a
    // cell at or right of the "R" column ("Position outboundry: ...").
    // removeWhenEmpty removes the entry for "" or "0.00" (keepOriginal
    // keeps it in the originals map) and clears the cell.
    int EnterCellValue(int sheet, int row, int col, const CString& value, int kind,
                       BOOL apply = TRUE, BOOL removeWhenEmpty = FALSE, BOOL keepOriginal = FALSE,
                       BOOL force = FALSE);
    // The form an entry into the sheet would add to the return: the sheet's
    // form when it is a known form the return lacks, else -1.
    FORM_TYPE FormToAddFor(int sheet) const;
    // The column whose row-1 text is the header (no case), or -1. Sheet -1
    // is the displayed one; worksheet null the view's own. The "R" column
    // of a sheet of the view's workbook is kept; "N" is the column after it
    // when that reads "N".
    int FindHeaderColumn(int sheet, const CString& header, const CSheet_main* worksheet = nullptr);
    // Applies the items of a sheet's "R" column once its page joined the
    // return: formulas (over the other open return for "[" items), and the
    // carry-forward links recorded. FALSE after "Failed to set formula ..."
    // when the engine refused one: the rest of the sheet is left.
    BOOL ApplyFormulaItems(int sheet);
    struct CellRecord {
        int sheet, row, col;
    };
    const std::vector<CellRecord>& CarrySources() const { return m_arrCarrySources; }
    const std::vector<CellRecord>& CarryTargets() const { return m_arrCarryTargets; }

    // The shortcuts: numbers as "%d" or "%.2f", texts; by form page the
    // answer is 1, with nothing written, for a reference that does not
    // parse or a page without a sheet.
    int EnterCellInt(int sheet, int row, int col, int value, BOOL apply);
    int EnterCellAmount(int sheet, int row, int col, double value, BOOL apply, BOOL force);
    int EnterCellText(int sheet, int row, int col, const CString& text, BOOL apply);
    int EnterFormValue(FORM_TYPE form, int page, const CString& ref, const CString& value, int kind,
                       BOOL apply);
    int EnterFormInt(FORM_TYPE form, int page, const CString& ref, int value, BOOL apply);
    int EnterFormText(FORM_TYPE form, int page, const CString& ref, const CString& text,
                      BOOL apply);
    int EnterFormAmount(FORM_TYPE form, int page, const CString& ref, double value, BOOL apply);
    // The presence flag of S5, S7 and S53 (other forms are ignored).
    void SetFormFlag(FORM_TYPE form, BOOL present);
    // After a code was chosen in a code row of S552 page 2: its description
    // (the text after the first ":", trimmed) into column E of the row.
    void AfterCommitS552Code(int sheet, int row, const CString& choice);
    // The options' EFILE information into column H of "Ref" (not recorded:
    // rebuilt at every load); a return never saved also gets the EFILE
    // number into T2 page 9 O70 when that is empty.
    void WriteEfileInfoToRefSheet();

    // The return file's details block (DetailsViewBlock.cpp). Storing first
    // records the calculated amounts, then writes the entered values, the
    // comments and the override marks. Loading reads the whole block of the
    // return's file version first: a damaged block throws CArchiveException
    // with nothing applied and the maps unchanged. With apply each entry is
    // then re-applied in file order and the comments and marks are kept;
    // without it the block is only read past.
    void SerializeData(CArchive& ar, BOOL apply);
    // Writes one stored entry into the workbook: the key moved as the file's
    // version asks, a page-less key of a form of pages taken to its page 1.
    // FALSE (nothing written) for a key that does not parse, a sheet that is
    // gone, or, with record, a cell that now holds a formula (kept only on
    // sheets of form type 4). With record the entry is kept under its key;
    // without it the cell is restored to empty.
    BOOL ApplyCellEntry(const CString& key, const CString& value, BOOL record);
    // The Override command on a cell of the displayed sheet (the selection)
    // whose value is entered in entryCol of its row: an entered value is
    // removed (kept among the replaced values) and the mark cleared; an
    // empty entry cell gets the value it last lost back, with the mark.
    // Nothing for a row, column or entry column below 1.
    void OverrideAt(int row, int col, int entryCol);
    // Drops the entered values of a sheet (the key's sheet part exactly the
    // name), with restore first emptying their cells.
    void ClearSheetEntries(const CString& sheetName, BOOL restore);
    // The same for every page of a form, and the carry-forward links its
    // pages set.
    void ClearFormEntries(FORM_TYPE form, BOOL restore);
    // Records the current values of the cells next year's carry-forward
    // reads as entered amounts (the sheets untouched), before every save.
    void StoreCalculatedEntries();
    // Enters a value addressed by form and tax line, as typed: text empty
    // for an amount; a text starting with 0x01, 0x02 or 0x03 a list (the X
    // of a choice, amounts down a table, a fill text); occurrence the row of
    // a repeated line. A form the return lacks is added first. TRUE when a
    // cell was written; FALSE when no page maps the line, the occurrence is
    // out of range, a target holds a formula or a list element names no
    // cell ("Line ... is invalid."), or form is -1.
    BOOL SetLineValue(int line, FORM_TYPE form, double value, const CString& text, int occurrence);

    // Cell helpers. The row whose column-A text is the text (no case): on
    // the displayed sheet (index -1 or the displayed one) from the last used
    // row up, elsewhere rows 2 to 259 down; -1 when none.
    int FindRowByText(int index, const CString& text, const CSheet_main* sheet = nullptr) const;
    // From lastRow up to firstRow, the first empty row above the first
    // filled cell of the column; -1 when none.
    int FindGapAboveLastText(int index, int firstRow, int lastRow, int col) const;
    // The option "GIFI Report Note" into the note cell of INCOME or
    // BALANCE, when the return holds the form.
    void SetGifiReportNote(FORM_TYPE form);
    // The GIFI code list a cell of S100, S101 or S125 takes its codes from
    // ("" elsewhere); *pTotalColumn tells a total column. Form -1 is the
    // form selected in the tree.
    CString GetGifiCategory(int index, int row, int col, int* pTotalColumn,
                            FORM_TYPE form = FORM_TYPE(-1)) const;
    static BOOL IsGifiTotalCode(int code);
    // The GIFI input forms (DetailsViewGifi.cpp): the rows of S100, S101
    // or an S125 copy shown as their flag columns ask (page -1: all pages;
    // row -1: every row flagged to come next), and a typed code checked
    // against its section and completed with its description (or a
    // description with its code). Form -1 is the tree's form and marks the
    // call as interactive; chosenCode is a code picked from the editor's
    // list, or 0. The column to move to next, or -1 for a cell of no
    // section.
    void ShowGifiRows(FORM_TYPE form, int page, int row);
    int CheckGifiCode(const CString& text, int sheet, int row, int col, FORM_TYPE form,
                      int chosenCode);
    static CString GetCcpcMessage();
    // The cell where a calculated cell's value is entered: its formula (or,
    // without one, that of the nearest formula cell to its left on the
    // displayed sheet) followed to a form the return holds. 0 found, 1 none.
    int FindSourceCell(int row, int col, CString formula, CString* pSheet, CString* pCell,
                       bool* pHasBracket) const;
    static void ParseArgumentCell(const CString& formula, int* row, int* col);
    // A copy's term added to a formula that adds up every copy; a long
    // addition is parked in the first free formula cell of "Ref" column W.
    CString AppendCopyReference(const CString& formula, const CString& copySheet, int skip,
                                const CString& oldSheet);

    // Adding a form's sheets: its template loaded into the main frame's
    // template worksheet, a copy's page sheets made at the end of the
    // workbook, every template page copied into its page sheet (cells, row
    // heights, column widths, frozen panes), the formula items applied,
    // marked formulas ("[]") made to name the page's own sheets, and for a
    // copy the "Ref" line table extended by its term. FALSE when the
    // template cannot be loaded (the existing pages get their formula
    // items) or a copy failed: then "Please exit Harbinlow, reinstall ...",
    // and every later call on this view does nothing.
    BOOL AddFormSheets(FORM_TYPE form);
    // The formula items of every page of the form, from page 1's sheet on,
    // up to the first page that fails. Always TRUE.
    BOOL SetUpFormSheets(FORM_TYPE form);
    // A copy failed and no further form gets sheets on this view.
    BOOL TemplateCopyFailed() const { return m_bTemplateCopyFailed; }
    // The page sheet's name: the code alone for a one-page template, else
    // "CODE_page".
    static CString PageSheetName(const CString& code, int page, int pages);
    // Hides the rows whose "R" text carries a "/" marker: always, or while
    // the value in the marker's column of the row is above 0 (shown
    // otherwise). The sheet must be the displayed one.
    void ApplyRowVisibility(int sheet);
    // Places the pictures of "$NAME,x1-y1-x2-y2" items ("|" between them;
    // CAFLAG and CAN, the installation's pictures, loaded on first use) over
    // cell coordinates of the displayed sheet; an empty text takes the first
    // "R" text of rows 2 to 260 holding "$". The last picture's object id,
    // or -1 when nothing was placed.
    long InsertFormPictures(CString text);
    // Fills a summary row for a new copy: the template row's text in the
    // column, with the base form's code name replaced by the copy's, as the
    // formula of first row + offset; offset -1 takes the count of formula
    // cells from the first row on (at most largestOffset + 1). The offset.
    int AddCopyFormulaRow(FORM_TYPE copy, FORM_TYPE summary, int page, int offset, int col,
                          int largestOffset, int firstRow, int templateRow);
    // Marks (1 in column L) every row of the "Ref" forms list (column K from
    // row 32 to the first empty one) that names the form: the user removed
    // it, so it is not added back by itself.
    void MarkFormInRefSheet(FORM_TYPE form);

    // The client letter (DetailsViewClientLetter.cpp): rows from 5 of column
    // B of CLIENTLETTER rebuilt from the return's own text (L3), else the
    // default user template, else the built-in one. The option is the
    // letter variant last chosen; the letter does not depend on it. The
    // displayed sheet is shown again after. Nothing without the letter sheet.
    void BuildClientLetter(int option);
    // The edited letter text kept: entered into L3 as the user's entry, the
    // letter rebuilt with the option, which becomes the client letter option.
    void ApplyClientLetterText(const CString& text, int option);
    // The letter variant chosen last in the custom letter dialog: one value
    // for the running program, shared by every open return, 0 at start.
    static int& ClientLetterOption();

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

    // Engine events, the view's user message and timers
    // (DetailsViewEvents.cpp). The callback the post-load step registers
    // with the engine: it acts only for a view still alive (the parent of
    // the worksheet's handle in the table of live views), else, and for
    // messages it does not know, it is the default window procedure.
    static LRESULT CALLBACK EngineEventProc(HWND hwnd, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    // The live view whose window is the handle, null when none is.
    static DetailsViewCore* FindLiveView(HWND view);
    // The view's window procedure's share: WM_USER+1 and the view's timers
    // for a live view (TRUE with the result); a message string posted to a
    // view that went away is freed.
    static bool DispatchViewMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    LRESULT* result);
    // The view's WM_USER+1 (codes as kPostLoadCode and below); 0.
    LRESULT OnUserCommand(WPARAM code, LPARAM param);
    // A timer of the view's window; false for an id it does not own (the
    // default handling then runs).
    bool OnTimer(UINT_PTR id);
    // Engine event 1044; FALSE without a worksheet.
    BOOL OnEngineLayoutChange();
    // The flagged forms' sheets: S7, S5 and S53, in that order.
    void AddFlaggedFormSheets();
    // The post-load step that makes the view interactive.
    void RunPostLoadStep();
    // The cell under a screen point made the single selection before the
    // cell's context menu opens, and the selection change run for it.
    void SelectCellForMenu(POINT screenPoint);
    // Timer 4: the queued forms added once no editor shows.
    void AddPendingForms();
    // A mouse move over the worksheet: the cell under it recorded and the
    // comment timer restarted.
    void OnWorksheetMouseMove(int row, int col);

    // Showing forms and pages (DetailsViewPages.cpp). The current sheet's
    // area: the last row and column of the form (left of "R", above the "R"
    // row marker); TRUE when the page is unusable (no column left of "R").
    BOOL GetFormPageExtent(CSheet_main* sheet, int* lastRow, int* lastCol);
    // Makes a form page current and prepares it for display; the sheet
    // index, or -1 without a sheet or with "R" in column A.
    int ActivateFormPage(FORM_TYPE* form, int page);
    // A page tab's text from row 2 of the page's "R" column.
    static CString GetPageTabText(const CString& rowText, int page);
    // The form's title and its page tabs; 0.
    int ShowForm(FORM_TYPE* form);
    // The tab at the index was chosen.
    void OnPageTabChange(int tabIndex);
    FORM_TYPE GetCurrentForm() const { return m_nCurrentForm; }

    // Going to cells and the cell action (DetailsViewCellAction.cpp).
    struct FormPage {
        FORM_TYPE form;
        int page;
    };
    // The schedule T2 page 9's province cell opens for a province code;
    // S5 page 8 whenever the return holds S5; nothing for another code.
    static std::optional<FormPage> ProvinceScheduleFor(const CString& province, bool hasS5);
    // Has the forms tree show the sheet's form page and selects the cell;
    // FALSE when the tree cannot show it or the reference does not parse.
    BOOL GoToCell(const CString& sheetName, const CString& cellRef);
    BOOL GoToFormCell(FORM_TYPE form, int page, const CString& cellRef);
    // A double click (engine event 1031) or F2 on a cell; TRUE.
    BOOL OnCellAction(int row, int col);
    // F2: the cell action on the first cell of the selection.
    void OnCellActionKey();

    // Timers of the view beside those above: the selection change a click
    // on a green cell waits for, the page tab under the pointer, the
    // recalculation after forms were added, the comment under the pointer.
    static constexpr UINT_PTR kSelChangeTimer = 1;
    static constexpr UINT kSelChangeMs = 200;
    static constexpr UINT_PTR kTabHoverTimer = 5;
    static constexpr UINT kTabHoverMs = 20;
    static constexpr UINT_PTR kRecalAfterAddTimer = 6;
    static constexpr UINT kRecalAfterAddMs = 100;
    static constexpr UINT_PTR kCommentHoverTimer = 8;
    static constexpr UINT kCommentHoverMs = 500;
    // The other codes of the view's WM_USER+1.
    static constexpr WPARAM kShowTabsCode = 2;
    static constexpr WPARAM kMessageCode = 3;
    static constexpr WPARAM kCheckBoxCode = 4;
    static constexpr WPARAM kApplyLossCode = 5;
    static constexpr WPARAM kCommitCode = 6;
    // The engine's events the callback acts on.
    static constexpr UINT kEventSelChange = 1025;
    static constexpr UINT kEventRecalcDone = 1029;
    static constexpr UINT kEventDoubleClick = 1031;
    static constexpr UINT kEventLayoutChange = 1044;

    // A double click ran the cell action: a pending selection timer does
    // not run the selection change.
    int m_bDoubleClick = 0;
    // The cell under the mouse at its last move.
    int m_nMouseRow = 0;
    int m_nMouseCol = 0;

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

    // The editing controller (DetailsViewEditing.cpp, DetailsViewKeys.cpp).
    // What the current cell is: an input cell with its editor, a check box,
    // a cell that acts as a button, or none; TRUE when an editor shows.
    // byUser: straight from the user, and only then do boxes toggle.
    BOOL OnSelChange(BOOL byUser);
    // The engine's selection change: a linked cell waits for the view's
    // timer (a double click may come first), others run at once.
    void OnEngineSelChange();
    // Selects one cell of the displayed sheet, scrolling as a reader
    // expects, and runs the selection change; FALSE only when an exception
    // escaped.
    BOOL SelectCell(int row, int col);
    // Ends the edit: checks the text against the cell's format and the
    // form's rules, writes it and runs the cell's follow-ups. Refusals keep
    // the editor where the user can correct the text.
    void CommitEditor(BOOL fromPickList, BOOL asNumber);
    // The next (forward) or previous input cell, across rows, or down the
    // column when vertical; TRUE when nothing was done.
    BOOL MoveToInputCell(BOOL forward, BOOL vertical);
    // A press on the worksheet outside the editor commits it; TRUE then.
    BOOL CommitOnClickOutside(const MSG* msg);
    // Keys and mouse presses for the view, its worksheet and the editor
    // before they are dispatched; TRUE when consumed.
    BOOL PreTranslateMessage(MSG* msg);
    // The information returns' change mark; nothing reads it yet.
    void SetInfoReturnChanged(BOOL changed) { m_bInfoReturnChanged = changed; }
    BOOL IsInfoReturnChanged() const { return m_bInfoReturnChanged; }
    // The wait when the selection first reaches another form.
    static constexpr UINT kFormPauseMs = 500;

    // The controller's flags: the current cell is hidden-protected; the
    // selection moves cell by cell; the GIFI code lists are enabled for one
    // re-run; the next move is skipped because the commit moved.
    int m_bHiddenCell = 0;
    int m_bNavigating = 0;
    int m_bGifiList = 0;
    int m_bSkipMove = 0;

    // Form notes and entry checks (DetailsViewFormNotes.cpp). The note of
    // S3 page 2, S4 page 1 and S8 page 2 when their cells ask for it (or
    // always, forced), placed over the worksheet and hidden by its timer.
    static constexpr UINT_PTR kFormNoteTimer = 9;
    static constexpr UINT kFormNoteMs = 20000;
    static constexpr int kFormNoteOffset = 10;
    void ShowFormNote(FORM_TYPE form, int page, BOOL force);
    // The note window as the view keeps it: made on first use, the form it
    // was last shown for and its list of texts (the window's to fill), what
    // it shows and where.
    struct FormNoteWindow {
        bool made = false;
        bool shown = false;
        FORM_TYPE form = forms::T2;
        std::vector<CString> texts;
        CString text;
        POINT at{};
    };
    FormNoteWindow& FormNote() { return m_formNote; }
    void HideFormNote();
    // S50 page 1 selected while the related corporations are empty: where
    // they are entered, and that worksheet opened. Row and column unused.
    void ShowCellNotice(int sheet, int row, int col);
    // The form rules on a text the editor is about to commit (the editor's
    // cell); FALSE refuses it and the editor stays.
    BOOL CheckEnteredText(const CString& text);
    // Whether the tax-year days lie in the period this version supports
    // (NewReturnRules.h); -1 reads the jacket's own start or end. FALSE
    // after the message.
    BOOL CheckTaxYearDates(int start, int end);
    // A positive class amount committed on S8 pages 2 or 3 marks its row.
    void AfterCommitS8(int sheet, int row, int col);

    // Entry columns, override state and range marks
    // (DetailsViewEntryColumns.cpp). The column of the row where the cell's
    // value is entered: an IF( formula's tested cell, else the first entry
    // cell (";;;" and no formula) right of it and left of "R". The
    // selection and the event flag are as they were on every path.
    BOOL FindEntryColumn(int sheet, int row, int col, int* entryCol);
    // Command 33014 for the cell under the pointer (a point of the
    // worksheet's client area), which becomes the override cell: whether
    // it is enabled and checked.
    struct CommandState {
        bool enabled = false;
        bool checked = false;
    };
    CommandState OnUpdateOverride(POINT pointer);
    // The same for where the pointer is now.
    CommandState OnUpdateOverrideAtPointer();
    // The Override command on the override cell.
    void OnOverride();
    struct GridCell {
        int row = 0, col = 0;
    };
    GridCell OverrideCell() const { return m_overrideCell; }
    // The comment and override fills of a sheet (empty: the displayed one)
    // put on, or taken off for printing.
    void RestoreCellMarks(const CString& sheetName, BOOL show);
    // The sheets whose borderless cells take typing.
    BOOL IsFreeEntrySheet() const;

    // The GIFI input forms' share of a commit (DetailsViewGifi.cpp): the
    // committed text checked as a code or description of the tree's form,
    // with the editor's picked code, and the notice on a total code, whose
    // OK opens the GIFI guide (the program setting GifiGuideAddress). The
    // column the commit then moves to, -1 for none; the code of the item
    // picked from the editor's description list, 0 when none was.
    void CheckCommittedGifiCode(int sheet, int row, int col, const CString& text);
    int m_nGifiNextColumn = -1;
    virtual int GetEditorChosenCode() { return 0; }
    // The GIFI reports and the order of statement lines
    // (DetailsViewGifiStatements.cpp, DetailsViewGifiSort.cpp). The report
    // of the form (BALANCE or INCOME; another does nothing) rebuilt from
    // the GIFI input forms, its page 1 left active; derived data, so
    // written straight into the cells and not recorded as entries.
    void BuildFinancialStatements(FORM_TYPE report);
    // The lines of a page of S100, S101 or an S125 copy sorted by code
    // within each column group, written back as typed entries; nothing is
    // written when they stood in order or for a page that is not sorted.
    void SortGifiRows(FORM_TYPE form, int page);
    // The related-corporations import (DetailsViewRelatedCorps.cpp), which
    // J6 and K6 of the ASSOCIATED page start: after the note and a chosen
    // .csv file, its lines fill the displayed page's table from the first
    // row with an empty name on. TRUE when the note was not accepted or a
    // file was read; FALSE when no file was chosen or it was empty.
    BOOL ImportRelatedCorporationsCsv();
    // The folder the import's file dialog opens in: the return folder of
    // the options until a file was chosen, then that file's folder, for the
    // rest of the program's run.
    CString RelatedCorporationsCsvFolder() const;
    // Check-box prompts (DetailsViewCheckBoxes.cpp). Before a tick on the
    // displayed sheet writes its "X": the question or notice of particular
    // boxes, or the day an information return was marked amended into
    // "Ref"; FALSE refuses the tick. After the tick (the view's code 4):
    // the notes and the e-mail notification texts of particular boxes;
    // FALSE when the terms were declined and the tick taken back. After
    // every commit: the jacket's answers that AT1 repeats, copied there.
    BOOL ConfirmCheckBox(int row, int col);
    virtual BOOL OnCheckBoxSet(int row, int col);
    void AfterCommitJacket(int sheet, int row, int col);
    // The legal texts' dialog on its layout (IDD_HTML_MESSAGE or
    // IDD_HTML_AGREEMENT): IDOK or IDCANCEL. Headless it is a message box
    // of the responder, the title its caption; the wx view shows the HTML.
    virtual int ShowHtmlMessage(int templateId, const CString& title, const CString& html);
    // Set by a tick on T2 pages 2 and 3 whose box was empty, until the note
    // that follows it.
    BOOL m_bTickPending = FALSE;
    // Carrying a return forward (DetailsViewCarryForward.cpp). One stored
    // cell of an imported, carried-forward or old return, by the rules of
    // CarryForwardRules.h: written as this year's return takes it, or left
    // behind. The tax-year roll's message is posted to the view (code 3),
    // so that it shows once the return is loaded.
    void CarryForward(const CString& sheetName, int row, int col, const CString& value);
    // The fixed answer boxes of T2 page 1 ticked, for an imported,
    // carried-forward or old return only.
    void SetCarryForwardChecks();
    // Set while the file's entries are read in: only they are carried;
    // Override and the clearing re-apply this year's entries as they are.
    int m_bCarryingEntries = 0;

protected:
    // Copies one template page into its sheet (the steps after the sheet
    // is known); tests make it throw to try the failure latch.
    virtual void CopyTemplatePage(CSheet_main& tpl, FORM_TYPE form, int page, int target,
                                  int source, const CString& code, const CString& templateName);
    // The Canada flag picture, loaded on first use; null without its file.
    HENHMETAFILE GetFlagPicture();
    // The pictures are the view's: freed when it ends.
    void ReleasePictures();

    // The view's own controls, which the window hosts.
    virtual int GetTabCount() const { return 0; }
    virtual void SelectTab(int /*index*/) {}
    virtual void ShowTip(const CString& /*text*/, POINT /*screenPoint*/) {}
    virtual void HideTip() {}
    virtual bool IsEditorVisible() const { return false; }
    // The page tab control: its tabs replaced by these texts (hidden for one
    // page), the title's text, and the tab under the pointer (-1 none).
    virtual void SetPageTabs(const std::vector<CString>& /*texts*/) {}
    virtual void SetTitleText(const CString& /*title*/) {}
    virtual void ShowPageTabControl() {}
    virtual int GetTabUnderPointer() const { return -1; }
    virtual int GetCurrentTab() const { return -1; }
    // The view laid out again (a size message to the view's window).
    virtual void RelayOut() {}
    // The cell's context menu for a right button press at a screen point:
    // without a window only the cell under the point is selected.
    virtual void OpenContextMenu(POINT screenPoint) { SelectCellForMenu(screenPoint); }
    // The view and then the worksheet take the focus.
    virtual void FocusWorksheet();
    // Message boxes of the view go through the responder.
    virtual int ShowMessage(const CString& text, UINT type);
    // The editing controller as the engine's events reach it: the
    // selection change (byUser from a click or the context menu), the
    // engine's selection notice, committing the editor as every caller
    // outside the pick list does, hiding it and selecting a cell. Virtual
    // so that tests of the events can count them.
    virtual void EditingSelChange(BOOL byUser) { OnSelChange(byUser); }
    virtual void EditingEngineSelChange() { OnEngineSelChange(); }
    virtual void EditingCommit() { CommitEditor(FALSE, FALSE); }
    virtual void EditingHide() { HideCellEditor(); }
    virtual void ClearRowHighlight() {}
    virtual void EditingSelectCell(int row, int col) { SelectCell(row, col); }
    // The later notice: the apply-loss notice.
    virtual void ShowApplyLossNotice() {}
    // The form note window: shown with its text at a screen point, hidden
    // (its texts emptied when it goes to another form).
    virtual void PresentFormNote(const CString& /*text*/, POINT /*screenPoint*/) {}
    virtual void ConcealFormNote() {}
    // The "?&" address dialog: TRUE on OK with the edited text.
    virtual BOOL EditAddress(CString& /*text*/) { return FALSE; }
    // The "{" choice among forms: TRUE with the chosen target.
    virtual BOOL ChooseRelatedForm(const CString& /*choices*/, CString* /*target*/) {
        return FALSE;
    }
    // The rate of a CCA class that has several: TRUE with the rate text
    // once asked (the previous rate text preselects its entry).
    virtual BOOL ChooseCcaRate(double /*ccaClass*/, const CString& /*previousRate*/,
                               CString* /*rate*/) {
        return FALSE;
    }
    // The half-year rule of a class 12 row: choice 0 applies it, 1 does
    // not; TRUE once asked.
    virtual BOOL AskHalfYearRule(int* /*choice*/) { return FALSE; }
    // A double click on the client letter: its own text's dialog.
    virtual void EditClientLetter() {}
    // The in-cell editor as the controller drives it; the wx view hosts
    // CInplaceEditing here, tests a stand-in. Without one nothing shows.
    virtual int ShowCellEditor(const CString& /*format*/, const RECT& /*cell*/, int /*alignment*/,
                               const CString& /*value*/, BOOL /*wordWrap*/,
                               const CString& /*customList*/) {
        return -1;
    }
    virtual void HideCellEditor() {}
    // The text to commit and the text shown (a list item's whole text).
    virtual CString GetEditorValue(CString* display) {
        if (display)
            display->Empty();
        return CString();
    }
    virtual bool IsEditorChanged() const { return false; }
    virtual EditorKind GetEditorKind() const { return EditorKind::AutoComplete; }
    virtual bool IsMultiLineEditor() const { return false; }
    // The date edit's date as a day count; false for an invalid date.
    virtual bool GetEditorDate(double* /*oleDate*/) const { return false; }
    // The keyboard is in the visible editor control.
    virtual bool IsEditorFocused() const { return false; }
    // The editor control's rectangle in the worksheet's client area.
    virtual RECT GetEditorRect() const { return RECT{}; }
    // The window a message for the editor control goes to.
    virtual bool IsEditorWindow(HWND /*window*/) const { return false; }
    // The autocomplete edit's history takes a typed text.
    virtual void RememberTypedText(const CString& /*text*/) {}
    // The drop-down list forgets the entries that begin with the prefix.
    virtual void RemovePickListEntries(const CString& /*prefix*/) {}

    DetailsViewHost* Host() const { return m_host; }

private:
    // A sheet index of the workbook (1 to GetCount).
    bool IsSheetInWorkbook(int index) const;
    // The sheet and cell of a name or form page and a reference; false when
    // the reference does not parse (a column alone included) or the sheet is
    // not in the map.
    bool ResolveNamed(const CString& sheet, const CString& ref, int* index, int* row,
                      int* col) const;
    bool ResolveFormPage(FORM_TYPE form, int page, const CString& ref, int* index, int* row,
                         int* col) const;
    // "Failed to retrieve line N" (message 528).
    void ReportMissingLine(int line) const;
    // A line's value in Ref's line table; a line the table lacks is reported.
    std::optional<double> RefLineTableValue(int line) const;
    // Clears one cell's values on its sheet alone.
    void ClearCellValues(int sheet, int row, int col);
    // Records a cell's current number as an entered amount (apply off,
    // force on); with nonZeroOnly a 0 is skipped.
    void RecordCalculatedCell(int sheet, int row, int col, bool nonZeroOnly);
    void RecordCalculatedRange(const cells::Address& range, bool nonZeroOnly);
    // SetLineValue's writing of one matched target; list texts by element.
    BOOL WriteLineTarget(int line, FORM_TYPE form, int sheet, int row, int col, double value,
                         const CString& text, int occurrence);

    // The range of the key: the editor's cells while it shows, else the
    // current selection.
    void KeyRange(long* row1, long* col1, long* row2, long* col2) const;
    void FillRange(long row1, long col1, long row2, long col2, COLORREF colour);
    COLORREF FormColour(FORM_TYPE form) const;

    // The editing controller's steps.
    struct Selection {
        long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    };
    Selection CurrentSelection() const;
    // A contract place holds the cell of the displayed form page (copies
    // share their places).
    static bool IsAtPlace(const cells::Address& place, FORM_TYPE form, int page, long row,
                          long col);
    bool IsInputCellShape(int index, const Selection& sel) const;
    CString RowDirectives(int index, int row, const CString& format);
    // A "~" group that lists the cell: toggled (or refused); true when the
    // group took the click.
    bool HandleCheckGroup(const CString& segment, int index, const Selection& sel, FORM_TYPE form,
                          int page, BOOL byUser);
    void ToggleCheckBox(const CString& segment, int index, int row, int col, FORM_TYPE form,
                        int page, BOOL byUser);
    void AddRowForms(int index, int row, bool checking, bool removeOnClear);
    BOOL ShowEditorForCell(int index, const Selection& sel, const CString& format,
                           const CString& customList, FORM_TYPE form, int page);
    // CommitEditor's writing and follow-ups; false when the edit stays.
    bool WriteCommittedText(int index, int row, int col, CString text, BOOL asNumber);
    bool ApplyLimitOrOneOf(int index, int row, int col, const CString& directives,
                           CString text);
    void RunCommitFollowUps(int index, int row, int col, const CString& text,
                            const CString& display);
    bool IsMoveCandidate(long row, long col);
    BOOL HandleEditorKey(MSG* msg);
    BOOL m_bInfoReturnChanged = FALSE;
    // The commit wrote into the cell's entry column.
    bool m_bOverrideCommitted = false;

    DetailsViewHost* m_host;
    const AppOptions& m_options;
    HWND m_hWndView = nullptr;
    CSheet_main m_sheet;
    std::unordered_map<std::string, int> m_mapSheetIndex;
    std::map<CString, CString> m_mapComments;
    std::map<CString, CString> m_mapOverrides;
    std::vector<DWORD> m_arrPendingForms;
    CString m_strLastTip;
    // Entered values per cell key: the kind, ";" and the text.
    std::map<CString, CString> m_mapEntries;
    std::map<CString, CString> m_mapOriginals;
    // The "R" column per sheet index; a sheet's header columns never move.
    std::unordered_map<int, int> m_mapLineColumn;
    // A copy from a template failed: no further form gets sheets.
    BOOL m_bTemplateCopyFailed = FALSE;
    // The table of live views that the engine's callback, the timers and
    // the posted codes look the view up in.
    void JoinLiveViews();
    void LeaveLiveViews();
    // The form on display.
    FORM_TYPE m_nCurrentForm = FORM_TYPE(-1);
    // The follow-through of the cell action.
    BOOL FollowTarget(int row, int col, CString target, bool otherReturn);
    BOOL RunAddressAction(int row, int col, const CString& rowText);
    // The pictures of the "$" items, loaded on first use.
    HENHMETAFILE m_hFlagPicture = nullptr;
    HENHMETAFILE m_hCanadaPicture = nullptr;
    void RetargetMarkedFormulas(FORM_TYPE form, int target, const CString& code,
                                const CString& templateName);
    void ExtendLineTableForCopy(const CString& code);
    FormNoteWindow m_formNote;
    GridCell m_overrideCell;
    // Carry-forward links, appended in step: source i goes to target i.
    std::vector<CellRecord> m_arrCarrySources;
    std::vector<CellRecord> m_arrCarryTargets;
};
