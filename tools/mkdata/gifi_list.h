// The GIFI sections of Vexa.dat from lists/gifi.tsv: every code of RC4088's
// list in the one section its range gives, "code: description" in code
// order, without the lines the GIFI code dialog inserts itself.
#pragma once

#include "tools/mkdata/profile_writer.h"
#include "tools/mkdata/reference_data.h"
#include "tools/mkdata/source_list.h"

namespace mkdata {

inline constexpr const char* kGifiFile = "lists/gifi.tsv";

void WriteGifi(std::string_view utf8, const SourceList& sources, ProfileWriter& out,
               PartCounts& counts, std::vector<std::string>& notes, tpl::Diagnostics& diag);

} // namespace mkdata
