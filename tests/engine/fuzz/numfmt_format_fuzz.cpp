// Fuzzed codes over numbers, texts, booleans and errors: the output stays
// inside its buffer and terminated, and the renderer's fill and shortening
// steps keep it so.
#include "../numfmt_tables.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Reads the shared output that FmtOut() returns, so it has to run again after each step that
// changes it. The length stays strictly below kFmtOutBytes to leave room for the terminator, while
// a skip may sit at the very end of the text.
void CheckOutput() {
    const FmtOutput& out = FmtOut();
    AbortUnless(out.length >= 0 && out.length < kFmtOutBytes);
    AbortUnless(out.text[out.length] == '\0');
    for (const FmtSkip& s : out.skips)
        AbortUnless(s.pos >= 0 && s.pos <= out.length);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureNumFmtTables();
    // One selector byte and eight for the double; exactly nine bytes give an empty code.
    if (size < 9)
        return 0;
    double number;
    std::memcpy(&number, data + 1, sizeof number);
    std::string code(reinterpret_cast<const char*>(data + 9), size - 9);
    code = code.c_str();
    CWBNumFmt format;
    if (!format.Compile(code.c_str(), nullptr, 2))
        return 0;

    FmtValue value;
    switch (data[0] % 4) {
    case 0:
        value = FmtValue::Number(number);
        break;
    case 1:
        value = FmtValue::Text(code.c_str());
        break;
    case 2:
        // This case fixes only the low two bits, so bit 2 is free to pick the text: 2 gives
        // "FALSE", 6 gives "TRUE".
        value = FmtValue{FmtValue::kBoolean, 0, (data[0] & 4) ? "TRUE" : "FALSE"};
        break;
    default:
        value = FmtValue{FmtValue::kError, 0, "!DIVZRO"};
        break;
    }
    format.Format(value);
    CheckOutput();
    for (int i = 0; i < 20 && FmtOutInsertChar(); ++i)
        CheckOutput();
    // Unlike the insertions, this loop has no cap: it ends only when a step reports false.
    while (FmtOutShrinkNumber())
        CheckOutput();
    return 0;
}
