#include "tools/mkdata/naics_list.h"

#include <algorithm>
#include <set>

namespace mkdata {
namespace {

struct RangeSector {
    const char* range;
    const char* first;
    const char* last;
};
constexpr RangeSector kRangeSectors[] = {
    {"31-33", "31", "33"}, {"44-45", "44", "45"}, {"48-49", "48", "49"}};

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first line of the text that begins with digits and a comma, which
// the code check would take for a code of the file; npos when none.
std::size_t CodeLikeLine(const std::string& text) {
    std::size_t start = 0;
    for (;;) {
        std::size_t i = start;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i > start && i < text.size() && text[i] == ',')
            return start;
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos)
            return std::string::npos;
        start = lf + 1;
    }
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos &&
        (text.empty() || (text.front() != ' ' && text.back() != ' ')))
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace

std::string NaicsSectorOf(const std::string& code) {
    const std::string two = code.substr(0, 2);
    for (const RangeSector& r : kRangeSectors)
        if (two >= r.first && two <= r.last)
            return r.first;
    return two;
}

void NaicsList::Load(std::string_view utf8, const SourceList& sources, tpl::Diagnostics& diag) {
    TsvTable table;
    table.Load(kNaicsFile, utf8, {"code", "title", "description", "src", "status"}, diag);
    std::set<std::string> seen;
    std::string previous;
    for (const TsvRow& row : table.Rows()) {
        std::string code = row.fields[0];
        std::string title = row.fields[1];
        for (const RangeSector& r : kRangeSectors)
            if (code == r.range) {
                code = r.first;
                title += std::string(" (") + r.range + ")";
            }
        if (!AllDigits(code) || code.size() < 2 || code.size() > 6) {
            diag.Error(table.Pos(row, 0), "a NAICS code is 2 to 6 digits (or a sector range "
                                          "31-33, 44-45, 48-49), not \"" +
                                              row.fields[0] + "\"");
            continue;
        }
        if (seen.count(code) != 0) {
            diag.Error(table.Pos(row, 0), "the code " + code + " is listed already");
            continue;
        }
        if (!previous.empty() && code < previous) {
            diag.Error(table.Pos(row, 0), "the code " + code + " comes after " + previous +
                                              "; keep Statistics Canada's order");
            continue;
        }
        if (code.size() > 2) {
            const std::string parent =
                code.size() == 3 ? NaicsSectorOf(code) : code.substr(0, code.size() - 1);
            if (seen.count(parent) == 0) {
                diag.Error(table.Pos(row, 0),
                           "the code " + code + " has no parent: " + parent + " is not listed");
                continue;
            }
        } else {
            for (const RangeSector& r : kRangeSectors)
                if (code > r.first && code <= r.last)
                    diag.Error(table.Pos(row, 0), "the sector " + code + " is part of " + r.range +
                                                      "; list it as " + r.range);
        }
        if (title.empty()) {
            diag.Error(table.Pos(row, 1), "the code " + code + " needs its title");
            continue;
        }
        std::string description;
        for (std::size_t i = 0; i < row.fields[2].size(); ++i) {
            if (row.fields[2][i] == '\\' && i + 1 < row.fields[2].size() &&
                row.fields[2][i + 1] == 'n') {
                description += '\n';
                ++i;
            } else {
                description += row.fields[2][i];
            }
        }
        bool bad = false;
        for (const auto& [text, field] : {std::pair{&title, 1}, std::pair{&description, 2}})
            if (CodeLikeLine(*text) != std::string::npos) {
                diag.Error(table.Pos(row, static_cast<std::size_t>(field)),
                           "a line of the text begins with digits and a comma; the NAICS code "
                           "check would take it for a code");
                bad = true;
            }
        if (bad)
            continue;
        const RowStatus status = sources.CheckRow(table, row, 3, 4, true, diag);
        seen.insert(code);
        previous = code;
        m_rows.push_back({code, title, description, status, table.Pos(row, 0)});
    }
}

std::string NaicsList::IndustryCodeDat(PartCounts& counts) const {
    std::string out = "Code,Title,Description\r\n";
    for (const Row& row : m_rows) {
        out += row.code + "," + CsvField(row.title) + "," + CsvField(row.description) + "\r\n";
        if (row.status == RowStatus::kConfirmed)
            ++counts.confirmed;
        else if (row.status == RowStatus::kUnconfirmed)
            ++counts.unconfirmed;
        if (row.description.empty())
            ++counts.emptyDescriptions;
    }
    return out;
}

void NaicsList::WriteNaicsCode(ProfileWriter& out, PartCounts& counts,
                               tpl::Diagnostics& diag) const {
    out.Section("NAICSCODE", {kNaicsFile, 0, 0}, diag);
    for (const Row& row : m_rows) {
        if (row.code.size() != 6)
            continue;
        if (row.status == RowStatus::kConfirmed)
            ++counts.confirmed;
        else if (row.status == RowStatus::kUnconfirmed)
            ++counts.unconfirmed;
        out.ListValue(row.code + ": " + row.title, row.pos, diag);
    }
}

} // namespace mkdata
