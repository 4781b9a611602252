// The financial functions on the value stack.
#include "func_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Checks the payment, depreciation and cash-flow functions, partly against fixed texts and partly
// against each other. Tables of cases go through Call and ExpectResult, while tests of arithmetic
// take the number out of one call and compare it or feed it to another, as RATE into PV. Cash
// flows live in cells: they have to be written before the call that reads them, and Flow returns
// the range to pass as the argument.
class FuncFinanceTest : public FuncTest {
protected:
    // A cash flow in A1:A<n>.
    FuncArg Flow(std::initializer_list<double> values) {
        // Each flow starts again at A1 and its range ends at the last value written, so cells left
        // by a longer earlier flow stay outside. An empty list would make the last row -1, so pass
        // at least one value.
        LONG row = 0;
        for (double v : values)
            Put(row++, 0).SetNumber(v);
        return Range(0, 0, row - 1, 0);
    }
};

// The argument list refers to an array that lives only as long as the table of cases, so a copied
// case must not outlive the table.
struct FinanceCase {
    const char* name;
    std::initializer_list<FuncArg> args;
    const char* expected;
};
} // namespace

TEST_F(FuncFinanceTest, EdgeCases) {
    const FuncArg missing = FuncArg::Missing();
    // At rate 0, PMT is 1200 / 12 with the sign turned. SYD in year 1 is (30000 - 7500) * 10 / 55,
    // where 55 is the sum of 1 to 10.
    const FinanceCase cases[] = {
        {"PMT", {0, 12, 1200}, "-100"},
        {"PMT", {0.01, 0, 1000}, "#DIV/0!"},
        {"NPER", {0, 0, 100}, "#DIV/0!"},
        {"NPER", {0, -10, 100}, "10"},
        {"IPMT", {0.01, 1, 12, 1000, 0, 1}, "0"},
        {"IPMT", {0.01, 0, 12, 1000}, "#NUM!"},
        {"IPMT", {0.01, 1, 0, 1000}, "#NUM!"},
        {"IPMT", {0.01, 1, 12, 1000}, "-10"},
        {"NPV", {0.1, 110}, "100"},
        {"DB", {10000, 1000, 5, 1}, "3690"},
        {"DB", {10000, 1000, 5, 1, 13}, "#NUM!"},
        {"DB", {10000, 1000, 5, 6}, "#NUM!"},    // beyond the life with a full first year
        {"DB", {10000, 1000, 5, -1}, "#VALUE!"}, // period is a count
        {"DB", {1000, 1000, 5, 1}, "0"},
        {"DDB", {2400, 300, 10, 1}, "480"},
        {"DDB", {2400, 300, 10, 11}, "#NUM!"},
        {"VDB", {10000, 1000, 10, 0, 10}, "9000"},
        {"VDB", {2400, 300, 10, 5, 4}, "#NUM!"},
        {"SYD", {30000, 7500, 10, 1}, "4090.909090909091"},
        {"SYD", {30000, 7500, 10, 11}, "#NUM!"},
        {"SLN", {10000, 1000, 0}, "#DIV/0!"},
        {"SLN", {10000, 1000, 5}, "1800"},
        {"FV", {0, 12, -100, -1000}, "2200"},
        {"FV", {0.01, 12, -100, missing, FuncArg::Bool(true)}, "1280.9328043328942"},
        {"PV", {0, 12, -100, 1000}, "200"},
    };
    for (const FinanceCase& c : cases)
        ExpectResult(Call(c.name, c.args), c.expected, c.name);
}

// The depreciation schedule of the fixed-declining method with a short
// first year: rate 0.369, 7 months in the first year, the rest after the
// life.
TEST_F(FuncFinanceTest, FixedDecliningSchedule) {
    // This is 1 - (1000 / 10000)^(1/5) = 0.36904 rounded to three decimals; the unrounded rate
    // would not match.
    const double rate = 0.369;
    double total = 10000 * rate * 7 / 12;
    EXPECT_DOUBLE_EQ(Call("DB", {10000, 1000, 5, 1, 7}).GetNumber(), total);
    for (int period = 2; period <= 5; ++period) {
        // Each full year takes the rate on what is left: for period 2, (10000 - 2152.5) * 0.369 =
        // 2895.7275. The total may grow only after this is worked out.
        const double expected = (10000 - total) * rate;
        EXPECT_DOUBLE_EQ(Call("DB", {10000, 1000, 5, period, 7}).GetNumber(), expected) << period;
        total += expected;
    }
    // The first year used 7 months, so period 6 holds the other 5, and period 7 has none left.
    EXPECT_DOUBLE_EQ(Call("DB", {10000, 1000, 5, 6, 7}).GetNumber(),
                     (10000 - total) * rate * 5 / 12);
    EXPECT_EQ(CallShow("DB", {10000, 1000, 5, 7, 7}), "#NUM!");
}

// PPMT + IPMT = PMT, and the straight-line switch of VDB lands on salvage.
TEST_F(FuncFinanceTest, PartsAddUp) {
    for (int type = 0; type <= 1; ++type) {
        for (int period : {1, 2, 6, 12}) {
            const double pmt = Call("PMT", {0.01, 12, 1000, 100, type}).GetNumber();
            const double ipmt = Call("IPMT", {0.01, period, 12, 1000, 100, type}).GetNumber();
            const double ppmt = Call("PPMT", {0.01, period, 12, 1000, 100, type}).GetNumber();
            EXPECT_NEAR(ppmt + ipmt, pmt, 1e-12 * std::fabs(pmt)) << type << " " << period;
        }
    }
    double sum = 0;
    // The slices meet end to end, so they must add up to 10000 - 1000.
    for (int year = 0; year < 10; ++year)
        sum += Call("VDB", {10000, 1000, 10, year, year + 1}).GetNumber();
    EXPECT_NEAR(sum, 9000, 1e-9);
}

TEST_F(FuncFinanceTest, RateAndIrrConvergeOrFail) {
    const double rate = Call("RATE", {12, -100, 1000}).GetNumber();
    EXPECT_NEAR(Call("PV", {rate, 12, -100}).GetNumber(), 1000, 1e-6);
    EXPECT_EQ(CallShow("RATE", {12, 100, 1000}), "#NUM!"); // no rate balances it
    const double irr = Call("IRR", {Flow({-1000, 300, 400, 500})}).GetNumber();
    // NPV discounts its first value by one period, so the outlay of -1000 is left out and the
    // later flows must be worth 1000 at the found rate.
    EXPECT_NEAR(Call("NPV", {irr, 300, 400, 500}).GetNumber(), 1000, 1e-6);
    EXPECT_EQ(CallShow("IRR", {Flow({1, 2, 3})}), "#NUM!"); // all positive: no root
    EXPECT_EQ(CallShow("IRR", {Flow({-1000})}), "#NUM!");   // a single value
    EXPECT_EQ(CallShow("MIRR", {Flow({1, 2, 3}), 0.1, 0.1}), "#DIV/0!");
}

// Underflow is no error: a power that underflows to 0 gives a plain answer.
TEST_F(FuncFinanceTest, UnderflowIsNoError) {
    // 0.5^5000 is too small for a double and becomes 0, which wipes out the 1000.
    ExpectResult(Call("FV", {-0.5, 5000, 0, -1000}), "0", "FV");
    EXPECT_EQ(CallShow("PV", {0.01, 1e6, -100}), "#NUM!"); // the power overflows
}

TEST_F(FuncFinanceTest, CashFlowsWalkNumbersOnly) {
    Put(0, 1).SetNumber(110);
    Put(1, 1).SetText("skipped");
    Put(2, 1).SetBool(true); // a truth value in a cell is passed over
    ExpectResult(Call("NPV", {0.1, Range(0, 1, 2, 1)}), "100", "NPV");
    EXPECT_EQ(CallShow("NPV", {0.1, "5"}), "#VALUE!");
    // A truth value passed directly counts as 1, unlike one in a cell: 1 / 1.1.
    EXPECT_EQ(CallShow("NPV", {0.1, FuncArg::Bool(true)}), "0.90909090909090906");
    Put(3, 1).SetError(2);
    EXPECT_EQ(CallShow("NPV", {0.1, Range(0, 1, 3, 1)}), "#DIV/0!");
    EXPECT_EQ(CallShow("MIRR", {FuncArg::Error(7), 0.1, 0.1}), "#N/A");
}

TEST_F(FuncFinanceTest, FirstErrorIsKept) {
    // The errors in a case differ, so the text shows which one was kept.
    const FinanceCase cases[] = {
        {"PMT", {0.01, FuncArg::Error(7), FuncArg::Error(2)}, "#N/A"},
        {"RATE", {12, -100, 1000, 0, FuncArg::Error(4), FuncArg::Error(2)}, "#REF!"},
        {"NPV", {FuncArg::Error(2), FuncArg::Error(7)}, "#DIV/0!"},
        {"VDB", {1, 2, 3, 4, "x", 1, FuncArg::Error(2)}, "#VALUE!"},
        {"DB", {1, 2, 3, FuncArg::Error(7), FuncArg::Error(2)}, "#N/A"},
    };
    for (const FinanceCase& c : cases)
        ExpectResult(Call(c.name, c.args), c.expected, c.name);
}
