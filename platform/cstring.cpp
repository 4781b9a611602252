#include "platform/cstring.h"

#include "platform/collation.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

std::string_view View(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// Membership in a C-string set; the terminating zero is no member.
bool InSet(const char* set, char c) {
    return set && c != '\0' && std::strchr(set, c) != nullptr;
}

// The default trim set: white space as the C locale knows it.
constexpr const char* kWhiteSpace = " \t\n\v\f\r";

int Sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

std::string FormatToString(const char* format, va_list args) {
    if (!format)
        return {};
    va_list probe;
    va_copy(probe, args);
    int needed = std::vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    if (needed <= 0)
        return {};
    std::string out(static_cast<size_t>(needed), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

} // namespace

CString::CString(const char* text) : m_s(View(text)) {}

CString::CString(const char* text, int count) {
    if (text && count > 0)
        m_s.assign(text, static_cast<size_t>(count));
}

CString::CString(char ch, int repeat) {
    if (repeat > 0)
        m_s.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const char* text) {
    // The source may point into this string, so build first.
    m_s = std::string(View(text));
    return *this;
}

CString& CString::operator=(char ch) {
    m_s.assign(1, ch);
    return *this;
}

char CString::GetAt(int index) const {
    return index >= 0 && index < GetLength() ? m_s[static_cast<size_t>(index)] : '\0';
}

void CString::SetAt(int index, char ch) {
    if (index >= 0 && index < GetLength())
        m_s[static_cast<size_t>(index)] = ch;
}

CString CString::Left(int count) const {
    return CString(m_s.substr(0, static_cast<size_t>(std::clamp(count, 0, GetLength()))));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    const int length = GetLength();
    first = std::clamp(first, 0, length);
    count = std::clamp(count, 0, length - first);
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(static_cast<size_t>(GetLength() - count)));
}

CString CString::SpanIncluding(const char* set) const {
    size_t n = 0;
    while (n < m_s.size() && InSet(set, m_s[n]))
        ++n;
    return CString(m_s.substr(0, n));
}

CString CString::SpanExcluding(const char* set) const {
    size_t n = 0;
    while (n < m_s.size() && !InSet(set, m_s[n]))
        ++n;
    return CString(m_s.substr(0, n));
}

CString CString::Tokenize(const char* delimiters, int& start) const {
    const int length = GetLength();
    if (start < 0 || start >= length) {
        start = -1;
        return {};
    }
    if (!delimiters || !*delimiters) {
        // Without delimiters the rest is one token, and the next call ends.
        CString rest = Mid(start);
        start = length + 1;
        return rest;
    }
    int from = start;
    while (from < length && InSet(delimiters, m_s[static_cast<size_t>(from)]))
        ++from;
    if (from >= length) {
        start = -1;
        return {};
    }
    int until = from;
    while (until < length && !InSet(delimiters, m_s[static_cast<size_t>(until)]))
        ++until;
    start = until + 1;
    return Mid(from, until - from);
}

int CString::Find(char ch, int start) const {
    if (start < 0 || start >= GetLength())
        return -1;
    size_t at = m_s.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const {
    if (start < 0 || start > GetLength())
        return -1;
    size_t at = m_s.find(View(sub), static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
    size_t at = m_s.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* set) const {
    for (size_t i = 0; i < m_s.size(); ++i) {
        if (InSet(set, m_s[i]))
            return static_cast<int>(i);
    }
    return -1;
}

int CString::Replace(char oldCh, char newCh) {
    if (oldCh == newCh)
        return 0; // nothing changes, so nothing counts
    int count = 0;
    for (char& c : m_s) {
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText) {
    std::string_view from = View(oldText);
    if (from.empty())
        return 0;
    std::string_view to = View(newText);
    std::string out;
    int count = 0;
    size_t pos = 0;
    for (size_t at; (at = m_s.find(from, pos)) != std::string::npos; pos = at + from.size()) {
        out.append(m_s, pos, at - pos).append(to);
        ++count;
    }
    if (count > 0) {
        out.append(m_s, pos);
        m_s = std::move(out);
    }
    return count;
}

int CString::Remove(char ch) {
    auto end = std::remove(m_s.begin(), m_s.end(), ch);
    int count = static_cast<int>(m_s.end() - end);
    m_s.erase(end, m_s.end());
    return count;
}

int CString::Insert(int index, char ch) {
    m_s.insert(static_cast<size_t>(std::clamp(index, 0, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text) {
    // Copy first: the text may point into this string.
    std::string insert(View(text));
    m_s.insert(static_cast<size_t>(std::clamp(index, 0, GetLength())), insert);
    return GetLength();
}

int CString::Delete(int index, int count) {
    index = std::max(index, 0);
    if (index < GetLength() && count > 0) {
        m_s.erase(static_cast<size_t>(index),
                  static_cast<size_t>(std::min(count, GetLength() - index)));
    }
    return GetLength();
}

CString& CString::MakeUpper() {
    for (char& c : m_s)
        c = static_cast<char>(cp1252::ToUpper(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : m_s)
        c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}
CString& CString::Trim(char target) {
    return TrimRight(target).TrimLeft(target);
}
CString& CString::Trim(const char* targets) {
    return TrimRight(targets).TrimLeft(targets);
}
CString& CString::TrimLeft() {
    return TrimLeft(kWhiteSpace);
}
CString& CString::TrimRight() {
    return TrimRight(kWhiteSpace);
}

CString& CString::TrimLeft(char target) {
    const char set[2] = {target, '\0'};
    return TrimLeft(set);
}

CString& CString::TrimRight(char target) {
    const char set[2] = {target, '\0'};
    return TrimRight(set);
}

CString& CString::TrimLeft(const char* targets) {
    size_t n = 0;
    while (n < m_s.size() && InSet(targets, m_s[n]))
        ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimRight(const char* targets) {
    size_t n = m_s.size();
    while (n > 0 && InSet(targets, m_s[n - 1]))
        --n;
    m_s.resize(n);
    return *this;
}

int CString::Compare(const char* other) const {
    // std::string_view compares as unsigned char, as strcmp does.
    return Sign(std::string_view(m_s).compare(View(other)));
}

int CString::CompareNoCase(const char* other) const {
    std::string_view b = View(other);
    for (size_t i = 0; i < m_s.size() && i < b.size(); ++i) {
        int ca = cp1252::ToLower(static_cast<unsigned char>(m_s[i]));
        int cb = cp1252::ToLower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return m_s.size() < b.size() ? -1 : m_s.size() > b.size() ? 1 : 0;
}

int CString::Collate(const char* other) const {
    return CollateCompare(m_s, View(other));
}
int CString::CollateNoCase(const char* other) const {
    return CollateCompareNoCase(m_s, View(other));
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

// Both format into a new string first, so an argument may be this string.
void CString::FormatV(const char* format, va_list args) {
    m_s = FormatToString(format, args);
}
void CString::AppendFormatV(const char* format, va_list args) {
    m_s += FormatToString(format, args);
}

char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_s.resize(static_cast<size_t>(minLength));
    return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
    m_s.resize(static_cast<size_t>(std::max(length, 0)));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    size_t length = newLength < 0 ? strnlen(m_s.data(), m_s.size())
                                  : std::min(static_cast<size_t>(newLength), m_s.size());
    m_s.resize(length);
}

CString& CString::operator+=(const CString& other) {
    m_s += other.m_s;
    return *this;
}

CString& CString::operator+=(const char* text) {
    m_s += std::string(View(text)); // the text may point into this string
    return *this;
}

CString& CString::operator+=(char ch) {
    m_s += ch;
    return *this;
}

void CString::Append(const char* text, int count) {
    if (text && count > 0)
        m_s += std::string(text, static_cast<size_t>(count));
}

CString CString::FromUtf8(std::string_view utf8) {
    return CString(cp1252::FromUtf8(utf8));
}
CString CString::FromUtf16(std::u16string_view utf16) {
    return CString(cp1252::FromUtf16(utf16));
}
std::string CString::ToUtf8() const {
    return cp1252::ToUtf8(m_s);
}
std::u16string CString::ToUtf16() const {
    return cp1252::ToUtf16(m_s);
}

CString operator+(const CString& a, const CString& b) {
    return CString(a.str() + b.str());
}
CString operator+(const CString& a, const char* b) {
    return CString(a.str() + std::string(View(b)));
}
CString operator+(const char* a, const CString& b) {
    return CString(std::string(View(a)) + b.str());
}
CString operator+(const CString& a, char b) {
    return CString(a.str() + b);
}
CString operator+(char a, const CString& b) {
    return CString(a + b.str());
}
