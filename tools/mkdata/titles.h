// TITLES of Vexa.dat from the forms list: "CODE=title,subtitle" for every
// form. The title keys the forms tree's tooltip (up to its first "-") and
// gives a filed form's e-file code (the title without its first letter,
// zero-padded), so a title holds no "," and no "-", and a form filed with
// the T2 is titled "S" and its schedule number.
#pragma once

#include "tools/mkdata/profile_writer.h"
#include "tools/mkdata/reference_data.h"
#include "tools/mkdata/source_list.h"

#include "tools/tplc/tpl_manifest.h"

namespace mkdata {

// The ten forms whose e-file code is fixed rather than read from the title.
struct FixedEfileCode {
    int number;
    const char* code;
};
inline constexpr FixedEfileCode kFixedEfileCodes[] = {
    {26, "200"},  {166, "032"}, {167, "425"}, {169, "047"}, {170, "048"},
    {171, "422"}, {172, "423"}, {174, "030"}, {208, "061"}, {209, "062"},
};

// The e-file code the program derives for a form of this number and title.
std::string DerivedEfileCode(int number, const std::string& title);

void WriteTitles(const tpl::Manifest& forms, const SourceList& sources, ProfileWriter& out,
                 PartCounts& counts, tpl::Diagnostics& diag);

// The tree's tooltip lookup over the whole file: for each title, the text
// after the first "=" title "," (any case) up to CR must be its subtitle.
void CheckTooltips(const tpl::Manifest& forms, const std::string& vexaDat, tpl::Diagnostics& diag);

} // namespace mkdata
