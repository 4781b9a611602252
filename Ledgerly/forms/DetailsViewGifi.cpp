// The GIFI input forms: rows shown as they are needed and typed codes
// checked against their section.
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/GifiInputRules.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/shell/ProgramSettings.h"
#include "T2Data/ContractCells.h"
#include "platform/responder.h"
#include "platform/string_table.h"

#include <algorithm>

namespace {

// "This code has been entered by default on this form, please remove the
// code." and "Invalid Code entered in this section!".
constexpr UINT kPresetCodeString = 812;
constexpr UINT kInvalidCodeString = 682;

} // namespace

void DetailsViewCore::ShowGifiRows(FORM_TYPE form, int page, int row) {
    const gifi_input::GifiForm kind = gifi_input::GifiFormOf(form);
    if (kind == gifi_input::GifiForm::None)
        return;
    // Rows are shown and hidden on the displayed sheet: another page is
    // displayed for the length of the call, without acting on its notices.
    CTempValue quiet(m_bHandleEvents, 0);
    const long shown = m_sheet.GetIndex();
    const auto onPage = [&](int which, auto&& apply) {
        const cells::Address* flags = gifi_input::RowFlagsOf(kind, which);
        const int index = SheetIndexOf(form, which);
        if (!flags || index < 1)
            return;
        if (m_sheet.GetIndex() != index)
            m_sheet.SetIndex(index);
        apply(index, *flags);
    };
    const auto flagOf = [this](int index, const cells::Address& flags, int r) {
        return gifi_input::RowFlagOf(GetCellValue(index, r, flags.firstCol));
    };
    if (page == -1) {
        for (int which = 1; which <= 3; ++which)
            onPage(which, [&](int index, const cells::Address& flags) {
                // Runs of rows alike are hidden or shown in one call.
                int first = flags.firstRow;
                bool hide = flagOf(index, flags, first) == gifi_input::kRowNotNeeded;
                for (int r = flags.firstRow + 1; r <= flags.lastRow + 1; ++r) {
                    const bool next = r <= flags.lastRow &&
                                      flagOf(index, flags, r) == gifi_input::kRowNotNeeded;
                    if (r <= flags.lastRow && next == hide)
                        continue;
                    m_sheet.SetRowColHid(first, r - 1, hide ? 1 : 0, 1);
                    first = r;
                    hide = next;
                }
            });
    } else if (row == -1) {
        onPage(page, [&](int index, const cells::Address& flags) {
            for (int r = flags.firstRow; r <= flags.lastRow; ++r)
                if (flagOf(index, flags, r) == gifi_input::kRowOfferedNext)
                    m_sheet.SetRowColHid(r, r, 0, 1);
        });
    } else {
        onPage(page, [&](int index, const cells::Address& flags) {
            if (row >= flags.lastRow)
                return;
            for (int r = std::max(row + 1, flags.firstRow); r <= flags.lastRow; ++r)
                if (flagOf(index, flags, r) == gifi_input::kRowOfferedNext) {
                    m_sheet.SetRowColHid(r, r, 0, 1);
                    break;
                }
        });
    }
    if (shown >= 1 && m_sheet.GetIndex() != shown)
        m_sheet.SetIndex(shown);
}

int DetailsViewCore::CheckGifiCode(const CString& text, int sheet, int row, int col,
                                   FORM_TYPE form, int chosenCode) {
    const bool interactive = form == FORM_TYPE(-1);
    if (interactive)
        form = GetSelectedFormId();
    const gifi_input::GifiForm kind = gifi_input::GifiFormOf(form);
    const int page = GetSheetPageNumber(sheet);
    if (kind == gifi_input::GifiForm::None || page < 1)
        return -1;
    const FORM_TYPE sheetForm = GetFormTypeFromName(m_sheet.GetWSName(sheet));
    if (gifi_input::GifiFormOf(sheetForm) == gifi_input::GifiForm::None)
        return -1;
    const cells::Address& noCodeRow = cells::S125Page1NoCodeRow;
    if (kind == gifi_input::GifiForm::IncomeStatement && page == noCodeRow.page &&
        row == noCodeRow.firstRow)
        return -1;
    int codeColumn = 0;
    const CString section = GetGifiCategory(sheet, row, col, &codeColumn, form);
    if (section.IsEmpty())
        return -1;
    const gifi_input::CodeBlock* block =
        codeColumn ? gifi_input::BlockByCodeColumn(kind, page, col)
                   : gifi_input::BlockByDescriptionColumn(kind, page, col);
    if (!block)
        return -1;
    const int codeCol = gifi_input::CodeColumnOf(*block);

    CString counterpart;
    if (!text.IsEmpty()) {
        if (codeColumn)
            counterpart = LookupListEntry(section, text, FALSE);
        else if (chosenCode != 0)
            counterpart.Format("%d", chosenCode);
        else
            counterpart = LookupListEntry(section, text, TRUE);
        counterpart.Trim();
    }

    if (codeColumn && !text.IsEmpty()) {
        const int code = gifi_input::CodeNumberOf(text);
        const bool preset = IsGifiTotalCode(code) != FALSE;
        if (counterpart.IsEmpty() || preset) {
            if (preset && interactive)
                AfxMessageBox(kPresetCodeString, MB_OK);
            counterpart = LoadResourceString(kInvalidCodeString);
            // The bounds are read from the code column of the page that
            // keeps them (page 3 of the balance sheets: page 1).
            const int boundsSheet = SheetIndexOf(sheetForm, block->lowest->page);
            int lowest = block->fixedLowest;
            if (lowest == -1)
                lowest = gifi_input::ReadLowestCode(
                    GetCellText(boundsSheet, block->lowest->firstRow, codeCol),
                    GetCellValue(boundsSheet, block->lowest->firstRow, codeCol));
            const int highest = gifi_input::ReadHighestCode(
                GetCellText(boundsSheet, block->highest->firstRow, codeCol));
            if (interactive && lowest != -1 && highest != -1 && (code < lowest || code > highest))
                AfxMessageBox(gifi_input::CodeRangeMessage(lowest, highest), MB_OK);
            else
                AfxMessageBox(gifi_input::WithCodeListHint(counterpart), MB_OK);
        }
    }

    if (codeColumn) {
        EnterCellValue(sheet, row, gifi_input::DescriptionColumnOf(*block), counterpart,
                       kEntryText, TRUE);
    } else {
        EnterCellValue(sheet, row, col, gifi_input::CutLastWord(text), kEntryText, TRUE);
        EnterCellValue(sheet, row, codeCol, counterpart, kEntryText, TRUE);
    }
    return codeCol + 1;
}

void DetailsViewCore::CheckCommittedGifiCode(int sheet, int row, int col, const CString& text) {
    m_nGifiNextColumn = CheckGifiCode(text, sheet, row, col, FORM_TYPE(-1), GetEditorChosenCode());
    if (m_nGifiNextColumn <= 1)
        return;
    const gifi_input::GifiForm kind = gifi_input::GifiFormOf(GetSelectedFormId());
    const int code =
        gifi_input::CodeNumberOf(GetCellText(sheet, row, m_nGifiNextColumn - 1));
    const CString guide = GifiGuideAddress();
    if (const auto notice = gifi_input::TotalCodeNotice(kind, code, guide))
        if (AfxMessageBox(*notice, MB_OKCANCEL) == IDOK)
            OpenDocument(guide);
}
