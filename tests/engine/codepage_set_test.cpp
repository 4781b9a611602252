#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/codepage_set.h"
#include "engine/core/framework/gui_font.h"
#include "engine/core/framework/res_string.h"
#include "platform/codepages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class EngineCodePageSetTest : public ::testing::Test {
protected:
    void SetUp() override { String::Init(nullptr, kEngineStringModule, true); }
};
} // namespace

TEST_F(EngineCodePageSetTest, CharsetsAndCodePagesMapBothWays) {
    struct Case {
        BYTE charset;
        UINT codePage;
    } cases[] = {
        {128, 932},  {129, 949},  {130, 1361}, {134, 936},  {136, 950},  {161, 1253}, {162, 1254},
        {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharsetToCodePage(c.charset), c.codePage) << int(c.charset);
        EXPECT_EQ(CodePageToCharset(c.codePage), c.charset) << c.codePage;
    }
    EXPECT_EQ(GetDefaultGuiCharset(), 0);
    EXPECT_EQ(CharsetToCodePage(0), 1252u); // the default GUI charset: the ANSI code page
    EXPECT_EQ(CharsetToCodePage(2), 1252u);
    EXPECT_EQ(CharsetToCodePage(1), 1252u);
    EXPECT_EQ(CharsetToCodePage(77), 0u);
    EXPECT_EQ(CodePageToCharset(1252), 0);
    EXPECT_EQ(CodePageToCharset(437), 1); // another code page
    EXPECT_EQ(CodePageToCharset(0), 0);   // none: the default GUI charset
}

TEST_F(EngineCodePageSetTest, SupportedCodePages) {
    for (UINT cp : {874u, 932u, 936u, 949u, 950u, 1250u, 1255u, 1258u, 1361u, 1252u})
        EXPECT_TRUE(IsSupportedCodePage(cp)) << cp;
    for (UINT cp : {0u, 437u, 1249u, 1259u, 65001u})
        EXPECT_FALSE(IsSupportedCodePage(cp)) << cp;
}

TEST_F(EngineCodePageSetTest, TheSetStartsWithTheAnsiCodePage) {
    CWSCodePageSet set;
    std::vector<UINT> pages;
    for (int i = 0; i < set.GetCount(); ++i)
        pages.push_back(set.GetAt(i).GetCodePage());
    EXPECT_EQ(pages, (std::vector<UINT>{1252, 874, 932, 936, 949, 950, 1250, 1251, 1253, 1254, 1255,
                                        1256, 1257, 1258, 1361}));
    for (int i = 0; i < set.GetCount(); ++i)
        EXPECT_FALSE(set.GetAt(i).IsCoverageKnown());
}

TEST_F(EngineCodePageSetTest, APreferredCodePageThatEncodesTheTextIsTakenAlone) {
    CWSCodePageSet set;
    EXPECT_EQ(set.BestCodePage(u"\u0E01\u0E02", 874), 874u); // Thai
    for (int i = 0; i < set.GetCount(); ++i)
        EXPECT_EQ(set.GetAt(i).IsCoverageKnown(), set.GetAt(i).GetCodePage() == 874u);
}

TEST_F(EngineCodePageSetTest, TheFirstCompleteOrTheEarliestWithFewestLossesWins) {
    CWSCodePageSet set;
    EXPECT_EQ(set.BestCodePage(u"\u041F\u0440\u0438", 1252), 932u); // Cyrillic: 932 comes first
    EXPECT_EQ(set.BestCharset(u"\u65E5\u672C", 1252), 128);         // Japanese
    // Thai and Greek: no code page has both; 874, 932, 936, ... lose one each.
    EXPECT_EQ(set.BestCodePage(u"\u0E01\u03B1", 1252), 874u);
    // The preferred page loses one too, and nobody loses fewer.
    EXPECT_EQ(set.BestCodePage(u"\u0E01\u03B1", 1253), 0u);
    // A preferred code page outside the set starts from the text's length + 1.
    EXPECT_EQ(set.BestCodePage(u"\u0E01\u03B1", 437), 874u);
}

TEST_F(EngineCodePageSetTest, CoverageKeepsItsRanges) {
    CWSCodePage greek(1253);
    EXPECT_TRUE(greek.Covers(u'\u03B1'));
    EXPECT_TRUE(greek.Covers(u'\u20AC'));
    EXPECT_FALSE(greek.Covers(u'\u4E2D'));
    EXPECT_FALSE(greek.Covers(0));
    CWSCodePage japanese(932);
    EXPECT_TRUE(japanese.Covers(u'\u65E5')); // in the low range
    EXPECT_TRUE(japanese.Covers(u'\uFF21')); // in the high range
    EXPECT_EQ(japanese.CountFailures(u"\u65E5x\u0E01"), 1);
}

// The record reader and writer take such units as their bytes without
// converting them (a cell's text in 1252): 1252 must cover each and write
// and read it so.
TEST_F(EngineCodePageSetTest, CodePage1252WritesAsciiAndLatin1UnitsAsTheirOwnBytes) {
    CWSCodePage western(1252);
    for (char16_t unit = 1; unit <= 0xFF; ++unit) {
        if (unit >= 0x80 && unit < 0xA0)
            continue;
        EXPECT_TRUE(western.Covers(unit)) << int(unit);
        char bytes[4] = {};
        BOOL usedDefault = FALSE;
        ASSERT_EQ(WideCharToMultiByte(1252, 0, &unit, 1, bytes, sizeof bytes, "?", &usedDefault), 1)
            << int(unit);
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), unit);
        EXPECT_FALSE(usedDefault);
        char16_t back = 0;
        ASSERT_EQ(MultiByteToWideChar(1252, 0, bytes, 1, &back, 1), 1);
        EXPECT_EQ(back, unit);
    }
}

TEST_F(EngineCodePageSetTest, SymbolFonts) {
    CWSCodePageSet set;
    for (const char* face :
         {"Symbol", "wingdings", "Wingdings 2", "WINGDINGS 3", "Webdings", "Marlett"})
        EXPECT_TRUE(set.IsSymbolFont(face)) << face;
    for (const char* face : {"Arial", "Wingdings 4", "Symbolic", ""})
        EXPECT_FALSE(set.IsSymbolFont(face)) << face;
}
