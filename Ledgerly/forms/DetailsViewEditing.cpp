// The editing controller of the details view: what the current cell is
// (OnSelChange), the check-box groups, selecting a cell (SelectCell) and
// ending an edit (CommitEditor). The rules of the texts it reads are
// CellDirectives.h and EditCommitRules.h; the editor itself is reached
// through the view's editor hooks, so all of this runs headless.
#include "Ledgerly/forms/CellDirectives.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/EditCommitRules.h"
#include "Ledgerly/forms/GifiInputRules.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/SmallDialogChoices.h"
#include "Sundry/FormKinds.h"
#include "Sundry/TraceLog.h"
#include "Sundry/WindowHelpers.h"
#include "T2Data/ContractCells.h"
#include "platform/message_format.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/window/input.h"

#include <algorithm>
#include <cmath>

namespace {

using edit_rules::IsLinkColour;

// The form for which the selection last paused; one for every view, so a
// second return does not pause again on the same form.
FORM_TYPE g_lastPausedForm = FORM_TYPE(-1);

constexpr const char* kTraceSource = "CDetailsView::OnSelChange";
constexpr const char* kGifiHelpText =
    "- To show the list of field code\n\nDouble-click column 'Field Code' to show code "
    "list.\n\n- Need more spaces?\n\nA new row will be added automatically when the last row is "
    "filled out.\n\n- Sort GIFI Code\n\nClick Tools > Sort GIFI Code, to sort the GIFI code list "
    "by ascend order";
// The GIFI statements' field-code column, where their help sends the user.
constexpr int kGifiCodeColumn = 2;
// The strings of the controller's messages.
constexpr UINT kLinkedLineString = 168;
constexpr UINT kSpouseClaimedString = 180;
constexpr UINT kBoxDisabledString = 308;
constexpr UINT kRemoveFormString = 460;
constexpr UINT kInvalidDateString = 675;
constexpr UINT kProjectFormString = 811;
// A box whose left neighbour holds this is disabled.
constexpr double kDisabledBoxMark = -100;

// Clears an integer for a scope and puts its value back on every exit.
class ClearedFlag {
public:
    // The old value is saved before the clearing, so guards may nest: an inner one finds 0, puts 0
    // back, and the flag rises again when the outermost guard ends.
    explicit ClearedFlag(int* flag) : m_flag(flag), m_saved(*flag) { *flag = 0; }
    ~ClearedFlag() { *m_flag = m_saved; }
    // Copying is barred because a second guard on the same integer would write the saved value
    // back twice, the second time perhaps over a newer value.
    ClearedFlag(const ClearedFlag&) = delete;
    ClearedFlag& operator=(const ClearedFlag&) = delete;

private:
    int* m_flag;
    int m_saved;
};

// The capital cost class columns of S8 and AS13: a class chosen from the
// list asks for the class's rate when it has several, or for the half-year
// rule for class 12. The class's rate text and rate lie in rows below the
// class rows, at the same distance for every row.
struct CcaClassColumns {
    const cells::Address& classes;
    const cells::Address& rateTexts;
    const cells::Address& rates;
    // Unlike the rate texts and rates, the half-year mark lies in the class's own row, so
    // CommitEditor uses the chosen row for it without the distance to the rate rows.
    const cells::Address& halfYearMarks;
};
constexpr CcaClassColumns kCcaClassColumns[] = {
    {cells::S8ClassNumbers2, cells::S8CcaRateTexts2, cells::S8CcaRates2,
     cells::S8HalfYearRuleMarks2},
    {cells::S8ClassNumbers3, cells::S8CcaRateTexts3, cells::S8CcaRates3,
     cells::S8HalfYearRuleMarks3},
    {cells::AS13ClassNumbers, cells::AS13CcaRateTexts, cells::AS13CcaRates,
     cells::AS13HalfYearRuleMarks},
};
// The class that asks about the half-year rule.
constexpr double kHalfYearRuleClass = 12;
constexpr const char* kHalfYearRuleMark = "X";

// The low 16 bits are the form's number, and whatever the upper bits carry is ignored. Values
// 0x10005 and 0x00005 both give 5 and so count as the same form.
int FormNumber(FORM_TYPE form) {
    return static_cast<int>(form & 0xFFFF);
}

bool IsForm(FORM_TYPE form, FORM_TYPE which) {
    return FormNumber(form) == FormNumber(which);
}

} // namespace

// Both ends of the row and column ranges belong to the place: one with rows 10 to 12 matches 10,
// 11 and 12. The page must be equal, and the form is compared by its low 16 bits.
bool DetailsViewCore::IsAtPlace(const cells::Address& place, FORM_TYPE form, int page, long row,
                                long col) {
    return FormNumber(form) == FormNumber(place.form) && page == place.page &&
           row >= place.firstRow && row <= place.lastRow && col >= place.firstCol &&
           col <= place.lastCol;
}

DetailsViewCore::Selection DetailsViewCore::CurrentSelection() const {
    Selection sel;
    m_sheet.GetSel(0, &sel.row1, &sel.col1, &sel.row2, &sel.col2);
    return sel;
}

// A top or bottom border marks a cell for input, except on a free-entry sheet, where no border is
// needed. Left and right borders do not count. The style is read for the sheet's current
// selection, so the cell in question must be the selected one.
bool DetailsViewCore::IsInputCellShape(int /*index*/, const Selection& /*sel*/) const {
    int left = 0, right = 0, top = 0, bottom = 0;
    m_sheet.GetBrdStyle(&left, &right, &top, &bottom);
    return top != 0 || bottom != 0 || IsFreeEntrySheet();
}

// A format that contains '~' is itself the directive text. Otherwise the directives are the row's
// text in the column headed "R", and a sheet without such a column gives an empty string, hence no
// directives.
CString DetailsViewCore::RowDirectives(int index, int row, const CString& format) {
    if (format.Find('~') >= 0)
        return format;
    const int lineCol = FindHeaderColumn(index, "R");
    return lineCol > 0 ? m_sheet.GetCellText(index, row, lineCol) : CString();
}

// The tests run from cheap to specific: state of the view, button cells, fixed rows, fill,
// borders, reserved text, then the row's directives. TRUE comes back when an editor was shown; a
// button, a check box or a cell that takes no input gives FALSE.
BOOL DetailsViewCore::OnSelChange(BOOL byUser) {
    if (!m_host || m_host->IsOpening() || !m_sheet.GetSafeHwnd() || !m_bLoadDone ||
        !m_bHandleEvents || m_host->IsBusy() || m_host->IsTreeUpdating())
        return FALSE;
    // While the flag is 0, OnEngineSelChange returns at once, so selections made by the code below
    // do not start this method again. SelectCell is the exception, as it raises the flag itself
    // before it calls back here.
    ClearedFlag events(&m_bHandleEvents);
    // This is cleared ahead of the early returns, so the hidden state of the cell selected before
    // cannot reach the next commit.
    m_bHiddenCell = 0;
    const Selection sel = CurrentSelection();
    int page = 1;
    const FORM_TYPE form = GetSelectedFormId(&page);
    const int index = static_cast<int>(m_sheet.GetIndex());

    // Cells that act as buttons.
    if (IsAtPlace(cells::AssociatedImportButtons, form, page, sel.row1, sel.col1)) {
        ImportRelatedCorporationsCsv();
        return FALSE;
    }
    // These cells, like the import buttons above and the help cells below, are tested before the
    // input-cell checks, so they work without the fill or border of an input cell. The selection
    // ends here even when there is no forms pane to go to.
    struct Link {
        const cells::Address& place;
        FORM_TYPE target;
    };
    const Link links[] = {{cells::S21ScheduleLink, forms::S21P},
                          {cells::S546ScheduleLink, forms::S547},
                          {cells::T661ScheduleLink, forms::S60}};
    for (const Link& link : links)
        if (IsAtPlace(link.place, form, page, sel.row1, sel.col1)) {
            if (FormsPane* pane = GetFormsPane())
                pane->GoToForm(link.target, 1);
            return FALSE;
        }
    if (IsAtPlace(cells::S100GifiHelp, form, page, sel.row1, sel.col1) ||
        IsAtPlace(cells::S101GifiHelp, form, page, sel.row1, sel.col1) ||
        IsAtPlace(cells::S125GifiHelp, form, page, sel.row1, sel.col1)) {
        AfxMessageBox(kGifiHelpText, MB_OK | MB_ICONINFORMATION);
        // SelectCell runs the selection change for the code column in the same row, so an editor
        // can open there although this outer call returns FALSE.
        SelectCell(sel.row1, kGifiCodeColumn);
        return FALSE;
    }

    // Rows and columns up to these counts get no editor: with 2 such rows, row 3 is the first that
    // can be edited.
    if (sel.row1 <= m_sheet.GetStatRows() || sel.col1 <= m_sheet.GetStatCols())
        return FALSE;
    int locked = 0, hidden = 0;
    m_sheet.GetProt(&locked, &hidden);
    // CommitEditor reads this flag: for a hidden cell it closes the editor without writing what
    // was typed.
    m_bHiddenCell = hidden;
    if (!IsInputCellFill())
        return FALSE;
    sundry::SaveLog(kTraceSource, "check format");
    CString format = m_sheet.GetCellSetting();
    format.Trim();
    if (!IsInputCellShape(index, sel))
        return FALSE;
    sundry::SaveLog(kTraceSource, "check  RESERVE_CHARS");
    const CString shown = m_sheet.GetCellText(index, sel.row1, sel.col1);
    if (edit_rules::IsReservedText(shown)) {
        CString trace;
        trace.Format("value:%s,%d, is  RESERVE_CHARS (%%+-$=x), return", shown.GetString(),
                     static_cast<unsigned char>(shown[0]));
        sundry::SaveLog(kTraceSource, trace);
        return FALSE;
    }
    sundry::SaveLog(kTraceSource, "check  special fields");
    if (!FindEntryColumn(index, static_cast<int>(sel.row1), static_cast<int>(sel.col1), nullptr))
        sundry::SaveLog(kTraceSource, "before passed label");

    // The cell's own format stands unless a directive replaces it. A '*' segment sets "*" but the
    // search goes on, so a later '%' segment may still replace it; the first '%' segment that
    // applies to the column ends the search.
    CString finalFormat = format;
    CString customList;
    // GetKeyState gives a negative value while the key is down, because the high bit is then set.
    const bool altDown = GetKeyState(VK_MENU) < 0;
    for (const CString& segment :
         cell_directives::SplitSegments(RowDirectives(index, sel.row1, format))) {
        if (!cell_directives::IsDirective(segment))
            continue;
        if (segment[0] == '~') {
            // While the main frame is busy (it follows a cell, among
            // others) a box the selection lands on is not toggled.
            if (m_host->IsMainFrameBusy())
                return FALSE;
            sundry::SaveLog(kTraceSource, "check radio buttons");
            // A segment whose group does not contain this cell falls through to the next one, so a
            // row may hold several groups. Once a group claims the cell, no editor is opened on
            // it.
            if (HandleCheckGroup(segment, index, sel, form, page, byUser))
                return FALSE;
            continue;
        }
        if (segment[0] == '%') {
            const auto percent = cell_directives::ReadPercent(segment, m_bGifiList != 0, altDown);
            if (percent && cell_directives::AppliesToColumn(percent->columns, sel.col1)) {
                // A '%' segment without a code name keeps the format found so far and adds just
                // its custom list.
                if (!percent->code.name.IsEmpty())
                    finalFormat = percent->code.name;
                customList = percent->customList;
                break;
            }
            continue;
        }
        if (segment[0] == '*')
            finalFormat = "*";
    }
    return ShowEditorForCell(index, sel, finalFormat, customList, form, page);
}

BOOL DetailsViewCore::ShowEditorForCell(int index, const Selection& sel, const CString& format,
                                        const CString& customList, FORM_TYPE form, int page) {
    const RECT cell = m_sheet.CellsToRct(sel.row1, sel.col1, sel.row2, sel.col2);
    int alignment = 0, wordWrap = 0;
    m_sheet.GetAlign(&alignment, &wordWrap);
    // CommitEditor writes to the cell remembered here, not to whatever is selected by then. The
    // sheet, row and column must be at least 1, as the commit treats smaller values as no cell.
    m_editCell.sheet = index;
    m_editCell.row = static_cast<int>(sel.row1);
    m_editCell.col = static_cast<int>(sel.col1);
    m_editCell.lastRow = static_cast<int>(sel.row2);
    m_editCell.lastCol = static_cast<int>(sel.col2);
    m_editCell.format = format;
    CString value = m_sheet.GetCellText(index, sel.row1, sel.col1);
    // The filing deadline's time shows its default, the day's last minute.
    if (IsAtPlace(cells::InfoFilingTime, form, page, sel.row1, sel.col1) &&
        (value.IsEmpty() || value == "00:00"))
        value = "23:59";
    // A substituted 23:59 goes to the editor alone; the cell keeps its blank or 00:00 until a
    // commit writes it.
    ShowCellEditor(format, cell, alignment, value, wordWrap, customList);
    // This must follow ShowCellEditor, since both the editor kind and the list entries belong to
    // the editor just shown. The two kept places are the pick lists on this form that retain the
    // "CAN:" entries.
    if (IsForm(form, forms::T1135) && GetEditorKind() == EditorKind::PickList &&
        !IsAtPlace(cells::T1135KeptCanadaRow1, form, page, sel.row1, sel.col1) &&
        !IsAtPlace(cells::T1135KeptCanadaRow3, form, page, sel.row1, sel.col1))
        RemovePickListEntries("CAN:");
    // The flag serves one editor: OnSelChange has already passed it to ReadPercent, and it is
    // dropped here so that the next cell starts without it. A selection that ends before an editor
    // is shown leaves it set.
    m_bGifiList = 0;
    ShowCellNotice(index, static_cast<int>(sel.row1), static_cast<int>(sel.col1));
    return TRUE;
}

// The selected cell belongs to the group when a listed box is that cell or its entry column. The
// result is true even if ToggleCheckBox then refuses or changes nothing, which keeps a text editor
// from opening on a box.
bool DetailsViewCore::HandleCheckGroup(const CString& segment, int index, const Selection& sel,
                                       FORM_TYPE form, int page, BOOL byUser) {
    const auto group = cell_directives::ReadCheckGroup(segment);
    if (!group)
        return false;
    int entryCol = 0;
    if (!FindEntryColumn(index, static_cast<int>(sel.row1), static_cast<int>(sel.col1), &entryCol))
        entryCol = 0;
    for (const cell_directives::BoxCell& box : group->cells) {
        // A box without a sheet name lies on the current sheet, and a name that cannot be found is
        // treated the same way. A row of 0 means the selected row, so a box given as column 5
        // alone matches row 12, column 5 when row 12 is selected.
        int boxSheet = box.sheet.IsEmpty() ? index : SheetIndexOf(box.sheet);
        if (boxSheet < 1)
            boxSheet = index;
        const int boxRow = box.row > 0 ? box.row : static_cast<int>(sel.row1);
        if (boxSheet == index && boxRow == sel.row1 &&
            (box.col == sel.col1 || (entryCol > 0 && box.col == entryCol))) {
            ToggleCheckBox(segment, index, static_cast<int>(sel.row1),
                           static_cast<int>(sel.col1), form, page, byUser);
            return true;
        }
    }
    return false;
}

// The refusals come first and write nothing. After them the box is flipped, the rest of its group
// is cleared, the selection steps aside and the forms named in the row are added or removed.
void DetailsViewCore::ToggleCheckBox(const CString& segment, int index, int row, int col,
                                     FORM_TYPE form, int page, BOOL byUser) {
    // The box's value is kept in its entry column when the row has one.
    int valueCol = col;
    if (!FindEntryColumn(index, row, col, &valueCol))
        valueCol = col;
    if (IsLinkColour(m_sheet.GetFtColor())) {
        AfxMessageBox(kLinkedLineString, MB_OK);
        return;
    }
    if (m_bNavigating)
        return;
    if (col > 1 && m_sheet.GetCellText(index, row, col - 1).GetLength() > 0 &&
        m_sheet.GetCellValue(index, row, col - 1) == kDisabledBoxMark) {
        AfxMessageBox(kBoxDisabledString, MB_OK);
        return;
    }
    // A selection made by the program, as SelectCell does, may land on a box without flipping it.
    // The linked-line and disabled messages above are still shown in that case.
    if (!byUser)
        return;
    // A cleared box holds a single space, so the text is trimmed before the comparison. Anything
    // but a capital "X" counts as unchecked.
    CString current = m_sheet.GetCellText(index, row, valueCol);
    current.Trim();
    const bool checking = current != "X";
    if (checking) {
        // With two or more returns open, an X in the cell to the left blocks this box. The text to
        // the right of the box, in lower case, is filled into the message to say what is already
        // claimed.
        if (m_host->GetOpenReturnCount() >= 2 && col > 1 &&
            m_sheet.GetCellText(index, row, col - 1) == "X") {
            CString what = m_sheet.GetCellText(index, row, col + 1);
            what.MakeLower();
            CString text;
            AfxFormatString1(text, kSpouseClaimedString, what);
            AfxMessageBox(text, MB_OK);
            return;
        }
        // The confirmation is asked before anything is written, and for checking alone; clearing a
        // box needs none.
        if (!ConfirmCheckBox(row, col))
            return;
        EnterCellValue(index, row, valueCol, "X", kEntryText);
        SetInfoReturnChanged(TRUE);
        // The message is queued, so it is handled after this method has finished with the group
        // and the row's forms. The cell travels in one parameter with the row in the low word and
        // the column in the high word: row 12, column 5 gives 0x0005000C.
        PostMessage(m_hWndView, kPostLoadMessage, kCheckBoxCode,
                    MAKELPARAM(static_cast<WORD>(row), static_cast<WORD>(col)));
    } else {
        EnterCellValue(index, row, valueCol, " ", kEntryText);
        SetInfoReturnChanged(TRUE);
    }
    const auto group = cell_directives::ReadCheckGroup(segment);
    // Boxes of a group that is not independent work like radio buttons: the others are blanked
    // whichever way this one was flipped, so at most one stays checked and clearing it leaves
    // none.
    if (group && !group->independent) {
        for (const cell_directives::BoxCell& box : group->cells) {
            int boxSheet = box.sheet.IsEmpty() ? index : SheetIndexOf(box.sheet);
            if (boxSheet < 1)
                boxSheet = index;
            const int boxRow = box.row > 0 ? box.row : row;
            // Both the clicked column and the entry column are passed over, since either may be
            // the one the group lists; otherwise the loop would blank the value just entered.
            if (boxSheet == index && boxRow == row && (box.col == col || box.col == valueCol))
                continue;
            EnterCellValue(boxSheet, boxRow, box.col, " ", kEntryText);
        }
    }
    // Stepping to the column beside the value takes the selection off the box, so a further click
    // on it is again a change of selection and can flip it back.
    m_sheet.SetSel(row, valueCol + 1, row, valueCol + 1);
    m_host->SetModifiedFlag(TRUE);
    const bool jacketPage = IsForm(form, forms::T2) && (page == 2 || page == 3);
    // Checking a box can bring in forms from any page, while clearing one can take them away just
    // on pages 2 and 3 of the T2.
    if (checking || jacketPage)
        AddRowForms(index, row, checking, jacketPage);
}

// The form codes come from the row's text in the "R" column, and codes that name no known form are
// passed over. Checking adds the forms the return lacks; clearing removes held ones if
// removeOnClear is set, after a question when they have entries.
void DetailsViewCore::AddRowForms(int index, int row, bool checking, bool removeOnClear) {
    const int lineCol = FindHeaderColumn(index, "R");
    if (lineCol < 1)
        return;
    FormsPane* pane = GetFormsPane();
    if (!pane)
        return;
    bool changed = false;
    for (const CString& segment :
         cell_directives::SplitSegments(m_sheet.GetCellText(index, row, lineCol))) {
        for (const CString& code : cell_directives::ReadFormList(segment)) {
            const FORM_TYPE form = GetFormTypeFromName(code);
            if (form == FORM_TYPE(-1))
                continue;
            const bool held = m_host->HasForm(form);
            if (held && !checking && removeOnClear) {
                // One stray click must not drop what the user entered there.
                bool hasEntries = false;
                // Entry keys begin with "S=", the sheet name and a comma. For a sheet named AB the
                // tests accept "S=AB," and, with the comma swapped for an underscore, "S=AB_",
                // which takes in names such as AB_2. The separator keeps a sheet named ABC from
                // matching.
                const CString page1 = "S=" + SheetNameOf(form, 1) + ",";
                const CString whole = "S=" + SheetNameOf(form, -1) + ",";
                for (const auto& entry : Entries())
                    if (entry.first.Left(page1.GetLength()).CompareNoCase(page1) == 0 ||
                        entry.first.Left(whole.GetLength()).CompareNoCase(whole) == 0 ||
                        entry.first.Left(whole.GetLength() - 1).CompareNoCase(
                            whole.Left(whole.GetLength() - 1) + "_") == 0) {
                        hasEntries = true;
                        break;
                    }
                if (hasEntries) {
                    CString question;
                    AfxFormatString1(question, kRemoveFormString, code);
                    // Cancel keeps this form and goes on to the next code. The box itself has been
                    // cleared by then and stays cleared.
                    if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
                        continue;
                }
                HideCellEditor();
                pane->RemoveForm(form);
                pane->GoToForm(forms::T2, 1);
                changed = true;
            } else if (!held && checking) {
                HideCellEditor();
                pane->AddForm(form, TRUE, TRUE, FALSE);
                changed = true;
            }
        }
    }
    // Adding or removing may leave another sheet on show, as the removal above goes to page 1 of
    // the T2, so the sheet with the box is brought back once, after the last form.
    if (changed)
        SelectSheet(index);
}

// Scrolls the cell into view, selects it and runs the selection change as the program's own, so an
// editor may open but a check box is not flipped. A cell outside the sheet is ignored and still
// gives TRUE; FALSE means that an exception was caught.
BOOL DetailsViewCore::SelectCell(int row, int col) {
    try {
        if (row < 1 || row > m_sheet.GetMxRow() || col < 1 || col > m_sheet.GetMxCol())
            return TRUE;
        const int index = static_cast<int>(m_sheet.GetIndex());
        const int lineCol = FindHeaderColumn(index, "R");
        // A '/' anywhere in the row's "R" text keeps the sheet from scrolling, even when the cell
        // is out of view.
        const bool keepView = lineCol > 0 && m_sheet.GetCellText(index, row, lineCol).Find('/') >= 0;
        if (!keepView && m_sheet.GetCellsVisible(row, col, row, col) != 1) {
            int top = 0, left = 0, bottom = 0, right = 0;
            GetVisibleRange(&top, &left, &bottom, &right);
            const int width = std::max(0, right - left);
            // A row on the edge of the visible range counts as outside it, as it may be cut off.
            // Three rows are left above the target: row 20 puts row 17 on top, and rows 1 to 3 put
            // row 1 there.
            if (!(row > top && row < bottom))
                m_sheet.SetTpRow(row < 4 ? 1 : row - 3);
            // The cell is brought in near the right edge: with columns 1 to 9 in view the width is
            // 8, so column 12 makes column 7 the leftmost. The result is held at 1 or more.
            if (!(col > left && col < right))
                m_sheet.SetLfCol(std::max(1, col - width + 3));
        }
        m_sheet.SetSel(row, col, row, col);
        SetFocus(m_sheet.GetSafeHwnd());
        const FORM_TYPE form = GetSelectedFormId();
        if (form != g_lastPausedForm) {
            sundry::Delay(kFormPauseMs);
            g_lastPausedForm = form;
        }
        // OnSelChange does nothing while the flag is 0, and a caller such as CommitEditor holds it
        // at 0. It is raised after SetSel, so under such a caller the move itself is not answered
        // twice; the caller's guard later restores the old value.
        m_bHandleEvents = 1;
        OnSelChange(FALSE);
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

// On a linked line the work waits for a timer. Setting the same timer again restarts it, so moving
// quickly across linked cells does not run the selection change for each one. Other cells are
// handled at once as the user's own selection.
void DetailsViewCore::OnEngineSelChange() {
    if (!m_bHandleEvents)
        return;
    if (IsLinkColour(m_sheet.GetFtColor())) {
        SetTimer(m_hWndView, kSelChangeTimer, kSelChangeMs, nullptr);
        return;
    }
    OnSelChange(TRUE);
}

// Takes the editor's text through the checks, writes it and runs the follow-ups. There are two
// ways to stop early: some exits close the editor and drop the text, while a bad date, telephone,
// business or account number returns with the editor left as it is, so the entry can be corrected.
void DetailsViewCore::CommitEditor(BOOL fromPickList, BOOL asNumber) {
    ClearedFlag events(&m_bHandleEvents);
    // An editor shown without a cell of the selection change has nowhere
    // to commit to.
    if (!IsEditorVisible() || m_editCell.sheet < 1 || m_editCell.row < 1 || m_editCell.col < 1)
        return;
    if (!IsEditorChanged() || m_bHiddenCell) {
        HideCellEditor();
        m_bHiddenCell = 0;
        return;
    }
    const int index = m_editCell.sheet;
    const int row = m_editCell.row;
    const int col = m_editCell.col;
    // Typed text passes this test, which guards pick lists alone. The colour is that of the
    // current selection, not looked up through the remembered edit cell.
    if (fromPickList && IsLinkColour(m_sheet.GetFtColor())) {
        AfxMessageBox(kLinkedLineString, MB_OK);
        HideCellEditor();
        return;
    }
    // The text is what gets written; the display form, when there is one, is handed to the
    // follow-ups, where the S552 code rows use it.
    CString display;
    CString text = GetEditorValue(&display);
    text.Trim();
    if (edit_rules::IsNeverCommitted(text)) {
        HideCellEditor();
        return;
    }
    int page = 1;
    const FORM_TYPE form = GetSelectedFormId(&page);
    if (fromPickList && text.IsEmpty() && IsAtPlace(cells::T2AlbertaJurisdiction, form, page, row, col)) {
        AfxMessageBox("Please select a provincial or territorial jurisdiction", MB_OK);
        HideCellEditor();
        return;
    }
    // A class chosen anew forgets the rate chosen for the class before.
    const CcaClassColumns* cca = nullptr;
    for (const CcaClassColumns& columns : kCcaClassColumns)
        if (fromPickList && IsAtPlace(columns.classes, form, page, row, col))
            cca = &columns;
    // The distance between the two blocks is added to the chosen row: if the classes began at row
    // 10 and the rate texts at row 40, a class chosen in row 12 would have its rate in row 42.
    const int rateRow = cca ? row + (cca->rateTexts.firstRow - cca->classes.firstRow) : 0;
    CString previousRate;
    if (cca && !text.IsEmpty()) {
        // The old rate text is read before the rate is cleared, because the rate dialog is given
        // it as the previous rate. An empty choice leaves the old rate alone.
        previousRate = GetCellText(index, rateRow, cca->rateTexts.firstCol);
        EnterCellText(index, rateRow, cca->rates.firstCol, "", TRUE);
    }
    const EditorKind kind = GetEditorKind();
    if (kind == EditorKind::Date) {
        double date = 0;
        if (!GetEditorDate(&date)) {
            m_sheet.SetSel(row, col, row, col);
            AfxMessageBox(kInvalidDateString, MB_OK);
            return;
        }
    }
    if (kind == EditorKind::Telephone && edit_rules::IsAreaCodeInvalid(text)) {
        m_sheet.SetSel(row, col, row, col);
        AfxMessageBox("Area Code is invalid", MB_OK);
        return;
    }
    CString refusal;
    if (IsAtPlace(cells::T2BusinessNumber, form, page, row, col))
        refusal = edit_rules::CheckBusinessNumber(text);
    else if (IsAtPlace(cells::T2AccountNumber, form, page, row, col))
        refusal = edit_rules::CheckAccountNumber(text);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_OK);
        return;
    }
    if (cca) {
        const double ccaClass = atof(text);
        CString rate;
        int choice = 0;
        // A class with a list of rates gets the rate dialog; the class 12 question is asked only
        // when no such list exists. An empty text converts to 0.
        if (!CcaRatesFor(ccaClass).rates.empty()) {
            if (ChooseCcaRate(ccaClass, previousRate, &rate))
                EnterCellAmount(index, rateRow, cca->rates.firstCol, atof(rate), TRUE, FALSE);
        } else if (ccaClass == kHalfYearRuleClass) {
            const int mark = cca->halfYearMarks.firstCol;
            // The answer runs opposite to the mark: 0 stands for an "X" in the cell and 1 for an
            // empty one. The present state is passed in, so a dialog that leaves the choice
            // untouched writes the same state back.
            choice = GetCellText(index, row, mark) == kHalfYearRuleMark ? 0 : 1;
            if (AskHalfYearRule(&choice))
                EnterCellText(index, row, mark, choice ? "" : kHalfYearRuleMark, TRUE);
        }
    }
    const cells::Address* naColumn = nullptr;
    if (IsAtPlace(cells::S8CcaRateTexts2, form, page, row, col))
        naColumn = &cells::S8CcaRates2;
    else if (IsAtPlace(cells::S8CcaRateTexts3, form, page, row, col))
        naColumn = &cells::S8CcaRates3;
    if (naColumn) {
        // In the rate text columns "NA", in either case, is the one entry accepted. It is copied
        // to the rate column here and then written to its own cell below; any other text is
        // dropped with the editor.
        if (text.CompareNoCase("NA") != 0) {
            HideCellEditor();
            return;
        }
        EnterCellValue(index, row, naColumn->firstCol, text, kEntryText, FALSE, FALSE, FALSE,
                       FALSE);
    }
    if (IsForm(form, forms::S100) && (page == 4 || page == 5)) {
        CString kept;
        // Allowed characters and line breaks are kept as they are. A tab becomes four spaces, a
        // backtick and the Windows curly apostrophe 0x92 become a plain apostrophe, and what
        // remains is dropped.
        for (int i = 0; i < text.GetLength(); ++i) {
            const char c = text[i];
            if (IsAllowedChar(c) || c == '\r' || c == '\n')
                kept += c;
            else if (c == '\t')
                kept += "    ";
            else if (c == '`' || c == '\x92')
                kept += '\'';
        }
        text = kept;
    }
    if (!CheckEnteredText(text))
        return;
    // Both members carry results from the write to RunCommitFollowUps. They are reset first so
    // that an override or a next column left from an earlier commit is not acted on again.
    m_bOverrideCommitted = false;
    m_nGifiNextColumn = -1;
    if (!WriteCommittedText(index, row, col, text, asNumber))
        return;
    RunCommitFollowUps(index, row, col, text, display.IsEmpty() ? text : display);
}

// The first directive that applies to the column decides. True means that it has dealt with the
// text, even if nothing was written, and the caller must then skip the ordinary write.
bool DetailsViewCore::ApplyLimitOrOneOf(int index, int row, int col, const CString& directives,
                                        CString text) {
    for (const CString& segment : cell_directives::SplitSegments(directives)) {
        if (const auto one = cell_directives::ReadOneOf(segment)) {
            if (!cell_directives::AppliesToColumn(one->columns, col))
                continue;
            if (text.GetLength() == 1)
                text.MakeUpper();
            CString letters = one->letters;
            letters.MakeUpper();
            // A single letter is compared in upper case, so "y" against the letters "yn" is stored
            // as "Y". A longer text or another letter is ignored and the cell keeps its value.
            if (text.GetLength() == 1 && letters.Find(text[0]) >= 0) {
                m_sheet.SetCellText(index, row, col, text);
                EnterCellValue(index, row, col, text, kEntryText, FALSE, FALSE, FALSE, FALSE);
            }
            return true;
        }
        if (const auto limit = cell_directives::ReadLimit(segment)) {
            if (!cell_directives::AppliesToColumn(limit->columns, col))
                continue;
            // The limit is either a fixed number or the value of another cell, which lies in the
            // edited row when the directive names no row.
            const double most =
                limit->isNumber
                    ? limit->number
                    : m_sheet.GetCellValue(index, limit->row > 0 ? limit->row : row, limit->col);
            // Thousands commas are removed before the comparison. With a limit of 1000, "1,500" is
            // read as 1500 and replaced by "1000.00"; a value equal to the limit is entered as
            // typed.
            text.Remove(',');
            if (AtofC(text) > most)
                EnterCellValue(index, row, col, FormatFixedC(most, 2), kEntryNumber, TRUE, FALSE,
                               FALSE, FALSE);
            else
                EnterCellValue(index, row, col, text, kEntryNumber, TRUE, TRUE, FALSE, FALSE);
            return true;
        }
    }
    return false;
}

// False means the input is over a limit, and CommitEditor then stops without closing the editor.
// True also covers the cases where nothing needed writing, so the follow-ups still run. The text
// is a copy, and its conversion here does not reach the caller.
bool DetailsViewCore::WriteCommittedText(int index, int row, int col, CString text,
                                         BOOL asNumber) {
    // The GIFI code check reads the text as committed, before a number
    // format converts it.
    const CString committed = text;
    const CString oldText = m_sheet.GetCellText(index, row, col);
    const int lineCol = FindHeaderColumn(index, "R");
    const CString directives =
        lineCol > 0 ? m_sheet.GetCellText(index, row, lineCol) : CString();
    if (ApplyLimitOrOneOf(index, row, col, directives, text))
        return true;
    m_sheet.SetSel(row, col, row, col);
    // A value shown in a calculated cell is typed into its entry column
    // (an override); a formula cell without one is not written.
    int target = col;
    const bool overriding = FindEntryColumn(index, row, col, &target) != FALSE;
    if (!overriding)
        target = col;
    if (!overriding && !m_sheet.GetCellFormula(index, row, col).IsEmpty())
        return true;
    m_bOverrideCommitted = overriding;
    if (oldText.IsEmpty() && text.IsEmpty())
        return true;
    const CString& format = m_editCell.format;
    int kind = asNumber ? kEntryNumber : kEntryText;
    bool removed = false;
    // Branches that have already put the value into the sheet leave this false and rely on the
    // Recal below. The time branch sets it, having written nothing itself, and leaves the writing
    // to EnterCellValue.
    bool apply = false;
    int page = 1;
    const FORM_TYPE form = GetSelectedFormId(&page);
    if (IsNumberFormat(format) || format == "CCA" || asNumber) {
        const edit_rules::NumberCommit number = edit_rules::ConvertNumberText(text, format);
        if (number.overLimit) {
            AfxMessageBox("The input is over the limit.", MB_OK);
            return false;
        }
        if (number.empty) {
            ClearCellValues(index, row, target);
            removed = true;
            text.Empty();
        } else {
            m_sheet.SetCellValue(index, row, target, number.value);
            text = number.text;
        }
        kind = kEntryNumber;
    } else if (format.CompareNoCase("YYYY/MM/DD") == 0) {
        kind = kEntryNumber;
        // An all-zero date stays visible in the cell as text, but is entered as a removed value
        // with an empty string. The month, year and time formats below treat their zero forms
        // likewise.
        if (text == "0000/00/00") {
            m_sheet.SetCellText(index, row, target, text);
            removed = true;
        } else {
            double date = 0;
            if (!GetEditorDate(&date))
                return true;
            const long serial = edit_rules::StoredDaySerial(date);
            // The same day chosen again is not written, which also leaves the year end below
            // untouched. The floor drops a time of day from the stored value before the
            // comparison.
            if (!oldText.IsEmpty() &&
                std::floor(m_sheet.GetCellValue(index, row, target)) == double(serial))
                return true;
            m_sheet.SetCellValue(index, row, target, double(serial));
            text = FormatFixedC(double(serial), 6);
            const cells::Address* yearEnd = nullptr;
            if (IsAtPlace(cells::T2TaxYearStartEntry, form, page, row, col))
                yearEnd = &cells::T2TaxYearEndEntry;
            else if (IsAtPlace(cells::AssociatedYearStarts, form, page, row, col))
                yearEnd = &cells::AssociatedYearEnds;
            if (yearEnd) {
                // The first day counts as part of the year, hence the minus 1: a start serial of
                // 45000 with 365 days gives an end of 45364. The end is entered in the same row
                // whenever a new start date is written.
                const double end = double(serial) + GetDaysInTaxYear(date) - 1;
                EnterCellValue(index, row, yearEnd->firstCol, FormatFixedC(end, 6), kEntryNumber,
                               TRUE, FALSE, FALSE, TRUE);
            }
        }
    } else if (format.CompareNoCase("MM/DD") == 0 || format.CompareNoCase("YYYY/MM") == 0) {
        kind = kEntryNumber;
        if (text == "00/00" || text == "0000/00") {
            m_sheet.SetCellText(index, row, target, text);
            removed = true;
        } else {
            if (AtofC(text) == m_sheet.GetCellValue(index, row, target))
                return true;
            double date = 0;
            if (!GetEditorDate(&date))
                return true;
            m_sheet.SetCellValue(index, row, target, std::floor(date));
            text = FormatFixedC(std::floor(date), 6);
        }
    } else if (format.CompareNoCase("hh:mm:ss") == 0) {
        if (text == "00:00:00") {
            m_sheet.SetCellText(index, row, target, text);
            removed = true;
        } else {
            apply = true;
        }
    } else {
        text.TrimRight();
        if (text == oldText)
            return true;
        if (text.GetLength() > edit_rules::kMaxTextLength) {
            AfxMessageBox("The input is over the limit.", MB_OK);
            return false;
        }
        m_sheet.SetCellText(index, row, target, text);
        // Texts typed in an auto-complete editor are remembered, cut to their first 100
        // characters; the cell itself has received the whole text.
        if (!text.IsEmpty() && GetEditorKind() == EditorKind::AutoComplete)
            RememberTypedText(text.Left(100));
    }
    EnterCellValue(index, row, target, removed ? CString() : text, kind, apply, removed, FALSE,
                   FALSE);
    if (!apply)
        m_sheet.Recal();
    // This point is reached once a value has been written or removed. The returns above for an
    // unchanged text, a formula cell or a limit directive pass it by.
    CheckCommittedGifiCode(index, row, col, committed);
    return true;
}

void DetailsViewCore::RunCommitFollowUps(int index, int row, int col, const CString& text,
                                         const CString& display) {
    int page = 1;
    const FORM_TYPE form = GetSelectedFormId(&page);
    const int lineCol = FindHeaderColumn(index, "R");
    const CString directives = lineCol > 0 ? m_sheet.GetCellText(index, row, lineCol) : CString();
    // The text is the editor's, from before any conversion. An empty one or exactly "0.00" brings
    // in no forms.
    if (!directives.IsEmpty() && !text.IsEmpty() && text != "0.00") {
        bool added = false;
        FormsPane* pane = GetFormsPane();
        for (const CString& segment : cell_directives::SplitSegments(directives))
            for (const CString& code : cell_directives::ReadFormList(segment)) {
                const FORM_TYPE wanted = GetFormTypeFromName(code);
                // A form the return already holds is skipped, and unlike a cleared check box an
                // emptied cell removes none.
                if (wanted == FORM_TYPE(-1) || m_host->HasForm(wanted) || !pane)
                    continue;
                HideCellEditor();
                pane->AddForm(wanted, TRUE, TRUE, FALSE);
                added = true;
            }
        if (added)
            SelectSheet(index);
    }
    AfterCommitJacket(index, row, col);
    AfterCommitS8(index, row, col);
    if (gifi_input::GifiFormOf(form) != gifi_input::GifiForm::None)
        ShowGifiRows(form, page, row);
    if (IsAtPlace(cells::S552CodeRows, form, page, row, col))
        AfterCommitS552Code(index, row, display);
    if (IsAtPlace(cells::T661ProjectCells, form, page, row, col))
        AfxMessageBox(kProjectFormString, MB_OK | MB_ICONINFORMATION);
    if (m_bOverrideCommitted)
        MarkOverride(TRUE);
    SetInfoReturnChanged(TRUE);
    // The editor has to be closed before SelectCell below, which may open a new one on the next
    // cell; hiding it afterwards would close that one instead.
    HideCellEditor();
    SetFocus(m_sheet.GetSafeHwnd());
    // After a GIFI code or description the amount of the row is next; the
    // key that committed does not move on from there.
    if (m_nGifiNextColumn > 0) {
        m_bSkipMove = 1;
        SelectCell(row, m_nGifiNextColumn);
    }
}
