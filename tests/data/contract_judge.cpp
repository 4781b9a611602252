#include "contract_judge.h"
#include "template_cells.h"

#include "template_items.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/value.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace template_check {
namespace {

std::string At(CWBSheet& sheet, int row, int col) {
    return sheet.GetName() + "!" + CellName(row, col);
}

bool HasContent(CWBSheet& sheet, int row, int col) {
    const CWBCell* cell = sheet.GetCell(row - 1, col - 1);
    return cell != nullptr && (cell->IsFormula() || !cell->Value().IsEmpty());
}

// A cell test over a cell or a range: "" when every cell passes, else why
// the first that fails does not.
using CellTest = std::function<std::string(CWBSheet&, int, int)>;

std::string EachCell(CWBSheet& sheet, const Place& place, const CellTest& test) {
    for (int row = place.row1; row <= place.row2; ++row)
        for (int col = place.col1; col <= place.col2; ++col)
            if (std::string why = test(sheet, row, col); !why.empty())
                return why;
    return "";
}

// The sheets a row's page means; `all` when every one must back it.
std::vector<CWBSheet*> SheetsOf(const ContractRow& row, const FormPages& pages, bool* all,
                                std::string* why) {
    *all = false;
    std::vector<CWBSheet*> sheets;
    auto add = [&](std::size_t index) {
        if (CWBSheet* sheet = pages.book->FindSheetByName(pages.sheets[index].c_str()))
            sheets.push_back(sheet);
    };
    const PageSpec& page = row.pageSpec;
    switch (page.type) {
    case PageSpec::kNumber:
        if (page.number > static_cast<int>(pages.sheets.size()))
            *why = pages.form + " has no page " + std::to_string(page.number);
        else
            add(static_cast<std::size_t>(page.number - 1));
        break;
    case PageSpec::kLast:
        add(pages.sheets.size() - 1);
        break;
    case PageSpec::kPictures:
        *all = true;
        for (std::size_t i = 0; i + 1 < pages.sheets.size(); ++i)
            add(i);
        break;
    default:
        for (std::size_t i = 0; i < pages.sheets.size(); ++i)
            add(i);
        break;
    }
    if (sheets.empty() && why->empty())
        *why = "the page's sheet is missing";
    return sheets;
}

std::string Value(CWBSheet& sheet, int row, int col, const FreeEntrySheets& free) {
    return IsBacked(sheet, row, col, free)
               ? ""
               : At(sheet, row, col) + " holds no formula, constant or input cell";
}

std::string CellVerdict(Kind kind, CWBSheet& sheet, const Place& place,
                        const FreeEntrySheets& free) {
    switch (kind) {
    case Kind::kValue:
    case Kind::kRange:
        return EachCell(sheet, place,
                        [&](CWBSheet& s, int r, int c) { return Value(s, r, c, free); });
    case Kind::kCheck:
        return EachCell(sheet, place, [](CWBSheet& s, int r, int c) {
            return HasFormula(s, r, c) ? "" : At(s, r, c) + " holds no formula";
        });
    case Kind::kInput:
    case Kind::kInputRange:
        return EachCell(sheet, place, [kind](CWBSheet& s, int r, int c) {
            if (HasFormula(s, r, c))
                return At(s, r, c) + " holds a formula, which the program's setters keep";
            if (kind == Kind::kInput && LookOf(s, r, c).hidden)
                return At(s, r, c) + " is hidden-protected, so edits there are dropped";
            return std::string();
        });
    case Kind::kTarget: {
        const int rCol = LineColumn(sheet);
        const int end = PageEndRow(sheet);
        const int lastCol = rCol != 0 ? rCol - 1 : LastCol(sheet);
        const int lastRow = end != 0 ? end - 1 : LastRow(sheet) + 1;
        const int row = place.row1;
        const int col = place.col1;
        if (row > lastRow || col > lastCol)
            return At(sheet, row, col) + " lies outside the page shown (" +
                   CellName(lastRow, lastCol) + " is its last cell)";
        if (RowHidden(sheet, row) || ColHidden(sheet, col))
            return At(sheet, row, col) + " lies in a hidden " +
                   (RowHidden(sheet, row) ? "row" : "column");
        return "";
    }
    case Kind::kTable:
        for (int col = place.col1; col <= place.col2; ++col)
            if (!HasContent(sheet, place.row1, col))
                return At(sheet, place.row1, col) + " is empty; the table starts there";
        return "";
    case Kind::kFlag:
        if (HasFormula(sheet, place.row1, place.col1))
            return At(sheet, place.row1, place.col1) + " holds a formula";
        if (const CWBCell* cell = sheet.GetCell(place.row1 - 1, place.col1 - 1);
            cell == nullptr || !cell->Value().IsNumber())
            return At(sheet, place.row1, place.col1) + " holds no number";
        return "";
    default:
        return "";
    }
}

// A value the program writes must not sit on a formula: its setters keep
// a formula, so the value would be lost.
std::string WrittenVerdict(const ContractRow& row, CWBSheet& sheet, const FreeEntrySheets& free) {
    std::string why = CellVerdict(row.kind, sheet, row.place, free);
    if (why.empty() && row.access == "write" &&
        (row.kind == Kind::kValue || row.kind == Kind::kRange))
        why = EachCell(sheet, row.place, [](CWBSheet& s, int r, int c) {
            return HasFormula(s, r, c)
                       ? At(s, r, c) + " holds a formula, which the program's setters keep"
                       : std::string();
        });
    return why;
}

// Where each wanted line is mapped: the sheet and cell of every item that
// carries it.
struct Mapped {
    CWBSheet* sheet;
    int row;
    int col;
};

std::map<std::string, std::vector<Mapped>>
FindLines(CWBBook& book, const std::vector<CWBSheet*>& pages, const std::set<std::string>& wanted) {
    std::map<std::string, std::vector<Mapped>> found;
    for (CWBSheet* sheet : pages) {
        // The mapping column is the one after "R", headed "N" in any case.
        const int rCol = LineColumn(*sheet);
        const std::string header = rCol != 0 ? DisplayText(*sheet, 1, rCol + 1) : "";
        if (header != "N" && header != "n")
            continue;
        for (int row = kFirstMappedRow; row <= kLastMappedRow; ++row) {
            const std::string text = DisplayText(*sheet, row, rCol + 1);
            if (text.empty())
                continue;
            for (const template_items::MapEntry& entry : template_items::ParseMappingCell(text)) {
                if (!entry.error.empty())
                    continue;
                const template_items::MapItem& item = entry.item;
                std::string code = item.code;
                if (item.lineIsCell) {
                    CWBSheet* on = item.lineCell.sheet.empty()
                                       ? sheet
                                       : book.FindSheetByName(item.lineCell.sheet.c_str());
                    if (on == nullptr)
                        continue;
                    const std::string shown = DisplayText(
                        *on, item.lineCell.row != 0 ? item.lineCell.row : row, item.lineCell.col);
                    code.clear();
                    for (char c : shown) {
                        if (c < '0' || c > '9')
                            break;
                        code += c;
                    }
                }
                if (wanted.count(code) == 0)
                    continue;
                CWBSheet* at =
                    item.cell.sheet.empty() ? sheet : book.FindSheetByName(item.cell.sheet.c_str());
                if (at != nullptr)
                    found[code].push_back(
                        {at, item.cell.row != 0 ? item.cell.row : row, item.cell.col});
            }
        }
    }
    return found;
}

std::string LineVerdict(const ContractRow& row, CWBBook& book, const std::vector<CWBSheet*>& pages,
                        const FreeEntrySheets& free, std::string* sheetName) {
    const std::set<std::string> wanted(row.place.lines.begin(), row.place.lines.end());
    const auto found = FindLines(book, pages, wanted);
    const bool run = row.place.lines.size() > 1;
    if (found.empty())
        return run ? "no line of " + row.cellOrLine.substr(5) + " is mapped"
                   : "line " + row.place.lines.front() + " is mapped on no page";
    // Every mapped line of a run, or the one line, has a backed cell.
    for (const auto& [code, places] : found) {
        std::string why;
        bool backed = false;
        for (const Mapped& m : places) {
            why = Value(*m.sheet, m.row, m.col, free);
            for (std::size_t i = 0; why.empty() && i < row.place.columns.size(); ++i)
                why = Value(*m.sheet, m.row, row.place.columns[i], free);
            if (why.empty()) {
                backed = true;
                *sheetName = m.sheet->GetName();
                break;
            }
        }
        if (!backed)
            return "line " + code + ": " + why;
    }
    return "";
}

} // namespace

bool IsBacked(CWBSheet& sheet, int row, int col, const FreeEntrySheets& free) {
    return HasContent(sheet, row, col) || TakesTyping(sheet, row, col, free);
}

Verdict JudgeRow(const ContractRow& row, const FormPages& pages, const FreeEntrySheets& free) {
    Verdict verdict;
    verdict.row = &row;
    if (row.status == Status::kDropped)
        return verdict;
    // The presence flags belong to "main", whatever the form's template.
    if (row.kind == Kind::kFlag) {
        verdict.judged = pages.main != nullptr;
        if (!verdict.judged)
            return verdict;
        CWBSheet* sheet =
            pages.sheets.empty() ? nullptr : pages.main->FindSheetByName(pages.sheets[0].c_str());
        verdict.sheet = sheet != nullptr ? sheet->GetName() : "";
        verdict.why = sheet == nullptr ? "main holds no page 1 of " + pages.form
                                       : CellVerdict(row.kind, *sheet, row.place, free);
        verdict.backed = verdict.why.empty();
        return verdict;
    }
    if (pages.book == nullptr)
        return verdict;
    verdict.judged = true;
    if (row.pageSpec.type == PageSpec::kForm) {
        verdict.backed = !pages.sheets.empty() &&
                         pages.book->FindSheetByName(pages.sheets[0].c_str()) != nullptr;
        verdict.why = verdict.backed ? "" : "the form has no sheet";
        return verdict;
    }
    bool all = false;
    const std::vector<CWBSheet*> sheets = SheetsOf(row, pages, &all, &verdict.why);
    if (sheets.empty())
        return verdict;
    if (row.kind == Kind::kPage) {
        verdict.backed = true;
        verdict.sheet = sheets.front()->GetName();
        return verdict;
    }
    if (row.kind == Kind::kLine || row.kind == Kind::kLineCols) {
        verdict.why = LineVerdict(row, *pages.book, sheets, free, &verdict.sheet);
        verdict.backed = verdict.why.empty();
        return verdict;
    }
    // One sheet that backs it, or every sheet when all must.
    for (CWBSheet* sheet : sheets) {
        const std::string why = WrittenVerdict(row, *sheet, free);
        if (all && !why.empty()) {
            verdict.sheet = sheet->GetName();
            verdict.why = why;
            return verdict;
        }
        if (!all && why.empty()) {
            verdict.sheet = sheet->GetName();
            verdict.backed = true;
            verdict.why.clear();
            return verdict;
        }
        if (verdict.why.empty())
            verdict.why = why;
    }
    verdict.backed = all;
    if (all) {
        verdict.why.clear();
        verdict.sheet = sheets.front()->GetName();
    } else if (sheets.size() == 1) {
        verdict.sheet = sheets.front()->GetName();
    }
    return verdict;
}

} // namespace template_check
