// The message formatter: fills "%1"-style inserts in a pattern, as the
// system's message formatter does, for texts from the string tables.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/types.h"

#include <initializer_list>
#include <span>

// An argument of the message formatter: a text or a number. An insert's
// printf type decides how it is shown: a number given for %s is written in
// decimal, a text given for %d is read as a number.
class PLATFORM_API FormatArg {
public:
    FormatArg(const char* text) : m_kind(Text), m_text(text) {}
    FormatArg(const CString& text) : m_kind(Text), m_text(text) {}
    FormatArg(int value) : m_kind(Integer), m_integer(value) {}
    FormatArg(long value) : m_kind(Integer), m_integer(value) {}
    FormatArg(long long value) : m_kind(Integer), m_integer(value) {}
    FormatArg(unsigned value) : m_kind(Integer), m_integer(value) {}
    FormatArg(unsigned long value) : m_kind(Integer), m_integer(static_cast<long long>(value)) {}
    FormatArg(double value) : m_kind(Real), m_real(value) {}

    CString AsText() const;
    long long AsInteger() const;
    double AsReal() const;
    char AsChar() const; // %c: a text's first character

private:
    enum Kind { Text, Integer, Real } m_kind;
    CString m_text;
    long long m_integer = 0;
    double m_real = 0;
};

// Fills a message pattern the way the system's message formatter does:
//   %1 .. %99      the argument of that number, as text (!s!)
//   %1!spec!       the argument through a printf conversion without the
//                  percent sign: !d!, !5.2f!, !-10s!, !04X! ...
//   %0             ends the text at once
//   %n             a line break ("\r\n"); %r a carriage return; %t a tab;
//                  %b a blank
//   %% %. %! "% "  the character after the percent sign
// An insert whose argument is missing, or whose conversion cannot be
// read, stays in the text as written.
PLATFORM_API CString FormatMessageText(const char* pattern, std::span<const FormatArg> args);
inline CString FormatMessageText(const char* pattern, std::initializer_list<FormatArg> args) {
    return FormatMessageText(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}
// The same with the string of that number as the pattern.
PLATFORM_API CString FormatMessageText(UINT stringId, std::span<const FormatArg> args);
inline CString FormatMessageText(UINT stringId, std::initializer_list<FormatArg> args) {
    return FormatMessageText(stringId, std::span<const FormatArg>(args.begin(), args.size()));
}

// The class library's simple replacement: each "%1" (and "%2") in the
// string of that number is replaced by the text; nothing else changes.
PLATFORM_API void AfxFormatString1(CString& result, UINT stringId, LPCSTR text1);
PLATFORM_API void AfxFormatString2(CString& result, UINT stringId, LPCSTR text1, LPCSTR text2);
