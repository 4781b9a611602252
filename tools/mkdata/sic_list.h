// SIC.dat from lists/sic.tsv: the three catalogs (a "[...]" heading line
// each: business or professions, farming, fishing), sub-headings, and code
// lines "code<TAB>title". The catalog headings are the program's own; code
// lines come from a public source once one is transcribed.
#pragma once

#include "tools/mkdata/reference_data.h"
#include "tools/mkdata/source_list.h"

namespace mkdata {

inline constexpr const char* kSicFile = "lists/sic.tsv";

// The file's bytes (CR LF line ends); counts.emptyLists is 1 while no code
// line is listed.
std::string MakeSicDat(std::string_view utf8, const SourceList& sources, PartCounts& counts,
                       tpl::Diagnostics& diag);

} // namespace mkdata
