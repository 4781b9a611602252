/*
 * Checks that Locale fills in fixed US English settings whatever the system locale is, and that
 * CWBDateTime takes its time from a replaceable clock. The fixture first puts the process into a
 * foreign locale, so a value read from the system would show up as a difference. The clock tests
 * install a FixedClock, set it to a known second and compare the fields read from it. Process
 * locale and clock source are global state, which the fixture resets after each test.
 */
#include "engine/core/framework/date_time.h"
#include "engine/core/framework/locale.h"
#include "platform/clock.h"
#include "trace_fixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <string>

namespace {
// 2024-03-02 at a time of day (the tests run with TZ=UTC).
std::int64_t At(int hour, int minute) {
    return UtcSeconds(2024, 3, 2, hour, minute, 0);
}

class EngineLocaleTest : public ::testing::Test {
protected:
    // LC_ALL takes precedence over LANG, and the empty name makes setlocale read the environment.
    // The variables must therefore be set first.
    void SetUp() override {
        m_folders.Set("LANG", "de_DE.UTF-8");
        m_folders.Set("LC_ALL", "fr_FR.UTF-8");
        std::setlocale(LC_ALL, "");
    }
    // The clock source is cleared because the tests point it at a FixedClock that is local to
    // them.
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        SetClockSource(nullptr);
    }
    PrivateFolders m_folders;
};
} // namespace

TEST_F(EngineLocaleTest, FixedValuesWhateverTheSystemSays) {
    Locale locale;
    EXPECT_EQ(locale.Init(), 1);
    EXPECT_EQ(locale.m_decimalSep, u'.');
    EXPECT_EQ(locale.m_thousandsSep, u',');
    EXPECT_EQ(locale.m_listSep, u',');
    EXPECT_STREQ(locale.m_listSepText, ",");
    EXPECT_STREQ(locale.m_language, "ENU");
    EXPECT_STREQ(locale.m_currency, "$");
    EXPECT_EQ(locale.m_currencyLength, 1);
    EXPECT_EQ(std::u16string(locale.m_currencyWide), u"$");
    EXPECT_EQ(locale.m_currencyDecimals, 2);
    EXPECT_STREQ(locale.m_shortDate, "yyyy/M/d");
    EXPECT_EQ(locale.m_dateSep, u'/');
    EXPECT_EQ(locale.m_timeSep, u':');
    EXPECT_STREQ(locale.m_amPm, "AM/PM");
    EXPECT_EQ(locale.m_uiCharset, 0);
    EXPECT_EQ(locale.m_uiFontHeight, -11);
    EXPECT_EQ(locale.m_flags, 0x01);
    EXPECT_EQ(locale.m_moreFlags, 0x14);
}

TEST_F(EngineLocaleTest, CurrencyAndTimePieces) {
    Locale locale;
    locale.Init();
    // The dollar sign is stored inside quotation marks, unlike m_currency, and the marker below
    // has a leading space that m_amPm lacks.
    EXPECT_STREQ(locale.m_positiveCurrency, "\"$\"");
    EXPECT_STREQ(locale.m_negativeCurrency, "%s");
    EXPECT_STREQ(locale.m_timeMarker, " AM/PM");
}

TEST_F(EngineLocaleTest, NamesAndAbbreviations) {
    Locale locale;
    locale.Init();
    EXPECT_STREQ(locale.m_monthNames[0], "January");
    EXPECT_STREQ(locale.m_monthNames[8], "September");
    EXPECT_STREQ(locale.m_monthAbbr[8], "Sep");
    EXPECT_STREQ(locale.m_monthAbbr[4], "May");
    // Day names count from Sunday at index 0, whereas dayOfWeek in CWBDateTime starts with 1.
    EXPECT_STREQ(locale.m_dayNames[4], "Thursday");
    EXPECT_STREQ(locale.m_dayAbbr[4], "Thu");
    EXPECT_STREQ(locale.m_dayNames2[0], "");
    EXPECT_STREQ(locale.m_dayAbbr2[6], "");
}

TEST_F(EngineLocaleTest, TwelveHourClock) {
    FixedClock clock;
    SetClockSource(&clock);
    struct Case {
        int hour, minute, hour12;
    } cases[] = {{0, 30, 12}, {13, 5, 1}, {12, 0, 12}, {11, 59, 11}, {23, 0, 11}};
    for (const Case& c : cases) {
        clock.SetUnixSeconds(At(c.hour, c.minute));
        CWBDateTime t;
        t.SetCurrentTime();
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.hour12, c.hour12) << c.hour;
        EXPECT_EQ(t.minute, c.minute);
    }
}

TEST_F(EngineLocaleTest, OnlyTheSharedClockReadsTheDate) {
    FixedClock clock;
    SetClockSource(&clock);
    clock.SetUnixSeconds(At(9, 0));
    SharedClock().SetCurrentDate();
    clock.SetUnixSeconds(At(9, 0) + 40 * 86400); // the clock moves on
    CWBDateTime copy;
    // The copy takes the date held by the shared clock, so it still gets 2 March although the
    // source has moved on.
    copy.SetCurrentDate();
    EXPECT_EQ(copy.year, 2024);
    EXPECT_EQ(copy.month, 3);
    EXPECT_EQ(copy.day, 2);
    EXPECT_EQ(copy.dayOfWeek, 7); // Saturday (1 is Sunday)
    // Reading again through the shared clock picks up the move: 40 days after 2 March is 11 April.
    SharedClock().SetCurrentDate();
    EXPECT_EQ(SharedClock().month, 4);
}
