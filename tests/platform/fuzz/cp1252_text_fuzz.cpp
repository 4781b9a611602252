// Outside text reaches the program as UTF-8 (file names, the terminal) or
// UTF-16 (file formats). Any bytes must convert without fault, every
// Windows-1252 text must survive the way out and back, and the collation
// must stay a consistent order.
#include "platform/collation.h"
#include "platform/cp1252.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
void Require(bool ok) {
    if (!ok)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);

    Require(cp1252::FromUtf8(bytes).size() <= bytes.size());
    Require(cp1252::FromUtf8(cp1252::ToUtf8(bytes)) == bytes);
    Require(cp1252::FromUtf16(cp1252::ToUtf16(bytes)) == bytes);

    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    bool usedDefault = false;
    std::string narrow = cp1252::FromUtf16(units, &usedDefault);
    Require(narrow.size() <= units.size());
    Require(usedDefault || cp1252::ToUtf16(narrow) == units);

    std::string a = bytes.substr(0, size / 2), b = bytes.substr(size / 2);
    Require(CollateCompare(a, a) == 0 && CollateCompareNoCase(a, a) == 0);
    Require(CollateCompare(a, b) == -CollateCompare(b, a));
    Require(CollateCompareNoCase(a, b) == -CollateCompareNoCase(b, a));
    Require(CollateCompare(a, b) == 0 ? a == b : true);
    Require(CollateCompareWide(units, std::u16string(units.rbegin(), units.rend())) ==
            -CollateCompareWide(std::u16string(units.rbegin(), units.rend()), units));
    return 0;
}
