#include "ref_waits.h"

#include "template_cells.h"

#include "tools/tplc/tpl_refs.h"

#include <cctype>
#include <map>

namespace template_check {
namespace {

constexpr const char* kRefFile = "ref.tpl";
constexpr std::string_view kMark = "waits for ";

// Where a statement's comment begins: a "#" outside a quoted text.
std::size_t CommentStart(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\'))
            quoted = !quoted;
        else if (line[i] == '#' && !quoted)
            return i;
    }
    return std::string_view::npos;
}

} // namespace

std::vector<WaitingCell> ReadWaitingCells(std::string_view source) {
    std::vector<WaitingCell> cells;
    int number = 0;
    while (!source.empty()) {
        const std::size_t end = source.find('\n');
        const std::string_view line = source.substr(0, end);
        source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
        ++number;
        const std::size_t hash = CommentStart(line);
        if (hash == std::string_view::npos)
            continue;
        const std::size_t mark = line.find(kMark, hash);
        if (mark == std::string_view::npos)
            continue;
        std::size_t first = line.find_first_not_of(" \t");
        const std::size_t space = line.find_first_of(" \t", first);
        WaitingCell cell;
        cell.line = number;
        if (first >= hash ||
            !tpl::ParseCell(line.substr(first, space - first), &cell.row, &cell.col))
            continue;
        std::size_t at = mark + kMark.size();
        while (at < line.size() &&
               (std::isalnum(static_cast<unsigned char>(line[at])) || line[at] == '_'))
            cell.form += line[at++];
        cells.push_back(cell);
    }
    return cells;
}

void LintWaitingCells(const std::vector<WaitingCell>& cells, CWBSheet& ref,
                      const tpl::Manifest& manifest,
                      const std::function<std::string(const std::string&)>& stateOf,
                      std::vector<Finding>* findings) {
    for (const WaitingCell& cell : cells) {
        const std::string at = CellName(cell.row, cell.col);
        const std::string where =
            " (" + std::string(kRefFile) + " line " + std::to_string(cell.line) + ")";
        if (manifest.Find(cell.form) == nullptr)
            findings->push_back(
                {"main.t", "Ref", at, "waits for " + cell.form + ", which is no form" + where});
        else if (HasFormula(ref, cell.row, cell.col))
            findings->push_back(
                {"main.t", "Ref", at,
                 "holds a formula, yet its comment says it waits for " + cell.form + where});
        else if (stateOf(cell.form) == "complete")
            findings->push_back({"main.t", "Ref", at,
                                 cell.form +
                                     " is complete, yet the cell still holds the "
                                     "constant it waited with" +
                                     where});
    }
}

std::string WaitingSummary(const std::vector<WaitingCell>& cells) {
    std::vector<std::string> order;
    std::map<std::string, int> counts;
    for (const WaitingCell& cell : cells)
        if (counts[cell.form]++ == 0)
            order.push_back(cell.form);
    std::string text;
    for (const std::string& form : order)
        text += (text.empty() ? "" : ", ") + form + " " + std::to_string(counts[form]);
    return text;
}

} // namespace template_check
