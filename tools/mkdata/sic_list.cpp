#include "tools/mkdata/sic_list.h"

#include <algorithm>

namespace mkdata {
namespace {

// The headings the code dialog looks for, in catalog order.
constexpr const char* kCatalogs[] = {"[Business", "[Farming", "[Fishing"};

} // namespace

std::string MakeSicDat(std::string_view utf8, const SourceList& sources, PartCounts& counts,
                       tpl::Diagnostics& diag) {
    TsvTable table;
    table.Load(kSicFile, utf8, {"kind", "code", "title", "src", "status"}, diag);
    std::string out;
    std::size_t catalog = 0;
    int codes = 0;
    for (const TsvRow& row : table.Rows()) {
        const std::string& kind = row.fields[0];
        const std::string& code = row.fields[1];
        const std::string& title = row.fields[2];
        // The dialog trims each line and removes its quotes.
        if (title.empty() || title.front() == ' ' || title.back() == ' ' ||
            title.find('"') != std::string::npos) {
            diag.Error(table.Pos(row, 2), "a title is text without quotes or blanks around it");
            continue;
        }
        const RowStatus status = sources.CheckRow(table, row, 3, 4, kind == "code", diag);
        if (status == RowStatus::kConfirmed)
            ++counts.confirmed;
        else if (status == RowStatus::kUnconfirmed)
            ++counts.unconfirmed;
        else if (status == RowStatus::kOurs)
            ++counts.ours;
        if (kind == "catalog") {
            const std::string line = "[" + title + "]";
            if (catalog >= std::size(kCatalogs) || line.rfind(kCatalogs[catalog], 0) != 0) {
                diag.Error(table.Pos(row, 2), "the catalogs are, in order, headings beginning " +
                                                  std::string(kCatalogs[0]) + ", " + kCatalogs[1] +
                                                  " and " + kCatalogs[2]);
                continue;
            }
            ++catalog;
            out += line + "\r\n";
        } else if (kind == "heading") {
            if (!code.empty() || title.front() == '[') {
                diag.Error(table.Pos(row, 1),
                           "a sub-heading has no code and does not begin with [");
                continue;
            }
            out += title + "\r\n";
        } else if (kind == "code") {
            if (catalog == 0) {
                diag.Error(table.Pos(row, 0),
                           "a code line belongs to a catalog: list its heading first");
                continue;
            }
            if (code.empty() || !std::all_of(code.begin(), code.end(),
                                             [](char c) { return c >= '0' && c <= '9'; })) {
                diag.Error(table.Pos(row, 1), "a SIC code is digits");
                continue;
            }
            out += code + "\t" + title + "\r\n";
            ++codes;
        } else {
            diag.Error(table.Pos(row, 0), "kind is catalog, heading or code");
        }
    }
    if (catalog != std::size(kCatalogs))
        diag.Error({kSicFile, 0, 0}, "SIC.dat needs its three catalog headings");
    if (codes == 0)
        ++counts.emptyLists;
    return out;
}

} // namespace mkdata
