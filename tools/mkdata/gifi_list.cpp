#include "tools/mkdata/gifi_list.h"

#include "tools/mkdata/data_sections.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <map>

namespace mkdata {
namespace {

struct GifiRow {
    int code;
    std::string description;
    tpl::SourcePos pos;
};

bool FourDigits(const std::string& text, int* code) {
    if (text.size() != 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    *code = std::stoi(text);
    return true;
}

std::string FoldCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void WriteGifi(std::string_view utf8, const SourceList& sources, ProfileWriter& out,
               PartCounts& counts, std::vector<std::string>& notes, tpl::Diagnostics& diag) {
    TsvTable table;
    table.Load(kGifiFile, utf8, {"code", "section", "description", "src", "status"}, diag);
    std::map<std::string, std::vector<GifiRow>> bySection;
    std::map<int, int> lineOfCode;
    for (const TsvRow& row : table.Rows()) {
        int code = 0;
        if (!FourDigits(row.fields[0], &code)) {
            diag.Error(table.Pos(row, 0), "a GIFI code is four digits");
            continue;
        }
        if (const auto it = lineOfCode.find(code); it != lineOfCode.end()) {
            diag.Error(table.Pos(row, 0), "the code " + row.fields[0] + " is listed on line " +
                                              std::to_string(it->second) + " already");
            continue;
        }
        lineOfCode.emplace(code, row.line);
        const GifiSection* section = FindGifiSection(row.fields[1]);
        if (section == nullptr) {
            diag.Error(table.Pos(row, 1), "no GIFI section is named \"" + row.fields[1] + "\"");
            continue;
        }
        if (code < section->low || code > section->high) {
            std::string right;
            for (const GifiSection& s : kGifiSections)
                if (code >= s.low && code <= s.high)
                    right = s.name;
            diag.Error(table.Pos(row, 1),
                       "the code " + row.fields[0] + " is outside " + section->name + " (" +
                           std::to_string(section->low) + " to " + std::to_string(section->high) +
                           ")" + (right.empty() ? "" : "; RC4088 places it in " + right));
            continue;
        }
        if (IsDialogInsertedCode(code)) {
            diag.Error(table.Pos(row, 0), "the GIFI code dialog inserts " + row.fields[0] +
                                              " itself; leave it out of the list");
            continue;
        }
        if (row.fields[2].empty()) {
            diag.Error(table.Pos(row, 2), "a GIFI code needs its description");
            continue;
        }
        const RowStatus status = sources.CheckRow(table, row, 3, 4, true, diag);
        if (status == RowStatus::kConfirmed)
            ++counts.confirmed;
        else if (status == RowStatus::kUnconfirmed)
            ++counts.unconfirmed;
        bySection[section->name].push_back({code, row.fields[2], table.Pos(row, 2)});
    }
    for (const GifiSection& section : kGifiSections) {
        out.Section(section.name, {kGifiFile, 0, 0}, diag);
        std::vector<GifiRow>& rows = bySection[section.name];
        std::stable_sort(rows.begin(), rows.end(),
                         [](const GifiRow& a, const GifiRow& b) { return a.code < b.code; });
        std::map<std::string, const GifiRow*> byDescription;
        for (const GifiRow& row : rows) {
            char code[8];
            std::snprintf(code, sizeof code, "%04d", row.code);
            out.ListValue(std::string(code) + ": " + row.description, row.pos, diag);
            const std::string folded = FoldCase(row.description);
            if (const auto it = byDescription.find(folded); it != byDescription.end())
                notes.push_back(std::string(section.name) + ": " +
                                std::to_string(it->second->code) + " and " + code +
                                " share the description \"" + row.description +
                                "\"; the reverse lookup takes " + std::to_string(it->second->code));
            else
                byDescription.emplace(folded, &row);
        }
        if (rows.empty())
            ++counts.emptyLists;
    }
}

} // namespace mkdata
