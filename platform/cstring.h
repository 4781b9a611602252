// CString: the counted byte string all program text travels in. Bytes are
// Windows-1252, one byte a character; zero bytes inside are kept. Members
// behave as the program's code expects them to (clamping of out-of-range
// positions, -1 for "not found", counts returned by Replace and Remove).
#pragma once

#include "platform/export.h"
#include "platform/types.h"

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

class PLATFORM_API CString {
public:
    CString() = default;
    CString(const char* text);            // null gives the empty text
    CString(const char* text, int count); // count bytes, zeros kept
    CString(char ch, int repeat = 1);
    CString(const std::string& bytes) : m_s(bytes) {}
    CString(std::string&& bytes) : m_s(std::move(bytes)) {}
    CString(std::string_view bytes) : m_s(bytes) {}
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* text);
    CString& operator=(char ch);

    // Size and access
    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    // Extraction (start and count clamped as the program relies on)
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;
    CString Tokenize(const char* delimiters, int& start) const;

    // Searching: positions are 0-based, -1 when not found
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    // Changing
    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char target);
    CString& Trim(const char* targets);
    CString& TrimLeft();
    CString& TrimLeft(char target);
    CString& TrimLeft(const char* targets);
    CString& TrimRight();
    CString& TrimRight(char target);
    CString& TrimRight(const char* targets);

    // Comparing: Compare is byte order, CompareNoCase folds Windows-1252
    // letters, Collate orders as the user's language would (accents after
    // the plain letter).
    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;
    int Collate(const char* other) const;
    int CollateNoCase(const char* other) const;

    // Formatting with printf semantics, any length
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void AppendFormatV(const char* format, va_list args);

    // Direct buffer access: GetBuffer(n) gives room for n bytes plus a zero;
    // ReleaseBuffer(-1) takes the length up to the first zero.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Concatenation
    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);
    void Append(const char* text, int count);

    // Edges: UTF-8 (file names, terminal, screen) and UTF-16 (file formats)
    static CString FromUtf8(std::string_view utf8);
    static CString FromUtf16(std::u16string_view utf16);
    std::string ToUtf8() const;
    std::u16string ToUtf16() const;

    // Hidden friends: found only when a CString takes part, so comparing a
    // std::string_view with a literal never has a CString candidate too.
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.m_s <=> b.m_s;
    }
    friend std::strong_ordering operator<=>(const CString& a, const char* b) {
        return a.Compare(b) <=> 0;
    }

private:
    std::string m_s;
};

PLATFORM_API CString operator+(const CString& a, const CString& b);
PLATFORM_API CString operator+(const CString& a, const char* b);
PLATFORM_API CString operator+(const char* a, const CString& b);
PLATFORM_API CString operator+(const CString& a, char b);
PLATFORM_API CString operator+(char a, const CString& b);
