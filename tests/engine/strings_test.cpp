#include "engine/core/framework/char_buf.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/conv_buf.h"
#include "engine/core/framework/conversions.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/framework/text_copy.h"
#include "engine/core/framework/text_measure.h"
#include "engine/core/framework/wide_compare.h"
#include "engine/core/framework/ws_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
class EngineStringTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(String::Init(nullptr, kEngineStringModule, true), 1); }
};
} // namespace

TEST_F(EngineStringTest, CaseMapsComeFromWindows1252) {
    EXPECT_EQ(String::UpperOf(0xE9), 0xC9); // e acute
    EXPECT_EQ(String::UpperOf(0x9A), 0x8A); // s caron
    EXPECT_EQ(String::UpperOf(0x9C), 0x8C); // oe
    EXPECT_EQ(String::UpperOf(0xFF), 0x9F); // y diaeresis
    EXPECT_EQ(String::UpperOf(0xB5), 0xB5); // micro sign stays
    EXPECT_EQ(String::UpperOf(0xDF), 0xDF); // sharp s stays
    EXPECT_EQ(String::LowerOf(0x8E), 0x9E); // z caron
    EXPECT_FALSE(String::IsLeadByte(0x81));
    EXPECT_FALSE(IsDbcsLeadAt("\x81\x40"));
}

TEST_F(EngineStringTest, CaseInsensitiveSearchMatchesAccentedLetters) {
    const char* text = "Le CAF\xC9 cr\xC8me";
    EXPECT_EQ(StrOps().FindNoCase(text, "caf\xE9"), text + 3);
    EXPECT_EQ(StrOps().FindNoCase(text, "CR\xE8ME"), text + 8);
    EXPECT_EQ(StrOps().FindNoCase(text, "cafe"), nullptr);
    EXPECT_EQ(StrOps().FindNoCase(text, ""), text);
    EXPECT_EQ(StrOps().Find(text, "caf\xE9"), nullptr);
}

TEST_F(EngineStringTest, PrimitiveCopies) {
    const CWSStrOps& ops = StrOps();
    char buf[16];
    EXPECT_EQ(ops.CopyN(buf, "abcdef", 3), buf + 3);
    EXPECT_STREQ(buf, "abc");
    std::memset(buf, 'x', sizeof buf);
    CWSTextSpan open = ops.CopyNOpen(buf, "abcdef", 3);
    EXPECT_EQ(open.end, buf + 3);
    EXPECT_EQ(buf[3], 'x'); // no room left: no terminator
    ops.CopyNOpen(buf, "ab", 5);
    EXPECT_STREQ(buf, "ab");
    std::strcpy(buf, "abcdef");
    CWSTextSpan rest = ops.RemoveFront(buf, 2);
    EXPECT_STREQ(buf, "cdef");
    EXPECT_EQ(rest.end, buf + 4);
    EXPECT_EQ(ops.RemoveFront(buf, 10).end, buf); // more than there is
    EXPECT_STREQ(buf, "");

    WCHAR wide[8];
    EXPECT_TRUE(ops.WidenNarrowToWide(wide, "\xE9t\xE9", 5));
    EXPECT_EQ(std::u16string(wide), u"\u00E9t\u00E9");
    char narrow[8];
    EXPECT_FALSE(ops.CutWideToNarrow(narrow, u"\u0141odz", 2));
    EXPECT_STREQ(narrow, "Ao"); // U+0141 cut to its low byte
}

TEST_F(EngineStringTest, PrefixesSpacesAndWordBreaks) {
    const char* formula = "sum(A1)";
    EXPECT_EQ(StrOps().SkipPrefixNoCase("SUM", formula), formula + 3);
    EXPECT_EQ(StrOps().SkipPrefixNoCase("SUMIF", formula), nullptr);
    const WCHAR* wide = u"\u00C9t\u00E9!";
    EXPECT_EQ(StrOps().SkipPrefixNoCaseWide("\xE9T\xC9", wide), wide + 3);
    EXPECT_EQ(StrOps().SkipPrefixNoCaseWide("x", u"\u0178"), nullptr);

    char text[] = " \t\xA0value";
    CWSCharBuf h(text);
    EXPECT_STREQ(h.SkipSpaces().Get(), "value");
    EXPECT_TRUE(CWSCharBuf(text).SkipPrefixNoCase("x").IsNull());

    struct Case {
        unsigned ch;
        int cls;
    } cases[] = {{'\t', 3}, {'\n', 3}, {'\r', 3}, {' ', 3}, {'-', 2}, {'a', 1}, {0xA0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(StrOps().WordBreakClass(c.ch), c.cls) << c.ch;
    EXPECT_TRUE(StrOps().IsType('7', kCharDigit));
    EXPECT_TRUE(StrOps().IsType(0xB2, kCharDigit)); // superscript two
    EXPECT_FALSE(StrOps().IsType('x', kCharDigit | kCharSpace));
}

TEST_F(EngineStringTest, CharBufEditsInPlace) {
    char buf[32] = "world";
    CWSCharBuf h(buf);
    h.Insert("hello ");
    EXPECT_STREQ(buf, "hello world");
    CWSCharBuf at(buf + 5);
    at.Delete(1);
    EXPECT_STREQ(buf, "helloworld");
    CWSCharBuf w(buf);
    w.CopyEnd("ab").PutChar('c').PutByteEnd('d');
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(w.Get(), buf + 4);
    EXPECT_EQ(CWSCharBuf(buf).GetLength(), 5);
}

TEST_F(EngineStringTest, CharBufOwnsHeapCopiesAndLoadsStrings) {
    CWSCharBuf h;
    ASSERT_TRUE(h.SetText("first"));
    h.Assign("second");
    EXPECT_STREQ(h.Get(), "second");
    // The text is longer than one step: the buffer grows step by step.
    EXPECT_EQ(h.LoadString(24, 8), 29);
    EXPECT_STREQ(h.Get(), "Failed to initialize printer.");
    EXPECT_EQ(h.LoadString(18, 256), 0); // a code without a text
    EXPECT_STREQ(h.Get(), "");
    h.Free();
    EXPECT_TRUE(h.IsNull());
}

TEST_F(EngineStringTest, StringsLoadIntoBuffersOnlyWhenTheyFit) {
    char buf[12] = "untouched";
    EXPECT_FALSE(LoadStringInto(buf, 2, 12)); // "Invalid parameter." needs 19
    EXPECT_STREQ(buf, "untouched");
    EXPECT_TRUE(LoadStringInto(buf, 12025, 4));
    EXPECT_STREQ(buf, "GRX");
}

TEST_F(EngineStringTest, GrowableStringCapacity) {
    CWSString s;
    EXPECT_EQ(s.GetText(), SharedEmptyText());
    s.Append("");
    EXPECT_EQ(s.GetText(), SharedEmptyText());
    EXPECT_EQ(s.GetCapacity(), 0);
    s.Append(std::string(40, 'x').c_str());
    EXPECT_EQ(s.GetLength(), 40);
    EXPECT_EQ(s.GetCapacity(), 64);
    const char* before = s.GetText();
    s.Append("");
    EXPECT_EQ(s.GetText(), before);
    s.Append(s.GetText() + 30); // a piece of itself
    EXPECT_EQ(s.GetLength(), 50);
    EXPECT_EQ(s.GetCapacity(), 64);
    s.Assign(s.GetText() + 45);
    EXPECT_STREQ(s.GetText(), "xxxxx");
    s.Assign("");
    EXPECT_EQ(s.GetText(), SharedEmptyText());
    EXPECT_TRUE(s.LoadString(3));
    EXPECT_STREQ(s.GetText(), "Memory not enough.");
    EXPECT_EQ(s.GetCapacity(), 19);
    EXPECT_FALSE(s.LoadString(59));
    EXPECT_EQ(s.GetText(), SharedEmptyText());
}

TEST_F(EngineStringTest, SizedTextIsCutToItsSize) {
    CWSSizedText t(4, "abcdef");
    EXPECT_STREQ(t.GetText(), "abc");
    CWSSizedText whole(10, "ab");
    EXPECT_STREQ(whole.GetText(), "ab");
}

TEST_F(EngineStringTest, ConversionBufferGrowth) {
    struct Case {
        int units;
        int capacity;
    } cases[] = {{0, 4096}, {100, 4096}, {4095, 4096}, {4096, 4608}, {5000, 5120}};
    for (const Case& c : cases) {
        CWSConvBuf b;
        b.Grow(2, c.units);
        EXPECT_EQ(b.GetCapacity(2), c.capacity) << c.units;
        EXPECT_EQ(b.GetCapacity(0), 0);
    }
    CWSConvBuf b;
    b.Grow(1, 100);
    b.Grow(1, 5000); // from 4,096 the steps are 512
    EXPECT_EQ(b.GetCapacity(1), 5120);
}

TEST_F(EngineStringTest, ConversionBufferConversions) {
    CWSConvBuf b;
    EXPECT_EQ(std::u16string(b.FromCodePage(0, 1252, "\x80 \xE9", 3)), u"\u20AC \u00E9");
    EXPECT_EQ(std::u16string(b.Widen(1, "\x80", 1)), u"\u0080");
    EXPECT_STREQ(b.ToCodePage(2, 932, u"\u65E5x", 2), "\x93\xFAx");
    EXPECT_STREQ(b.Cut(3, u"\u20AC", 1), "\xAC");
}

TEST_F(EngineStringTest, WholeAndSingleCharacterConversions) {
    WCHAR wide[4];
    EXPECT_EQ(std::u16string(ToWide(1252, wide, 4, "abcdef")), u"abc");
    char narrow[8];
    EXPECT_STREQ(ToNarrow(1251, narrow, 8, u"\u0416\u4E2D"), "\xC6?");
    EXPECT_EQ(CharToWide(0x80), u'\u20AC');
    char bytes[2];
    EXPECT_EQ(WideToChar(u'\u0153', bytes), 1);
    EXPECT_EQ(bytes[0], '\x9C');
    const char* narrowText = "abcdef";
    const WCHAR* wideText = u"abcdef";
    EXPECT_EQ(NarrowPosFromWide(narrowText, wideText, wideText + 4), narrowText + 4);
    EXPECT_EQ(WidePosFromNarrow(wideText, narrowText, narrowText + 2), wideText + 2);
    EXPECT_EQ(ToSingleByteForm(0x8140), 0x8140u);
    EXPECT_TRUE(IsSingleByteCode(0xFF));
}

TEST_F(EngineStringTest, MeasuresAndCopies) {
    EXPECT_EQ(StrSize("abc"), 4);
    EXPECT_EQ(WStrSize(u"abc"), 4);
    EXPECT_EQ(WStrLen(nullptr), 0);
    char buf[16] = "ab";
    EXPECT_EQ(StrAppend(buf, "cd"), buf);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(StrCopy(buf, "xyz").end, buf + 3);
    WCHAR wide[8];
    EXPECT_EQ(WStrCopyEnd(wide, u"hi"), wide + 2);
}

TEST_F(EngineStringTest, WideComparisonsFoldWidthAndDigits) {
    EXPECT_EQ(WStrCompareNoCase(u"\uFF21\uFF42\uFF43\u0661", u"abc1"), 0);
    EXPECT_NE(WStrCompareNoCaseUnfolded(u"\uFF21\uFF42\uFF43\u0661", u"abc1"), 0);
    EXPECT_EQ(WStrCompareNoCaseUnfolded(u"\u00C9T\u00C9", u"\u00E9t\u00E9"), 0);
    EXPECT_EQ(WStrCompare(u"abc", u"abd"), -1);
    EXPECT_EQ(WStrCompare(u"b", u"a\u4E2D"), 1);
    EXPECT_EQ(FoldWideChar(u'\u0F23'), u'3'); // Tibetan three
    EXPECT_TRUE(IsWideCharType(u'\u0663', kCharDigit));
    EXPECT_TRUE(IsWideCharType(u'\u3000', kCharSpace));
}
