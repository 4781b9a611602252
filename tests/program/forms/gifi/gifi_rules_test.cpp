// The GIFI statements' plain rules on plain rows: whole dollars in 64 bits,
// lines added up by code, the layout of the report bands, and the order of
// sorted lines.
#include "Ledgerly/forms/GifiSortOrder.h"
#include "Ledgerly/forms/GifiStatements.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace gifi;
// These are the two ends of the 64-bit range, where the conversions and sums below must stop
// instead of wrapping.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(GifiAmounts, WholeDollarsTruncateAndSaturate) {
    struct Case {
        double value;
        // The whole amount needs 64 bits: 3000000000 is already above 2147483647, the most a
        // signed 32-bit integer holds.
        std::int64_t whole;
    } cases[] = {{100.60, 100},     {200.70, 200},       {-0.99, 0},   {-12.5, -12},
                 {3e9, 3000000000}, {-3e9, -3000000000}, {1e19, kMax}, {-1e19, kMin},
                 {9.3e18, kMax},    {-9.3e18, kMin},     {0.0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(WholeDollars(c.value), c.whole) << c.value;
}

// Signed overflow is undefined in C++, so the limit has to be detected without relying on a
// wrapped sum. A sum past either end stays at that end, while sums of mixed sign such as -5 and 3
// come out exactly.
TEST(GifiAmounts, SumsSaturate) {
    EXPECT_EQ(AddSaturated(kMax, 1), kMax);
    EXPECT_EQ(AddSaturated(kMin, -1), kMin);
    EXPECT_EQ(AddSaturated(3000000000, 3000000000), 6000000000);
    EXPECT_EQ(AddSaturated(-5, 3), -2);
}

// Leading blanks are skipped and digits are read up to the first other character, so " 9999*"
// gives 9999. Text without leading digits gives 0, and so does "-1", because a sign is not
// accepted. Too many digits end at the maximum instead of overflowing.
TEST(GifiAmounts, CodeNumbersReadLeadingDigits) {
    struct Case {
        const char* code;
        std::int64_t number;
    } cases[] = {
        {"1120", 1120}, {" 9999*", 9999}, {"8519abc", 8519}, {"abc", 0},
        {"", 0},        {"-1", 0},        {"0012", 12},      {"99999999999999999999999", kMax}};
    for (const Case& c : cases)
        EXPECT_EQ(CodeNumber(c.code), c.number) << c.code;
}

// Seven calls leave four lines: 1001, 1120, a1 and big. A repeated code adds to the line already
// there, which keeps its place and its first description, so "Cash again" does not appear.
TEST(GifiLines, EqualCodesAddUpWithoutCaseInFirstMetOrder) {
    StatementList list;
    list.AddUp("1001", "Cash", WholeDollars(100.60), 0);
    list.AddUp("1120", "Inventory", 5, 1);
    list.AddUp("1001", "Cash again", WholeDollars(200.70), 7);
    list.AddUp("a1", "x", 1, 0);
    list.AddUp("A1", "y", 2, 0);
    list.AddUp("big", "revenue", 3000000000, 0);
    list.AddUp("big", "revenue", 3000000000, 0);
    // A fatal check, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(list.Lines().size(), 4u);
    EXPECT_EQ(list.Lines()[0].description, CString("Cash"));
    // Each amount is cut before it is added: 100 + 200 = 300, whereas cutting the sum 301.30 would
    // give 301.
    EXPECT_EQ(list.Lines()[0].current, 300);
    EXPECT_EQ(list.Lines()[0].prior, 7);
    EXPECT_EQ(list.Lines()[2].current, 3);
    EXPECT_EQ(list.Lines()[3].current, 6000000000);
}

// The three filters are run on the same rows. Amounts count as zero after conversion to whole
// dollars, and one non-zero year is enough to take a row. Formula rows are refused, apart from
// 8519 for the expense list and 9999 for the other list, where 9999 passes even with both years at
// zero.
TEST(GifiLines, RowRules) {
    struct Case {
        const char* code;
        double current, prior;
        bool formula;
        bool taken, expense, other;
        const char* cleaned;
    } cases[] = {
        {"1001", 10, 0, false, true, true, true, "1001"},
        {"1001", 0.4, -0.7, false, false, false, false, "1001"}, // zero once whole
        {"1001", 0, 5, false, true, true, true, "1001"},
        {"2599", 0, 5, true, false, false, false, "2599"},   // a total: never listed
        {"8519", 100, 0, true, false, true, false, "8519"},  // gross profit passes
        {" 9999* ", 0, 0, true, false, false, true, "9999"}, // net income always
        {"9999", 0, 0, false, false, false, true, "9999"},
    };
    for (const Case& c : cases) {
        const SourceRow row{c.code, "d", c.current, c.prior, c.formula};
        CString cleaned;
        EXPECT_EQ(IsTakenRow(row), c.taken) << c.code;
        EXPECT_EQ(IsTakenExpenseRow(row), c.expense) << c.code;
        // The cleaned code is filled in for refused rows too, as 2599 shows, and has lost its
        // blanks and asterisk.
        EXPECT_EQ(IsTakenOtherRow(row, &cleaned), c.other) << c.code;
        EXPECT_EQ(cleaned, CString(c.cleaned)) << c.code;
    }
}

// Builds lines with codes from 1001, descriptions from prefix plus 1, the current amount i and the
// prior amount -i, so a line's position can be read back from its text or amounts. A count of 0
// gives an empty list.
StatementList Numbered(int count, const char* prefix = "L") {
    StatementList list;
    for (int i = 1; i <= count; ++i)
        list.Append(CString(std::to_string(1000 + i)), CString(prefix) + CString(std::to_string(i)),
                    i, -i);
    return list;
}

// Rows 9 to 100 are 92 rows, but the last one is kept for the remainder and carries no amounts.
// With 91 lines the band ends on row 99; the 92nd line puts its description on row 100, and from
// the 93rd on that row stands for the rest as "Others".
TEST(GifiBands, PlainBandWithRemainderRow) {
    struct Case {
        int lines;
        std::size_t rows;
        BandRow::Kind lastKind;
        bool lastAmounts;
        // The first row to hide is 9 plus the rows laid out, so 3 lines give 12. A value of 101,
        // past hideLast, means nothing is hidden.
        int hideFirst;
    } cases[] = {
        {0, 0, BandRow::kLine, false, 9}, // all hidden
        {3, 3, BandRow::kLine, true, 12},
        {91, 91, BandRow::kLine, true, 100},  // row 100 hidden
        {92, 92, BandRow::kLine, false, 101}, // the 92nd on row 100 without amounts
        {93, 92, BandRow::kOthers, false, 101},
    };
    for (const Case& c : cases) {
        const BandLayout layout = LayOutBand(Numbered(c.lines), 9, 100);
        ASSERT_EQ(layout.rows.size(), c.rows) << c.lines;
        EXPECT_EQ(layout.hideFirst, c.hideFirst) << c.lines;
        EXPECT_EQ(layout.hideLast, 100);
        // Calling front() or back() on an empty vector is undefined, so the empty case stops here.
        if (c.rows == 0)
            continue;
        EXPECT_EQ(layout.rows.front().row, 9);
        EXPECT_EQ(layout.rows.back().kind, c.lastKind) << c.lines;
        EXPECT_EQ(layout.rows.back().amounts, c.lastAmounts) << c.lines;
    }
    // The kind is the same for 91 and 92 lines, so the description shows that the 92nd line itself
    // reached row 100.
    const BandLayout exact = LayOutBand(Numbered(92), 9, 100);
    EXPECT_EQ(exact.rows.back().description, CString("L92"));
}

TEST(GifiBands, ExpenseBandSeparatorsAndGrossProfit) {
    StatementList list;
    list.Append("8300", "Opening inventory", 10, 0);
    list.Append("8519", kGrossProfitText, 50, 0);
    list.AppendSeparator();
    list.Append("8520", "Advertising", 5, 0);
    list.AppendSeparator();
    list.Append("9270", "Other", 7, 0);
    list.AppendSeparator(); // the last line: its row is left alone
    const BandLayout layout = LayOutExpenseBand(list, 103, 191);
    EXPECT_TRUE(layout.costOfSalesHeading);
    // Seven lines were appended and six are laid out, on rows 103 to 108. The trailing separator
    // takes no row, so hiding starts at 109.
    ASSERT_EQ(layout.rows.size(), 6u);
    EXPECT_EQ(layout.rows[1].kind, BandRow::kGrossProfit);
    EXPECT_EQ(layout.rows[2].kind, BandRow::kSeparator);
    EXPECT_EQ(layout.rows[2].row, 105);
    EXPECT_EQ(layout.rows[2].description, CString(kOperatingExpensesText));
    EXPECT_EQ(layout.rows[4].kind, BandRow::kSeparator);
    EXPECT_EQ(layout.rows[5].row, 108);
    EXPECT_EQ(layout.hideFirst, 109);
    EXPECT_EQ(layout.hideLast, 191);

    StatementList plain;
    plain.Append("8520", "Advertising", 5, 0);
    const BandLayout noSeparator = LayOutExpenseBand(plain, 103, 191);
    EXPECT_FALSE(noSeparator.costOfSalesHeading);
    ASSERT_EQ(noSeparator.rows.size(), 1u);
    EXPECT_EQ(noSeparator.rows[0].kind, BandRow::kLine);

    // A separator reaching the last row with lines after it: "Others" there.
    StatementList full = Numbered(88);
    // The 88 lines fill rows 103 to 190, which leaves row 191 for this separator while one more
    // line is still waiting.
    full.AppendSeparator();
    full.Append("9000", "after", 1, 1);
    const BandLayout clipped = LayOutExpenseBand(full, 103, 191);
    ASSERT_EQ(clipped.rows.size(), 89u);
    EXPECT_EQ(clipped.rows.back().row, 191);
    EXPECT_EQ(clipped.rows.back().kind, BandRow::kOthers);
    EXPECT_FALSE(clipped.rows.back().amounts);
}

// Lines with code 9999 take no row in the band; their amounts travel in the net fields of the
// layout. The three ordinary lines use rows 193 to 195.
TEST(GifiBands, OtherBandNetIncomeAndRemainder) {
    StatementList list = Numbered(3);
    list.Append("9999", "Net", 11, 12);
    list.Append("9999", "Net again", 21, 22);
    const BandLayout small = LayOutOtherBand(list, 193, 205);
    ASSERT_EQ(small.rows.size(), 3u);
    EXPECT_TRUE(small.netIncome);
    // Append keeps equal codes apart, unlike AddUp, so the result is 21 and not 11 + 21 = 32.
    EXPECT_EQ(small.netCurrent, 21); // the last one stands
    EXPECT_EQ(small.netPrior, 22);
    EXPECT_EQ(small.hideFirst, 196);
    EXPECT_EQ(small.hideLast, 205);

    // Thirteen lines fill rows 193 to 205 with their amounts.
    const BandLayout thirteen = LayOutOtherBand(Numbered(13), 193, 205);
    ASSERT_EQ(thirteen.rows.size(), 13u);
    EXPECT_EQ(thirteen.rows.back().row, 205);
    // Here a line that exactly fills the last row keeps its amounts, unlike the plain band, where
    // the last row has none.
    EXPECT_TRUE(thirteen.rows.back().amounts);
    EXPECT_FALSE(thirteen.netIncome);

    // Fourteen: "Others" on 205, nothing below; the 9999 line after them
    // still reaches its own row.
    StatementList fourteen = Numbered(14);
    fourteen.Append("9999*", "Net", 5, 6);
    const BandLayout over = LayOutOtherBand(fourteen, 193, 205);
    ASSERT_EQ(over.rows.size(), 13u);
    EXPECT_EQ(over.rows.back().row, 205);
    EXPECT_EQ(over.rows.back().kind, BandRow::kOthers);
    EXPECT_FALSE(over.rows.back().amounts);
    EXPECT_TRUE(over.netIncome);
    EXPECT_EQ(over.netCurrent, 5);
    // An inverted range stands for nothing to hide.
    EXPECT_GT(over.hideFirst, over.hideLast);

    const BandLayout none = LayOutOtherBand(StatementList(), 193, 205);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.hideFirst, 193);
}

// Rows are ordered by the number read from the code, so "abc" counts as 0 and comes first. The two
// 1120 rows keep their order, and each row moves with its amount and next text.
TEST(GifiSort, StableByCodeNumber) {
    std::vector<GifiSortRow> rows = {{"c", "1180", "3", ""},
                                     {"a", "1060", "1", "9"},
                                     {"b1", "1120", "2", ""},
                                     {"b2", "1120", "4", ""},
                                     {"z", "abc", "5", ""}};
    ASSERT_TRUE(SortByCode(&rows));
    const char* order[] = {"z", "a", "b1", "b2", "c"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].description, CString(order[i]));
    EXPECT_EQ(rows[1].next, CString("9"));
    // The result tells whether any row moved, which is false for a sorted or an empty list.
    EXPECT_FALSE(SortByCode(&rows)); // in order: nothing moved
    std::vector<GifiSortRow> empty;
    EXPECT_FALSE(SortByCode(&empty));
}

// The text has no thousands separator, no exponent and no surplus digits, so a number can be moved
// as text and read back unchanged.
TEST(GifiSort, NumbersMoveAsTheirShortestText) {
    EXPECT_EQ(NumberText(1234), CString("1234"));
    EXPECT_EQ(NumberText(-12.34), CString("-12.34"));
    EXPECT_EQ(NumberText(0.1), CString("0.1"));
    EXPECT_EQ(NumberText(3000000000.0), CString("3000000000"));
}

} // namespace
