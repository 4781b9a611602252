#include "return_model.h"

#include "template_cells.h"
#include "template_items.h"

#include "Ledgerly/forms/items/CellAddress.h"
#include "Ledgerly/forms/items/RowItems.h"
#include "Ledgerly/forms/template_fillers.h"
#include "tools/tplc/tpl_file.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/row.h"
#include "platform/globalmem.h"

#include <cstring>

namespace template_check {
namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Every formula cell of a sheet, 1-based.
template <class Visit> void ForEachFormula(CWBSheet& sheet, Visit visit) {
    for (LONG row = 0; row <= sheet.GetLastRow(); ++row) {
        const CWBRow* cells = sheet.GetRow(row);
        if (cells == nullptr)
            continue;
        for (int col = 0; col < cells->GetSize(); ++col)
            if (const CWBCell* cell = cells->GetCell(col); cell != nullptr && cell->IsFormula())
                visit(static_cast<int>(row) + 1, col + 1);
    }
}

} // namespace

bool LoadTemplate(const std::string& path, tpl::BookRef* book, std::string* error) {
    std::vector<unsigned char> bytes;
    if (!tpl::ReadWholeFile(path, bytes)) {
        *error = "cannot read " + path;
        return false;
    }
    if (template_fillers::RemoveFillers(bytes) == template_fillers::RemoveResult::kTooShort) {
        *error = "the file is too short to be a template";
        return false;
    }
    // The program's loader hands the engine a movable block and does not
    // look at its answer; the checker does.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    if (block == nullptr) {
        *error = "out of memory";
        return false;
    }
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    *book = tpl::BookRef::Empty();
    const WBError result = (*book)->ReadBinaryFile(block, 1);
    GlobalFree(block);
    if (result != WBERR_NONE) {
        *error = "the engine answers " + std::to_string(result) + " to the template";
        *book = tpl::BookRef();
        return false;
    }
    return true;
}

bool ReturnModel::CopyPage(CWBSheet& target, CWBSheet& source, std::string* error) {
    const int rows = LastRow(source);
    const int cols = LastCol(source);
    if (rows == 0 || cols == 0)
        return true;
    target.ClearRange(0, 0, kWBMaxRow, kWBMaxCol, false, false, CWBSheet::kClearWholeCells, false);
    const CWBRange block{0, 0, rows - 1, cols - 1};
    const WBError result = target.CopyRange(block, &source, block, false, CWBSheet::kCopyAll);
    if (result != WBERR_NONE) {
        *error =
            "the engine answers " + std::to_string(result) + " to the copy of " + source.GetName();
        return false;
    }
    for (LONG row = 0; row < rows; ++row) {
        target.SetRowHeight(row, row, source.GetRowInfo().GetSize(row), false, false);
        target.SetRowHidden(row, row, source.GetRowInfo().IsHidden(row));
    }
    for (LONG col = 0; col < cols; ++col) {
        target.SetColWidth(col, col, source.GetColInfo().GetSize(col), false);
        target.SetColHidden(col, col, source.GetColInfo().IsHidden(col));
    }
    return true;
}

void ReturnModel::ApplyRowItems(CWBSheet& sheet, std::vector<std::string>* problems) {
    const int lineCol = LineColumn(sheet);
    if (lineCol == 0)
        return;
    for (int row = 1; row <= LastRow(sheet); ++row) {
        const std::string text = DisplayText(sheet, row, lineCol);
        if (text.find(',') == std::string::npos)
            continue;
        // The items as the program applies them; one return is open, so
        // items over a second return wait. An item that names no column is
        // the lints' to report.
        for (const form_items::RowItem& item : form_items::ReadRowItems(CString(text))) {
            if (item.kind != form_items::RowItemKind::kFormula || item.col < 1 ||
                item.col > form_items::kLastColumn + 1 || item.formula.IsEmpty())
                continue;
            if (sheet.SetCellFormula(row - 1, item.col - 1, item.formula, 0) != WBERR_NONE)
                problems->push_back(sheet.GetName() + "!" + CellName(row, item.col) +
                                    ": the program cannot set the formula " + item.formula.str());
        }
    }
}

void ReturnModel::Retarget(CWBSheet& sheet, const std::string& code,
                           const std::string& templateForm, std::vector<std::string>* problems) {
    std::vector<std::pair<int, int>> marked;
    ForEachFormula(sheet, [&](int row, int col) {
        if (FormulaText(sheet, row, col).find("[]") != std::string::npos)
            marked.emplace_back(row, col);
    });
    for (const auto& [row, col] : marked) {
        const std::string before = FormulaText(sheet, row, col);
        m_retargeted.emplace_back(sheet.GetName() + "!" + CellName(row, col), before);
        std::string formula = ReplaceAll(before, "[]", "");
        if (code != templateForm)
            formula = ReplaceAll(formula, templateForm, code);
        if (sheet.SetCellFormula(row - 1, col - 1, formula.c_str(), 0) != WBERR_NONE)
            problems->push_back(sheet.GetName() + "!" + CellName(row, col) +
                                ": the program cannot set the re-targeted formula " + formula);
    }
}

bool ReturnModel::AddForm(const std::string& code, const std::string& templateForm, CWBBook& tpl,
                          std::vector<std::string>* problems, std::string* error) {
    int pages = tpl.GetSheetCount();
    if (code == kS101 && pages > kS101Pages)
        pages = kS101Pages;
    for (int page = 1; page <= pages; ++page) {
        const std::string name =
            tpl.GetSheetCount() == 1 ? code : code + "_" + std::to_string(page);
        CWBSheet* target = m_book->FindSheetByName(name.c_str());
        if (target == nullptr) {
            *error = "main has no sheet " + name;
            return false;
        }
        CWBSheet& source = *tpl.GetSheet(page - 1);
        if (!CopyPage(*target, source, error))
            return false;
        ApplyRowItems(*target, problems);
        Retarget(*target, code, templateForm, problems);
        if (code == kS101 && page == 1 && !HasFormula(*target, 9, 12))
            target->SetCellNumber(8, 11, 1);
        CWBSheetWindow& window = target->GetSheetWindow();
        const CWBSheetWindow& from = source.GetSheetWindow();
        window.optionsA = from.optionsA;
        window.frozenRows = from.frozenRows;
        window.frozenCols = from.frozenCols;
        window.frozenFirstRow = from.frozenFirstRow;
        window.frozenFirstCol = from.frozenFirstCol;
    }
    return true;
}

void ReturnModel::Recalculate() {
    m_book->SetFlags(CWBBook::kAutoRecalc | CWBBook::kCalcEnabled | CWBBook::kChainRebuild);
    m_book->Recalc(-1);
}

} // namespace template_check
