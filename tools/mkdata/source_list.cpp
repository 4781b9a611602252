#include "tools/mkdata/source_list.h"

#include <cctype>

namespace mkdata {
namespace {

bool IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

bool IsId(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

} // namespace

bool SourceList::Load(std::string_view utf8, tpl::Diagnostics& diag) {
    TsvTable table;
    const bool read =
        table.Load(kFile, utf8, {"id", "publication", "address", "retrieved", "licence"}, diag);
    bool ok = read;
    for (const TsvRow& row : table.Rows()) {
        Source s{row.fields[0], row.fields[1], row.fields[2],
                 row.fields[3], row.fields[4], table.Pos(row, 0)};
        if (!IsId(s.id)) {
            diag.Error(table.Pos(row, 0), "an id is letters, digits, \"-\", \"_\" and \".\"");
            ok = false;
        }
        if (s.publication.empty()) {
            diag.Error(table.Pos(row, 1), "a source names its publication");
            ok = false;
        }
        if (!s.retrieved.empty() && !IsDate(s.retrieved)) {
            diag.Error(table.Pos(row, 3), "retrieved is the date read, YYYY-MM-DD, or empty");
            ok = false;
        }
        if (!s.retrieved.empty() && s.address.empty()) {
            diag.Error(table.Pos(row, 2), "a source that was read names where: its address");
            ok = false;
        }
        if (const Source* other = Find(s.id)) {
            diag.Error(table.Pos(row, 0), "the id " + s.id + " is listed on line " +
                                              std::to_string(other->pos.line) + " already");
            ok = false;
            continue;
        }
        m_sources.emplace(s.id, s);
    }
    return ok;
}

const Source* SourceList::Find(const std::string& id) const {
    const auto it = m_sources.find(id);
    return it == m_sources.end() ? nullptr : &it->second;
}

RowStatus SourceList::CheckRow(const TsvTable& table, const TsvRow& row, std::size_t srcField,
                               std::size_t statusField, bool fact, tpl::Diagnostics& diag) const {
    return Check(table.Pos(row, srcField), row.fields[srcField], table.Pos(row, statusField),
                 row.fields[statusField], fact, diag);
}

RowStatus SourceList::Check(const tpl::SourcePos& srcPos, const std::string& src,
                            const tpl::SourcePos& statusPos, const std::string& status, bool fact,
                            tpl::Diagnostics& diag) const {
    RowStatus result = RowStatus::kBad;
    if (status == "confirmed")
        result = RowStatus::kConfirmed;
    else if (status == "unconfirmed")
        result = RowStatus::kUnconfirmed;
    else if (status == "ours")
        result = RowStatus::kOurs;
    if (result == RowStatus::kBad) {
        diag.Error(statusPos, "status must be confirmed, unconfirmed or ours");
        return result;
    }
    if (result == RowStatus::kOurs && fact) {
        diag.Error(statusPos, "\"ours\" is refused here: the row states a fact, which needs a "
                              "public source");
        return RowStatus::kBad;
    }
    if (src.empty()) {
        diag.Error(srcPos, "the row names no source: src needs an id of " + std::string(kFile));
        return RowStatus::kBad;
    }
    const Source* source = Find(src);
    if (source == nullptr) {
        diag.Error(srcPos, "src " + src + " names no row of " + std::string(kFile));
        return RowStatus::kBad;
    }
    if (result == RowStatus::kConfirmed && source->retrieved.empty()) {
        diag.Error(statusPos, "a confirmed row was read on its source, yet " + std::string(kFile) +
                                  " gives " + src + " no date read");
        return RowStatus::kBad;
    }
    return result;
}

} // namespace mkdata
