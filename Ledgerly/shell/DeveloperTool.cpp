#include "Ledgerly/shell/DeveloperTool.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/Sheet_main.h"
#include "Ledgerly/forms/items/CellAddress.h"
#include "Ledgerly/shell/FormulaBreakdown.h"
#include "Ledgerly/shell/ProgramSettings.h"
#include "Sundry/FieldValidation.h"
#include "T2Data/ContractCells.h"
#include "Sundry/Files.h"
#include "Sundry/Folders.h"
#include "Sundry/NumberHelpers.h"
#include "platform/collections.h"
#include "platform/paths.h"
#include "platform/responder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace {

// A test return's name before its first ".", after the last folder
// separator; empty for a path without a folder.
CString BatchBaseName(const CString& path) {
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    if (slash < 0)
        return CString();
    CString name = path.Mid(slash + 1);
    const int dot = name.Find('.');
    return dot < 0 ? name : name.Left(dot);
}

// Where an expression is evaluated: B1 of the chosen sheet, or AG23 of the
// reference sheet while that sheet is shown (its B1 is a form cell).
// The reference sheet is the workbook's first.
constexpr long kRefSheet = 1;

struct SpareCell {
    long sheet, row, col;
};

// The cells and ranges an expression names, "$" dropped, sheet or not:
// "B1", "B1:B3". Enough to keep the spare cell out of them.
struct NamedRange {
    long row1, col1, row2, col2;
};

// Reads one cell reference at pos (letters, then digits); false when none
// starts there.
bool ReadCellAt(const std::string& e, size_t& pos, long* row, long* col) {
    size_t i = pos;
    if (i < e.size() && e[i] == '$')
        ++i;
    const size_t letters = i;
    while (i < e.size() && std::isalpha(static_cast<unsigned char>(e[i])) && i - letters < 3)
        ++i;
    if (i == letters)
        return false;
    const std::string column = e.substr(letters, i - letters);
    if (i < e.size() && e[i] == '$')
        ++i;
    const size_t digits = i;
    while (i < e.size() && std::isdigit(static_cast<unsigned char>(e[i])))
        ++i;
    if (i == digits || i - digits > 6 ||
        (i < e.size() && (std::isalnum(static_cast<unsigned char>(e[i])) || e[i] == '(')))
        return false;
    *col = sundry::ConvertLettersToLong(column.c_str());
    *row = std::atol(e.substr(digits, i - digits).c_str());
    pos = i;
    return true;
}

std::vector<NamedRange> NamedRanges(const CString& expression) {
    const std::string e = expression.GetString();
    std::vector<NamedRange> ranges;
    size_t pos = 0;
    while (pos < e.size()) {
        const bool startsWord = pos == 0 || !(std::isalnum(static_cast<unsigned char>(e[pos - 1])) ||
                                              e[pos - 1] == '_' || e[pos - 1] == '.');
        long row = 0, col = 0;
        if (!startsWord || !ReadCellAt(e, pos, &row, &col)) {
            ++pos;
            continue;
        }
        NamedRange range{row, col, row, col};
        size_t after = pos + 1;
        long row2 = 0, col2 = 0;
        if (pos < e.size() && e[pos] == ':' && ReadCellAt(e, after, &row2, &col2)) {
            range = {std::min(row, row2), std::min(col, col2), std::max(row, row2),
                     std::max(col, col2)};
            pos = after;
        }
        ranges.push_back(range);
    }
    return ranges;
}

// The first cell from (row, col) rightwards that the expression does not
// name; evaluating an expression in a cell it reads would be circular.
long FreeColumn(const std::vector<NamedRange>& ranges, long row, long col) {
    for (long candidate = col; candidate < col + 64; ++candidate) {
        const bool named = std::any_of(ranges.begin(), ranges.end(), [&](const NamedRange& r) {
            return row >= r.row1 && row <= r.row2 && candidate >= r.col1 && candidate <= r.col2;
        });
        if (!named)
            return candidate;
    }
    return col;
}

// What a cell held before the tool wrote into it.
struct CellContent {
    CString formula;
    CString text;
    double value = 0;
};

CellContent ReadContent(const CSheet_main& sheet, const SpareCell& at) {
    return {sheet.GetCellFormula(at.sheet, at.row, at.col), sheet.GetCellText(at.sheet, at.row, at.col),
            sheet.GetCellValue(at.sheet, at.row, at.col)};
}

bool LooksNumeric(CString text) {
    text.Remove('$');
    text.Remove(',');
    text.Remove('%');
    text.Trim();
    return !text.IsEmpty() && sundry::IsNumber(text);
}

void RestoreContent(CSheet_main& sheet, const SpareCell& at, const CellContent& old) {
    if (!old.formula.IsEmpty()) {
        sheet.SetCellFormula(at.sheet, at.row, at.col, old.formula);
        return;
    }
    // A text constant replaces the evaluated formula; the setters below then
    // find no formula in their way.
    sheet.SetCellValueText(at.sheet, at.row, at.col, old.text);
    if (old.text.IsEmpty())
        sheet.SetCellText(at.sheet, at.row, at.col, CString());
    else if (old.value != 0 || LooksNumeric(old.text))
        sheet.SetCellValue(at.sheet, at.row, at.col, old.value);
}

// Joins lines with CR LF, as the multi-line edit shows them.
CString JoinLines(const std::vector<CString>& lines) {
    CString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

} // namespace

CString BatchOutputName(const CString& path) {
    const CString base = BatchBaseName(path);
    if (base.IsEmpty() || !std::isdigit(static_cast<unsigned char>(base[0])))
        return CString();
    const int number = std::atoi(base);
    if (number > 1000)
        return CString();
    return base + (base.GetLength() >= 3 && number >= 1 ? ".xml" : ".cor");
}

CString DefaultTestReturnsFolder() {
    return JoinPath(sundry::GetDebugProjectFolder(), "T2Test");
}

CString DefaultOutputFolder() {
    const CString version = product::kVersionText;
    return CString("/Tax Files/T2/2025/V") + (version.Right(1) == "1" ? "1" : "2");
}

CString TestReturnsFolderSetting() {
    return ReadProgramSetting("DeveloperTestReturns", DefaultTestReturnsFolder());
}

CString OutputFolderSetting() {
    return ReadProgramSetting("DeveloperOutput", DefaultOutputFolder());
}

int DeveloperTool::ChosenSheet(const DeveloperToolFields& fields) const {
    DetailsViewCore* view = m_host.GetActiveDetails();
    if (!view)
        return 0;
    if (fields.formName.IsEmpty())
        return static_cast<int>(view->GetSheet()->GetIndex());
    return view->SheetIndexOf(fields.formName);
}

CString DeveloperTool::PartsText(const CString& formula, bool aligned,
                                 const DeveloperToolFields& fields) {
    std::vector<CString> parts;
    BreakDownFormula(formula, parts);
    int width = 0;
    for (const CString& part : parts)
        width = std::max(width, part.GetLength());
    std::vector<CString> lines;
    for (const CString& part : parts) {
        CString line = part;
        if (aligned) {
            while (line.GetLength() < width)
                line += ' ';
            line += "  ";
        } else {
            line += "      ";
        }
        lines.push_back(line + EvaluatePart(part, fields));
    }
    return JoinLines(lines);
}

void DeveloperTool::ReadCell(DeveloperToolFields& fields, bool aligned) {
    DetailsViewCore* view = m_host.GetActiveDetails();
    if (!view)
        return;
    const CSheet_main& sheet = *view->GetSheet();
    int row = 0, col = 0;
    ParseCellAddress(fields.cell, &row, &col);
    const int index = ChosenSheet(fields);
    fields.formula = sheet.GetCellFormula(index, row, col);
    fields.value = sheet.GetCellText(index, row, col);
    fields.parts = PartsText(fields.formula, aligned, fields);
}

void DeveloperTool::GetCurrent(DeveloperToolFields& fields) {
    DetailsViewCore* view = m_host.GetActiveDetails();
    if (!view)
        return;
    const CSheet_main& sheet = *view->GetSheet();
    fields.formName = sheet.GetWSName(static_cast<int>(sheet.GetIndex()));
    long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    sheet.GetSel(0, &row1, &col1, &row2, &col2);
    fields.cell = sundry::GetCellRefFromRowCol(static_cast<int>(row1), static_cast<int>(col1));
    ReadCell(fields, true);
}

void DeveloperTool::GetFormula(DeveloperToolFields& fields) {
    fields.value.Empty();
    ReadCell(fields, false);
}

void DeveloperTool::GoFormAndFormula(DeveloperToolFields& fields) {
    CString reference;
    if (fields.formulaSelStart >= 0 && fields.formulaSelEnd > fields.formulaSelStart)
        reference = fields.formula.Mid(fields.formulaSelStart,
                                       fields.formulaSelEnd - fields.formulaSelStart);
    reference.Remove('$');
    const int bang = reference.Find('!');
    if (bang >= 0) {
        fields.formName = reference.Left(bang);
        fields.cell = reference.Mid(bang + 1);
        OpenSheet(fields);
    } else {
        fields.cell = reference;
    }
    GetFormula(fields);
}

void DeveloperTool::OpenSheet(const DeveloperToolFields& fields) {
    DetailsViewCore* view = m_host.GetActiveDetails();
    if (!view)
        return;
    int index = view->SheetIndexOf(fields.formName);
    if (index < 0)
        index = view->SheetIndexOf(fields.formName + "_1");
    // An unknown name leaves the displayed sheet as it is.
    if (index > 0)
        view->SelectSheet(index);
}

void DeveloperTool::GetValue(DeveloperToolFields& fields) {
    CString expression;
    if (fields.formulaSelStart < 0) {
        expression = fields.cell;
    } else {
        if (fields.formulaSelEnd > fields.formulaSelStart)
            expression = fields.formula.Mid(fields.formulaSelStart,
                                            fields.formulaSelEnd - fields.formulaSelStart);
        if (expression.IsEmpty())
            expression = fields.formula;
    }
    expression.Trim();
    if (!expression.IsEmpty() && expression[0] == '=')
        expression = expression.Mid(1);
    if (expression.IsEmpty()) {
        fields.value.Empty();
        return;
    }
    fields.value = EvaluatePart(expression, fields).Mid(3);
}

void DeveloperTool::Set(DeveloperToolFields& fields) {
    DetailsViewCore* view = m_host.GetActiveDetails();
    if (!view)
        return;
    CSheet_main& sheet = *view->GetSheet();
    int row = 0, col = 0;
    ParseCellAddress(fields.cell, &row, &col);
    const int index = ChosenSheet(fields);
    if (fields.setAsText) {
        sheet.SetCellValueText(index, row, col, fields.value);
        return;
    }
    fields.value.Remove('$');
    fields.value.Remove(',');
    sheet.SetCellValue(index, row, col, std::atof(fields.value));
}

void DeveloperTool::ShowCol(const DeveloperToolFields& fields) {
    DetailsViewCore* view = m_host.GetActiveDetails();
    if (!view)
        return;
    long col = std::atol(fields.col);
    if (col < 1)
        col = sundry::ConvertLettersToLong(fields.col);
    if (col < 1)
        return;
    CSheet_main& sheet = *view->GetSheet();
    CTempValue quiet(*view->GetEventFlag(), 0);
    // A column hidden by its flag stays hidden whatever its width.
    sheet.SetRowColHid(col, col, 0, 0);
    sheet.SetCellSize(0, col, static_cast<int>(fields.colWidth));
    // The setting goes to the selection: the cells are selected for it and
    // the user's selection comes back after.
    long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    sheet.GetSel(0, &row1, &col1, &row2, &col2);
    const long first = fields.row != 0 ? fields.row : 1;
    const long last = fields.row != 0 ? fields.row : sheet.GetEndRow() - 1;
    if (last >= first) {
        sheet.SetSel(first, col, last, col);
        sheet.SetCellSetting("General");
    }
    if (row1 > 0 && col1 > 0)
        sheet.SetSel(row1, col1, row2, col2);
}

void DeveloperTool::ShowRow(const DeveloperToolFields& fields) {
    DetailsViewCore* view = m_host.GetActiveDetails();
    if (!view)
        return;
    CSheet_main& sheet = *view->GetSheet();
    CTempValue quiet(*view->GetEventFlag(), 0);
    const int height = static_cast<int>(fields.rowHeight);
    if (fields.row != 0) {
        sheet.SetRowColHid(fields.row, fields.row, 0, 1);
        sheet.SetCellSize(fields.row, 0, height);
        return;
    }
    const long last = sheet.GetEndRow();
    if (last < 1)
        return;
    const bool lowRows = sheet.GetCellSize(5, 0) < 255;
    sheet.SetRowColHid(1, last, 0, 1);
    if (lowRows)
        for (long row = 1; row <= last; ++row)
            sheet.SetCellSize(row, 0, height);
}

CString DeveloperTool::EvaluatePart(const CString& expression, const DeveloperToolFields& fields) {
    CString text = expression;
    text.Trim();
    DetailsViewCore* view = m_host.GetActiveDetails();
    if (text.IsEmpty() || !view)
        return "=> ";
    CSheet_main& sheet = *view->GetSheet();
    // B1 is the first cell of whatever sheet is chosen, no cell of a form.
    SpareCell spare = sheet.GetIndex() == kRefSheet
                          ? SpareCell{kRefSheet, cells::RefDeveloperSpare.firstRow,
                                      cells::RefDeveloperSpare.firstCol}
                          : SpareCell{ChosenSheet(fields), 1, 2};
    spare.col = FreeColumn(NamedRanges(text), spare.row, spare.col);
    // The return must not notice: its events stay off while the spare cell
    // holds the expression, and the cell gets back what it held.
    CTempValue quiet(*view->GetEventFlag(), 0);
    const CellContent old = ReadContent(sheet, spare);
    sheet.SetCellFormula(spare.sheet, spare.row, spare.col, text);
    const CString result = sheet.GetCellText(spare.sheet, spare.row, spare.col);
    RestoreContent(sheet, spare, old);
    return "=> " + result;
}

void DeveloperTool::RunBatch(DeveloperBatch mode, DeveloperToolFields& fields) {
    // Create verifies each return and writes its e-file data; neither
    // exists in this program yet, so its button stays greyed.
    if (mode != DeveloperBatch::Save)
        return;
    fields.errors.clear();
    CStringArray paths;
    sundry::GetFolderFileList(fields.returnsFolder, paths, "t252", false);
    for (int i = 0; i < paths.GetSize(); ++i) {
        const CString& path = paths[i];
        if (BatchBaseName(path).IsEmpty())
            continue;
        // A return that cannot be opened is skipped: waiting for its view
        // would only save whatever return happens to be active.
        if (!m_host.OpenTestReturn(path)) {
            fields.errors.push_back("Error on " + path);
            continue;
        }
        for (int wait = 0; wait < 10 && !m_host.IsActiveReturnLoaded(); ++wait)
            m_host.Wait(500);
        m_host.SaveActiveReturn();
    }
    AfxMessageBox("All Saved.", MB_ICONEXCLAMATION);
}
