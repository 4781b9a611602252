// The reference lists' readers on arbitrary bytes: the first byte chooses
// the list (sources, GIFI, code lists, NAICS, SIC, and with byte 5 a facts
// table), the rest is its text. Whatever the text, the readers report
// errors and never crash.
#include "tools/mkdata/code_lists.h"
#include "tools/mkdata/facts_table.h"
#include "tools/mkdata/gifi_list.h"
#include "tools/mkdata/naics_list.h"
#include "tools/mkdata/profile_writer.h"
#include "tools/mkdata/sic_list.h"
#include "tools/mkdata/source_list.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    tpl::Diagnostics diag;
    mkdata::SourceList sources;
    sources.Load("id\tpublication\taddress\tretrieved\tlicence\n"
                 "read\tRead\thttps://example.invalid\t2026-12-17\t\nunread\tUnread\t\t\t\n",
                 diag);
    mkdata::PartCounts counts;
    mkdata::ProfileWriter out("Vexa.dat");
    if (data[0] == 5) {
        tpl::Manifest forms;
        forms.Load("forms.tsv",
                   "number\tcode\tpages\tdigits\ttemplate\ttitle\tsubtitle\n"
                   "26\tT2\t9\t3\ttoy\t\t\n",
                   diag);
        mkdata::FactsReader facts(forms, sources);
        facts.Read("facts/federal.tsv", text, diag);
        if (facts.Finish(diag))
            for (const tpl::Fact& fact : facts.Table().Facts())
                tpl::FactTable::ValueFormula(fact);
        return 0;
    }
    switch (data[0] % 5) {
    case 0: {
        mkdata::SourceList other;
        other.Load(text, diag);
        break;
    }
    case 1: {
        std::vector<std::string> notes;
        mkdata::WriteGifi(text, sources, out, counts, notes, diag);
        break;
    }
    case 2: {
        mkdata::CodeLists lists;
        lists.Load(text, sources, diag);
        lists.Write("Vexa.dat", out, counts, diag);
        lists.Write("Vexa1.dat", out, counts, diag);
        break;
    }
    case 3: {
        mkdata::NaicsList naics;
        naics.Load(text, sources, diag);
        naics.IndustryCodeDat(counts);
        naics.WriteNaicsCode(out, counts, diag);
        break;
    }
    default:
        mkdata::MakeSicDat(text, sources, counts, diag);
        break;
    }
    return 0;
}
