#include "engine/core/framework/codepage_set.h"

#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/gui_font.h"
#include "platform/codepages.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {
struct CharsetPage {
    BYTE charset;
    UINT codePage;
};

constexpr CharsetPage kCharsetPages[] = {
    {0, 1252},   {2, 1252},   {128, 932},  {129, 949},  {130, 1361}, {134, 936},
    {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
};

constexpr const char* kSymbolFonts[] = {"Symbol",      "Wingdings", "Wingdings 2",
                                        "Wingdings 3", "Webdings",  "Marlett"};

CWSCodePageSet* g_building = nullptr;
} // namespace

UINT CharsetToCodePage(BYTE charset) {
    if (charset == GetDefaultGuiCharset())
        return String::AnsiCodePage();
    if (charset == 1)
        return String::AnsiCodePage();
    for (const CharsetPage& p : kCharsetPages)
        if (p.charset == charset)
            return p.codePage;
    return 0;
}

BYTE CodePageToCharset(UINT codePage) {
    for (const CharsetPage& p : kCharsetPages)
        if (p.codePage == codePage && p.charset != 2)
            return p.charset;
    if (codePage != 0 && codePage != String::AnsiCodePage())
        return 1;
    return GetDefaultGuiCharset();
}

bool IsSupportedCodePage(UINT codePage) {
    switch (codePage) {
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
        return true;
    default:
        return (codePage >= 1250 && codePage <= 1258) || codePage == String::AnsiCodePage();
    }
}

CWSCodePage::~CWSCodePage() {
    std::free(m_bitmap);
}

void CWSCodePage::LearnCoverage() {
    m_known = true;
    auto* all = static_cast<BYTE*>(std::calloc(0x10000 / 8, 1));
    if (all == nullptr)
        ThrowMemoryException();
    bool in3000 = false, in5000 = false, inA000 = false, inE000 = false, inF900 = false;
    for (DWORD c = 1; c < 0x10000; ++c) {
        WCHAR unit = static_cast<WCHAR>(c);
        char bytes[8];
        BOOL usedDefault = FALSE;
        int n =
            WideCharToMultiByte(m_codePage, 0, &unit, 1, bytes, sizeof bytes, "?", &usedDefault);
        if (n <= 0 || usedDefault)
            continue;
        all[c >> 3] |= static_cast<BYTE>(1u << (c & 7));
        if (c >= 0x3000 && c < 0x5000)
            in3000 = true;
        else if (c >= 0x5000 && c < 0xA000)
            in5000 = true;
        else if (c >= 0xA000 && c < 0xD800)
            inA000 = true;
        else if (c >= 0xE000 && c < 0xF900)
            inE000 = true;
        else if (c >= 0xF900)
            inF900 = true;
    }
    m_highStart = inE000 ? 0xE000 : (inF900 ? 0xF900 : 0x10000);
    m_lowEnd = in3000 ? 0x5000 : 0x3000;
    if (inA000) {
        if (in5000)
            m_lowEnd = 0xD800;
        else
            m_highStart = 0xA000;
    } else if (in5000) {
        m_lowEnd = 0xA000;
    }
    // Keep only the two ranges.
    DWORD lowBytes = m_lowEnd / 8;
    DWORD highBytes = (0x10000 - m_highStart) / 8;
    m_bitmap = static_cast<BYTE*>(std::malloc(lowBytes + highBytes));
    if (m_bitmap == nullptr) {
        std::free(all);
        ThrowMemoryException();
    }
    std::memcpy(m_bitmap, all, lowBytes);
    std::memcpy(m_bitmap + lowBytes, all + m_highStart / 8, highBytes);
    m_highOffset = lowBytes;
    std::free(all);
}

bool CWSCodePage::Covers(WCHAR unit) {
    if (!m_known)
        LearnCoverage();
    DWORD c = unit;
    if (c < m_lowEnd)
        return (m_bitmap[c >> 3] >> (c & 7)) & 1;
    if (c >= m_highStart) {
        DWORD i = c - m_highStart;
        return (m_bitmap[m_highOffset + (i >> 3)] >> (i & 7)) & 1;
    }
    return false;
}

int CWSCodePage::CountFailures(const WCHAR* text) {
    int failures = 0;
    for (; *text != 0; ++text)
        if (!Covers(*text))
            ++failures;
    return failures;
}

CWSCodePageSet::CWSCodePageSet() {
    m_pages[m_count++] = new CWSCodePage(String::AnsiCodePage());
    g_building = this;
    EnumSystemCodePagesA(&CWSCodePageSet::AddEnumerated, CP_SUPPORTED);
    g_building = nullptr;
}

CWSCodePageSet::~CWSCodePageSet() {
    for (int i = 0; i < m_count; ++i)
        delete m_pages[i];
}

BOOL CWSCodePageSet::AddEnumerated(char* codePageText) {
    CWSCodePageSet& set = *g_building;
    auto codePage = static_cast<UINT>(std::strtoul(codePageText, nullptr, 10));
    char space[4];
    WCHAR blank = u' ';
    if (set.m_count >= kMaxPages || codePage == String::AnsiCodePage() ||
        !IsSupportedCodePage(codePage) ||
        WideCharToMultiByte(codePage, 0, &blank, 1, space, sizeof space, nullptr, nullptr) <= 0)
        return TRUE;
    if (codePage == 1252) {
        for (int i = set.m_count; i > 1; --i)
            set.m_pages[i] = set.m_pages[i - 1];
        set.m_pages[1] = new CWSCodePage(codePage);
    } else {
        set.m_pages[set.m_count] = new CWSCodePage(codePage);
    }
    ++set.m_count;
    return TRUE;
}

int CWSCodePageSet::IndexOf(UINT codePage) const {
    for (int i = 0; i < m_count; ++i)
        if (m_pages[i]->GetCodePage() == codePage)
            return i;
    return -1;
}

UINT CWSCodePageSet::BestCodePage(const WCHAR* text, UINT preferredCodePage) {
    int preferred = IndexOf(preferredCodePage);
    int fewest;
    if (preferred >= 0) {
        fewest = m_pages[preferred]->CountFailures(text);
        if (fewest == 0)
            return preferredCodePage;
    } else {
        fewest = static_cast<int>(std::char_traits<WCHAR>::length(text)) + 1;
    }
    UINT best = 0;
    for (int i = 0; i < m_count; ++i) {
        if (i == preferred)
            continue;
        int failures = m_pages[i]->CountFailures(text);
        if (failures == 0)
            return m_pages[i]->GetCodePage();
        if (failures < fewest) {
            fewest = failures;
            best = m_pages[i]->GetCodePage();
        }
    }
    return best;
}

BYTE CWSCodePageSet::BestCharset(const WCHAR* text, UINT preferredCodePage) {
    return CodePageToCharset(BestCodePage(text, preferredCodePage));
}

bool CWSCodePageSet::IsSymbolFont(const char* faceName) {
    std::strncpy(m_faceName, faceName != nullptr ? faceName : "", sizeof m_faceName - 1);
    m_found = false;
    for (const char* symbol : kSymbolFonts)
        if (strcasecmp(m_faceName, symbol) == 0)
            m_found = true;
    return m_found;
}

CWSCodePageSet& TheCodePageSet() {
    static CWSCodePageSet& set = *new CWSCodePageSet;
    return set;
}
