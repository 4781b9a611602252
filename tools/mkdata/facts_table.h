// The facts tables (T2Data/src/facts/*.tsv): every rate, limit and factor
// a form computes with, one period of a fact a row, each with its public
// source and how far that source backs it. Read in the order of the file
// names, checked and handed to the template compiler (tpl::FactTable).
//
// Columns: name, value, from, to, src, status, note. Errors, each at its
// file, line and column: a name that is not capitals, digits and "_", reads
// as a cell (ON1) or holds a form's code name (the program re-targets a
// copy's formulas by replacing the code inside them); a value that is no
// number (a decimal, or N/D); a date that is no day; periods of one fact
// that overlap or leave a gap in the supported tax years; a fact in two
// files; and the row checks of lists/sources.tsv (a source with no address
// is refused for a fact).
#pragma once

#include "tools/mkdata/source_list.h"
#include "tools/tplc/tpl_facts.h"
#include "tools/tplc/tpl_manifest.h"

#include <string>
#include <utility>
#include <vector>

namespace mkdata {

struct FactCounts {
    int facts = 0; // names
    int rows = 0;  // periods
    int confirmed = 0;
    int unconfirmed = 0;
    int unconfirmedFacts = 0; // names with an unconfirmed row
};

class FactsReader {
public:
    static constexpr const char* kFolder = "facts";

    FactsReader(const tpl::Manifest& forms, const SourceList& sources)
        : m_forms(forms), m_sources(sources) {}

    // One file's text (UTF-8), named by its path ("facts/federal.tsv").
    void Read(const std::string& file, std::string_view utf8, tpl::Diagnostics& diag);
    // The periods of every fact against each other; call after the last
    // file. False when any file had an error.
    bool Finish(tpl::Diagnostics& diag);

    const tpl::FactTable& Table() const { return m_table; }
    const FactCounts& Counts() const { return m_counts; }

private:
    std::string CheckName(const std::string& name) const;

    const tpl::Manifest& m_forms;
    const SourceList& m_sources;
    tpl::FactTable m_table;
    FactCounts m_counts;
    std::vector<std::pair<std::string, std::string>> m_owners; // name, file
    bool m_ok = true;
};

// The facts of a source folder (facts/*.tsv and lists/sources.tsv). A
// folder without facts/ gives an empty table. False with the errors.
bool LoadFacts(const std::string& sourceDir, const tpl::Manifest& forms, tpl::FactTable* table,
               FactCounts* counts, tpl::Diagnostics& diag);

} // namespace mkdata
