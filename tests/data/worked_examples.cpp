#include "worked_examples.h"

#include "tools/tplc/tpl_facts.h"
#include "tools/tplc/tpl_file.h"
#include "tools/tplc/tpl_refs.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"

#include <sstream>

namespace template_check {

std::vector<ExampleRow> ReadWorkedExamples(const std::string& path,
                                           std::vector<std::string>* errors) {
    std::vector<ExampleRow> rows;
    std::string text;
    if (!tpl::ReadWholeFile(path, text)) {
        errors->push_back(path + ": cannot read");
        return rows;
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1 || line.empty())
            continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        const std::string where = path + ":" + std::to_string(number);
        if (fields.size() != 5) {
            errors->push_back(where + ": a row is example, role, waits, target and value");
            continue;
        }
        if (fields[1] != "input" && fields[1] != "expected") {
            errors->push_back(where + ": the role is input or expected");
            continue;
        }
        rows.push_back({number, fields[0], fields[1], fields[2], fields[3], fields[4]});
    }
    return rows;
}

std::vector<std::string> ExampleNames(const std::vector<ExampleRow>& rows) {
    std::vector<std::string> names;
    for (const ExampleRow& row : rows)
        if (names.empty() || names.back() != row.example)
            names.push_back(row.example);
    return names;
}

bool FindExampleTarget(CWBBook& book, const FormLines& lines, const std::string& target,
                       ExampleCell* cell, std::string* why) {
    if (target.rfind("line ", 0) == 0) {
        const auto found = lines.mapped.find(target.substr(5));
        const std::size_t count = found == lines.mapped.end() ? 0 : found->second.size();
        if (count != 1) {
            *why = "the T2 maps " + target + " to " + std::to_string(count) + " cells";
            return false;
        }
        const LineCell& at = found->second.front();
        cell->sheet = book.FindSheetByName(at.sheet.c_str());
        cell->row = at.row;
        cell->col = at.col;
        return cell->sheet != nullptr;
    }
    const std::size_t bang = target.find('!');
    cell->sheet = bang == std::string::npos
                      ? nullptr
                      : book.FindSheetByName(target.substr(0, bang).c_str());
    if (cell->sheet == nullptr || !tpl::ParseCell(target.substr(bang + 1), &cell->row, &cell->col)) {
        *why = "no sheet or cell " + target;
        return false;
    }
    return true;
}

void EnterExample(ReturnModel& ret, const std::vector<ExampleRow>& rows,
                  const std::string& example, const tpl::Manifest& forms,
                  std::vector<std::string>* faults) {
    CWBBook& book = ret.Book();
    const FormLines lines = ReadFormLines(book, "T2", 9);
    for (const ExampleRow& row : rows) {
        if (row.example != example || row.role != "input")
            continue;
        const std::string where = "worked-examples.tsv:" + std::to_string(row.line) + ": ";
        if (row.waits != "-") {
            const tpl::FormEntry* feeding = forms.Find(row.waits);
            if (feeding == nullptr)
                faults->push_back(where + "no form " + row.waits);
            else if (feeding->status == "complete")
                faults->push_back(where + row.waits +
                                  " is complete: this input is now an expected line");
        }
        ExampleCell cell;
        std::string why;
        if (!FindExampleTarget(book, lines, row.target, &cell, &why)) {
            faults->push_back(where + why);
            continue;
        }
        double number = 0;
        const bool isDate = row.value.size() == 10 && row.value[4] == '-' && row.value[7] == '-';
        if (isDate)
            cell.sheet->SetCellNumber(cell.row - 1, cell.col - 1, tpl::DayNumber(row.value));
        else if (tpl::ParseNumber(row.value, &number))
            cell.sheet->SetCellNumber(cell.row - 1, cell.col - 1, number);
        else
            cell.sheet->SetCellText(cell.row - 1, cell.col - 1, row.value.c_str());
    }
    ret.Recalculate();
}

} // namespace template_check
