#include "engine/core/framework/str_ops.h"

#include "engine/core/framework/char_tables.h"
#include "platform/collation.h"
#include "platform/nls.h"

#include <cstring>

namespace {
using Byte = unsigned char;

unsigned At(const char* p) {
    return static_cast<Byte>(*p);
}
char* Mut(const char* p) {
    return const_cast<char*>(p);
}

char* Next(const char* p) {
    return Mut(p + 1);
}
char* Advance(const char* p, int n) {
    return Mut(p + n);
}
char* AdvanceWithin(const char* p, int n) {
    while (n-- > 0 && *p != '\0')
        ++p;
    return Mut(p);
}
char* CursorNext(char** c) {
    return ++*c;
}
char* CursorPostNext(char** c) {
    return (*c)++;
}
unsigned CursorNextChar(char** c) {
    return At(++*c);
}
unsigned CursorTakeChar(char** c) {
    return At((*c)++);
}
char* Prev(const char* p) {
    return Mut(p - 1);
}
char* Back(const char* p, int n) {
    return Mut(p - n);
}
char* CursorPrev(char** c) {
    return --*c;
}
char* CursorPostPrev(char** c) {
    return (*c)--;
}
int Length(const char* text) {
    return static_cast<int>(std::strlen(text));
}
int LengthWithin(const char* text, int n) {
    return n <= 0 ? 0 : static_cast<int>(strnlen(text, static_cast<std::size_t>(n)));
}
char* Find(const char* text, const char* sub) {
    return Mut(std::strstr(text, sub));
}

unsigned Upper(unsigned ch) {
    return String::UpperOf(static_cast<Byte>(ch));
}
unsigned Lower(unsigned ch) {
    return String::LowerOf(static_cast<Byte>(ch));
}

char* FindNoCase(const char* text, const char* sub) {
    for (const char* t = text;; ++t) {
        const char* a = t;
        const char* b = sub;
        while (*b != '\0' && Upper(At(a)) == Upper(At(b))) {
            ++a;
            ++b;
        }
        if (*b == '\0')
            return Mut(t);
        if (*t == '\0')
            return nullptr;
    }
}
char* FindChar(const char* text, unsigned ch) {
    return Mut(std::strchr(text, static_cast<int>(ch)));
}
char* FindLastChar(const char* text, unsigned ch) {
    return Mut(std::strrchr(text, static_cast<int>(ch)));
}
void Terminate(char* buffer, int n) {
    buffer[n] = '\0';
}
char* CopyN(char* dest, const char* src, int n) {
    while (n-- > 0 && *src != '\0')
        *dest++ = *src++;
    *dest = '\0';
    return dest;
}
CWSTextSpan CopyNOpen(char* dest, const char* src, int n) {
    char* d = dest;
    for (; n > 0; --n) {
        *d = *src;
        if (*src == '\0')
            break;
        ++d;
        ++src;
    }
    return {dest, d};
}
CWSTextSpan RemoveFront(char* text, int n) {
    char* from = AdvanceWithin(text, n);
    std::size_t rest = std::strlen(from);
    std::memmove(text, from, rest + 1);
    return {text, text + rest};
}
unsigned CharAt(const char* text, int index) {
    return At(text + index);
}
unsigned CharUnder(const char* p) {
    return At(p);
}
const char* SkipPrefixNoCase(const char* prefix, const char* text) {
    for (; *prefix != '\0'; ++prefix, ++text)
        if (Upper(At(prefix)) != Upper(At(text)))
            return nullptr;
    return text;
}
const WCHAR* SkipPrefixNoCaseWide(const char* prefix, const WCHAR* text) {
    for (; *prefix != '\0'; ++prefix, ++text)
        if (*text > 0xFF || Upper(At(prefix)) != Upper(*text))
            return nullptr;
    return text;
}
CWSTextSpan Copy(char* dest, const char* src) {
    std::size_t n = std::strlen(src);
    std::memmove(dest, src, n + 1);
    return {dest, dest + n};
}
char* CopyNStart(char* dest, const char* src, int n) {
    CopyN(dest, src, n);
    return dest;
}
bool CutWideToNarrow(char* dest, const WCHAR* src, int n) {
    int i = 0;
    for (; i < n && src[i] != 0; ++i)
        dest[i] = static_cast<char>(src[i] & 0xFF);
    dest[i] = '\0';
    return src[i] == 0;
}
bool WidenNarrowToWide(WCHAR* dest, const char* src, int n) {
    int i = 0;
    for (; i < n && src[i] != '\0'; ++i)
        dest[i] = static_cast<Byte>(src[i]);
    dest[i] = 0;
    return src[i] == '\0';
}
char* PutChar(char* p, unsigned ch) {
    *p = static_cast<char>(ch);
    return p + 1;
}
char* PutCharEnd(char* p, unsigned ch) {
    *p++ = static_cast<char>(ch);
    *p = '\0';
    return p;
}
bool IsType(unsigned ch, WORD mask) {
    return (String::CharTypeOf(static_cast<Byte>(ch)) & mask) != 0;
}
int CharBytes() {
    return 1;
}
std::string SortKeyNoCase(const char* text) {
    return CollateSortKeyNoCase(text != nullptr ? text : "");
}
int WordBreakClass(unsigned ch) {
    if (ch == '\t' || ch == '\n' || ch == '\r' || ch == ' ')
        return 3;
    return ch == '-' ? 2 : 1;
}

const CWSStrOps kSingleByteOps = {
    Next,
    Advance,
    AdvanceWithin,
    CursorNext,
    CursorPostNext,
    CursorNextChar,
    CursorTakeChar,
    Prev,
    Back,
    CursorPrev,
    CursorPostPrev,
    Length,
    LengthWithin,
    lstrcmpA,
    lstrcmpiA,
    Find,
    FindNoCase,
    FindChar,
    FindLastChar,
    Terminate,
    CopyN,
    CopyNOpen,
    RemoveFront,
    CharAt,
    CharUnder,
    SkipPrefixNoCase,
    SkipPrefixNoCaseWide,
    Copy,
    CopyNStart,
    CutWideToNarrow,
    WidenNarrowToWide,
    PutChar,
    PutCharEnd,
    Upper,
    Lower,
    IsType,
    CharBytes,
    WordBreakClass,
    SortKeyNoCase,
};
} // namespace

const CWSStrOps& StrOps() {
    return kSingleByteOps;
}
