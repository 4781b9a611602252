// Format codes as files bring them: Compile never reads past the text, a
// failure names an offset inside it, and a compiled code written back in
// mode 2 compiles again. (Equal formats are asked of real codes, in the
// unit tests and over this corpus: arbitrary bytes can compile to programs
// that no code text spells, such as two adjacent "yy" tokens.)
#include "../numfmt_tables.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureNumFmtTables();
    if (size == 0)
        return 0;
    const int mode = data[0] % 3;
    std::string code(reinterpret_cast<const char*>(data + 1), size - 1);
    code = code.c_str(); // the compiler reads a terminated text
    CWBNumFmt format;
    int error = -1;
    if (!format.Compile(code.c_str(), &error, mode)) {
        AbortUnless(error >= 0 && error <= static_cast<int>(code.size()));
        return 0;
    }
    const CString text = format.ToText(2);
    CWBNumFmt again;
    AbortUnless(again.Compile(text, nullptr, 2));
    (void)format.ToText(0);
    return 0;
}
