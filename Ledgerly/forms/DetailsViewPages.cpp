// Showing a form: its title and page tabs, and each page with only its own
// area (left of the line-number column "R", above the row marked "R").
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/GifiInputRules.h"
#include "Ledgerly/forms/items/RowItems.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Sundry/FormKinds.h"
#include "platform/message_format.h"
#include "platform/responder.h"
#include "platform/window.h"

namespace {

// A sheet the engine still shows whole has never been laid out.
constexpr long kWholeSheetRows = 65535;
constexpr long kWholeSheetCols = 256;
// S101's columns E and M stay hidden.
constexpr long kS101HiddenCols[] = {5, 13};
// The flag over page 1 of the information returns, in cell coordinates,
// stretched (anisotropic mapping).
constexpr float kFlagArea[] = {1.2f, 0.5f, 2.8f, 1.5f};
constexpr long kPictureMapping = 8;
// The "R" rows that may name a page's pictures.
constexpr long kFirstPicturesRow = 2;
constexpr long kLastPicturesRow = 4;
// AT1 page 2 shows line 065 only when T2 line 750 names Alberta.
constexpr int kAt1Line065 = 65;
constexpr int kT2Line750 = 750;
constexpr const char* kLine750Message =
    "Please claim line 750 on T2 as 'AB' in order to show the amount on line 065 on page 2 on "
    "AT1.";
// The T2 page whose conditional rows are hidden again at every showing.
constexpr int kT2RowRulesPage = 7;

bool ShowsFlag(FORM_TYPE form) {
    return form == forms::T106 || form == forms::T1134 || form == forms::CBC ||
           FormNumberOf(form) == FormNumberOf(forms::T106SLIP);
}

} // namespace

BOOL DetailsViewCore::GetFormPageExtent(CSheet_main* sheet, int* lastRow, int* lastCol) {
    const int index = static_cast<int>(sheet->GetIndex());
    const long endRow = sheet->GetEndRow();
    const int lineCol = FindHeaderColumn(index, "R", sheet);
    *lastCol = lineCol > 0 ? lineCol - 1 : static_cast<int>(sheet->GetEndCol());
    *lastRow = static_cast<int>(endRow) + 1;
    for (long row = endRow; row >= 1; --row) {
        if (sheet->GetCellText(0, row, 1).CompareNoCase("R") == 0) {
            *lastRow = static_cast<int>(row) - 1;
            break;
        }
    }
    return *lastCol == 0;
}

int DetailsViewCore::ActivateFormPage(FORM_TYPE* pForm, int page) {
    CTempValue quiet(m_bHandleEvents, 0);
    const FORM_TYPE form = *pForm;
    m_nCurrentForm = form;
    const int index = ShowFormPage(form, page);
    if (index == -1)
        return -1;
    if (page < 1)
        page = 1;
    const bool relayout = m_host && m_host->IsLayoutRequested();
    if (m_sheet.GetMxRow() == kWholeSheetRows || m_sheet.GetMxCol() == kWholeSheetCols ||
        relayout) {
        int lastRow = 0, lastCol = 0;
        if (GetFormPageExtent(&m_sheet, &lastRow, &lastCol))
            return -1;
        const long endRow = m_sheet.GetEndRow();
        const long endCol = m_sheet.GetEndCol();
        m_sheet.SetMxRow(lastRow);
        m_sheet.SetMxCol(lastCol);
        if (lastRow + 1 <= endRow)
            m_sheet.SetRowColHid(lastRow + 1, endRow, 1, 1);
        if (lastCol + 1 <= endCol)
            m_sheet.SetRowColHid(lastCol + 1, endCol, 1, 0);
        SetupSheetView(form);
        ApplyRowVisibility(index);
        if (gifi_input::GifiFormOf(form) != gifi_input::GifiForm::None)
            ShowGifiRows(form, -1, -1);
        if (form == forms::S101)
            for (long col : kS101HiddenCols)
                m_sheet.SetRowColHid(col, col, 1, 0);
        if (form == forms::BALANCE || form == forms::INCOME)
            SetGifiReportNote(form);
        if (page == 1 && ShowsFlag(form)) {
            if (HENHMETAFILE flag = GetFlagPicture())
                m_sheet.InsertImg(kFlagArea[0], kFlagArea[1], kFlagArea[2], kFlagArea[3], flag,
                                  kPictureMapping, 1, 1);
        }
        const int lineCol = FindHeaderColumn(index, "R");
        const int mapCol = FindHeaderColumn(index, "N");
        if (lineCol > 0) {
            m_sheet.SetRowColHid(lineCol, lineCol, 1, 0);
            for (long row = kFirstPicturesRow; row <= kLastPicturesRow; ++row) {
                const CString text = m_sheet.GetCellText(0, row, lineCol);
                if (text.Find('$') >= 0) {
                    InsertFormPictures(text);
                    break;
                }
            }
        }
        if (mapCol > 0)
            m_sheet.SetRowColHid(mapCol, mapCol, 1, 0);
        RestoreCellMarks(CString(), TRUE);
    }
    if (m_options.formFontSize > 0)
        m_sheet.SetZoom(m_options.formFontSize);
    if (form == forms::CLIENTLETTER) {
        BuildClientLetter(ClientLetterOption());
    } else if (form == forms::BALANCE || form == forms::INCOME) {
        BuildFinancialStatements(form);
    } else if (form == forms::AT1 && page == 2) {
        CString line750;
        GetLineValue(kT2Line750, forms::T2, false, &line750);
        line750.Trim();
        if (GetLineValue(kAt1Line065, forms::AT1) == 0 && line750.CompareNoCase("AB") != 0 &&
            line750.CompareNoCase("MJ") != 0)
            ShowMessage(kLine750Message, MB_OK);
    } else if (form == forms::T2 && page == kT2RowRulesPage) {
        ApplyRowVisibility(index);
    }
    ShowFormNote(form, page, FALSE);
    return index;
}

CString DetailsViewCore::GetPageTabText(const CString& rowText, int page) {
    const CString pageText = FormatMessageText(IDS_PAGE_TAB, {page});
    // A row text that holds a directive mark is no title.
    if (rowText.IsEmpty() || rowText.FindOneOf(form_items::kRowDirectiveMarks) >= 0)
        return pageText;
    if (rowText.Find("Page") >= 0)
        return rowText;
    return rowText + " - " + pageText;
}

int DetailsViewCore::ShowForm(FORM_TYPE* pForm) {
    CTempValue quiet(m_bHandleEvents, 0);
    EditingCommit();
    const FORM_TYPE form = *pForm;
    CString subtitle;
    CString title = m_host ? m_host->GetFormDisplayTitle(form, &subtitle) : CString();
    if (!subtitle.IsEmpty())
        title += " - " + subtitle;
    title.Replace("&", "&&");
    SetTitleText(title);
    std::vector<CString> tabs;
    const int pages = GetPageCount(form);
    if (pages > 1) {
        for (int page = 1; page <= pages; ++page) {
            const int sheet = SheetIndexOf(form, page);
            const int lineCol = sheet == -1 ? -1 : FindHeaderColumn(sheet, "R");
            const CString text = lineCol > 0 ? GetCellText(sheet, 2, lineCol) : CString();
            tabs.push_back(GetPageTabText(text, page));
        }
    }
    SetPageTabs(tabs);
    RelayOut();
    return 0;
}

void DetailsViewCore::OnPageTabChange(int tabIndex) {
    ClearRowHighlight();
    m_sheet.SetShowLines(0);
    FORM_TYPE form = GetSelectedFormId(nullptr);
    if (sundry::IsFormTitle(form))
        form = m_nCurrentForm;
    ActivateFormPage(&form, tabIndex + 1);
    if (FormsPane* pane = GetFormsPane())
        pane->SetFormItemPage(form, tabIndex + 1);
    if (m_host)
        m_host->AddHistoryEntry(form, tabIndex + 1);
    FocusWorksheet();
}
