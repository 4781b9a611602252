#include "platform/codepages.h"
#include "platform/nls.h"
#include "platform/syserr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::u16string ToWide(UINT cp, const std::string& bytes, DWORD flags = 0) {
    int n =
        MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    if (n > 0)
        MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

std::string ToBytes(UINT cp, const std::u16string& text, bool* used = nullptr) {
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, &usedDefault);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                        &usedDefault);
    if (used)
        *used = usedDefault != FALSE;
    return out;
}

std::vector<UINT> g_enumerated;
BOOL CollectPage(LPSTR text) {
    g_enumerated.push_back(static_cast<UINT>(std::stoul(text)));
    return TRUE;
}
} // namespace

TEST(CodePageTest, ConversionsInEachKindOfCodePage) {
    struct Case {
        UINT cp;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {1252, "Caf\xE9 \x80\x81", u"Caf\u00E9 \u20AC\u0081"},
        {CP_ACP, "\x9C", u"\u0153"},
        {1251, "\xCF\xF0\xE8", u"\u041F\u0440\u0438"},
        {874, "\xA1", u"\u0E01"},
        {932, "\x93\xFA\x96\x7B", u"\u65E5\u672C"},
        {936, "\xD6\xD0", u"\u4E2D"},
        {949, "\xC7\xD1", u"\uD55C"},
        {950, "\xA4\xA4", u"\u4E2D"},
        {1361, "\xD0\x65", u"\uD55C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWide(c.cp, c.bytes), c.text) << c.cp;
        bool used = true;
        EXPECT_EQ(ToBytes(c.cp, c.text, &used), c.bytes) << c.cp;
        EXPECT_FALSE(used) << c.cp;
    }
}

TEST(CodePageTest, MissingCharactersBecomeTheDefaultCharacter) {
    bool used = false;
    EXPECT_EQ(ToBytes(1252, u"a\u4E2Db", &used), "a?b");
    EXPECT_TRUE(used);
    EXPECT_EQ(ToBytes(932, u"\uD55C", &used), "?"); // Hangul in Shift-JIS
    EXPECT_TRUE(used);
    EXPECT_EQ(ToBytes(1252, u"\xD800x", &used), "?x"); // an unpaired surrogate
    EXPECT_EQ(ToBytes(1250, u"\U0001F600"), "?");      // one per code point

    char out[4];
    BOOL flag = FALSE;
    WCHAR euro[] = u"\u20AC";
    EXPECT_EQ(WideCharToMultiByte(1253, 0, euro, 1, out, 4, "#", &flag), 1);
    EXPECT_EQ(out[0], '\x80');
    EXPECT_FALSE(flag);
    WCHAR han[] = u"\u4E2D";
    EXPECT_EQ(WideCharToMultiByte(1253, 0, han, 1, out, 4, "#", &flag), 1);
    EXPECT_EQ(out[0], '#');
    EXPECT_TRUE(flag);
}

TEST(CodePageTest, SingleByteCodePagesNeverComposeOrDecompose) {
    // 1258 has A and a combining acute but no precomposed A-acute.
    EXPECT_EQ(ToWide(1258, "A\xEC"), u"A\u0301");
    bool used = false;
    EXPECT_EQ(ToBytes(1258, u"\u1EA0", &used), "?");
    EXPECT_TRUE(used);
    EXPECT_EQ(ToBytes(1255, u"\uFB2A", &used), "?");
}

TEST(CodePageTest, UndefinedSequencesBecomeReplacementsOrFail) {
    EXPECT_EQ(ToWide(932, "a\x81"), u"a\uFFFD"); // a lead byte cut off
    EXPECT_EQ(ToWide(1253, "\xAA"), u"\uFFFD");  // a hole in the table
    char cut[] = "a\x81";
    WCHAR out[8];
    EXPECT_EQ(MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, cut, 2, out, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(932, 0, cut, 2, out, 8), 2);
}

TEST(CodePageTest, LengthsFollowTheWindowsRules) {
    WCHAR out[8];
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, nullptr, 0), 4); // with the terminator
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, out, 4), 4);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, out, 3), 0); // too small
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 0, out, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(437, 0, "abc", 3, out, 8), 0); // not supported
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    char bytes[8];
    EXPECT_EQ(WideCharToMultiByte(932, 0, u"\u65E5", -1, nullptr, 0, nullptr, nullptr), 3);
    EXPECT_EQ(WideCharToMultiByte(932, 0, u"\u65E5", -1, bytes, 2, nullptr, nullptr), 0);
}

TEST(CodePageTest, CodePageInformation) {
    CPINFO info;
    ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
    EXPECT_EQ(info.MaxCharSize, 1u);
    EXPECT_EQ(info.LeadByte[0], 0);
    ASSERT_TRUE(GetCPInfo(932, &info));
    EXPECT_EQ(info.MaxCharSize, 2u);
    EXPECT_EQ(info.LeadByte[0], 0x81);
    EXPECT_EQ(info.LeadByte[1], 0x9F);
    EXPECT_EQ(info.LeadByte[2], 0xE0);
    EXPECT_FALSE(GetCPInfo(437, &info));
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_TRUE(IsValidCodePage(1361));
    EXPECT_FALSE(IsValidCodePage(65001));
}

TEST(CodePageTest, EnumerationIsAscendingAndComplete) {
    g_enumerated.clear();
    EXPECT_TRUE(EnumSystemCodePagesA(&CollectPage, CP_SUPPORTED));
    EXPECT_EQ(g_enumerated, (std::vector<UINT>{874, 932, 936, 949, 950, 1250, 1251, 1252, 1253,
                                               1254, 1255, 1256, 1257, 1258, 1361}));
}

TEST(NlsTest, CaseMapsAndCharacterTypesOfWindows1252) {
    char out[16];
    EXPECT_EQ(
        LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, "\xE9\x9A\x9C\xFF\xB5\xDF", 6, out, 16),
        6);
    EXPECT_EQ(std::string(out, 6), "\xC9\x8A\x8C\x9F\xB5\xDF");
    EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, "A\xC9", -1, out, 16), 3);
    EXPECT_STREQ(out, "a\xE9");

    WORD types[4];
    ASSERT_TRUE(GetStringTypeA(LOCALE_USER_DEFAULT, CT_CTYPE1, "7 \xB2x", 4, types));
    EXPECT_TRUE(types[0] & C1_DIGIT);
    EXPECT_TRUE(types[1] & C1_SPACE);
    EXPECT_TRUE(types[2] & C1_DIGIT);
    EXPECT_TRUE(types[3] & C1_LOWER);
    ASSERT_TRUE(GetStringTypeW(CT_CTYPE1, u"\u0664\u3000\u0416\u20AC", 4, types));
    EXPECT_TRUE(types[0] & C1_DIGIT); // Arabic-Indic four
    EXPECT_TRUE(types[1] & C1_SPACE); // ideographic space
    EXPECT_TRUE(types[2] & C1_UPPER); // Cyrillic capital zhe
    EXPECT_TRUE(types[3] & C1_PUNCT); // the euro sign, inside 1252
}

TEST(NlsTest, FoldingAndComparison) {
    WCHAR out[8];
    EXPECT_EQ(FoldStringW(MAP_FOLDCZONE | MAP_FOLDDIGITS, u"\uFF21\uFF5E\u0663\uFF19", 4, out, 8),
              4);
    EXPECT_EQ(std::u16string(out, 4), u"A~39");
    EXPECT_EQ(FoldStringW(MAP_FOLDDIGITS, u"\uFF21", 1, out, 8), 1);
    EXPECT_EQ(out[0], 0xFF21);

    EXPECT_LT(lstrcmpA("cote", "c\xF4te"), 0); // the accent comes after the plain letter
    EXPECT_EQ(lstrcmpiA("C\xF4TE", "c\xF4te"), 0);
    EXPECT_LT(lstrcmpA("abc", "ABC"), 0); // lower case first
    EXPECT_EQ(lstrcmpA(nullptr, ""), 0);
    EXPECT_EQ(lstrcmpiW(u"\u00C9T\u00C9", u"\u00E9t\u00E9"), 0);
    EXPECT_GT(lstrcmpW(u"\u4E2D", u"z"), 0); // outside 1252, after the letters
}
