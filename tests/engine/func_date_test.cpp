// The date and time functions on the value stack, with the clock pinned.
#include "func_test_support.h"
#include "numfmt_tables.h"

#include "engine/core/framework/date_time.h"
#include "engine/core/functions/engine_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace {
class FuncDateTest : public FuncTest {
protected:
    void SetUp() override {
        EnsureNumFmtTables();
        FuncTest::SetUp();
    }
    void TearDown() override {
        FuncTest::TearDown();
        SharedClock().SetCurrentDate(); // back to the real date
    }
};

struct Case {
    const char* name;
    std::initializer_list<FuncArg> args;
    const char* expected;
};

// Serials of a few dates of 2008 (1 January 2008 is 39448).
constexpr double k2008Jan29 = 39476, k2008Jan31 = 39478, k2008Feb28 = 39506, k2008Feb29 = 39507;
constexpr double k2008Mar31 = 39538, k2008Mar16Sunday = 39523;
constexpr double k2007Feb28 = 39141, k2007Mar31 = 39172, k2007Dec31 = 39447;
} // namespace

TEST_F(FuncDateTest, EdgeCases) {
    const FuncArg missing = FuncArg::Missing();
    const double tenOClock59s = (10 * 3600 + 59.6) / 86400; // 10:00:59.6
    const Case cases[] = {
        {"TIME", {0, 0, -1}, "#NUM!"},
        {"TIME", {-1, 0, 0}, "#NUM!"},
        {"SECOND", {tenOClock59s}, "0"},
        {"MINUTE", {tenOClock59s}, "1"},
        {"HOUR", {tenOClock59s}, "10"},
        {"HOUR", {(23 * 3600 + 59 * 60 + 59.7) / 86400}, "0"}, // the carry wraps the day
        {"HOUR", {-0.5}, "#NUM!"},
        {"WEEKDAY", {k2008Mar16Sunday}, "1"},
        {"WEEKDAY", {k2008Mar16Sunday, 1}, "1"},
        {"WEEKDAY", {k2008Mar16Sunday, 2}, "7"},
        {"WEEKDAY", {k2008Mar16Sunday, 3}, "6"},
        {"WEEKDAY", {k2008Mar16Sunday, 4}, "#NUM!"},
        {"WEEKDAY", {k2008Mar16Sunday, missing}, "1"},
        {"WEEKDAY", {0}, "#NUM!"},
        {"DAYS360", {k2008Jan31, k2008Mar31}, "60"},
        {"DAYS360", {k2008Jan31, k2008Mar31, FuncArg::Bool(true)}, "60"},
        {"DAYS360", {k2008Jan29, k2008Mar31}, "62"}, // the end moves to 1 April
        {"DAYS360", {k2008Jan29, k2008Mar31, FuncArg::Bool(true)}, "61"},
        {"DAYS360", {k2008Feb28, k2008Mar31}, "33"}, // 29 is February's last day in 2008
        {"DAYS360", {k2008Feb29, k2008Mar31}, "30"},
        {"DAYS360", {k2007Feb28, k2007Mar31}, "30"},
        {"DAYS360", {k2007Dec31, k2008Jan31}, "30"},
        {"DAYS360", {k2008Mar31, k2008Jan31}, "-60"},
        {"DAYS360", {0, k2008Mar31}, "#NUM!"},
        {"DATE", {2008, 13, 1}, "39814"}, // January of the next year
        {"DATE", {2008, 0, 1}, "39417"},
        {"DATE", {1900, 2, 29}, "60"},
        {"DATE", {1900, 3, 1}, "61"},
        {"DATE", {10000, 1, 1}, "#NUM!"},
        {"DATE", {40000, 1, 1}, "#VALUE!"},
        {"DATE", {1900, 1, 0}, "#NUM!"},
        {"DAY", {60}, "29"},
        {"MONTH", {60}, "2"},
        {"YEAR", {2958465}, "9999"},
        {"DAY", {2958466}, "#NUM!"},
        {"DAY", {0}, "#NUM!"},
        {"DATEVALUE", {"2008/3/15"}, "39522"},
        {"DATEVALUE", {"2008/3/15 18:00"}, "39522"},
        {"DATEVALUE", {"no date"}, "#VALUE!"},
        {"TIMEVALUE", {"6:45 PM"}, "0.78125"},
        {"TIMEVALUE", {"2008/3/15 6:00"}, "0.25"},
        {"TIMEVALUE", {"30:00"}, "0.25"}, // elapsed hours keep the time of day
        {"TIMEVALUE", {"noon"}, "#VALUE!"},
    };
    for (const Case& c : cases)
        ExpectResult(Call(c.name, c.args), c.expected, c.name);
}

TEST_F(FuncDateTest, TimeTruncatesAndWrapsAtADay) {
    const double one = Call("TIME", {1, 0, 0}).GetNumber();
    EXPECT_EQ(Call("TIME", {25, 0, 0}).GetNumber(), one);
    EXPECT_EQ(Call("TIME", {0, 0, 59.9}).GetNumber(), Call("TIME", {0, 0, 59}).GetNumber());
    EXPECT_EQ(Call("TIME", {0, 0, 86400}).GetNumber(), 0.0);
    EXPECT_EQ(Call("TIME", {0, 90, 0}).GetNumber(), Call("TIME", {1, 30, 0}).GetNumber());
    // Huge parts drop whole days exactly instead of overflowing.
    EXPECT_EQ(Call("TIME", {24e12 + 1, 0, 0}).GetNumber(), one);
    EXPECT_EQ(Call("TIME", {12, 0, 0}).GetNumber(), 43200 * 1.1574074074074073e-05);
}

// TODAY and NOW read the engine's current date, which the idle update
// refreshes from the clock; NOW adds the clock's time of day.
TEST_F(FuncDateTest, TodayAndNowReadTheEnginesDate) {
    const std::int64_t noon = 1205582400; // 2008-03-15 12:00:00 UTC
    m_clock.SetUnixSeconds(noon);
    SharedClock().SetCurrentDate();
    std::time_t t = noon;
    std::tm local{};
    localtime_r(&t, &local);
    CWBDateTime expected;
    expected.year = static_cast<SHORT>(local.tm_year + 1900);
    expected.month = static_cast<SHORT>(local.tm_mon + 1);
    expected.day = static_cast<SHORT>(local.tm_mday);
    ASSERT_TRUE(expected.DateToSerial());
    EXPECT_EQ(Call("TODAY", {}).GetNumber(), expected.serial);

    // The clock moves on a day; until the next refresh TODAY keeps its date,
    // while NOW's time part comes from the clock at the call.
    m_clock.SetUnixSeconds(noon + 86400 + 1800);
    EXPECT_EQ(Call("TODAY", {}).GetNumber(), expected.serial);
    const double now = Call("NOW", {}).GetNumber();
    EXPECT_EQ(std::floor(now), expected.serial);
    const double seconds = (now - expected.serial) * 86400;
    EXPECT_NEAR(seconds, local.tm_hour * 3600 + local.tm_min * 60 + 1800, 1e-3);
    SharedClock().SetCurrentDate();
    EXPECT_EQ(Call("TODAY", {}).GetNumber(), expected.serial + 1);
}

// The default method is engine string 12353 ("0", the US method), read at
// the first DAYS360 and kept in the engine context until a reset.
TEST_F(FuncDateTest, Days360DefaultIsReadOnce) {
    EXPECT_EQ(EngineContext().days360Default, -1);
    EXPECT_EQ(CallShow("DAYS360", {k2008Jan29, k2008Mar31}), "62");
    EXPECT_EQ(EngineContext().days360Default, 0);
    EngineContext().days360Default = 1; // as if the string said European
    EXPECT_EQ(CallShow("DAYS360", {k2008Jan29, k2008Mar31}), "61");
    EXPECT_EQ(CallShow("DAYS360", {k2008Jan29, k2008Mar31, FuncArg::Bool(false)}), "62");
    ResetEngineContext();
    EXPECT_EQ(CallShow("DAYS360", {k2008Jan29, k2008Mar31}), "62");
}

TEST_F(FuncDateTest, FirstErrorIsKept) {
    const Case cases[] = {
        {"DATE", {2008, FuncArg::Error(7), FuncArg::Error(2)}, "#N/A"},
        {"TIME", {"x", FuncArg::Error(2), 0}, "#VALUE!"},
        {"DAYS360", {FuncArg::Error(4), FuncArg::Error(2), "x"}, "#REF!"},
        {"WEEKDAY", {1, FuncArg::Error(6)}, "#NUM!"},
    };
    for (const Case& c : cases)
        ExpectResult(Call(c.name, c.args), c.expected, c.name);
}
