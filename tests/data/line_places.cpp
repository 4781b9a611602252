#include "line_places.h"

#include "template_cells.h"
#include "template_items.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"

#include <set>

namespace template_check {

std::string PageSheetName(const std::string& code, int pages, int page) {
    return pages == 1 ? code : code + "_" + std::to_string(page);
}

FormLines ReadFormLines(CWBBook& book, const std::string& code, int pages) {
    FormLines lines;
    for (int page = 1; page <= pages; ++page) {
        const std::string name = PageSheetName(code, pages, page);
        CWBSheet* sheet = book.FindSheetByName(name.c_str());
        if (sheet == nullptr)
            continue;
        const int rCol = LineColumn(*sheet);
        if (rCol == 0)
            continue;
        const std::string header = DisplayText(*sheet, 1, rCol + 1);
        const bool hasN = header == "N" || header == "n";
        for (int row = kFirstMappedRow; row <= kLastMappedRow; ++row) {
            const template_items::RowText rowText =
                template_items::ParseRowText(DisplayText(*sheet, row, rCol));
            if (!rowText.lineNumber.empty())
                lines.printed[rowText.lineNumber].push_back({name, page, row, rCol});
            if (!hasN)
                continue;
            for (const template_items::MapEntry& entry :
                 template_items::ParseMappingCell(DisplayText(*sheet, row, rCol + 1))) {
                const template_items::MapItem& item = entry.item;
                if (!entry.error.empty() || item.lineIsCell || !item.cell.sheet.empty())
                    continue;
                lines.mapped[item.code].push_back(
                    {name, page, item.cell.row != 0 ? item.cell.row : row, item.cell.col});
            }
        }
    }
    return lines;
}

namespace {

bool OnPage(const std::map<std::string, std::vector<LineCell>>& cells, const std::string& line,
            int page) {
    const auto found = cells.find(line);
    if (found == cells.end())
        return false;
    for (const LineCell& cell : found->second)
        if (cell.page == page)
            return true;
    return false;
}

// A row that prints several lines (a name and a first name side by side)
// gives the R text to its first; the others stand in R through their N
// items on that row.
bool OnSharedRow(const FormLines& lines, const std::string& line, int page) {
    const auto found = lines.mapped.find(line);
    if (found == lines.mapped.end())
        return false;
    for (const LineCell& cell : found->second) {
        if (cell.page != page)
            continue;
        for (const auto& [code, printed] : lines.printed)
            for (const LineCell& at : printed)
                if (at.page == page && at.row == cell.row && code != line)
                    return true;
    }
    return false;
}

} // namespace

std::vector<std::string> CheckPrintedLines(const FormLines& lines, const mkdata::LineList& list) {
    std::vector<std::string> faults;
    std::set<std::string> listed;
    const std::string form = list.Form();
    for (const mkdata::PrintedLine& line : list.Lines()) {
        listed.insert(line.line);
        const std::string where = form + " line " + line.line + " (" + line.pos.file + ":" +
                                  std::to_string(line.pos.line) + ")";
        if (!OnPage(lines.printed, line.line, line.page) && !OnSharedRow(lines, line.line, line.page))
            faults.push_back(where + " is not in the R column of page " +
                             std::to_string(line.page));
        if (line.filed && !OnPage(lines.mapped, line.line, line.page))
            faults.push_back(where + " is filed, yet no N item of page " +
                             std::to_string(line.page) + " maps it");
    }
    for (const auto& [code, cells] : lines.mapped)
        if (listed.count(code) == 0)
            faults.push_back(form + " maps line " + code + " on " + cells.front().sheet + " row " +
                             std::to_string(cells.front().row) + ", which lines/" + form +
                             ".tsv does not list");
    return faults;
}

} // namespace template_check
