#include "Sundry/Sundry.h"
#include "private_home.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

using namespace sundry;

TEST(SundryAmountTest, IntegersAsText) {
    EXPECT_EQ(GetStringFromNumber(-42), "-42");
    EXPECT_EQ(GetStringFromNumber(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(ConvertInt64ToString(std::numeric_limits<std::int64_t>::min()),
              "-9223372036854775808");
    EXPECT_EQ(ConvertInt64ToString(1234567890123), "1234567890123");
}

TEST(SundryAmountTest, FormatCurrencyOfDoubles) {
    const struct {
        double value;
        bool noCents;
        const char* text;
    } cases[] = {
        {1234.5, false, "1,234.50"},
        {1234.6, true, "1,235"},
        {-1234567.891, false, "-1,234,567.89"},
        {0, false, "0.00"},
        {-0.001, false, "0.00"}, // rounds to zero: no "-"
        {-0.4, true, "0"},
        {12.3, false, "12.30"},
        {999.996, false, "1000.00"}, // no comma: below 1000 before rounding
        {999.7, true, "1000"},
        {1000, false, "1,000.00"},
        {2.5, true, "2"}, // an exact tie rounds as the C library does
        {3.5, true, "4"},
        {-999.996, false, "-1000.00"},
        {1e15, true, "1,000,000,000,000,000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCurrency(c.value, c.noCents), c.text) << c.value << " " << c.noCents;
}

TEST(SundryAmountTest, FormatCurrencyOfTexts) {
    const struct {
        const char* text;
        bool noCents;
        const char* formatted;
    } cases[] = {
        {"1,234", true, "1,234"},
        {"abc", false, "0.00"},
        {"  -12.5xyz", false, "-12.50"},
        {"", false, "0.00"},
        {"1,234,567.5", false, "1,234,567.50"},
        {"1e3", true, "1,000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCurrency(CString(c.text), c.noCents), c.formatted) << c.text;
}

TEST(SundryAmountTest, FormatCurrency64) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {-1000, "-1,000"},
        {1234567, "1,234,567"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCurrency64(c.value), c.text);
    EXPECT_EQ(FormatCurrency64(CString("-1,234,567")), "-1,234,567");
    EXPECT_EQ(FormatCurrency64(CString(" 12abc")), "12");
    EXPECT_EQ(FormatCurrency64(CString("99999999999999999999")), "9,223,372,036,854,775,807");
}

TEST(SundryAmountTest, AmountFieldCleansInPlace) {
    const struct {
        const char* typed;
        const char* cleaned;
    } cases[] = {{"  $1,234 \t\r\n", "1234"}, {"- 5", "-5"}, {"", ""}, {"1 000.50$", "1000.50"}};
    for (const auto& c : cases) {
        CString text(c.typed);
        AmountField(text);
        EXPECT_EQ(text, c.cleaned) << c.typed;
    }
}

TEST(SundryAmountTest, GetDouble) {
    EXPECT_EQ(GetDouble("1,234.5"), 1234.5);
    EXPECT_EQ(GetDouble(""), 0);
    EXPECT_EQ(GetDouble("abc"), 0);
    EXPECT_EQ(GetDouble("  -7.25 apples"), -7.25);
}

TEST(SundryAmountTest, RoundHalfAwayFromZero) {
    const struct {
        double value;
        std::int64_t rounded;
    } cases[] = {{2.5, 3},
                 {-2.5, -3},
                 {0, 0},
                 {-0.4, 0},
                 {0.4, 0},
                 {1e300, INT64_MAX},
                 {-1e300, INT64_MIN},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(sundry::round(c.value), c.rounded) << c.value;
}

TEST(SundryAmountTest, RoundToDecimalPlaces) {
    const struct {
        double value;
        int places;
        double rounded;
    } cases[] = {
        // The double nearest 2.675 (and 1.005) lies below it, the one nearest
        // 2.345 above it: rounding goes by the double's own value.
        {2.675, 2, 2.67},  {1.005, 2, 1.0},        {2.345, 2, 2.35},        {1.25, 1, 1.3},
        {-1.5, 0, -2},     {1234, -2, 1200},       {1250, -2, 1300},        {-0.125, 2, -0.13},
        {1e300, 2, 1e300}, {0.5, 2000000000, 0.5}, {123.0, -2000000000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundToNDP(c.value, c.places), c.rounded) << c.value << " " << c.places;
}

TEST(SundryAmountTest, DigitsOfAText) {
    EXPECT_EQ(GetNumberFromString("(613) 555-0199"), "6135550199");
    EXPECT_EQ(GetNumberFromString("no digits"), "");
}

TEST(SundryAmountTest, StandardDates) {
    const struct {
        const char* date;
        int order;
        const char* standard;
    } cases[] = {
        {"31/12/2024", 0, "2024/12/31"},
        {"12/31/2024", 1, "2024/12/31"},
        {"2024/12/31", 0, "2024/12/31"},
        {"2024/12/31", 1, "2024/12/31"},
        {"2024/12/31", 7, "2024/12/31"},
        {"31/12/2024", 2, "31/12/2024"},
        {"2024-12-31", 0, ""},
        {"31/12/2024", 3, ""},
        {"", 0, ""},
        {"1/2/2024", 0, ""},
        {"ab/cd/efgh", 0, "efgh/cd/ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertToStandardDate(c.date, c.order), c.standard) << c.date << " " << c.order;
}

// A locale with a decimal comma must change no result: one is built into
// the private folder, since the machine may have none installed.
TEST(SundryAmountTest, DecimalCommaLocaleChangesNothing) {
    const auto dir = sundry_test::PrivateDir() / "locales";
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    std::filesystem::create_directories(dir);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    setenv("LOCPATH", dir.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(FormatCurrency(1234.5, false), "1,234.50");
    EXPECT_EQ(FormatCurrency(CString("1,234.5"), false), "1,234.50");
    EXPECT_EQ(GetDouble("1234.75"), 1234.75);
    EXPECT_EQ(roundToNDP(2.675, 1), 2.7);
    std::setlocale(LC_ALL, "C");
}
