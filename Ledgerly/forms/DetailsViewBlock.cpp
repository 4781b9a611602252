// The details view's block of the return file: storing and loading it, the
// re-application of one stored entry, the Override command's work on a
// cell, the clearing of a removed form's entries and the recording of
// calculated amounts before every save.
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/forms/items/CellAddress.h"
#include "T2Data/ContractCells.h"
#include "platform/archive.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// An entry over a cell that now holds a formula is restored and kept only
// on the sheets of this form type.
constexpr FORM_TYPE kFormulaEntryFormType = FORM_TYPE(4);

// The sheet part of a cell key: after the first "=", up to the first ",".
CString KeySheetPart(const CString& key) {
    const int equals = key.Find('=');
    const int comma = key.Find(',');
    if (equals < 0 || comma <= equals)
        return CString();
    return key.Mid(equals + 1, comma - equals - 1);
}

// The order an imported or old return's entries are carried in: T2 page
// 1, then the class numbers of S8 and AS13, then every other entry.
int CarryOrderGroup(const CString& key) {
    CString sheet;
    int row = 0, col = 0;
    if (!SplitCellKey(key, &sheet, &row, &col))
        return 2;
    int page = -1;
    const FORM_TYPE form = GetFormTypeFromName(sheet, &page);
    if (form == forms::T2 && page == 1)
        return 0;
    if ((form == forms::S8 || form == forms::AS13) && col == cells::CarryS8Classes.firstCol)
        return 1;
    return 2;
}

} // namespace

void DetailsViewCore::SerializeData(CArchive& ar, BOOL apply) {
    if (ar.IsStoring()) {
        StoreCalculatedEntries();
        WriteDetailsBlock(ar, m_mapEntries, m_mapComments, m_mapOverrides);
        return;
    }
    const int version = m_host ? m_host->GetFileVersion() : kReturnFileVersion;
    const bool importedOrOld = m_host ? m_host->IsImportedOrOld() != FALSE : false;
    // Read whole before anything is applied: a damaged block throws here.
    const DetailsBlock block = ReadDetailsBlock(ar, version);
    if (!apply)
        return;
    CTempValue quiet(m_bHandleEvents, 0);
    // The keys of the file move to where this program's sheets hold their
    // cells. Only the file's keys do: the keys of the open return that
    // Override and the clearing re-apply are current already.
    std::vector<std::pair<CString, CString>> entries;
    entries.reserve(block.entries.size());
    for (const auto& [key, value] : block.entries)
        entries.emplace_back(MoveCellKey(key, version, importedOrOld), value);
    if (importedOrOld) {
        // Some rules read cells other entries fill (the tax year's start,
        // the class numbers of the capital cost schedules): those come
        // first, so the result does not depend on the file's order.
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            const int ga = CarryOrderGroup(a.first), gb = CarryOrderGroup(b.first);
            return ga != gb ? ga < gb : a.first < b.first;
        });
    }
    CTempValue carrying(m_bCarryingEntries, importedOrOld ? 1 : 0);
    for (const auto& [key, value] : entries)
        ApplyCellEntry(key, value, TRUE);
    for (const auto& [key, text] : block.comments)
        m_mapComments[key] = text;
    for (const auto& [key, mark] : block.overrides)
        m_mapOverrides[key] = mark;
}

BOOL DetailsViewCore::ApplyCellEntry(const CString& entryKey, const CString& value, BOOL record) {
    CString key = entryKey;
    CString sheetName;
    int row = 0, col = 0;
    if (!SplitCellKey(key, &sheetName, &row, &col))
        return FALSE;
    int sheet = SheetIndexOf(sheetName);
    if (sheet == -1) {
        // A key of a form that has pages now but had none then names its
        // first page.
        if (sheetName.Find('_') >= 0)
            return FALSE;
        const CString firstPage = sheetName + "_1";
        sheet = SheetIndexOf(firstPage);
        if (sheet == -1)
            return FALSE;
        key = "S=" + firstPage + key.Mid(2 + sheetName.GetLength());
        sheetName = firstPage;
    }
    if (!IsSheetInWorkbook(sheet))
        return FALSE;
    // An imported, carried-forward or old return is carried into this
    // year's as the entries come from its file.
    if (m_bCarryingEntries) {
        CarryForward(sheetName, row, col, value);
        if (GetFormTypeFromName(sheetName) == forms::S100 && sheetName == SheetNameOf(forms::S100, 2)) {
            constexpr const cells::Address& total = cells::CarryS100Page2M90;
            constexpr const cells::Address& into = cells::CarryS100Page2L14;
            EnterFormAmount(into.form, into.page, into.a1,
                            GetFormValue(total.form, total.page, total.a1), TRUE);
        }
        return TRUE;
    }
    if (record) {
        if (!m_sheet.GetCellFormula(sheet, row, col).IsEmpty() &&
            GetFormTypeFromName(sheetName) != kFormulaEntryFormType)
            return FALSE;
        m_mapEntries[key] = value;
    }
    const int semicolon = value.Find(';');
    int kind = semicolon < 0 ? kEntryText : form_items::LeadingInteger(value.Left(semicolon));
    CString text;
    if (record)
        text = value.Mid(semicolon + 1);
    else if (kind == kEntryFormula)
        kind = kEntryNumber;
    if (kind == kEntryNumber) {
        // An empty number clears the cell: atof would write a 0.
        if (text.IsEmpty())
            ClearCellValues(sheet, row, col);
        else
            m_sheet.SetCellValue(sheet, row, col, AtofC(text));
    } else if (kind == kEntryText) {
        m_sheet.SetCellText(sheet, row, col, text);
    } else if (kind == kEntryFormula) {
        m_sheet.SetCellFormula(sheet, row, col, text);
    }
    return TRUE;
}

void DetailsViewCore::OverrideAt(int row, int col, int entryCol) {
    if (row < 1 || col < 1 || entryCol < 1)
        return;
    const int sheet = static_cast<int>(m_sheet.GetIndex());
    if (m_sheet.GetCellText(sheet, row, entryCol).IsEmpty()) {
        const auto saved = m_mapOriginals.find(MakeCellKey(sheet, row, entryCol));
        if (saved != m_mapOriginals.end()) {
            const CString key = saved->first;
            const CString entry = saved->second;
            ApplyCellEntry(key, entry, TRUE);
            if (m_host)
                m_host->SetModifiedFlag(TRUE);
            MarkOverride(TRUE);
        }
    } else {
        EnterCellValue(sheet, row, entryCol, CString(), kEntryText, TRUE, TRUE, TRUE, FALSE);
        MarkOverride(FALSE);
    }
    // Hiding the in-cell editor first comes with the editor.
    RecalcAndRefresh();
    RepaintMergedCells(-1);
}

void DetailsViewCore::ClearSheetEntries(const CString& sheetName, BOOL restore) {
    for (auto entry = m_mapEntries.begin(); entry != m_mapEntries.end();) {
        if (KeySheetPart(entry->first) != sheetName) {
            ++entry;
            continue;
        }
        if (restore)
            ApplyCellEntry(entry->first, entry->second, FALSE);
        entry = m_mapEntries.erase(entry);
    }
}

void DetailsViewCore::ClearFormEntries(FORM_TYPE form, BOOL restore) {
    const int pages = GetPageCount(form);
    for (int page = 1; page <= pages; ++page) {
        const CString name = SheetNameOf(form, page);
        ClearSheetEntries(name, restore);
        // The carry-forward links the page's items set leave with it; the
        // two lists stay in step.
        const int sheet = SheetIndexOf(name);
        if (sheet == -1)
            continue;
        size_t kept = 0;
        for (size_t i = 0; i < m_arrCarrySources.size(); ++i) {
            if (m_arrCarrySources[i].sheet == sheet)
                continue;
            m_arrCarrySources[kept] = m_arrCarrySources[i];
            m_arrCarryTargets[kept] = m_arrCarryTargets[i];
            ++kept;
        }
        m_arrCarrySources.resize(kept);
        m_arrCarryTargets.resize(kept);
    }
}

void DetailsViewCore::RecordCalculatedCell(int sheet, int row, int col, bool nonZeroOnly) {
    if (!IsSheetInWorkbook(sheet))
        return;
    const double value = m_sheet.GetCellValue(sheet, row, col);
    if (nonZeroOnly && value == 0)
        return;
    EnterCellAmount(sheet, row, col, value, FALSE, TRUE);
}

void DetailsViewCore::RecordCalculatedRange(const cells::Address& range, bool nonZeroOnly) {
    const int sheet =
        range.sheet ? SheetIndexOf(range.sheet) : SheetIndexOf(range.form, range.page);
    for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int col = range.firstCol; col <= range.lastCol; ++col)
            RecordCalculatedCell(sheet, row, col, nonZeroOnly);
}

void DetailsViewCore::StoreCalculatedEntries() {
    const auto holds = [this](FORM_TYPE form) { return m_host && m_host->HasForm(form); };
    if (holds(forms::S8)) {
        RecordCalculatedRange(cells::S8RecordedAmountsPage2, false);
        RecordCalculatedRange(cells::S8RecordedAmountsPage3, false);
    }
    if (holds(forms::S4)) {
        RecordCalculatedRange(cells::S4RecordedBalances1, false);
        RecordCalculatedRange(cells::S4RecordedBalances2, false);
        RecordCalculatedRange(cells::S4RecordedBalances3, false);
        RecordCalculatedRange(cells::S4RecordedBalancesR, false);
    }
    if (holds(forms::AS21)) {
        RecordCalculatedRange(cells::AS21RecordedBalances1, false);
        RecordCalculatedRange(cells::AS21RecordedBalances2, false);
        RecordCalculatedRange(cells::AS21RecordedBalances3, false);
        RecordCalculatedRange(cells::AS21RecordedBalancesR, false);
    }
    // Next year's opening balance of the refundable tax, when there is one.
    constexpr const cells::Address& rdtoh = cells::RefRdtohAtYearEnd;
    const double rdtohValue = GetCellValue(rdtoh.sheet, rdtoh.a1);
    if (std::trunc(rdtohValue) != 0) {
        constexpr const cells::Address& carried = cells::T2RdtohCarried;
        const int sheet = SheetIndexOf(carried.form, carried.page);
        if (IsSheetInWorkbook(sheet))
            EnterCellAmount(sheet, carried.firstRow, carried.firstCol, rdtohValue, FALSE, TRUE);
    }
    if (holds(forms::INSTALMENT)) {
        RecordCalculatedRange(cells::InstalmentRecordedPage1, true);
        RecordCalculatedRange(cells::InstalmentRecordedPage2, true);
    }
    if (holds(forms::S10))
        RecordCalculatedRange(cells::S10RecordedBalance, false);
    RecordCalculatedRange(cells::RefWithinBusinessLimit, false);
    RecordCalculatedRange(cells::RefSmallBusinessDeduction, false);
    RecordCalculatedRange(cells::SummaryRecordedLines, true);
    if (holds(forms::S37))
        RecordCalculatedRange(cells::S37RecordedAmount, false);
    if (holds(forms::S100))
        RecordCalculatedRange(cells::S100RecordedAmount, false);
    if (holds(forms::AS16))
        RecordCalculatedRange(cells::AS16RecordedAmount, false);
    if (holds(forms::CDA)) {
        RecordCalculatedRange(cells::CdaRecordedAmount1, false);
        RecordCalculatedRange(cells::CdaRecordedAmount2, false);
        RecordCalculatedRange(cells::CdaRecordedAmount3, false);
        RecordCalculatedRange(cells::CdaRecordedAmount4, false);
    }
    if (holds(forms::S55))
        RecordCalculatedRange(cells::S55RecordedAmount, false);
    // The sources of the carry-forward links of the forms the return holds.
    const std::vector<CellRecord> sources = m_arrCarrySources;
    for (const CellRecord& source : sources) {
        if (!IsSheetInWorkbook(source.sheet))
            continue;
        if (holds(GetFormTypeFromName(m_sheet.GetWSName(source.sheet))))
            RecordCalculatedCell(source.sheet, source.row, source.col, false);
    }
}
