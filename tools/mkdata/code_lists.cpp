#include "tools/mkdata/code_lists.h"

#include "tools/mkdata/data_sections.h"

#include <algorithm>

namespace mkdata {

void CodeLists::Load(std::string_view utf8, const SourceList& sources, tpl::Diagnostics& diag) {
    TsvTable table;
    table.Load(kCodesFile, utf8, {"section", "code", "description", "src", "status"}, diag);
    for (const TsvRow& row : table.Rows()) {
        const std::string& name = row.fields[0];
        const CodeSection* known = FindCodeSection(name);
        if (known == nullptr) {
            diag.Error(table.Pos(row, 0), "no code list is named \"" + name + "\"");
            continue;
        }
        const RowStatus status = sources.CheckRow(table, row, 3, 4, true, diag);
        Section& section = m_sections[name];
        if (section.pos.line == 0)
            section.pos = table.Pos(row, 0);
        const std::string& code = row.fields[1];
        const std::string& description = row.fields[2];
        if (code.empty() && description.empty()) {
            if (!section.rows.empty() || section.awaiting)
                diag.Error(table.Pos(row, 1),
                           "a row without a code in " + name +
                               ", which has rows: the list would end here, at key " +
                               std::to_string(section.rows.size()));
            section.awaiting = true;
            continue;
        }
        if (section.awaiting) {
            diag.Error(table.Pos(row, 1),
                       name + " was declared awaiting its source on line " +
                           std::to_string(section.pos.line) +
                           "; that empty row would end the list before this one");
            continue;
        }
        if (code.empty()) {
            diag.Error(table.Pos(row, 1), "a row with a description needs its code");
            continue;
        }
        if (description.empty()) {
            diag.Error(table.Pos(row, 2), "the code " + code + " needs its description");
            continue;
        }
        if (known->keyed &&
            !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            diag.Error(table.Pos(row, 1), "an " + name + " code is a number");
            continue;
        }
        bool duplicate = false;
        for (const Row& other : section.rows)
            if (other.code == code) {
                diag.Error(table.Pos(row, 1), "the code " + code + " of " + name +
                                                  " is listed on line " +
                                                  std::to_string(other.pos.line) + " already");
                duplicate = true;
            }
        if (!duplicate)
            section.rows.push_back({code, description, status, table.Pos(row, 1)});
    }
    for (const CodeSection& known : kCodeSections)
        if (m_sections.count(known.name) == 0)
            diag.Error({kCodesFile, 0, 0}, std::string("the list ") + known.name +
                                               " has no row; give it one without code and "
                                               "description that names the source it awaits");
}

void CodeLists::Write(const std::string& file, ProfileWriter& out, PartCounts& counts,
                      tpl::Diagnostics& diag) const {
    for (const CodeSection& known : kCodeSections) {
        if (file != known.file)
            continue;
        const auto it = m_sections.find(known.name);
        if (it == m_sections.end())
            continue;
        const Section& section = it->second;
        out.Section(known.name, section.pos, diag);
        if (section.awaiting)
            ++counts.emptyLists;
        for (const Row& row : section.rows) {
            if (row.status == RowStatus::kConfirmed)
                ++counts.confirmed;
            else if (row.status == RowStatus::kUnconfirmed)
                ++counts.unconfirmed;
            if (known.keyed)
                out.Value(row.code, row.description, row.pos, diag);
            else
                out.ListValue(row.code + ": " + row.description, row.pos, diag);
        }
    }
}

} // namespace mkdata
