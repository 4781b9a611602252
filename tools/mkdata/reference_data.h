// The reference data pack: reads the authored lists of T2Data/src (the
// forms list, lists/*.tsv) and Debian's iso-codes, checks every row, and
// makes the four installation files the program reads:
//   Vexa.dat          TITLES, the GIFI sections, the Vexa.dat code lists
//   Vexa1.dat         the Vexa1.dat code lists, EDOC_ERROR, currencies,
//                     countries and NAICSCODE
//   IndustryCode.dat  the NAICS codes of every level, as CSV
//   SIC.dat           the SIC catalogs
// All as Windows-1252 with CR LF line ends. Any error (file, line and
// column) means nothing is made.
#pragma once

#include "tools/tplc/tpl_diag.h"

#include <string>
#include <vector>

namespace mkdata {

struct Inputs {
    std::string sourceDir;   // T2Data/src
    std::string isoCodesDir; // iso-codes' json folder
};

// How the rows of one part of a file stand.
struct PartCounts {
    std::string file; // "Vexa.dat"
    std::string part; // "TITLES", "GIFI", "code lists", ...
    int confirmed = 0;
    int unconfirmed = 0;
    int ours = 0;              // the program's own wording
    int builtIn = 0;           // taken from a table of the program or of iso-codes
    int emptyDescriptions = 0; // rows whose description is not read yet
    int emptyLists = 0;        // list sections still awaiting their source
};

struct Generated {
    std::string vexa;
    std::string vexa1;
    std::string industryCodes;
    std::string sic;
    std::vector<PartCounts> counts;
    // Things worth a reader's eye that are no error (GIFI descriptions
    // shared by two codes of one section).
    std::vector<std::string> notes;
};

// The installation file names, as the program spells them.
inline constexpr const char* kVexaDat = "Vexa.dat";
inline constexpr const char* kVexa1Dat = "Vexa1.dat";
inline constexpr const char* kIndustryCodeDat = "IndustryCode.dat";
inline constexpr const char* kSicDat = "SIC.dat";

// Reads, checks and generates; false with the errors in diag.
bool Generate(const Inputs& inputs, Generated* out, tpl::Diagnostics& diag);

} // namespace mkdata
