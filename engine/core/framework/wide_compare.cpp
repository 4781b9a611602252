#include "engine/core/framework/wide_compare.h"

#include "platform/nls.h"

#include <string>

namespace {
std::u16string Folded(const WCHAR* text) {
    std::u16string s(text != nullptr ? text : u"");
    for (char16_t& u : s)
        u = FoldWideChar(u);
    return s;
}
} // namespace

int WStrCompareNoCase(const WCHAR* a, const WCHAR* b) {
    return lstrcmpiW(Folded(a).c_str(), Folded(b).c_str());
}

int WStrCompareNoCaseUnfolded(const WCHAR* a, const WCHAR* b) {
    return lstrcmpiW(a, b);
}

int WStrCompare(const WCHAR* a, const WCHAR* b) {
    if (a == nullptr)
        a = u"";
    if (b == nullptr)
        b = u"";
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<int>(*a) - static_cast<int>(*b);
}

WCHAR FoldWideChar(WCHAR unit) {
    WCHAR out = unit;
    FoldStringW(MAP_FOLDCZONE | MAP_FOLDDIGITS, &unit, 1, &out, 1);
    return out;
}

bool IsWideCharType(WCHAR unit, WORD mask) {
    WORD type = 0;
    GetStringTypeW(CT_CTYPE1, &unit, 1, &type);
    return (type & mask) != 0;
}
