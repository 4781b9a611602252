#include "engine/core/framework/conversions.h"

#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/str_ops.h"
#include "platform/codepages.h"

#include <algorithm>
#include <cstring>
#include <string>

WCHAR* ToWide(UINT codePage, WCHAR* buffer, int size, const char* text) {
    if (size <= 0)
        return buffer;
    int needed = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(std::max(needed, 1)), u'\0');
    if (needed > 0)
        MultiByteToWideChar(codePage, 0, text, -1, wide.data(), needed);
    std::size_t n =
        std::min(std::char_traits<WCHAR>::length(wide.c_str()), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, wide.data(), n * sizeof(WCHAR));
    buffer[n] = 0;
    return buffer;
}

char* ToNarrow(UINT codePage, char* buffer, int size, const WCHAR* text) {
    if (size <= 0)
        return buffer;
    int needed = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(std::max(needed, 1)), '\0');
    if (needed > 0)
        WideCharToMultiByte(codePage, 0, text, -1, narrow.data(), needed, nullptr, nullptr);
    std::size_t n = std::min(std::strlen(narrow.c_str()), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, narrow.data(), n);
    buffer[n] = '\0';
    return buffer;
}

WCHAR CharToWide(unsigned ch) {
    char bytes[2];
    int n = 0;
    if (ch > 0xFF)
        bytes[n++] = static_cast<char>(ch >> 8);
    bytes[n++] = static_cast<char>(ch & 0xFF);
    WCHAR units[2] = {0, 0};
    MultiByteToWideChar(String::AnsiCodePage(), 0, bytes, n, units, 2);
    return units[0];
}

int WideToChar(WCHAR unit, char out[2]) {
    return WideCharToMultiByte(String::AnsiCodePage(), 0, &unit, 1, out, 2, nullptr, nullptr);
}

const char* NarrowPosFromWide(const char* narrowStart, const WCHAR* wideStart,
                              const WCHAR* widePos) {
    auto units = static_cast<int>(widePos - wideStart);
    if (String::TwoLevelMode())
        return StrOps().Advance(narrowStart, units);
    return narrowStart + units;
}

const WCHAR* WidePosFromNarrow(const WCHAR* wideStart, const char* narrowStart,
                               const char* narrowPos) {
    int chars = 0;
    for (const char* p = narrowStart; p < narrowPos; p = StrOps().Next(p))
        ++chars;
    return wideStart + chars;
}

UINT ToSingleByteForm(UINT code) {
    return code;
}
UINT ToDoubleByteForm(UINT code) {
    return code;
}

bool IsSingleByteCode(UINT code) {
    return code < 256 ||
           (String::TwoLevelMode() && !String::IsLeadByte(static_cast<BYTE>(code >> 8)));
}

bool IsDbcsLeadAt(const char* p) {
    auto b = static_cast<BYTE>(p[0]);
    if (String::IsLeadByte(b))
        return true;
    return String::TwoLevelMode() && b != 0 &&
           String::IsSecondLevelLead(b, static_cast<BYTE>(p[1]));
}
