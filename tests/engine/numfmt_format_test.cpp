/*
 * Runs compiled formats over numbers, texts and cell values and checks what is shown. Format
 * returns only success or failure; the text, colour, skipped blanks, fill position and span of the
 * number are read through FmtOut(). The next Format call replaces that output, so each result is
 * checked before another value is formatted. FmtOutShrinkNumber and FmtOutInsertChar then change
 * the same output in place. The last test compares two ways of finding the best fraction.
 */
#include "engine/core/model/value.h"
#include "engine/core/numfmt/fraction.h"
#include "numfmt_env.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {
class EngineNumFmtFormatTest : public ::testing::Test {
protected:
    // Compiling and formatting read the regional settings and date names, so the tables must be
    // filled before a test body runs.
    void SetUp() override { EnsureNumFmtTables(); }
};

// Differs from Shown in writing the skipped blanks as spaces, so that the width kept by empty
// places can be checked too.
std::string ShownBlanks(const char* code, double value) {
    CWBNumFmt f = CompiledOrFail(code);
    f.Format(FmtValue::Number(value));
    return ShownWithBlanks();
}
} // namespace

TEST_F(EngineNumFmtFormatTest, NumberCodes) {
    // Rounding follows the decimal digits: -2.005 gives -2.01 although the nearest double lies
    // just short of it. A value that rounds to zero loses its sign. "#,##0," divides by 1000, so
    // 1234567 becomes 1234.567 and shows "1,235". "##0.0E+0" moves the exponent in steps of three,
    // and 999.96, which rounds up to 1000.0, has to be shifted again to "1.0E+3".
    struct Case {
        const char* code;
        double value;
        const char* shown;
    } cases[] = {
        {"#,##0.00", 1234.5, "1,234.50"},
        {"#,##0", 1234.5, "1,235"},
        {"0", 0.4, "0"},
        {"0", -0.4, "0"},
        {"0.00%", 0.125, "12.50%"},
        {"#,##0,", 1234567, "1,235"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E+00", 0.00012, "1.20E-04"},
        {"0.00E+00", 0, "0.00E+00"},
        {"##0.0E+0", 12345, "12.3E+3"},
        {"##0.0E+0", 999.96, "1.0E+3"},
        {"0.0#", 1.5, "1.5"},
        {"0.0#", 1.25, "1.25"},
        {"#.00", 0.5, ".50"},
        {"0.00", -2.005, "-2.01"},
        {"#,##0", 1234567890, "1,234,567,890"},
        {"0000", 12, "0012"},
        {"#,##0", -0.4, "0"},
        {"\"$\"#,##0.00", -3.5, "$-3.50"}, // the sign goes before the first digit
        {"#,##0;(#,##0)", -1234, "(1,234)"},
        {"0;-0", -5, "-5"},
        {"0.0", 1e20, "100000000000000000000.0"},
        {"[>100]\"big\";0", 5, "5"},
        {"[>100]\"big\";0", 500, "big"},
        {"General", 0.5, "0.5"},
        {"General", -7, "-7"},
        {"0\\ \"kg\"", 3, "3 kg"},
        {"[$USD-409] 0", 3, "USD 3"},
        {"0.00;@", -5, "-5.00"},
        {"[>5]0;@", 2, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.code, c.value), c.shown) << c.code << " " << c.value;
}

TEST_F(EngineNumFmtFormatTest, ColoursAndSkips) {
    CWBNumFmt f = CompiledOrFail("#,##0_);[Red](#,##0)");
    f.Format(FmtValue::Number(-1234));
    EXPECT_STREQ(FmtOut().text, "(1,234)");
    EXPECT_EQ(FmtOut().colourKind, FmtColourKind::kFixed);
    // The colour has red in its lowest byte, as a COLORREF does.
    EXPECT_EQ(FmtOut().colour, 0x0000FFu);
    f.Format(FmtValue::Number(1234));
    EXPECT_STREQ(FmtOut().text, "1,234");
    EXPECT_EQ(FmtOut().colourKind, FmtColourKind::kNone);
    // "_)" writes nothing into the text. It leaves a skip as wide as the parenthesis at position
    // 5, right behind "1,234".
    ASSERT_EQ(FmtOut().skips.size(), 1u);
    EXPECT_EQ(FmtOut().skips[0].ch, ')');
    EXPECT_EQ(FmtOut().skips[0].pos, 5);

    CWBNumFmt palette = CompiledOrFail("[Color10]0");
    palette.Format(FmtValue::Number(1));
    EXPECT_EQ(FmtOut().colourKind, FmtColourKind::kPalette);
    // The palette index counts from 0, so Color10 is 9.
    EXPECT_EQ(FmtOut().paletteIndex, 9);

    CWBNumFmt question = CompiledOrFail("??0.0?");
    question.Format(FmtValue::Number(5.5));
    // Unused ? places are kept out of the text and recorded as blanks: two before the 5 and one
    // after the last digit.
    EXPECT_STREQ(FmtOut().text, "5.5");
    EXPECT_EQ(ShownWithBlanks(), "  5.5 ");
}

TEST_F(EngineNumFmtFormatTest, Fractions) {
    EXPECT_EQ(ShownBlanks("# ?/?", 0.75), " 3/4");
    EXPECT_STREQ(FmtOut().text, " 3/4");
    // A fixed denominator is not reduced, so one half stays 4/8.
    EXPECT_EQ(Shown("# ?/8", 1.5), "1 4/8");
    // The number of ? places limits the denominator: two allow 14/99, and three reach the closer
    // 16/113.
    EXPECT_EQ(Shown("# ?\?/??", 3.14159), "3 14/99");
    EXPECT_EQ(Shown("# ??\?/???", 3.14159), "3 16/113");
    EXPECT_EQ(Shown("?/?", 0.5), "1/2");
    // Without a place for the whole part, the whole goes into the numerator.
    EXPECT_EQ(Shown("?/?", 2.5), "5/2");
    // 0.01 is nearer to 0 than to 1/9, the smallest fraction one digit can give.
    EXPECT_EQ(Shown("?/?", 0.01), "0/1");
    // When no fraction is left, its places become blanks, so that whole numbers still line up:
    // four of them follow the 2.
    EXPECT_EQ(ShownBlanks("# ?/?", 2), "2    ");
    EXPECT_EQ(ShownBlanks("# ?/?", 0), "0    ");
    EXPECT_EQ(ShownBlanks("# ?/8", 2), "2    ");
    // The sign comes before the empty whole part, which puts it ahead of the blank.
    EXPECT_EQ(Shown("# ?/?", -0.75), "- 3/4");
    EXPECT_EQ(Shown("0 0/0", 1.25), "1 1/4");
}

TEST_F(EngineNumFmtFormatTest, DatesAndTimes) {
    // Values are days with the time as the fraction, so 0.75 is 18:00. 0.99999999 rounds up to a
    // full day: the clock form wraps to 0:00:00 while the elapsed form shows 24:00:00. Day 60 is
    // shown as 29 February 1900, a date the real calendar does not have.
    struct Case {
        const char* code;
        double value;
        const char* shown;
    } cases[] = {
        {"yyyy/m/d h:mm", 36526.75, "2000/1/1 18:00"},
        {"[h]:mm:ws", 1.5, "36:00:00"},
        {"mm:ws.0", 0.000011574, "00:01.0"},
        {"h:mm:ss", 0.99999999, "0:00:00"},
        {"[h]:mm:ss", 0.99999999, "24:00:00"},
        {"[mm]:ss", 1.0 / 24, "60:00"},
        {"[ss].00", 1.0 / 86400 + 0.0000000579, "01.01"},
        {"[s]", 1.0, "86400"},
        {"dddd, mmmm d, yyyy", 45292, "Monday, January 1, 2024"},
        {"ddd mmm dd yy", 45292, "Mon Jan 01 24"},
        {"h:mm AM/PM", 0.75, "6:00 PM"},
        {"h:mm a/p", 0.25, "6:00 a"},
        {"hh:mm AM/PM", 0.5 / 24, "12:30 AM"},
        {"d-mmm-yy", 60, "29-Feb-00"},
        {"yyyy-mm-dd", 2958465, "9999-12-31"},
        {"ggg e ee", 45292, " 24 24"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.code, c.value), c.shown) << c.code << " " << c.value;

    CWBNumFmt date = CompiledOrFail("yyyy/m/d");
    // The last day that can be shown is 2958465. Beyond it, Format returns false and fills the
    // text with 255 number signs; negative values are refused as well.
    EXPECT_FALSE(date.Format(FmtValue::Number(3000000)));
    EXPECT_EQ(std::string(FmtOut().text), std::string(255, '#'));
    EXPECT_FALSE(date.Format(FmtValue::Number(-1)));
    CWBNumFmt time = CompiledOrFail("h:mm");
    EXPECT_TRUE(time.Format(FmtValue::Number(0.5)));
}

TEST_F(EngineNumFmtFormatTest, AutomaticSecondsDecimals) {
    CWBNumFmt dateTime, date, time;
    MakeDefaultFormats(dateTime, date, time);
    // Half a second past noon. The default time format shows as many decimals as the value needs:
    // one here, three for 0.123 and none for a whole second.
    time.Format(FmtValue::Number(0.5 + 0.5 / 86400));
    EXPECT_STREQ(FmtOut().text, "12:00:00.5 PM");
    time.Format(FmtValue::Number(0.5 + 0.25 / 86400));
    EXPECT_STREQ(FmtOut().text, "12:00:00.25 PM");
    time.Format(FmtValue::Number(0.5 + 0.123 / 86400));
    EXPECT_STREQ(FmtOut().text, "12:00:00.123 PM");
    time.Format(FmtValue::Number(0.5));
    EXPECT_STREQ(FmtOut().text, "12:00:00 PM");
    dateTime.Format(FmtValue::Number(36526.75));
    EXPECT_STREQ(FmtOut().text, "2000/1/1 6:00:00 PM");
}

TEST_F(EngineNumFmtFormatTest, TextsAndOtherValues) {
    // A text is shown unchanged under both codes, also where no text section was written.
    for (const char* code : {"0;0;0;@", "0.00"}) {
        CWBNumFmt f = CompiledOrFail(code);
        f.Format(FmtValue::Text("abc"));
        EXPECT_STREQ(FmtOut().text, "abc") << code;
    }
    CWBNumFmt quoted = CompiledOrFail("0;0;0;\"<\"@\">\"");
    quoted.Format(FmtValue::Text("x"));
    EXPECT_STREQ(FmtOut().text, "<x>");
    CWBNumFmt general = CompiledOrFail("0;0;General");
    // A Boolean is not run through the number sections; its own text is shown.
    general.Format(FmtValue{FmtValue::kBoolean, 0, "TRUE"});
    EXPECT_STREQ(FmtOut().text, "TRUE");
    CWBNumFmt textFirst = CompiledOrFail("@");
    textFirst.Format(FmtValue::Number(1.5));
    EXPECT_STREQ(FmtOut().text, "1.5");
    CWBNumFmt none = CompiledOrFail("[>10]0;[<-10]0;[=0]0");
    // 5 meets none of the three conditions. The output is then empty, and this still counts as
    // success.
    EXPECT_TRUE(none.Format(FmtValue::Number(5)));
    EXPECT_STREQ(FmtOut().text, "");
}

// Cell values of every kind: numbers run the number sections, the others
// show through the text section or as their own text.
TEST_F(EngineNumFmtFormatTest, CellValues) {
    CWBNumFmt f = CompiledOrFail("#,##0.00;(#,##0.00);\"zero\";\"[\"@\"]\"");
    CWBValue v;
    v.SetNumber(-1234.5);
    f.Format(v);
    EXPECT_STREQ(FmtOut().text, "(1,234.50)");
    v.SetNumber(0);
    f.Format(v);
    EXPECT_STREQ(FmtOut().text, "zero");
    v.SetText("a text longer than eleven characters");
    f.Format(v);
    EXPECT_STREQ(FmtOut().text, "[a text longer than eleven characters]");
    v.SetBool(true);
    f.Format(v);
    // Anything that is not a number goes through the text section, so the brackets surround a
    // Boolean as well.
    EXPECT_STREQ(FmtOut().text, "[TRUE]");
    CWBNumFmt number = CompiledOrFail("0.0");
    v.SetError(2);
    number.Format(v);
    EXPECT_STREQ(FmtOut().text, "!DIVZRO");
    v.SetNumber(1.0 / 3);
    CWBNumFmt text = CompiledOrFail("@");
    text.Format(v);
    // Under "@" a number is written with 15 significant digits, more than the ten that General
    // gives for -2/3 in the test below.
    EXPECT_STREQ(FmtOut().text, "0.333333333333333");
}

TEST_F(EngineNumFmtFormatTest, GeneralShrinksDigitByDigit) {
    CWBNumFmt f = CompiledOrFail("General");
    f.Format(FmtValue::Number(123456789012));
    EXPECT_STREQ(FmtOut().text, "1.23456789E+11");
    // Each step drops a digit and rounds from the value again, not from the text shown before.
    // That is why 1.235E+11 is followed by 1.23E+11: rounding the shown 1.235 would give 1.24.
    const char* expected[] = {"1.23456789E+11", "1.2345679E+11", "1.234568E+11",
                              "1.23457E+11",    "1.2346E+11",    "1.235E+11",
                              "1.23E+11",       "1.2E+11",       "1E+11"};
    for (int i = 1; i < 9; ++i) {
        ASSERT_TRUE(FmtOutShrinkNumber()) << i;
        EXPECT_STREQ(FmtOut().text, expected[i]);
    }
    // With a single digit left nothing more can be dropped, and the call says so.
    EXPECT_FALSE(FmtOutShrinkNumber());

    CWBNumFmt framed = CompiledOrFail("\"<\"General\">\"");
    framed.Format(FmtValue::Number(-2.0 / 3));
    EXPECT_STREQ(FmtOut().text, "<-0.6666666667>");
    ASSERT_TRUE(FmtOutShrinkNumber());
    EXPECT_STREQ(FmtOut().text, "<-0.666666667>");
    // The end is exclusive and follows the shorter number: "<" takes position 0 and the twelve
    // characters of the number take 1 to 12.
    EXPECT_EQ(FmtOut().numberEnd, 13);
}

TEST_F(EngineNumFmtFormatTest, InsertCharMovesSkipsAndNumber) {
    CWBNumFmt f = CompiledOrFail("_(* General_)");
    f.Format(FmtValue::Number(42));
    EXPECT_STREQ(FmtOut().text, "42");
    ASSERT_EQ(FmtOut().fillPos, 0);
    ASSERT_TRUE(FmtOutInsertChar());
    // Each call puts one fill character at the fill position. After two calls whatever stood at or
    // behind that position has moved by 2.
    ASSERT_TRUE(FmtOutInsertChar());
    EXPECT_STREQ(FmtOut().text, "  42");
    EXPECT_EQ(FmtOut().skips[0].pos, 2); // at the fill position: moves too
    EXPECT_EQ(FmtOut().skips[1].pos, 4);
    EXPECT_EQ(FmtOut().numberStart, 2);
    EXPECT_EQ(FmtOut().numberEnd, 4);
    CWBNumFmt noFill = CompiledOrFail("0");
    noFill.Format(FmtValue::Number(1));
    // Without an asterisk in the code there is no place to fill.
    EXPECT_FALSE(FmtOutInsertChar());
}

// The output never passes its buffer, however long the text or code.
TEST_F(EngineNumFmtFormatTest, LongOutputIsCut) {
    // Four copies would need 65532 characters. The cut leaves the last byte of the buffer for the
    // terminator.
    std::string text(16383, 'x');
    CWBNumFmt f = CompiledOrFail("@@@@");
    f.Format(FmtValue::Text(text.c_str()));
    EXPECT_EQ(FmtOut().length, kFmtOutBytes - 1);
    EXPECT_EQ(FmtOut().text[kFmtOutBytes - 1], '\0');
    // Two days are 48 hours, padded with zeros to as many digits as the code has h letters.
    std::string wide = "[" + std::string(255, 'h') + "]";
    CWBNumFmt elapsed = CompiledOrFail(wide.c_str());
    elapsed.Format(FmtValue::Number(2));
    EXPECT_EQ(FmtOut().length, 255);
}

TEST_F(EngineNumFmtFormatTest, TwelveDenominatorPlaceholdersReturn) {
    // Twelve places allow denominators up to 999999999999. Trying them one by one would take far
    // too long, so the main point of the three calls is that they return.
    CWBNumFmt f = CompiledOrFail("# ???????????\?/????????????");
    EXPECT_TRUE(f.Format(FmtValue::Number(3.25)));
    EXPECT_STREQ(FmtOut().text, "3 1/4");
    EXPECT_TRUE(f.Format(FmtValue::Number(3.14159265358979)));
    EXPECT_TRUE(f.Format(FmtValue::Number(0.1 + 1e-13)));
}

// The continued-fraction search gives what the plain search gives.
TEST_F(EngineNumFmtFormatTest, FractionSearchMatchesThePlainSearch) {
    // The fixed seed gives the same values in every run, so a mismatch can be repeated.
    std::mt19937_64 rng(13);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> values = {0.5,
                                  0.25,
                                  1.0 / 3,
                                  2.0 / 3,
                                  0.1,
                                  0.999,
                                  0.001,
                                  0.0001,
                                  1e-15,
                                  0.3183098861837907,
                                  0.7071067811865476,
                                  0.142857142857,
                                  0.9999999};
    for (int i = 0; i < 3000; ++i)
        values.push_back(unit(rng));
    // These are fractions over 997, which a bound of 1000 can hit exactly and bounds of 10 and 100
    // can only approach.
    for (int i = 0; i < 500; ++i)
        values.push_back(std::floor(unit(rng) * 997) / 997);
    // The bounds stand for denominators of one to four digits.
    for (long long bound : {10LL, 100LL, 1000LL, 10000LL}) {
        for (double f : values) {
            const Fraction a = BestFraction(f, bound);
            const Fraction b = BestFractionBySearch(f, bound);
            ASSERT_EQ(a.numerator, b.numerator) << f << " below " << bound;
            ASSERT_EQ(a.denominator, b.denominator) << f << " below " << bound;
        }
    }
}
