/*
 * Checks how number-format codes are compiled into the sections of a CWBNumFmt and how they are
 * written back as text. Codes go in through CompiledOrFail, which expects success, or through
 * Fails, which reports a refusal. The tests then read the kind, condition, scale, placeholder
 * groups and program bytes of the sections. The later tests turn a format into text again with
 * ToText or CodeText, compile that text and compare the two formats. The fixture fills the
 * engine's tables before a code is compiled.
 */
#include "numfmt_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
class EngineNumFmtCompileTest : public ::testing::Test {
protected:
    // This runs before each test, but the tables sit behind a static in EnsureNumFmtTables, so
    // only the first call in the process builds them.
    void SetUp() override { EnsureNumFmtTables(); }
};

// Returns a copy, so the result can be compared with a vector literal after the format is gone.
std::vector<BYTE> Program(const CWBNumFmt& f, int section) {
    return f.m_sections[section].program;
}

// Compiles in mode 2, the default of CompiledOrFail, so that accepted and refused codes are judged
// by the same rules. With a null error the offset is not reported.
bool Fails(const char* code, int* error = nullptr) {
    CWBNumFmt f;
    return !f.Compile(code, error, 2);
}
} // namespace

TEST_F(EngineNumFmtCompileTest, SectionCounts) {
    // A fourth section may be text, empty or General but not a number, text may not stand before a
    // number section, and a fifth section is refused.
    EXPECT_TRUE(Fails("0;0;0;0"));
    EXPECT_TRUE(Fails("@;0"));
    EXPECT_TRUE(Fails("0;0;0;@;0"));
    CWBNumFmt text = CompiledOrFail("0;0;0;@");
    EXPECT_EQ(text.m_sections[3].kind, kKindText);
    CWBNumFmt empty = CompiledOrFail("0;0;0;");
    EXPECT_EQ(empty.m_sections[3].kind, kKindText);
    CWBNumFmt general = CompiledOrFail("0;0;0;General");
    EXPECT_EQ(general.m_sections[3].kind, kKindGeneral);
    // A text section at the end stands aside: one number section remains.
    CWBNumFmt numberText = CompiledOrFail("0.00;@");
    EXPECT_EQ(numberText.m_sections[0].condition, kCondOtherwise);
    EXPECT_EQ(numberText.m_sections[1].kind, kKindText);
    // The text moves to section 3, its fixed place, and section 1 is filled with General for
    // numbers that fail the condition: 2 under this code is shown as "2".
    CWBNumFmt conditionText = CompiledOrFail("[>5]0;@");
    EXPECT_EQ(conditionText.m_sections[1].kind, kKindGeneral);
    EXPECT_EQ(conditionText.m_sections[2].kind, kKindText);
    EXPECT_TRUE(Fails("@[>1]"));
    // The closing semicolon opens a second section that counts as a number section although
    // nothing is written in it.
    CWBNumFmt two = CompiledOrFail("0;");
    EXPECT_EQ(two.m_sections[1].kind, kKindNumber);
    EXPECT_TRUE(two.m_sections[2].IsUnused());
}

TEST_F(EngineNumFmtCompileTest, ColourAloneIsGeneral) {
    CWBNumFmt f = CompiledOrFail("[Red]");
    EXPECT_EQ(f.m_sections[0].kind, kKindGeneral);
    EXPECT_EQ(f.m_sections[0].colour, 5);
    // The program is made of one General code and the end mark, so the section still shows the
    // number and adds only the colour.
    EXPECT_EQ(Program(f, 0), (std::vector<BYTE>{kOpGeneral, kOpEnd}));
    EXPECT_EQ(f.m_sections[0].condition, kCondOtherwise);
}

// Sections without a condition get one from their place and from their neighbours. "0;0;0" becomes
// above 0, below 0 and otherwise. "0;-0" becomes at least 0 and below 0, which covers every
// number, so no third section is added. "0;[<-5]0" leaves -3 without a section, so a General one
// is added to take it.
TEST_F(EngineNumFmtCompileTest, ConditionCompletion) {
    // The index of each array is the section number. Only the first three sections are compared,
    // because the fourth is kept for text.
    struct Case {
        const char* code;
        int op[3];
        double value[3];
        int kinds[3];
    } cases[] = {
        {"[>100]0;0",
         {kCondGT, kCondOtherwise, kCondNone},
         {100, 0, 0},
         {kKindNumber, kKindNumber, kKindEmpty}},
        {"[>100]0",
         {kCondGT, kCondOtherwise, kCondNone},
         {100, 0, 0},
         {kKindNumber, kKindGeneral, kKindEmpty}},
        {"0;[<-5]0",
         {kCondGT, kCondLT, kCondOtherwise},
         {0, -5, 0},
         {kKindNumber, kKindNumber, kKindGeneral}},
        {"0;-0", {kCondGE, kCondLT, kCondNone}, {0, 0, 0}, {kKindNumber, kKindNumber, kKindEmpty}},
        {"[>=0]0;0",
         {kCondGE, kCondLT, kCondNone},
         {0, 0, 0},
         {kKindNumber, kKindNumber, kKindEmpty}},
        {"[=1]0;[=2]0",
         {kCondEQ, kCondEQ, kCondOtherwise},
         {1, 2, 0},
         {kKindNumber, kKindNumber, kKindGeneral}},
        {"0;0;0",
         {kCondGT, kCondLT, kCondOtherwise},
         {0, 0, 0},
         {kKindNumber, kKindNumber, kKindNumber}},
        {"[<= 1.5e1]0;0",
         {kCondLE, kCondOtherwise, kCondNone},
         {15, 0, 0},
         {kKindNumber, kKindNumber, kKindEmpty}},
    };
    for (const Case& c : cases) {
        CWBNumFmt f = CompiledOrFail(c.code);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.m_sections[i].condition, c.op[i]) << c.code << " section " << i;
            // Values such as 100, -5 and 15 are exact in a double, so plain equality is enough.
            // "[<= 1.5e1]" shows that a blank and an exponent are accepted in the number.
            EXPECT_EQ(f.m_sections[i].conditionValue, c.value[i]) << c.code << " section " << i;
            EXPECT_EQ(f.m_sections[i].kind, c.kinds[i]) << c.code << " section " << i;
        }
    }
    // With a text section at the end the added General still takes section 2, and the text goes to
    // section 3.
    CWBNumFmt text = CompiledOrFail("0;[<-5]0;@");
    EXPECT_EQ(text.m_sections[2].kind, kKindGeneral);
    EXPECT_EQ(text.m_sections[3].kind, kKindText);
}

TEST_F(EngineNumFmtCompileTest, ScalesAndGroups) {
    CWBNumFmt millions = CompiledOrFail("#,##0,,");
    // The scale is the power of ten the value is divided by. Each comma behind the last
    // placeholder adds 3, so two commas give 6, and a percent sign takes off 2.
    EXPECT_EQ(millions.m_sections[0].scale, 6);
    EXPECT_TRUE(millions.m_sections[0].groups[0].flags & kGroupThousands);
    // The count takes in placeholders only: the three # and the 0 make 4, and the comma between
    // them sets the flag instead.
    EXPECT_EQ(millions.m_sections[0].groups[0].count, 4);
    CWBNumFmt percent = CompiledOrFail("0.0%");
    EXPECT_EQ(percent.m_sections[0].scale, -2);
    EXPECT_EQ(percent.m_sections[0].kind, kKindPercent);
    // Group 0 holds the places before the decimal point and group 1 those after it.
    EXPECT_EQ(percent.m_sections[0].groups[1].count, 1);
    EXPECT_TRUE(percent.m_sections[0].groups[1].flags & kGroupPoint);
    // The comma scales although a literal follows, because no further digit placeholder comes
    // after it.
    CWBNumFmt literal = CompiledOrFail("0, x");
    EXPECT_EQ(literal.m_sections[0].scale, 3);
    // Between date parts a comma is plain text and must not scale the value.
    CWBNumFmt date = CompiledOrFail("d,mmm");
    EXPECT_EQ(date.m_sections[0].scale, 0);
}

TEST_F(EngineNumFmtCompileTest, SecondsMinutesAndMonths) {
    // Both spellings give one two-digit seconds code.
    for (const char* code : {"h:mm:ss", "h:mm:ws"}) {
        CWBNumFmt f = CompiledOrFail(code);
        // The whole program is compared, operand bytes included: the hour and the seconds codes
        // are each followed by a 0. The mm between them becomes minutes, not a month.
        EXPECT_EQ(Program(f, 0), (std::vector<BYTE>{kOpHour, 0, kOpTimeSep, kOpMinute2, kOpTimeSep,
                                                    kOpSecond2, 0, kOpEnd}))
            << code;
        EXPECT_EQ(f.m_sections[0].kind, kKindTime);
    }
    // No hour stands before mm here; the seconds after it make it minutes. The date flag therefore
    // has to stay clear.
    CWBNumFmt minutes = CompiledOrFail("mm:ws");
    EXPECT_EQ(Program(minutes, 0)[0], kOpMinute2);
    EXPECT_FALSE(minutes.m_sections[0].flags & kSecDatePart);
    CWBNumFmt month = CompiledOrFail("mm/dd");
    EXPECT_EQ(Program(month, 0), (std::vector<BYTE>{kOpMonth2, kOpDateSep, kOpDay2, kOpEnd}));
    EXPECT_EQ(month.m_sections[0].kind, kKindDate);
    CWBNumFmt both = CompiledOrFail("yyyy/m/d h:mm AM/PM");
    EXPECT_EQ(both.m_sections[0].kind, kKindTime);
    EXPECT_TRUE(both.m_sections[0].flags & kSecDatePart);
    // The indexes count bytes, not codes. The month is at 2, behind the year and a separator, and
    // the hour is at 7, behind the day and the blank.
    EXPECT_EQ(Program(both, 0)[2], kOpMonth);
    EXPECT_EQ(Program(both, 0)[7], kOpHour);
    EXPECT_EQ(Program(both, 0)[8], 1); // the 12-hour clock
    // With neither hours nor seconds beside it, m is the month.
    CWBNumFmt lone = CompiledOrFail("m");
    EXPECT_EQ(Program(lone, 0)[0], kOpMonth);
    CWBNumFmt tenths = CompiledOrFail("mm:ws.0");
    EXPECT_EQ(tenths.m_sections[0].SecondsDecimals(), 1);
    CWBNumFmt elapsed = CompiledOrFail("[h]:mm:ss.00");
    EXPECT_EQ(Program(elapsed, 0)[0], kOpElapsedHours);
    // The elapsed-hours code takes an operand byte as the hour code does, so with the separator
    // the minutes land at index 3.
    EXPECT_EQ(Program(elapsed, 0)[3], kOpMinute2);
    EXPECT_EQ(elapsed.m_sections[0].SecondsDecimals(), 2);
    EXPECT_EQ(CompiledOrFail("y").m_sections[0].program[0], kOpYear2);
}

TEST_F(EngineNumFmtCompileTest, ColoursExponentsFractions) {
    CWBNumFmt c56 = CompiledOrFail("[Color56]0");
    // Colour 8 marks a palette colour, whose index counts from 0: Color56 is stored as 55. The
    // number has to lie between 1 and 56, and a section takes one colour only.
    EXPECT_EQ(c56.m_sections[0].colour, 8);
    EXPECT_EQ(c56.m_sections[0].colourNumber, 55);
    EXPECT_TRUE(Fails("[Color57]0"));
    EXPECT_TRUE(Fails("[Color0]0"));
    EXPECT_TRUE(Fails("[Color]0"));
    EXPECT_TRUE(Fails("[Red][Blue]0"));
    // The exponent needs a sign after the E, so this fails while "0.00e-00" compiles.
    EXPECT_TRUE(Fails("0E5"));
    CWBNumFmt sci = CompiledOrFail("0.00e-00");
    EXPECT_EQ(sci.m_sections[0].kind, kKindScientific);
    // Group 2 holds the exponent's places, behind the groups on both sides of the point.
    EXPECT_EQ(sci.m_sections[0].groups[2].count, 2);
    CWBNumFmt eighths = CompiledOrFail("# ?/8");
    EXPECT_EQ(eighths.m_sections[0].kind, kKindFraction);
    // A denominator written in digits is kept as a number. Group 0 is then the whole part and
    // group 1 the numerator.
    EXPECT_EQ(eighths.m_sections[0].denominator, 8);
    EXPECT_EQ(eighths.m_sections[0].groups[0].count, 1);
    EXPECT_EQ(eighths.m_sections[0].groups[1].count, 1);
    CWBNumFmt free = CompiledOrFail("# ?\?/??");
    EXPECT_EQ(free.m_sections[0].groups[1].count, 2);
    EXPECT_EQ(free.m_sections[0].groups[2].count, 2);
    EXPECT_TRUE(Fails("# ?/"));
    // A denominator is either digits or placeholders; a mix of both is refused.
    EXPECT_TRUE(Fails("# ?/8?"));
    EXPECT_EQ(CompiledOrFail("?/100").m_sections[0].denominator, 100);
}

// Codes from files: nothing reads past the text, and the offset is given.
TEST_F(EngineNumFmtCompileTest, BadTextFailsWithItsOffset) {
    // The offset counts bytes from 0. An unclosed quote is reported where it opens, the bad digit
    // in "[$USD-4x9]0" at the x, which is byte 7, and a second fill in a section at its own
    // asterisk, byte 3 of "0*-*-".
    struct Case {
        const char* code;
        int offset;
    } cases[] = {
        {"0\\", 1},  {"\"abc", 0}, {"0[", 1}, {"[$", 2},    {"[$USD-4x9]0", 7},
        {"[h", 0},   {"*", 0},     {"0_", 1}, {"[>]0", 2},  {"[Blue", 5},
        {"0.0@", 3}, {"d0", 1},    {"0d", 1}, {"[>1]@", 4}, {"0*-*-", 3},
    };
    for (const Case& c : cases) {
        // Starting from -1 makes a compile that fails without setting the offset show up as a
        // mismatch.
        int error = -1;
        EXPECT_TRUE(Fails(c.code, &error)) << c.code;
        EXPECT_EQ(error, c.offset) << c.code;
    }
}

TEST_F(EngineNumFmtCompileTest, CodeLengthLimit) {
    // 1023 characters is the longest code accepted, and every zero of it must be counted as a
    // placeholder.
    std::string longest(1023, '0');
    EXPECT_EQ(CompiledOrFail(longest.c_str()).m_sections[0].groups[0].count, 1023);
    std::string tooLong(1024, '0');
    EXPECT_TRUE(Fails(tooLong.c_str()));
}

TEST_F(EngineNumFmtCompileTest, WrittenBack) {
    // Mode 2 puts a backslash before the parentheses and keeps the quotes round the dollar sign,
    // while mode 0 writes both plainly. Mode 0 also spells the seconds ws after minutes. Sections
    // added by the compiler are written in both modes.
    struct Case {
        const char* code;
        const char* mode2;
        const char* mode0;
    } cases[] = {
        {"#,##0.00_);[Red](#,##0.00)", "#,##0.00_);[Red]\\(#,##0.00\\)",
         "#,##0.00_);[Red](#,##0.00)"},
        {"h:mm", "h:mm", "h:mm"},
        {"h:mm:ws", "h:mm:ss", "h:mm:ws"},
        {"[h]:mm:ss.00", "[h]:mm:ss.00", "[h]:mm:ws.00"},
        {"# ?/8", "# ?/8", "# ?/8"},
        {"[>100]0", "[>100]0;General", "[>100]0;General"},
        {"[<-1.5]0.0;0", "[<-1.5]0.0;0", "[<-1.5]0.0;0"},
        {"\"$\"#,##0", "\"$\"#,##0", "$#,##0"},
        {"[$USD-409]#,##0", "[$USD-409]#,##0", "[$USD-409]#,##0"},
        {"0,0", "0,0", "0,0"},
        {"#,##0,", "#,##0,", "#,##0,"},
        {"0.0%", "0.0%", "0.0%"},
        {"[Color12]0", "[Color12]0", "[Color12]0"},
        {"0 \"kg\"", "0 \"kg\"", "0 \"kg\""},
        {"0\\;0", "0\\;0", "0\\;0"},
        {"* #,##0", "* #,##0", "* #,##0"},
    };
    for (const Case& c : cases) {
        CWBNumFmt f = CompiledOrFail(c.code);
        EXPECT_EQ(f.ToText(2).str(), c.mode2) << c.code;
        EXPECT_EQ(f.ToText(0).str(), c.mode0) << c.code;
    }
}

TEST_F(EngineNumFmtCompileTest, EntriesCompareFlagAndFormat) {
    CWBNumFmtEntry a(1), b(1), c(0);
    a.format = CompiledOrFail("0.00");
    b.format = CompiledOrFail("0.00");
    c.format = CompiledOrFail("0.00");
    EXPECT_TRUE(a == b);
    // Both hold the same format here, so the differing constructor argument alone makes the
    // entries unequal.
    EXPECT_FALSE(a == c);
    b.format = CompiledOrFail("# ?/4");
    a.format = CompiledOrFail("# ?/8");
    EXPECT_FALSE(a == b); // the fixed denominator counts
    a.Clear();
    EXPECT_TRUE(a.format.m_sections[0].IsUnused());
}

// The seed codes of the compiler's fuzz corpus (files "code*"; the others
// are regressions of arbitrary bytes) come back equal through ToText(2).
TEST_F(EngineNumFmtCompileTest, CorpusCodesSurviveTheRoundTrip) {
    namespace fs = std::filesystem;
    // Counts the codes that compiled and came back, so that the check at the end fails if the
    // folder holds too few usable codes.
    int checked = 0;
    for (const auto& entry :
         fs::directory_iterator(HARBINLOW_SOURCE_DIR "/tests/fuzz/numfmt_compile")) {
        if (entry.path().filename().string().rfind("code", 0) != 0)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        // The first byte of a file picks the mode and the rest is the code: a byte of 50 gives
        // mode 2. The cast keeps bytes above 127 from giving a negative remainder.
        const int mode = static_cast<unsigned char>(bytes[0]) % 3;
        CWBNumFmt f;
        // A code that its mode refuses is passed over, as the round trip is only promised for
        // codes that compile.
        if (!f.Compile(bytes.c_str() + 1, nullptr, mode))
            continue;
        CWBNumFmt again;
        const CString text = f.ToText(2);
        ASSERT_TRUE(again.Compile(text, nullptr, 2)) << text.GetString();
        EXPECT_TRUE(again == f) << bytes.substr(1) << " -> " << text.GetString();
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// A code compiled from file text keeps that text for the file forms, so the
// texts a host reads back to choose its editors come back byte for byte;
// ToText still writes the code as the engine spells it.
TEST_F(EngineNumFmtCompileTest, FileTextIsKeptAsWritten) {
    for (const char* code :
         {"CELL_FORMAT_PROVINCES_ABBR", "L0L 0L0", "######### RC####", "(###)###-####",
          "YYYY/MM/DD", "IndustryCode", "SIC", "%80", "71", "h:mm:ws"}) {
        for (int mode : {1, 2}) {
            CWBNumFmt f;
            ASSERT_TRUE(f.Compile(code, nullptr, mode)) << code;
            EXPECT_EQ(f.CodeText(1).str(), code);
            EXPECT_EQ(f.CodeText(2).str(), code);
            // Mode 0 is not a file form, so it gives the engine's own spelling and not the kept
            // text.
            EXPECT_EQ(f.CodeText(0).str(), f.ToText(0).str()) << code;
            CWBNumFmt again;
            ASSERT_TRUE(again.Compile(f.CodeText(2), nullptr, 2)) << code;
            EXPECT_TRUE(again == f) << code;
        }
    }
    CWBNumFmt regional;
    // Text compiled in mode 0 is not kept, so the file form falls back to what ToText writes.
    ASSERT_TRUE(regional.Compile("YYYY/MM/DD", nullptr, 0));
    EXPECT_EQ(regional.CodeText(2).str(), regional.ToText(2).str());
    // A failed compile and Clear forget the text; equality ignores it.
    CWBNumFmt f;
    ASSERT_TRUE(f.Compile("L0L 0L0", nullptr, 2));
    EXPECT_FALSE(f.Compile("0\\", nullptr, 2));
    EXPECT_TRUE(f.m_code.IsEmpty());
    ASSERT_TRUE(f.Compile("yyyy/mm/dd", nullptr, 2));
    CWBNumFmt upper;
    ASSERT_TRUE(upper.Compile("YYYY/MM/DD", nullptr, 2));
    EXPECT_TRUE(f == upper);
    f.Clear();
    EXPECT_TRUE(f.m_code.IsEmpty());
}
