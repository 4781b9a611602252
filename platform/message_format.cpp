#include "platform/message_format.h"

#include "platform/string_table.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Width and precision above this are refused rather than padded out.
constexpr int kMaxWidth = 10000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// snprintf into a string; the format is assembled below from checked parts.
template <typename T> std::string Printf(const std::string& format, T value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int size = std::snprintf(nullptr, 0, format.c_str(), value);
    if (size < 0)
        return {};
    std::string out(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), value);
#pragma GCC diagnostic pop
    out.resize(static_cast<size_t>(size));
    return out;
}

bool ReadNumber(const char*& p, const char* end, int& value) {
    value = 0;
    while (p < end && IsDigit(*p)) {
        value = value * 10 + (*p++ - '0');
        if (value > kMaxWidth)
            return false;
    }
    return true;
}

// One insert's printf conversion (between the exclamation marks)
// applied to an argument. False when the conversion cannot be read.
bool FormatInsert(const char* spec, const char* end, const FormatArg& arg, std::string& out) {
    std::string format = "%";
    const char* p = spec;
    while (p < end && std::strchr("-+ #0", *p))
        format += *p++;
    int number = 0;
    const char* start = p;
    if (!ReadNumber(p, end, number))
        return false;
    format.append(start, p);
    if (p < end && *p == '.') {
        start = p++;
        if (!ReadNumber(p, end, number))
            return false;
        format.append(start, p);
    }
    // Size prefixes say how the caller pushed the argument; ours knows.
    while (p < end && std::strchr("hlLIwjzt3264", *p))
        ++p;
    if (p + 1 != end)
        return false;
    char type = *p;
    switch (type) {
    case 'd':
    case 'i':
        out = Printf(format + "ll" + type, arg.AsInteger());
        return true;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        out = Printf(format + "ll" + type, static_cast<unsigned long long>(arg.AsInteger()));
        return true;
    case 'c':
    case 'C':
        out = Printf(format + 'c', static_cast<int>(static_cast<unsigned char>(arg.AsChar())));
        return true;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        out = Printf(format + type, arg.AsReal());
        return true;
    case 's':
    case 'S':
        out = Printf(format + 's', arg.AsText().GetString());
        return true;
    default:
        return false;
    }
}

} // namespace

CString FormatArg::AsText() const {
    switch (m_kind) {
    case Integer:
        return CString(std::to_string(m_integer));
    case Real:
        return CString(Printf(std::string("%g"), m_real));
    default:
        return m_text;
    }
}

long long FormatArg::AsInteger() const {
    switch (m_kind) {
    case Text: {
        errno = 0;
        long long value = std::strtoll(m_text.GetString(), nullptr, 10);
        return errno == 0 ? value : 0;
    }
    case Real:
        // Out of range gives 0 rather than the undefined conversion.
        return std::isfinite(m_real) && std::fabs(m_real) < 9.2e18 ? static_cast<long long>(m_real)
                                                                   : 0;
    default:
        return m_integer;
    }
}

double FormatArg::AsReal() const {
    switch (m_kind) {
    case Text:
        return std::strtod(m_text.GetString(), nullptr);
    case Integer:
        return static_cast<double>(m_integer);
    default:
        return m_real;
    }
}

char FormatArg::AsChar() const {
    return m_kind == Text ? m_text.GetAt(0) : static_cast<char>(AsInteger());
}

CString FormatMessageText(const char* pattern, std::span<const FormatArg> args) {
    std::string out;
    const char* p = pattern ? pattern : "";
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* insert = p++;
        if (!*p) {
            out += '%';
            break;
        }
        if (*p == '0')
            break;
        if (!IsDigit(*p)) {
            switch (*p) {
            case 'n':
                out += "\r\n";
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'b':
                out += ' ';
                break;
            default:
                out += *p;
                break;
            }
            ++p;
            continue;
        }
        size_t number = static_cast<size_t>(*p++ - '0');
        if (IsDigit(*p))
            number = number * 10 + static_cast<size_t>(*p++ - '0');
        const char* spec = "s";
        const char* specEnd = spec + 1;
        if (*p == '!') {
            const char* close = std::strchr(p + 1, '!');
            if (close) {
                spec = p + 1;
                specEnd = close;
                p = close + 1;
            }
        }
        std::string text;
        if (number >= 1 && number <= args.size() &&
            FormatInsert(spec, specEnd, args[number - 1], text))
            out += text;
        else
            out.append(insert, p);
    }
    return CString(std::move(out));
}

CString FormatMessageText(UINT stringId, std::span<const FormatArg> args) {
    return FormatMessageText(LoadResourceString(stringId).GetString(), args);
}

namespace {

void FormatStrings(CString& result, UINT stringId, const LPCSTR* texts, size_t count) {
    CString pattern;
    if (!LoadString(stringId, pattern))
        return;
    std::string out;
    const std::string& s = pattern.str();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] >= '1' && s[i + 1] <= '9' &&
            static_cast<size_t>(s[i + 1] - '1') < count) {
            const char* text = texts[s[i + 1] - '1'];
            out += text ? text : "";
            ++i;
        } else {
            out += s[i];
        }
    }
    result = CString(std::move(out));
}

} // namespace

void AfxFormatString1(CString& result, UINT stringId, LPCSTR text1) {
    FormatStrings(result, stringId, &text1, 1);
}

void AfxFormatString2(CString& result, UINT stringId, LPCSTR text1, LPCSTR text2) {
    const LPCSTR texts[] = {text1, text2};
    FormatStrings(result, stringId, texts, 2);
}
