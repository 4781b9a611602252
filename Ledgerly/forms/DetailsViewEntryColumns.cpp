// Where a form row's value is typed when it shows in another cell (the
// entry column), the Override command that takes such a value back, the
// comment and override fills put back on a sheet, and the sheets whose
// borderless cells take typing.
#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/RangeKeys.h"
#include "Ledgerly/forms/items/CellAddress.h"
#include "Sundry/FieldValidation.h"
#include "Sundry/TextHelpers.h"
#include "T2Data/ContractCells.h"
#include "platform/window.h"
#include "platform/window/input.h"

namespace {

// The engine's format text of a cell that only takes the entered value.
constexpr const char* kEntryCellFormat = ";;;";
// The scan's end on a sheet without a line column.
constexpr int kScanEndWithoutLineColumn = 100;
// An IF( shortcut names one cell: a few letters and digits.
constexpr int kLongestShortcut = 6;

struct FreeEntrySheet {
    FORM_TYPE form;
    int page;
};
// The sheets whose cells take typing without a top or bottom border.
constexpr FreeEntrySheet kFreeEntrySheets[] = {
    {forms::S502, 3}, {forms::S515, 1}, {forms::S507, 1}, {forms::S507, 2}, {forms::S13, 1},
    {forms::AS12, 1}, {forms::S22, 1},  {forms::S34, 2},  {forms::S38, 3},  {forms::AS21, 3},
    {forms::AS21, 4}, {forms::S46, 1},  {forms::INVOICE, 1}, {forms::T1197, 1}, {forms::CBC, 4},
};

int LowForm(FORM_TYPE form) {
    return static_cast<int>(form & 0xFFFF);
}

} // namespace

BOOL DetailsViewCore::FindEntryColumn(int sheet, int row, int col, int* entryCol) {
    // Whatever is found, the selection and the event flag are as they were.
    long saved[4] = {};
    m_sheet.GetSel(0, &saved[0], &saved[1], &saved[2], &saved[3]);
    CTempValue quiet(m_bHandleEvents, 0);
    struct RestoreSelection {
        CSheet_main& sheet;
        const long* at;
        ~RestoreSelection() { sheet.SetSel(at[0], at[1], at[2], at[3]); }
    } restore{m_sheet, saved};

    m_sheet.SetSel(row, col, row, col);
    int locked = 0, hidden = 0;
    m_sheet.GetProt(&locked, &hidden);
    if (locked)
        return FALSE;
    CString formula = m_sheet.GetCellFormula(sheet, row, col);
    const FORM_TYPE selected = GetSelectedFormId();
    if (!formula.IsEmpty() && selected != forms::S8 && selected != forms::AS13) {
        formula.MakeUpper();
        if (formula.Left(3) == "IF(" && formula.Find("IF(", 3) < 0) {
            const CString tested = sundry::GetSubString(formula, "IF(", "=\"\",");
            int testedRow = 0, testedCol = 0;
            if (!tested.IsEmpty() && tested.GetLength() < kLongestShortcut &&
                sundry::IsAlphNumberChar(tested) &&
                ParseCellAddress(tested, &testedRow, &testedCol) && testedRow > 0) {
                if (entryCol)
                    *entryCol = testedCol;
                return TRUE;
            }
        }
    }
    const int lineCol = FindHeaderColumn(sheet, "R");
    const int end = lineCol > 0 ? lineCol : kScanEndWithoutLineColumn;
    for (int scan = col + 1; scan < end; ++scan) {
        m_sheet.SetSel(row, scan, row, scan);
        if (m_sheet.GetCellSetting() == kEntryCellFormat &&
            m_sheet.GetCellFormula(sheet, row, scan).IsEmpty()) {
            if (entryCol)
                *entryCol = scan;
            return TRUE;
        }
    }
    return FALSE;
}

DetailsViewCore::CommandState DetailsViewCore::OnUpdateOverride(POINT pointer) {
    CommandState state;
    int row = 0, col = 0;
    PixelToCell(pointer.x, pointer.y, &row, &col);
    m_overrideCell = GridCell{row, col};
    const int sheet = static_cast<int>(m_sheet.GetIndex());
    // The tax-year dates are never overridden.
    const cells::Address& dates = cells::T2TaxYearDates;
    if (sheet == SheetIndexOf(dates.form, dates.page) && row >= dates.firstRow &&
        row <= dates.lastRow && col >= dates.firstCol && col <= dates.lastCol)
        return state;
    if (row < 1 || col < 1)
        return state;
    if (!IsEditorVisible())
        m_sheet.SetSel(row, col, row, col);
    int entryCol = 0;
    if (!FindEntryColumn(sheet, row, col, &entryCol))
        return state;
    state.enabled = true;
    state.checked = !m_sheet.GetCellText(sheet, row, entryCol).IsEmpty();
    return state;
}

DetailsViewCore::CommandState DetailsViewCore::OnUpdateOverrideAtPointer() {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(m_sheet.GetSafeHwnd(), &at);
    return OnUpdateOverride(at);
}

void DetailsViewCore::OnOverride() {
    const GridCell cell = m_overrideCell;
    if (cell.row < 1 || cell.col < 1)
        return;
    int entryCol = 0;
    if (!FindEntryColumn(static_cast<int>(m_sheet.GetIndex()), cell.row, cell.col, &entryCol))
        return;
    HideCellEditor();
    OverrideAt(cell.row, cell.col, entryCol);
}

void DetailsViewCore::RestoreCellMarks(const CString& sheetName, BOOL show) {
    CString name = sheetName.IsEmpty() ? GetCurrentSheetName() : sheetName;
    name.MakeUpper();
    long saved[4] = {};
    m_sheet.GetSel(0, &saved[0], &saved[1], &saved[2], &saved[3]);
    const int sheet = static_cast<int>(m_sheet.GetIndex());
    const auto paint = [&](const std::map<CString, CString>& marks, COLORREF colour,
                           bool needsEntryColumn) {
        for (const auto& mark : marks) {
            CString keySheet;
            int row1 = -1, row2 = -1, col1 = -1, col2 = -1;
            ParseRangeKey(mark.first, &keySheet, &row1, &row2, &col1, &col2);
            // A stored key missing a number, or with one empty (read as 0),
            // names no range: painting it would reach column or row 0 and
            // fill cells the mark never covered.
            if (keySheet != name || row1 < 1 || row2 < 1 || col1 < 1 || col2 < 1)
                continue;
            if (needsEntryColumn && !FindEntryColumn(sheet, row1, col1, nullptr))
                continue;
            m_sheet.SetSel(row1, col1, row2, col2);
            if (show) {
                int pattern = 0;
                DWORD fg = 0, bg = 0;
                m_sheet.GetPatStyle(&pattern, &fg, &bg);
                m_sheet.SetPatStyle(pattern, colour, colour);
            } else {
                m_sheet.SetPatStyle(1, kPlainFill, kPlainFill);
            }
        }
    };
    paint(m_mapComments, kCommentFill, false);
    paint(m_mapOverrides, kOverrideFill, true);
    m_sheet.SetSel(saved[0], saved[1], saved[2], saved[3]);
}

BOOL DetailsViewCore::IsFreeEntrySheet() const {
    const int active = static_cast<int>(m_sheet.GetIndex());
    for (const FreeEntrySheet& free : kFreeEntrySheets)
        if (active == SheetIndexOf(free.form, free.page))
            return TRUE;
    int page = 0;
    const FORM_TYPE selected = GetSelectedFormId(&page);
    if (LowForm(selected) == LowForm(forms::S71) || LowForm(selected) == LowForm(forms::S72))
        return TRUE;
    if (active != SheetIndexOf(selected, 1))
        return FALSE;
    return LowForm(selected) == LowForm(forms::T106SLIP) || selected == forms::T1134 ||
           LowForm(selected) == LowForm(forms::T1134SUPP);
}
