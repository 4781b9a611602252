/*
 * Checks how typed text becomes date and time fields and which built-in format number it implies.
 * The tests reach the parser in two ways: with a pattern table built for a chosen order of day,
 * month and year, or through CWBDateTime::ParseText, which is given no order. The fixture prepares
 * the format tables and pins the shared clock to 2024, because a text without a year takes the
 * clock's year. The last test changes the shared locale and has to put it back itself.
 */
#include "engine/core/framework/date_time.h"
#include "engine/core/framework/locale.h"
#include "engine/core/numfmt/date_parse.h"
#include "numfmt_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {
class EngineDateParseTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureNumFmtTables();
        // The clock is shared beyond this test, so its year is kept here for TearDown to put back.
        m_savedYear = SharedClock().year;
        SharedClock().year = 2024;
    }
    void TearDown() override { SharedClock().year = m_savedYear; }

    // Builds a fresh table for each call, so one test can switch the order between two texts.
    bool Parse(const char* text, DateOrder order, int* format = nullptr, bool markerFirst = false) {
        const DatePatternTable table = BuildDatePatterns(order, markerFirst);
        return ParseDateText(m_dt, table, text, true, format);
    }

    // Reused by every parse in a test, so the fields have to be checked before the next text is
    // parsed.
    CWBDateTime m_dt;
    SHORT m_savedYear = 0;
};
} // namespace

TEST_F(EngineDateParseTest, MonthDayYearCases) {
    int format = -1;
    // 13 cannot be a month, and the parser does not fall back to reading the day first.
    EXPECT_FALSE(Parse("13/1/2023", DateOrder::MonthDayYear));
    ASSERT_TRUE(Parse("1/13/2023", DateOrder::MonthDayYear, &format));
    EXPECT_EQ(format, 14);
    EXPECT_EQ(m_dt.month, 1);
    EXPECT_EQ(m_dt.day, 13);
    EXPECT_EQ(m_dt.year, 2023);
    ASSERT_TRUE(Parse("3/4", DateOrder::MonthDayYear, &format));
    EXPECT_EQ(format, 14);
    EXPECT_EQ(m_dt.year, 2024); // the current year
}

TEST_F(EngineDateParseTest, TimesAndDesignators) {
    int format = -1;
    ASSERT_TRUE(Parse("1:30 pm", DateOrder::YearMonthDay, &format));
    EXPECT_EQ(m_dt.hour, 13);
    EXPECT_EQ(m_dt.minute, 30);
    EXPECT_EQ(m_dt.hour12, 1);
    EXPECT_EQ(format, 18);
    EXPECT_EQ(m_dt.month, 0); // a time alone
    ASSERT_TRUE(m_dt.ToSerial());
    // With month 0 the serial has no day part: 13:30 is 13.5 hours, so 13.5 / 24 = 0.5625.
    EXPECT_DOUBLE_EQ(m_dt.serial, 13.5 / 24);

    ASSERT_TRUE(Parse("12:15 AM", DateOrder::YearMonthDay));
    // 12 AM is the hour after midnight, so 12 becomes 0. An hour above 12 beside a designator is
    // refused, as the 13:00 PM below shows.
    EXPECT_EQ(m_dt.hour, 0);
    EXPECT_EQ(m_dt.minute, 15);
    EXPECT_FALSE(Parse("13:00 PM", DateOrder::YearMonthDay));

    ASSERT_TRUE(Parse("30:15", DateOrder::YearMonthDay, &format));
    EXPECT_EQ(format, 46);
    // More than 24 hours is read as a duration: the hour stays 30 instead of wrapping to 6, and
    // the implied format changes to 46.
    EXPECT_EQ(m_dt.hour, 30);

    ASSERT_TRUE(Parse("1:02:03.4567", DateOrder::YearMonthDay, &format));
    EXPECT_EQ(format, 21);
    // .4567 of a second is 456.7 milliseconds, rounded to the nearest whole one.
    EXPECT_EQ(m_dt.millisecond, 457);
    ASSERT_TRUE(Parse("AM 9:05", DateOrder::YearMonthDay, &format, true));
    EXPECT_EQ(format, 18);
    EXPECT_EQ(m_dt.hour, 9);
}

TEST_F(EngineDateParseTest, MonthNames) {
    int format = -1;
    ASSERT_TRUE(Parse("Jan 5, 2024", DateOrder::YearMonthDay, &format));
    EXPECT_EQ(format, 15);
    EXPECT_EQ(m_dt.month, 1);
    EXPECT_EQ(m_dt.day, 5);
    ASSERT_TRUE(Parse("january 5, 2024", DateOrder::YearMonthDay, &format));
    EXPECT_EQ(format, 15);
    // A month name must be the short form or the full one; a part in between is refused.
    EXPECT_FALSE(Parse("Janu 5, 2024", DateOrder::YearMonthDay));
}

TEST_F(EngineDateParseTest, YearMonthDayOrder) {
    EXPECT_FALSE(Parse("2024-02-30", DateOrder::YearMonthDay));
    EXPECT_FALSE(Parse("2023-02-29", DateOrder::YearMonthDay));
    // The calendar has no such day, but the serial numbering counts 1900 as a leap year and gives
    // it number 60. The same day in 2023 is refused above.
    ASSERT_TRUE(Parse("1900-02-29", DateOrder::YearMonthDay));
    ASSERT_TRUE(m_dt.ToSerial());
    EXPECT_EQ(m_dt.serial, 60);
    ASSERT_TRUE(Parse("2024/2/29 6:00", DateOrder::YearMonthDay));
    ASSERT_TRUE(m_dt.ToSerial());
    // 1 January 2024 is 45292; 59 days on is 29 February, 45351, and 6:00 adds a quarter of a day.
    EXPECT_DOUBLE_EQ(m_dt.serial, 45351.25);
    ASSERT_TRUE(Parse("28/2/2024", DateOrder::DayMonthYear));
    EXPECT_EQ(m_dt.month, 2);
    EXPECT_EQ(m_dt.day, 28);
}

// One text for every pattern, with the built-in format it implies.
TEST_F(EngineDateParseTest, EveryPatternImpliesItsFormat) {
    struct Case {
        const char* text;
        int format;
    } cases[] = {
        {"2024/3/4", 14},
        {"4-Mar-2024", 15},
        {"4-March-2024", 15},
        {"4-Mar", 16},
        {"4-March", 16},
        {"March/2024", 17},
        {"Mar-2024", 17},
        {"9:05 AM", 18},
        {"9:05:06 PM", 19},
        {"9:05", 20},
        {"9:05:06", 21},
        {"2024/3/4 9:05", 22},
        {"2024/3/4 9:05:06", 22},
        {"2024/3/4 9:05 am", 22},
        {"2024/3/4 9:05:06 p", 22},
        {"March 4, 2024", 15},
        {"Mar 4, 2024", 15},
        {"3/4", 14},
        {"3/2024", 14},
        {"9 a", 18},
        {"100:05", 46},
        {"100:05:06", 46},
        {"9:100", 0},
        {"9:05:100", 0},
        {"100:06.5", 47},
        {"5:100.5", 47},
    };
    for (const Case& c : cases) {
        // Set anew for each text, so a parse that writes no format cannot pass on the previous
        // one's value.
        int format = -1;
        EXPECT_TRUE(m_dt.ParseText(c.text, true, &format)) << c.text;
        EXPECT_EQ(format, c.format) << c.text;
    }
}

TEST_F(EngineDateParseTest, ProductOrderIsYearMonthDay) {
    int format = -1;
    ASSERT_TRUE(m_dt.ParseText("2023-12-31", true, &format));
    EXPECT_EQ(m_dt.year, 2023);
    EXPECT_EQ(format, 14);
    // The same day as above with the month first: no other order is tried.
    EXPECT_FALSE(m_dt.ParseText("12/31/2023", true));
    EXPECT_FALSE(m_dt.ParseText("", true));
    EXPECT_FALSE(m_dt.ParseText("99999:1", true));
}

// Regional separators that are not set (0, as before the regional settings
// are read, or from a user's empty setting) never match the end of a text:
// each text sits in a buffer of its own size, so a read past its end is a
// memory error under the sanitizer.
TEST_F(EngineDateParseTest, UnsetRegionalSeparatorsStopAtTheEndOfTheText) {
    Locale& locale = TheLocale();
    // The locale is shared, so it is copied whole and put back at the end. The checks in between
    // are EXPECTs, which do not leave the test early and so cannot skip the restore.
    const Locale saved = locale;
    locale.m_dateSep = 0;
    locale.m_timeSep = 0;
    locale.m_decimalSep = 0;
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"12", false},      {"3/4", true}, {"3/4/", false},   {"1:30", true},
                 {"12:30:15", true}, {"1:", false}, {"Jan 5,", false}, {"30:15", true}};
    for (const auto& c : cases) {
        // Length plus the terminator: "3/4/" gets exactly 5 bytes. A separator of 0 that matched
        // the terminator would move the parser on to a sixth.
        const std::size_t size = std::strlen(c.text) + 1;
        std::unique_ptr<char[]> exact(new char[size]);
        std::memcpy(exact.get(), c.text, size);
        for (bool dot : {true, false}) {
            EXPECT_EQ(ParseDateText(m_dt, BuildDatePatterns(DateOrder::MonthDayYear, false),
                                    exact.get(), dot, nullptr),
                      c.accepted)
                << c.text << " " << dot;
        }
    }
    locale = saved;
}
