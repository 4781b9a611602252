// Code pages and font character sets for Unicode text: which code page
// encodes a text with the fewest losses, and the character set of a font
// for it. The workbook reader uses them.
#pragma once

#include "platform/types.h"

// Windows font character sets and code pages map to each other; the
// default GUI font's character set stands for the ANSI code page.
UINT CharsetToCodePage(BYTE charset);
BYTE CodePageToCharset(UINT codePage);
// 874, 932, 936, 949, 950, 1250 to 1258, 1361 and the ANSI code page.
bool IsSupportedCodePage(UINT codePage);

// One code page and which UTF-16 characters it encodes without the default
// character. Coverage is worked out on first use (65,535 conversions), not
// when the set is built.
class CWSCodePage {
public:
    explicit CWSCodePage(UINT codePage) : m_codePage(codePage) {}
    ~CWSCodePage();
    CWSCodePage(const CWSCodePage&) = delete;
    CWSCodePage& operator=(const CWSCodePage&) = delete;

    UINT GetCodePage() const { return m_codePage; }
    bool Covers(WCHAR unit);
    // The units of the text this code page cannot encode.
    int CountFailures(const WCHAR* text);
    bool IsCoverageKnown() const { return m_known; }

private:
    void LearnCoverage();

    UINT m_codePage;
    BYTE* m_bitmap = nullptr; // the low range, then the high range
    DWORD m_highOffset = 0;   // bytes
    DWORD m_highStart = 0;    // 0x10000 when there is no high range
    DWORD m_lowEnd = 0;
    bool m_known = false;
};

class CWSCodePageSet {
public:
    static constexpr int kMaxPages = 20;

    // The ANSI code page first, then the other supported code pages that
    // convert a space, with 1252 second.
    CWSCodePageSet();
    ~CWSCodePageSet();
    CWSCodePageSet(const CWSCodePageSet&) = delete;
    CWSCodePageSet& operator=(const CWSCodePageSet&) = delete;

    // The preferred code page when it encodes the whole text; else the
    // first that does; else the one with the fewest losses if it beats the
    // preferred one (ties keep the earlier); else 0.
    UINT BestCodePage(const WCHAR* text, UINT preferredCodePage);
    BYTE BestCharset(const WCHAR* text, UINT preferredCodePage);
    // Fonts whose characters are symbols rather than letters.
    bool IsSymbolFont(const char* faceName);

    int GetCount() const { return m_count; }
    CWSCodePage& GetAt(int i) { return *m_pages[i]; }
    int IndexOf(UINT codePage) const;

private:
    static BOOL AddEnumerated(char* codePageText);

    CWSCodePage* m_pages[kMaxPages] = {};
    int m_count = 0;
    char m_faceName[32] = {};
    bool m_found = false;
};

// The library-wide set, made on first use.
CWSCodePageSet& TheCodePageSet();
