// Amounts, columns, rounding and the calendar against Python's format,
// openpyxl, decimal, calendar and datetime.
#include "Sundry/Sundry.h"
#include "peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace sundry;
using sundry_test::AskPeer;

namespace {

std::string Hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Seeded: the same values every run. Uniform over the range, log-uniform
// (so that small amounts and cents occur), and exact eighths (binary ties).
std::vector<double> AmountValues() {
    std::vector<double> values = {0.0,      -0.0, -0.001, -0.004, -0.005, -0.4,  0.005,   0.5,
                                  1.5,      2.5,  0.125,  0.375,  999.5,  999.7, 999.994, 999.996,
                                  -999.996, 1000, -1000,  1234.5, 1e12,   -1e12};
    std::mt19937_64 random(20250101);
    std::uniform_real_distribution<double> wide(-1e12, 1e12);
    std::uniform_real_distribution<double> exponent(-4, 12);
    std::uniform_int_distribution<std::int64_t> eighths(-8'000'000, 8'000'000);
    while (values.size() < 100'000) {
        values.push_back(wide(random));
        const double magnitude = std::pow(10.0, exponent(random));
        values.push_back(random() % 2 ? magnitude : -magnitude);
        values.push_back(std::ldexp(static_cast<double>(eighths(random)), -3));
    }
    return values;
}

// The two documented differences from Python: it keeps "-0.00" for a
// negative value that rounds to zero, and it writes "1,000.00" for a value
// below 1000 that rounds up to 1000, where ours has no comma.
bool DocumentedDifference(double value, const std::string& ours, const std::string& python) {
    if (python == "-" + ours && ours.find_first_not_of("0.") == std::string::npos)
        return true;
    std::string withoutCommas = python;
    std::erase(withoutCommas, ',');
    return std::fabs(value) < 1000 && withoutCommas == ours;
}

} // namespace

TEST(SundryNumbersPeerTest, FormatCurrencyMatchesPythonFormat) {
    const auto values = AmountValues();
    std::vector<std::string> cases;
    for (const double v : values)
        cases.push_back(Hex(v));
    for (const bool noCents : {false, true}) {
        const auto answers = AskPeer(noCents ? "currency0" : "currency2", cases);
        ASSERT_EQ(answers.size(), values.size());
        int documented = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string ours = FormatCurrency(values[i], noCents).str();
            if (ours == answers[i])
                continue;
            ASSERT_TRUE(DocumentedDifference(values[i], ours, answers[i]))
                << Hex(values[i]) << " noCents " << noCents << ": ours " << ours << ", Python "
                << answers[i];
            ++documented;
        }
        EXPECT_GT(documented, 0) << "the edge values should show the documented differences";
    }
}

TEST(SundryNumbersPeerTest, FormatCurrency64MatchesPythonFormat) {
    std::vector<std::int64_t> values = {0,
                                        999,
                                        -999,
                                        1000,
                                        -1000,
                                        1,
                                        -1,
                                        std::numeric_limits<std::int64_t>::max(),
                                        std::numeric_limits<std::int64_t>::min()};
    std::mt19937_64 random(64);
    for (int i = 0; i < 5000; ++i) {
        values.push_back(static_cast<std::int64_t>(random()));
        values.push_back(static_cast<std::int64_t>(random() >> (random() % 64)) *
                         (random() % 2 ? 1 : -1));
    }
    std::vector<std::string> cases;
    for (const auto v : values)
        cases.push_back(std::to_string(v));
    const auto answers = AskPeer("currency64", cases);
    ASSERT_EQ(answers.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(FormatCurrency64(values[i]), answers[i].c_str()) << values[i];
}

TEST(SundryNumbersPeerTest, ColumnLettersMatchOpenpyxl) {
    constexpr int kLastColumn = 18'278; // ZZZ
    std::vector<std::string> numbers;
    for (int column = 1; column <= kLastColumn; ++column)
        numbers.push_back(std::to_string(column));
    const auto letters = AskPeer("column_letter", numbers);
    ASSERT_EQ(letters.size(), numbers.size());
    for (int column = 1; column <= kLastColumn; ++column)
        ASSERT_EQ(ColumnLetter(column), letters[column - 1].c_str()) << column;

    // Back again, every other one in lower case.
    std::vector<std::string> names = letters;
    for (std::size_t i = 0; i < names.size(); i += 2)
        for (char& c : names[i])
            c = static_cast<char>(c - 'A' + 'a');
    const auto indexes = AskPeer("column_index", names);
    ASSERT_EQ(indexes.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(ConvertLettersToLong(names[i].c_str()), std::stol(indexes[i])) << names[i];
}

TEST(SundryNumbersPeerTest, RoundToNDPMatchesDecimalHalfUp) {
    // Multiples of 1/64 are exact doubles, so the decimal value is known.
    std::mt19937_64 random(1964);
    std::uniform_int_distribution<std::int64_t> wide(-(1 << 26), 1 << 26);
    std::uniform_int_distribution<std::int64_t> near(-640, 640);
    std::vector<std::pair<double, int>> values;
    for (int places = -3; places <= 6; ++places)
        for (int i = 0; i < 1000; ++i) {
            values.emplace_back(std::ldexp(static_cast<double>(wide(random)), -6), places);
            values.emplace_back(std::ldexp(static_cast<double>(near(random)), -6), places);
        }
    std::vector<std::string> cases;
    for (const auto& [v, p] : values)
        cases.push_back(Hex(v) + " " + std::to_string(p));
    const auto answers = AskPeer("round", cases);
    ASSERT_EQ(answers.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& [v, p] = values[i];
        ASSERT_EQ(roundToNDP(v, p), std::strtod(answers[i].c_str(), nullptr))
            << Hex(v) << " (" << v << ") to " << p << " places";
    }
}

TEST(SundryNumbersPeerTest, LeapYearsMatchCalendar) {
    std::vector<std::string> years;
    for (int year = 1; year <= 9999; ++year)
        years.push_back(std::to_string(year));
    const auto answers = AskPeer("isleap", years);
    ASSERT_EQ(answers.size(), years.size());
    for (int year = 1; year <= 9999; ++year)
        ASSERT_EQ(IsLeapYear(year), std::stoi(answers[year - 1])) << year;
}

TEST(SundryNumbersPeerTest, DateValidityMatchesDatetime) {
    std::vector<std::string> dates;
    for (int year = 1899; year <= 2051; ++year)
        for (int month = 0; month <= 13; ++month)
            for (int day = 0; day <= 32; ++day) {
                char text[16];
                std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
                dates.push_back(text);
            }
    const auto answers = AskPeer("date_valid", dates);
    ASSERT_EQ(answers.size(), dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i)
        ASSERT_EQ(IsDateValid(dates[i].c_str()), answers[i] == "1") << dates[i];
}
