// lists/sources.tsv: the publications every row of the reference data is
// read from or is to be confirmed against, and the row checks that tie a
// row to one of them: `src` names a source, `status` says how far it backs
// the row (confirmed: read on it; unconfirmed: still to be read there;
// ours: the program's own wording, refused where the row states a fact).
#pragma once

#include "tools/mkdata/data_tsv.h"

#include <map>
#include <string>

namespace mkdata {

struct Source {
    std::string id;
    std::string publication;
    std::string address;
    std::string retrieved; // YYYY-MM-DD; empty while not yet read on a stored copy
    std::string licence;
    tpl::SourcePos pos;
};

enum class RowStatus { kConfirmed, kUnconfirmed, kOurs, kBad };

class SourceList {
public:
    static constexpr const char* kFile = "lists/sources.tsv";

    bool Load(std::string_view utf8, tpl::Diagnostics& diag);
    const Source* Find(const std::string& id) const;
    const std::map<std::string, Source>& All() const { return m_sources; }

    // Checks a row's src and status fields; `fact` refuses "ours".
    RowStatus CheckRow(const TsvTable& table, const TsvRow& row, std::size_t srcField,
                       std::size_t statusField, bool fact, tpl::Diagnostics& diag) const;
    // The same for values read from elsewhere (the forms list).
    RowStatus Check(const tpl::SourcePos& srcPos, const std::string& src,
                    const tpl::SourcePos& statusPos, const std::string& status, bool fact,
                    tpl::Diagnostics& diag) const;

private:
    std::map<std::string, Source> m_sources;
};

} // namespace mkdata
