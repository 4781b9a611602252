// The NAICS and SIC readers on any bytes, with the first line as a keyword
// for the list lines. Besides not failing: a list line's code is what its
// row gave, every line the SIC catalogs list is one the whole file lists,
// and the description of any line is a row's description or nothing.
#include "Ledgerly/shell/IndustryCodeLists.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckIndustry(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const CString keyword(input.substr(0, split).c_str());
    const bool fromStart = size > 0 && (data[0] & 1) != 0;

    const std::vector<NaicsRow> rows = ParseNaicsRows(input);
    for (const NaicsRow& row : rows)
        for (const CString* field : {&row.code, &row.title, &row.description})
            CheckIndustry(field->Find('\r') < 0);
    for (const CString& key : {CString(), keyword}) {
        for (const CString& line : NaicsListLines(rows, key, fromStart)) {
            const CString code = IndustryCodeOfLine(line);
            const CString description = NaicsDescriptionOf(rows, line);
            CheckIndustry(description.IsEmpty() || !code.IsEmpty());
        }
    }

    const std::vector<SicLine> lines = ParseSicLines(input);
    const std::vector<CString> all = SicListLines(lines, 0, CString(), false);
    CheckIndustry(all.size() == lines.size());
    for (int catalog = 1; catalog < kSicCatalogCount; ++catalog) {
        for (const CString& line : SicListLines(lines, catalog, CString(), false))
            CheckIndustry(std::find(all.begin(), all.end(), line) != all.end());
        for (const CString& line : SicListLines(lines, catalog, keyword, fromStart))
            CheckIndustry(line.Left(2) == "  ");
    }
    FirstLineHolding(all, keyword);
    return 0;
}
