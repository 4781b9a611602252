// Going to a cell by sheet and reference, and the cell action: a double
// click, or F2, on a cell whose value is entered somewhere else opens that
// place, an address dialog or a choice of related forms.
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/ActionDirectives.h"
#include "Ledgerly/forms/items/CellAddress.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Sundry/NumberHelpers.h"
#include "Sundry/ReferenceLists.h"
#include "T2Data/ContractCells.h"
#include "platform/message_format.h"
#include "platform/responder.h"

namespace {

// The font colours of cells whose value is entered in another place, and of
// cells with an action.
constexpr COLORREF kGreenFont = 0x008000;
constexpr COLORREF kTealFont = 0x808000;
constexpr COLORREF kPurpleFont = 0x800080;

// The "Ref" rows that hold the options' information: a source there opens
// the Options sheet.
constexpr int kLastOptionsRow = 12;
// A source on "Ref" or a form's first page left of this column, or in row
// 1, is a copy of another cell: it is followed once more.
constexpr int kFirstEntryColumn = 6;

struct ProvinceRow {
    const char* code;
    FORM_TYPE form;
    int page;
};
constexpr ProvinceRow kProvinceSchedules[] = {
    {"ON", forms::S500, 1}, {"MB", forms::S383, 2}, {"SK", forms::S411, 2}, {"BC", forms::S427, 3},
    {"NS", forms::S346, 2}, {"NO", forms::S346, 2}, {"NB", forms::S366, 2}, {"YT", forms::S443, 2},
    {"NL", forms::S5NL, 1}, {"XO", forms::S5NL, 1}, {"NU", forms::S5NU, 1}, {"PE", forms::S5PE, 1},
    {"MJ", forms::S5, 8},
};
// S5's page of the provinces' taxes, shown whatever the province when the
// return holds S5.
constexpr int kS5ProvincePage = 8;

bool HoldsCell(const cells::Address& place, int row, int col) {
    return row >= place.firstRow && row <= place.lastRow && col >= place.firstCol &&
           col <= place.lastCol;
}

bool IsCopySheet(const CString& sheet) {
    return sheet.CompareNoCase(cells::RefProvince.sheet) == 0 || sheet.Right(2) == "_1";
}

CString WithoutDollars(CString formula) {
    formula.Remove('$');
    return formula;
}

} // namespace

std::optional<DetailsViewCore::FormPage>
DetailsViewCore::ProvinceScheduleFor(const CString& province, bool hasS5) {
    if (hasS5)
        return FormPage{forms::S5, kS5ProvincePage};
    CString code = province;
    code.Trim();
    for (const ProvinceRow& row : kProvinceSchedules)
        if (code.CompareNoCase(row.code) == 0)
            return FormPage{row.form, row.page};
    return std::nullopt;
}

BOOL DetailsViewCore::GoToCell(const CString& sheetName, const CString& cellRef) {
    FormsPane* pane = GetFormsPane();
    if (!pane || pane->GoToSheet(sheetName) != 0)
        return FALSE;
    int row = -1, col = -1;
    if (!ParseCellAddress(cellRef, &row, &col) || row < 1)
        return FALSE;
    EditingSelectCell(row, col);
    return TRUE;
}

BOOL DetailsViewCore::GoToFormCell(FORM_TYPE form, int page, const CString& cellRef) {
    return GoToCell(SheetNameOf(form, page), cellRef);
}

void DetailsViewCore::OnCellActionKey() {
    long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    m_sheet.GetSel(0, &row1, &col1, &row2, &col2);
    if (row1 >= 1 && col1 >= 1)
        OnCellAction(static_cast<int>(row1), static_cast<int>(col1));
}

BOOL DetailsViewCore::OnCellAction(int row, int col) {
    if (!m_bHandleEvents)
        return TRUE;
    m_bDoubleClick = 1;
    const CString sheetName = GetCurrentSheetName();
    const DWORD colour = m_sheet.GetFtColor();
    const bool clientLetter = sheetName.CompareNoCase(SheetNameOf(forms::CLIENTLETTER, 1)) == 0;
    if (colour != kGreenFont && colour != kTealFont && colour != kPurpleFont && !clientLetter)
        return TRUE;
    CTempValue quiet(m_bHandleEvents, 0);
    EditingHide();
    const cells::Address& provinceLink = cells::T2ProvinceScheduleLink;
    const cells::Address& optionsLink = cells::T2OptionsLink;
    const bool jacketLastPage =
        sheetName.CompareNoCase(SheetNameOf(provinceLink.form, provinceLink.page)) == 0;
    if (jacketLastPage && HoldsCell(provinceLink, row, col)) {
        const cells::Address& province = cells::RefProvince;
        const auto schedule = ProvinceScheduleFor(GetCellText(province.sheet, province.a1),
                                                  m_host && m_host->HasForm(forms::S5));
        if (schedule)
            if (FormsPane* pane = GetFormsPane())
                pane->GoToForm(schedule->form, schedule->page);
        return TRUE;
    }
    if (jacketLastPage && HoldsCell(optionsLink, row, col)) {
        if (m_host)
            m_host->ShowOptions(1);
        return TRUE;
    }
    if (clientLetter) {
        EditClientLetter();
        return TRUE;
    }
    const int sheet = static_cast<int>(m_sheet.GetIndex());
    const int lineCol = FindHeaderColumn(sheet, "R");
    const CString rowText = lineCol > 0 ? GetCellText(sheet, row, lineCol) : CString();
    if (RunAddressAction(row, col, rowText))
        return TRUE;
    if (const auto goTo = action_directives::FindGoTo(rowText, col)) {
        CString target = goTo->target;
        if (goTo->IsChoiceList() && !ChooseRelatedForm(goTo->target, &target))
            return TRUE;
        return FollowTarget(row, col, target, false);
    }
    // The source of the cell's value: its formula, or the first formula of
    // the selected columns of its row; a plain reference on the same sheet
    // is read through.
    CString formula = WithoutDollars(m_sheet.GetCellFormula(0, row, col));
    if (formula.IsEmpty()) {
        long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        m_sheet.GetSel(0, &row1, &col1, &row2, &col2);
        for (long c = col1; c >= 1 && c <= col2 && formula.IsEmpty(); ++c)
            formula = WithoutDollars(m_sheet.GetCellFormula(0, row, c));
    }
    if (!formula.IsEmpty() && formula.Find('!') < 0) {
        CString ref = formula;
        ref.TrimLeft('=');
        int refRow = -1, refCol = -1;
        SplitCellAddress(ref, &refRow, &refCol);
        if (refRow < 1 || refCol < 1)
            ParseArgumentCell(formula, &refRow, &refCol);
        if (refRow >= 1 && refCol >= 1)
            formula = WithoutDollars(m_sheet.GetCellFormula(0, refRow, refCol));
    }
    CString sourceSheet, sourceCell;
    bool otherReturn = false;
    if (FindSourceCell(row, col, formula, &sourceSheet, &sourceCell, &otherReturn) != 0)
        return TRUE;
    int sourceRow = -1, sourceCol = -1;
    if (IsCopySheet(sourceSheet) && ParseCellAddress(sourceCell, &sourceRow, &sourceCol) &&
        (sourceRow == 1 || sourceCol < kFirstEntryColumn)) {
        const CString again = WithoutDollars(GetCellFormula(sourceSheet, sourceCell));
        CString sheet2, cell2;
        bool other2 = false;
        if (!again.IsEmpty() && FindSourceCell(row, col, again, &sheet2, &cell2, &other2) == 0) {
            sourceSheet = sheet2;
            sourceCell = cell2;
            otherReturn = other2;
        }
    }
    return FollowTarget(row, col, sourceSheet + "!" + sourceCell, otherReturn);
}

BOOL DetailsViewCore::RunAddressAction(int row, int col, const CString& rowText) {
    const auto address = action_directives::FindAddress(rowText, col);
    if (!address)
        return FALSE;
    const int sheet = static_cast<int>(m_sheet.GetIndex());
    CString text = GetCellText(sheet, row, address->targetCol);
    if (EditAddress(text))
        EnterCellValue(sheet, row, address->targetCol, text, kEntryText, TRUE, TRUE, FALSE, FALSE);
    return TRUE;
}

BOOL DetailsViewCore::FollowTarget(int row, int col, CString target, bool otherReturn) {
    struct BusyGuard {
        DetailsViewHost* host;
        explicit BusyGuard(DetailsViewHost* h) : host(h) {
            if (host)
                host->SetBusy(true);
        }
        ~BusyGuard() {
            if (host)
                host->SetBusy(false);
        }
    } busy(m_host);
    const auto split = [](const CString& text, CString* sheet, CString* cell) {
        const int bang = text.Find('!');
        *sheet = bang < 0 ? text : text.Left(bang);
        *cell = bang < 0 ? CString() : text.Mid(bang + 1);
        sheet->Trim();
        cell->Trim();
    };
    CString sheet, cell;
    split(target, &sheet, &cell);
    FORM_TYPE form = GetFormTypeFromName(sheet);
    int cellRow = -1, cellCol = -1;
    if (form == FORM_TYPE(-1)) {
        // A place on a sheet that is no form: its own formula says where the
        // value comes from, followed once.
        if (ParseCellAddress(cell, &cellRow, &cellCol) && cellRow >= 1) {
            const CString formula = WithoutDollars(GetCellFormula(sheet, cell));
            CString sheet2, cell2;
            bool other2 = false;
            if (!formula.IsEmpty() &&
                FindSourceCell(row, col, formula, &sheet2, &cell2, &other2) == 0 &&
                GetFormTypeFromName(sheet2) != FORM_TYPE(-1)) {
                sheet = sheet2;
                cell = cell2;
                otherReturn = other2;
                form = GetFormTypeFromName(sheet);
            }
        }
        if (form == FORM_TYPE(-1)) {
            if (sheet.CompareNoCase(cells::RefProvince.sheet) == 0 && cellRow >= 1 &&
                cellRow <= kLastOptionsRow && m_host)
                m_host->ShowOptions(1);
            return TRUE;
        }
    }
    if (!IsSelectableForm(form)) {
        const CString province = GetCellText(cells::RefProvince.sheet, cells::RefProvince.a1);
        const CString text =
            FormatMessageText(IDS_FORM_NOT_FOR_PROVINCE,
                              {GetFormCodeName(form),
                               sundry::GetProvinceName(sundry::GetProvinceFromAbbr(province))});
        ShowMessage(text, MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    if (cell.IsEmpty())
        cell = sundry::GetCellRefFromRowCol(action_directives::kDefaultTargetRow,
                                            action_directives::kDefaultTargetCol);
    if (otherReturn) {
        // The source is in the other open return: it becomes the active one
        // first. Without one there is nowhere to go.
        DetailsViewCore* other = m_host ? m_host->SwitchToOtherReturn() : nullptr;
        if (other)
            other->GoToCell(sheet, cell);
        return TRUE;
    }
    GoToCell(sheet, cell);
    return TRUE;
}
