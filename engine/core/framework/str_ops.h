// CWSStrOps: the table of string primitives through which the engine does
// all its character stepping, copying, searching and case work, so that a
// set for multi-byte text could replace it. The engine ships the single-
// byte set only (StrOps()). A "cursor" is the address of a character
// pointer that the primitive moves. Characters are unsigned byte values.
#pragma once

#include "platform/types.h"

#include <string>

struct CWSTextSpan {
    char* start;
    char* end;
};

struct CWSStrOps {
    char* (*Next)(const char* p);                       // p + 1
    char* (*Advance)(const char* p, int n);             // p + n
    char* (*AdvanceWithin)(const char* p, int n);       // at most n on, not past the terminator
    char* (*CursorNext)(char** cursor);                 // move on; the new position
    char* (*CursorPostNext)(char** cursor);             // move on; the old position
    unsigned (*CursorNextChar)(char** cursor);          // move on; the character now under it
    unsigned (*CursorTakeChar)(char** cursor);          // the character under it; then move on
    char* (*Prev)(const char* p);                       // p - 1
    char* (*Back)(const char* p, int n);                // p - n
    char* (*CursorPrev)(char** cursor);                 // move back; the new position
    char* (*CursorPostPrev)(char** cursor);             // move back; the old position
    int (*Length)(const char* text);                    // bytes up to the terminator
    int (*LengthWithin)(const char* text, int n);       // bytes of at most n characters
    int (*Compare)(const char* a, const char* b);       // lstrcmpA
    int (*CompareNoCase)(const char* a, const char* b); // lstrcmpiA
    char* (*Find)(const char* text, const char* sub);
    char* (*FindNoCase)(const char* text, const char* sub); // through the upper-case map
    char* (*FindChar)(const char* text, unsigned ch);
    char* (*FindLastChar)(const char* text, unsigned ch);
    void (*Terminate)(char* buffer, int n); // a terminator at position n
    // At most n characters and a terminator; the terminator's position.
    char* (*CopyN)(char* dest, const char* src, int n);
    // At most n characters, the terminator only when it is among them.
    CWSTextSpan (*CopyNOpen)(char* dest, const char* src, int n);
    // Removes the first n characters; the rest moves to the front.
    CWSTextSpan (*RemoveFront)(char* text, int n);
    unsigned (*CharAt)(const char* text, int index);
    unsigned (*CharUnder)(const char* p);
    // The position in text behind prefix, compared ignoring case; null when
    // text does not begin with it.
    const char* (*SkipPrefixNoCase)(const char* prefix, const char* text);
    const WCHAR* (*SkipPrefixNoCaseWide)(const char* prefix, const WCHAR* text);
    CWSTextSpan (*Copy)(char* dest, const char* src);
    char* (*CopyNStart)(char* dest, const char* src, int n); // as CopyN; the start
    // At most n characters into a buffer of n + 1, each unit cut to its low
    // byte (each byte widened); true when the whole text fitted.
    bool (*CutWideToNarrow)(char* dest, const WCHAR* src, int n);
    bool (*WidenNarrowToWide)(WCHAR* dest, const char* src, int n);
    char* (*PutChar)(char* p, unsigned ch);    // the position behind it
    char* (*PutCharEnd)(char* p, unsigned ch); // with a terminator; its position
    unsigned (*ToUpper)(unsigned ch);
    unsigned (*ToLower)(unsigned ch);
    bool (*IsType)(unsigned ch, WORD mask); // type mask shares a bit with mask
    int (*CharBytes)();                     // 1
    // 3 for tab, line feed, carriage return and space, 2 for '-', else 1.
    int (*WordBreakClass)(unsigned ch);
    // A key of the text for CompareNoCase: equal keys exactly when the
    // texts compare equal, so a text can be found by its key.
    std::string (*SortKeyNoCase)(const char* text);
};

const CWSStrOps& StrOps();

constexpr WORD kCharDigit = 0x0004;
constexpr WORD kCharSpace = 0x0008;
