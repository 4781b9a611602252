#include "engine/core/framework/text_measure.h"

#include <cstring>
#include <string>

int StrSize(const char* text) {
    return StrOps().Length(text) + 1;
}
int WStrSize(const WCHAR* text) {
    return WStrLen(text) + 1;
}

int WStrLen(const WCHAR* text) {
    return text == nullptr ? 0 : static_cast<int>(std::char_traits<WCHAR>::length(text));
}

char* StrAppend(char* dest, const char* text) {
    StrOps().Copy(dest + StrOps().Length(dest), text);
    return dest;
}

CWSTextSpan StrCopy(char* dest, const char* text) {
    return StrOps().Copy(dest, text);
}

WCHAR* WStrCopyEnd(WCHAR* dest, const WCHAR* text) {
    int n = WStrLen(text);
    std::memmove(dest, text, static_cast<std::size_t>(n) * sizeof(WCHAR));
    dest[n] = 0;
    return dest + n;
}
