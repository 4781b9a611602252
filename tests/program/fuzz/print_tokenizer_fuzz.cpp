// Any bytes as a list report's header, footer or text-block text. Besides
// not failing: a non-empty text gives at least one part, only a line feed
// starts a new line and none stays inside a part, and a part's text never
// grows beyond the input.
#include "Ledgerly/shell/PrintTokenizer.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CString text(std::string(reinterpret_cast<const char*>(data), size));
    const GPrintTokenizer tokens(text);
    Require(text.IsEmpty() == tokens.Parts().empty());
    int newLines = 0;
    size_t characters = 0;
    for (const GPrintPart& part : tokens.Parts()) {
        newLines += part.newLine;
        Require(part.text.Find('\n') < 0);
        characters += static_cast<size_t>(part.text.GetLength());
    }
    Require(characters <= size);
    Require(text.IsEmpty() || newLines + 1 == CountPrintLines(text));
    return 0;
}
