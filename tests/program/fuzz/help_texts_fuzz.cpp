// The help search's question file and the tips file's lines, on any bytes.
// Besides not failing: every entry has its six fields with no quotation
// mark left in them, and the empty search shows every entry; a tip never
// holds a tab or a line break.
#include "Ledgerly/shell/HelpEntries.h"
#include "Ledgerly/shell/TipOfTheDay.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto entries = ParseHelpEntries(input);
    for (const HelpEntry& entry : entries)
        for (const CString* field : {&entry.question, &entry.answer, &entry.keywords, &entry.kind,
                                     &entry.target, &entry.cell})
            Check(field->Find('"') < 0);
    Check(FilterHelpEntries(entries, CString()).size() == entries.size());
    const size_t split = input.find('\n');
    const CString keyword(input.substr(0, split).c_str());
    for (size_t index : FilterHelpEntries(entries, keyword))
        Check(index < entries.size());
    const TipText tip = SplitTipLine(input.substr(0, split == std::string::npos ? split : split + 1));
    Check(tip.tip.Find('\t') < 0 && tip.tip.Find('\n') < 0);
    Check(!tip.header.IsEmpty());
    return 0;
}
