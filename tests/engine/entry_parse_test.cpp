// Typed text read as values: numbers with their implied formats, truth
// values, errors, fractions and dates; the number scanner's characters.
#include "book_test_support.h"

#include "engine/core/model/error_values.h"
#include "engine/core/model/value.h"
#include "engine/core/numfmt/num_fmt.h"
#include "engine/core/numfmt/number_scan.h"

#include <cmath>

namespace {
using EntryParseTest = BookTest;

// Text stands for input that ParseNumber refuses. The caller then keeps it as a string, so for
// these cases the value column is not checked.
enum class Kind { Text, Number, Bool, Error };
struct ParseCase {
    const char* text;
    int formatKind;
    Kind kind;
    double value; // the number, the truth (1/0) or the error code
    int implied;  // -1: none written
};

TEST_F(EntryParseTest, TypedTextGivesItsValueAndImpliedFormat) {
    // Brackets negate, so "($1,234.50)" is -1234.5, and the decimals make its format 7 where
    // "$1,234" gets 5. A comma needs at least three digits after it: "1,2345" is 12345 but "1,23"
    // is text. Currency, percent and exponent do not mix. Dates count days and times are parts of
    // a day, so noon adds 0.5 to 45296 and 6:30 is 6.5 / 24. Errors are typed with an exclamation
    // mark; "#N/A" stays text.
    const ParseCase cases[] = {
        {"12%", kKindGeneral, Kind::Number, 0.12, 9},
        {"12.5%", kKindGeneral, Kind::Number, 0.125, 10},
        {"($1,234.50)", kKindGeneral, Kind::Number, -1234.5, 7},
        {"$1,234", kKindGeneral, Kind::Number, 1234, 5},
        {"1234$", kKindGeneral, Kind::Number, 1234, 5},
        {"-$5", kKindGeneral, Kind::Number, -5, 5},
        {"$-5", kKindGeneral, Kind::Number, -5, 5},
        {"(12%)", kKindGeneral, Kind::Number, -0.12, 9},
        {"(12", kKindGeneral, Kind::Text, 0, -1},
        {"12)", kKindGeneral, Kind::Text, 0, -1},
        {"$12%", kKindGeneral, Kind::Text, 0, -1},
        {"$1E3", kKindGeneral, Kind::Text, 0, -1},
        {"1,23", kKindGeneral, Kind::Text, 0, -1},
        {",123", kKindGeneral, Kind::Text, 0, -1},
        {"1,234,567", kKindGeneral, Kind::Number, 1234567, -1},
        {"1,2345", kKindGeneral, Kind::Number, 12345, -1},
        {"1.5E3", kKindGeneral, Kind::Number, 1500, 11},
        {"1.5e-3", kKindGeneral, Kind::Number, 0.0015, 11},
        {"1.5E", kKindGeneral, Kind::Text, 0, -1},
        {"1E5%", kKindGeneral, Kind::Text, 0, -1},
        {"  42  ", kKindGeneral, Kind::Number, 42, -1},
        {"+.5", kKindGeneral, Kind::Number, 0.5, -1},
        {"1.2.3", kKindGeneral, Kind::Text, 0, -1},
        {"1e999", kKindGeneral, Kind::Text, 0, -1},
        {"1 1/2", kKindGeneral, Kind::Number, 1.5, 13},
        {"-1 1/2", kKindGeneral, Kind::Number, -1.5, 13},
        {"1 1/0", kKindGeneral, Kind::Text, 0, -1},
        {"1 1/2x", kKindGeneral, Kind::Text, 0, -1},
        {"3/4", kKindFraction, Kind::Number, 0.75, 13},
        {"true", kKindGeneral, Kind::Bool, 1, -1},
        {"FaLsE", kKindGeneral, Kind::Bool, 0, -1},
        {"!na", kKindGeneral, Kind::Error, WBVAL_NA, -1},
        {"!divzro", kKindGeneral, Kind::Error, WBVAL_DIV0, -1},
        {"!FMULA", kKindGeneral, Kind::Text, 0, -1},
        {"#N/A", kKindGeneral, Kind::Text, 0, -1},
        {"2024/1/5", kKindGeneral, Kind::Number, 45296, 14},
        {"2024-01-05 12:00", kKindGeneral, Kind::Number, 45296.5, 22},
        {"6:30", kKindGeneral, Kind::Number, 6.5 / 24, 20},
        {"abc", kKindGeneral, Kind::Text, 0, -1},
        {"", kKindGeneral, Kind::Text, 0, -1},
    };
    for (const ParseCase& c : cases) {
        CWBValue value;
        // The start value of -1 reveals whether the parser wrote a format at all; plain numbers
        // such as "42" must leave it alone.
        int implied = -1;
        const bool parsed = value.ParseNumber(c.text, &implied, c.formatKind, 0);
        ASSERT_EQ(parsed, c.kind != Kind::Text) << c.text;
        EXPECT_EQ(implied, c.implied) << c.text;
        switch (c.kind) {
        case Kind::Number:
            ASSERT_TRUE(value.IsNumber()) << c.text;
            // The tolerance grows with the size of the expected number but never falls below
            // 1e-12, so 1234567 and 0.0015 can share one check.
            EXPECT_NEAR(value.GetNumber(), c.value, 1e-12 * std::max(1.0, std::fabs(c.value)))
                << c.text;
            break;
        case Kind::Bool:
            ASSERT_TRUE(value.IsBool()) << c.text;
            EXPECT_EQ(value.GetBool(), c.value != 0) << c.text;
            break;
        case Kind::Error:
            ASSERT_TRUE(value.IsError()) << c.text;
            EXPECT_EQ(value.GetError(), static_cast<int>(c.value)) << c.text;
            break;
        case Kind::Text:
            break;
        }
    }
}

TEST_F(EntryParseTest, ASlashAloneIsAFractionOnlyInAFractionCell) {
    CWBValue general;
    int implied = -1;
    ASSERT_TRUE(general.ParseNumber("1/2", &implied, kKindGeneral, 0));
    // The date's value depends on the year in which the test runs, so just the format is checked
    // here.
    EXPECT_EQ(implied, 14) << "month and day: a date of the current year";
    CWBValue fraction;
    ASSERT_TRUE(fraction.ParseNumber("1/2", &implied, kKindFraction, 0));
    EXPECT_EQ(fraction.GetNumber(), 0.5);
    // The variable still held 14 from the first call, so 13 shows that the second call wrote its
    // own format.
    EXPECT_EQ(implied, 13);
}

TEST_F(EntryParseTest, ScanNumberReadsOneNumberAndStopsBeforeAPointWhenAsked) {
    struct Case {
        const char* text;
        bool stop;
        bool ok;
        double value;
        int used;
    };
    // " -12e2+1" uses six characters, the space included, and stops at the plus sign with -1200.
    // What follows the number matters: a slash or plus may end it, while "5x" and "5:" are refused
    // outright. An exponent without digits also fails, but a point without decimals, as in "5.",
    // is accepted. With the stop flag set, "3.25" is not read at all.
    const Case cases[] = {
        {" -12e2+1", false, true, -1200, 6}, {"3.25/4", false, true, 3.25, 4},
        {"3.25", true, false, 0, 0},         {"7E", false, false, 0, 0},
        {"7e+", false, false, 0, 0},         {"5x", false, false, 0, 0},
        {"5:", false, false, 0, 0},          {"5.", false, true, 5, 2},
        {".", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text;
        double value = 0;
        ASSERT_EQ(ScanNumber(&cursor, &value, 0, c.stop), c.ok) << c.text;
        // A failed scan must leave the cursor where it was, so the caller can try the same text in
        // another way; that is why the refused cases expect 0.
        EXPECT_EQ(cursor - c.text, c.used) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}
} // namespace
