// Adding a form's sheets from its template, and what shapes a page once its
// cells are in: the hide markers and pictures of the "R" column, the
// summary rows that add up the copies of a schedule, and the marks of
// removed forms in "Ref".
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/FormTemplates.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/forms/items/CellAddress.h"
#include "Ledgerly/forms/items/RowItems.h"
#include "Sundry/TextHelpers.h"
#include "T2Data/ContractCells.h"
#include "platform/folders.h"
#include "platform/gdi/emf_file.h"
#include "platform/gdi/targets.h"
#include "platform/responder.h"
#include "platform/window.h"

#include <cstdio>
#include <stdexcept>

namespace {

// The form kinds whose pages are built in their own way.
constexpr int kS101 = 79;
constexpr int kS125 = 80;
constexpr int kS7WS = 219;
// S101 takes the first three pages of the S100 template.
constexpr int kS101Pages = 3;
// Mapping mode of the placed pictures: anisotropic, stretched over the area.
constexpr long kAnisotropic = 8;
// The "R" rows that may carry the "$" items of a page.
constexpr long kFirstPictureRow = 2;
constexpr long kLastPictureRow = 260;
// The pictures the "$" items name, files of the installation.
constexpr const char* kFlagPictureName = "CAFLAG";
constexpr const char* kCanadaPictureName = "CAN";
constexpr const char* kFlagPictureFile = "T2Data/caflag.emf";
constexpr const char* kCanadaPictureFile = "T2Data/can.emf";

class SheetShownKeeper {
public:
    explicit SheetShownKeeper(CSheet_main& sheet) : m_sheet(sheet), m_index(sheet.GetIndex()) {}
    ~SheetShownKeeper() { m_sheet.SetIndex(m_index); }
    SheetShownKeeper(const SheetShownKeeper&) = delete;
    SheetShownKeeper& operator=(const SheetShownKeeper&) = delete;

private:
    CSheet_main& m_sheet;
    long m_index;
};

// Formulas are stored without their leading "=".
CString WithoutEqualsSign(const CString& text) {
    return !text.IsEmpty() && text[0] == '=' ? text.Mid(1) : text;
}

HENHMETAFILE LoadInstalledPicture(const char* relative) {
    const CString found = FindInstallFile(relative);
    return found.IsEmpty() ? nullptr : GetEnhMetaFileA(found);
}

} // namespace

CString DetailsViewCore::PageSheetName(const CString& code, int page, int pages) {
    if (pages == 1)
        return code;
    CString name;
    name.Format("%s_%d", static_cast<const char*>(code), page);
    return name;
}

BOOL DetailsViewCore::AddFormSheets(FORM_TYPE form) {
    if (m_bTemplateCopyFailed)
        return FALSE;
    const CString code = GetFormCodeName(form);
    const CString templateName = GetFormTemplateName(form);
    CTempValue noFollowUp(m_bRecalcFollowUp, 0);
    CSheet_main* tpl = m_host ? m_host->GetTemplateWorksheet() : nullptr;
    if (!tpl || !LoadFormTemplate(templateName, tpl)) {
        SetUpFormSheets(form);
        return FALSE;
    }
    const int pages = static_cast<int>(tpl->GetCount());
    const bool isCopy = CopyNumberOf(form) > 0;
    if (isCopy) {
        for (int page = 1; page <= pages; ++page) {
            const CString name = PageSheetName(code, page, pages);
            // A name already in the workbook is not made twice: the engine
            // would refuse the name and the map would point at a sheet
            // without it.
            if (SheetIndexOf(name) != -1)
                continue;
            m_sheet.InsertWS(m_sheet.GetCount() + 1, 1);
            const int index = static_cast<int>(m_sheet.GetCount());
            m_sheet.SetWSName(index, name);
            MapSheet(name, index);
        }
    }
    try {
        for (int page = 1; page <= pages && (form != kS101 || page <= kS101Pages); ++page) {
            const int target = SheetIndexOf(PageSheetName(code, page, pages));
            if (target == -1)
                continue; // nothing is written to a sheet the page does not have
            const int source = FormNumberOf(form) == kS7WS && page > 1 ? 2 : page;
            CopyTemplatePage(*tpl, form, page, target, source, code, templateName);
        }
    } catch (const std::exception&) {
        AfxMessageBox("Please exit Harbinlow, reinstall " + GetAppTitle(FALSE) + " and try again.",
                      MB_OK);
        m_bTemplateCopyFailed = TRUE;
        return FALSE;
    }
    if (isCopy) {
        ExtendLineTableForCopy(code);
        if (FormNumberOf(form) == kS125 && m_host)
            m_host->NumberFormCopies();
    }
    tpl->ReleaseMem();
    return TRUE;
}

void DetailsViewCore::CopyTemplatePage(CSheet_main& tpl, FORM_TYPE form, int page, int target,
                                       int source, const CString& code,
                                       const CString& templateName) {
    m_sheet.SetIndex(target);
    tpl.SetIndex(source);
    const long lastRow = tpl.GetEndRow();
    const long lastCol = tpl.GetEndCol();
    if (lastRow != 0 && lastCol != 0) {
        m_sheet.ClrRge(1, 1, m_sheet.GetMxRow(), m_sheet.GetMxCol(), 1);
        m_sheet.CopyCells(target, 1, 1, lastRow, lastCol, tpl.GetWS(), source, 1, 1, lastRow,
                          lastCol);
        for (long row = 1; row <= lastRow; ++row)
            m_sheet.SetCellSize(row, 0, static_cast<int>(tpl.GetCellSize(row, 0)));
        for (long col = 1; col <= lastCol; ++col)
            m_sheet.SetColWidthTp(col, static_cast<short>(tpl.GetColWidthTp(col)));
        ApplyFormulaItems(target);
        m_sheet.SetIndex(target);
        RetargetMarkedFormulas(form, target, code, templateName);
        if (form == kS101 && page == 1) {
            const cells::Address& flag = cells::S101OpeningFlag;
            if (m_sheet.GetCellFormula(target, flag.firstRow, flag.firstCol).IsEmpty())
                m_sheet.SetCellValue(target, flag.firstRow, flag.firstCol, 1);
        }
        ApplyRowVisibility(target);
        if (FormNumberOf(form) == kS7WS && page >= 3) {
            const cells::Address& start = cells::S7WSPageStart;
            if (m_sheet.GetCellFormula(target, start.firstRow, start.firstCol).IsEmpty())
                m_sheet.SetCellValue(target, start.firstRow, start.firstCol, 21.0 * page - 41);
        }
    }
    m_sheet.SetIndex(target);
    m_sheet.SetStatRows(tpl.GetStatRows());
    m_sheet.SetStatCols(tpl.GetStatCols());
    m_sheet.SetTpRow(1);
    m_sheet.SetLfCol(1);
    SetupSheetView(form);
    m_sheet.ReleaseSrch();
}

void DetailsViewCore::RetargetMarkedFormulas(FORM_TYPE form, int target, const CString& code,
                                             const CString& templateName) {
    // Marked formulas ("[]") name the template's own sheets; a copy's and
    // S101's must name the sheets they were copied to.
    const bool rename = CopyNumberOf(form) > 0 || FormNumberOf(form) == kS101;
    m_sheet.NewSearch("[]", target, 1, 1, m_sheet.GetEndRow(), m_sheet.GetEndCol(), 0);
    long row = 0, col = 0;
    while (m_sheet.SearchNext(&row, &col)) {
        // A template keeps a marked formula as text: the engine reads no
        // formula with "[]" in it.
        CString formula = m_sheet.GetCellFormula(target, row, col);
        if (formula.IsEmpty())
            formula = WithoutEqualsSign(m_sheet.GetCellText(target, row, col));
        if (formula.IsEmpty())
            continue;
        formula.Replace("[]", "");
        if (rename)
            formula.Replace(templateName, code);
        m_sheet.SetCellFormula(target, row, col, formula);
    }
}

void DetailsViewCore::ExtendLineTableForCopy(const CString& code) {
    const cells::Address& table = cells::RefLineForms;
    const int ref = 1;
    const int kind = FormNumberOf(GetFormTypeFromName(code));
    for (long row = table.firstRow; row <= table.lastRow; ++row) {
        const CString name = m_sheet.GetCellText(ref, row, table.firstCol);
        const CString formula = m_sheet.GetCellFormula(ref, row, table.lastCol);
        if (name.IsEmpty() && formula.IsEmpty())
            break;
        if (name.IsEmpty())
            continue;
        if (GetFormTypeFromName(name) != FORM_TYPE(kind))
            continue;
        const CString extended = AppendCopyReference(formula, code, 0, GetFormCodeName(FORM_TYPE(kind)));
        if (extended != formula)
            m_sheet.SetCellFormula(ref, row, table.lastCol, extended);
    }
}

BOOL DetailsViewCore::SetUpFormSheets(FORM_TYPE form) {
    int sheet = SheetIndexOf(form, 1);
    if (sheet == -1)
        return TRUE;
    const int pages = GetPageCount(form);
    for (int page = 1; page <= pages; ++page, ++sheet)
        if (!ApplyFormulaItems(sheet))
            break;
    return TRUE;
}

void DetailsViewCore::ApplyRowVisibility(int sheet) {
    const int lineCol = FindHeaderColumn(sheet, "R");
    if (lineCol == -1)
        return;
    const long lastRow = m_sheet.GetEndRow();
    for (long row = 1; row <= lastRow; ++row) {
        CString letters;
        if (!form_items::FindHideMarker(m_sheet.GetCellText(sheet, row, lineCol), &letters))
            continue;
        bool hide = true;
        if (!letters.IsEmpty()) {
            const int col = form_items::ColumnOfLetters(letters);
            hide = col > 0 && m_sheet.GetCellValue(sheet, row, col) > 0;
        }
        m_sheet.SetRowColHid(row, row, hide ? 1 : 0, 1);
    }
}

long DetailsViewCore::InsertFormPictures(CString text) {
    if (text.IsEmpty()) {
        const int sheet = static_cast<int>(m_sheet.GetIndex());
        const int lineCol = FindHeaderColumn(sheet, "R");
        if (lineCol == -1)
            return -1;
        for (long row = kFirstPictureRow; row <= kLastPictureRow && text.IsEmpty(); ++row) {
            const CString cell = m_sheet.GetCellText(sheet, row, lineCol);
            if (cell.Find('$') >= 0)
                text = cell;
        }
        if (text.IsEmpty())
            return -1;
    }
    long placed = -1;
    while (!text.IsEmpty()) {
        CString name = sundry::GetSubString(text, "$", ",", nullptr, 0, 0);
        const int comma = text.Find(',');
        text = comma < 0 ? CString() : text.Mid(comma + 1);
        CString item;
        const int bar = text.Find('|');
        if (bar < 0) {
            item = text;
            text.Empty();
        } else {
            item = text.Left(bar);
            text = text.Mid(bar + 1);
        }
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (std::sscanf(item, "%f-%f-%f-%f", &x1, &y1, &x2, &y2) != 4)
            continue;
        HENHMETAFILE* picture = nullptr;
        const char* file = nullptr;
        if (name.CompareNoCase(kFlagPictureName) == 0) {
            picture = &m_hFlagPicture;
            file = kFlagPictureFile;
        } else if (name.CompareNoCase(kCanadaPictureName) == 0) {
            picture = &m_hCanadaPicture;
            file = kCanadaPictureFile;
        } else {
            continue;
        }
        if (!*picture)
            *picture = LoadInstalledPicture(file);
        if (*picture)
            placed = m_sheet.InsertImg(x1, y1, x2, y2, *picture, kAnisotropic, 1, 1);
    }
    return placed;
}

HENHMETAFILE DetailsViewCore::GetFlagPicture() {
    if (!m_hFlagPicture)
        m_hFlagPicture = LoadInstalledPicture(kFlagPictureFile);
    return m_hFlagPicture;
}

void DetailsViewCore::ReleasePictures() {
    for (HENHMETAFILE* picture : {&m_hFlagPicture, &m_hCanadaPicture}) {
        if (*picture)
            DeleteEnhMetaFile(*picture);
        *picture = nullptr;
    }
}

int DetailsViewCore::AddCopyFormulaRow(FORM_TYPE copy, FORM_TYPE summary, int page, int offset,
                                       int col, int largestOffset, int firstRow, int templateRow) {
    const CString copyCode = GetFormCodeName(copy);
    const CString baseCode = GetFormCodeName(FORM_TYPE(FormNumberOf(copy)));
    const int sheet = SheetIndexOf(summary, page);
    if (sheet == -1)
        return offset < 0 ? 0 : offset;
    if (offset == -1) {
        offset = 0;
        for (int row = firstRow; row <= firstRow + largestOffset; ++row) {
            if (m_sheet.GetCellFormula(sheet, row, col).IsEmpty())
                break;
            ++offset;
        }
    }
    // The template row shows the base form's formula as text.
    CString formula = WithoutEqualsSign(m_sheet.GetCellText(sheet, templateRow, col));
    formula.Replace(baseCode, copyCode);
    m_sheet.SetCellFormula(sheet, firstRow + offset, col, formula);
    return offset;
}

void DetailsViewCore::MarkFormInRefSheet(FORM_TYPE form) {
    const cells::Address& list = cells::RefFormsList;
    const int ref = 1;
    for (long row = list.firstRow; row <= list.lastRow; ++row) {
        const CString name = m_sheet.GetCellText(ref, row, list.firstCol);
        if (name.IsEmpty())
            break;
        if (GetFormTypeFromName(name) == form)
            EnterCellValue(ref, static_cast<int>(row), list.lastCol, "1", kEntryNumber);
    }
}
