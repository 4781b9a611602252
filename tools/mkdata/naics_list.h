// IndustryCode.dat and Vexa1.dat's NAICSCODE from lists/naics.tsv, which
// transcribes NAICS Canada 2022 Version 1.0 in Statistics Canada's order:
// code, title, description (\n for a line break), every level. The three
// sectors that are ranges (31-33, 44-45, 48-49) are written under their
// first two digits with the range in the title, since the code field
// holds digits only.
#pragma once

#include "tools/mkdata/profile_writer.h"
#include "tools/mkdata/reference_data.h"
#include "tools/mkdata/source_list.h"

namespace mkdata {

inline constexpr const char* kNaicsFile = "lists/naics.tsv";

class NaicsList {
public:
    void Load(std::string_view utf8, const SourceList& sources, tpl::Diagnostics& diag);
    // The CSV file: a title line, then one record per code ending CR LF.
    std::string IndustryCodeDat(PartCounts& counts) const;
    // The six-digit codes as "code: title".
    void WriteNaicsCode(ProfileWriter& out, PartCounts& counts, tpl::Diagnostics& diag) const;

private:
    struct Row {
        std::string code; // digits only
        std::string title;
        std::string description; // line feeds as LF
        RowStatus status;
        tpl::SourcePos pos;
    };
    std::vector<Row> m_rows;
};

// The sector a code belongs to ("32" and "33" belong to "31").
std::string NaicsSectorOf(const std::string& code);

} // namespace mkdata
