// The code lists of lists/codes.tsv: each section's codes in the order of
// the CRA form that prints them, "code: description". A section whose form
// ships later holds one row without code and description that names the
// publication it awaits; EDOC_ERROR is keyed by the return code.
#pragma once

#include "tools/mkdata/profile_writer.h"
#include "tools/mkdata/reference_data.h"
#include "tools/mkdata/source_list.h"

#include <map>

namespace mkdata {

inline constexpr const char* kCodesFile = "lists/codes.tsv";

class CodeLists {
public:
    void Load(std::string_view utf8, const SourceList& sources, tpl::Diagnostics& diag);
    // Writes the sections that go to `file` ("Vexa.dat" or "Vexa1.dat"), in
    // the order of the section table.
    void Write(const std::string& file, ProfileWriter& out, PartCounts& counts,
               tpl::Diagnostics& diag) const;

private:
    struct Row {
        std::string code;
        std::string description;
        RowStatus status;
        tpl::SourcePos pos;
    };
    struct Section {
        std::vector<Row> rows;
        bool awaiting = false; // a placeholder row: the list awaits its source
        tpl::SourcePos pos;
    };
    std::map<std::string, Section> m_sections;
};

} // namespace mkdata
