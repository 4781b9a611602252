// Mathematics and trigonometry: edge cases as tables, the error flags of
// the C library, and RAND against the standard library's minstd_rand0.
#include "func_test_support.h"

#include <cmath>
#include <random>

namespace {
// Put takes a zero-based row and column, so Put(0, 1) is B1 and Put(2, 1) is B3. The helpers below
// build the arguments that a plain literal in a case row cannot express.
class FuncMathTest : public FuncTest {
protected:
    // A1:A3 = 1, 2, 3; B1 text, B2 TRUE, B3 #N/A; C1:C3 = 10, 20, 30;
    // D1 the text "7"; E1:E3 = 5, "x", stored empty.
    void SetUp() override {
        // The base step has to come first: it makes the book and its sheets, and Put writes into
        // the first of them.
        FuncTest::SetUp();
        // Row i gets i + 1 in column A and ten times that in column C, so A3 is 3 and C3 is 30.
        // The sums and products expected below rest on these values.
        for (int i = 0; i < 3; ++i) {
            Put(i, 0).SetNumber(i + 1.0);
            Put(i, 2).SetNumber(10.0 * (i + 1));
        }
        Put(0, 1).SetText("text");
        Put(1, 1).SetBool(true);
        Put(2, 1).SetError(WBVAL_NA);
        Put(0, 3).SetText("7");
        Put(0, 4).SetNumber(5.0);
        Put(1, 4).SetText("x");
        // Creating the cell without setting a value is enough to make it stored but empty, which
        // is not the same as a cell that was never created.
        Put(2, 4);
    }
    // The wrapper is needed because an error code is an int, and a bare int in a case row becomes
    // a number argument.
    FuncArg Err(int code) { return FuncArg::Error(code); }
    FuncArg Miss() { return FuncArg::Missing(); }
    // A bare true would be promoted to int and passed as the number 1, so Boolean arguments have
    // to go through this helper.
    FuncArg True() { return FuncArg::Bool(true); }
};

TEST_F(FuncMathTest, Rounding) {
    // Numeric results compare within a relative 1e-15, so a row expecting 0 has no tolerance and
    // needs an exact zero. The close decimals pin the correction before a cut: ROUNDDOWN of
    // 0.8999999999999999 to one digit must give 0.9 and not 0.8, and INT of 2.9999999999999996
    // must give 3 and not 2.
    RunCases({
        {"ROUND", {0.5, 0}, "1"},
        {"ROUND", {-2.5, 0}, "-3"},
        {"ROUND", {1234, -2}, "1200"},
        {"ROUND", {1250, -2}, "1300"},
        {"ROUND", {2.675, 2}, "2.68"},
        {"ROUND", {-1.005, 2}, "-1.01"},
        {"ROUND", {1.5, 400}, "1.5"}, // the power overflows: nothing to cut
        {"ROUND", {1e300, 10}, "1e300"},
        {"ROUND", {5, -400}, "0"},
        {"ROUND", {"x", 1}, "#VALUE!"},
        {"ROUND", {Err(WBVAL_NA), "y"}, "#N/A"},
        {"ROUND", {1, "y"}, "#VALUE!"},
        {"ROUND", {Ref(0, 3), 0}, "7"}, // a text cell reads as a number
        {"ROUNDUP", {1.2, -17}, "0"},
        {"ROUNDUP", {1.23, 17}, "1.23"},
        {"ROUNDUP", {-1.21, 1}, "-1.3"},
        {"ROUNDUP", {3.2, 0}, "4"},
        {"ROUNDUP", {1234, -2}, "1300"},
        {"ROUNDDOWN", {-1.29, 1}, "-1.2"},
        {"ROUNDDOWN", {0.8999999999999999, 1}, "0.9"},
        {"ROUNDDOWN", {5, -17}, "0"},
        {"TRUNC", {8.9}, "8"},
        {"TRUNC", {-8.9}, "-8"},
        {"TRUNC", {1.239, 2}, "1.23"},
        {"TRUNC", {1234, -2}, "1200"},
        {"TRUNC", {5, -17}, "0"},
        {"TRUNC", {2.5, Miss()}, "2"},
        {"INT", {-2.5}, "-3"},
        {"INT", {2.9999999999999996}, "3"},
        {"INT", {7.9}, "7"},
        {"CEILING", {0, 5}, "0"},
        {"CEILING", {5, 0}, "0"},
        {"CEILING", {-5, 2}, "#NUM!"},
        {"CEILING", {2.5, 1}, "3"},
        {"CEILING", {-2.5, -2}, "-4"},
        {"CEILING", {0.3, 0.1}, "0.30000000000000004"},
        {"FLOOR", {0, 5}, "#DIV/0!"},
        {"FLOOR", {5, 0}, "#DIV/0!"},
        {"FLOOR", {5, -2}, "#NUM!"},
        {"FLOOR", {2.5, 1}, "2"},
        {"FLOOR", {-2.5, -2}, "-2"},
        {"EVEN", {1}, "2"},
        {"EVEN", {-1}, "-2"},
        {"EVEN", {0}, "0"},
        {"EVEN", {2}, "2"},
        {"EVEN", {1.5}, "2"},
        {"ODD", {0}, "1"},
        {"ODD", {1}, "1"},
        {"ODD", {2}, "3"},
        {"ODD", {-2}, "-3"},
        {"ODD", {1.5}, "3"},
    });
}

TEST_F(FuncMathTest, Arithmetic) {
    // MOD takes the sign of the divisor: -3 - 2 * floor(-1.5) is 1, and 3 - (-2) * floor(-1.5) is
    // -1. FACT drops the fraction, so 3.9 gives 3! = 6. Its failures differ by cause: 171
    // overflows a double and gives #NUM!, while -1 and 40000 are refused as arguments with
    // #VALUE!.
    RunCases({
        {"MOD", {-3, 2}, "1"},
        {"MOD", {3, -2}, "-1"},
        {"MOD", {4, -2}, "0"},
        {"MOD", {-4, 2}, "0"},
        {"MOD", {1, 0}, "#DIV/0!"},
        {"MOD", {5.5, 2}, "1.5"},
        {"MOD", {-3, -2}, "-1"},
        {"FACT", {170}, "7.257415615308004e+306"}, // multiplied from 170 down
        {"FACT", {171}, "#NUM!"},
        {"FACT", {-1}, "#VALUE!"},
        {"FACT", {3.9}, "6"},
        {"FACT", {0}, "1"},
        {"FACT", {40000}, "#VALUE!"},
        {"ABS", {-2}, "2"},
        {"SIGN", {-0.1}, "-1"},
        {"SIGN", {0}, "0"},
        {"SIGN", {True()}, "1"},
        {"SQRT", {4}, "2"},
        {"SQRT", {-1}, "#NUM!"},
        {"SQRT", {Miss()}, "0"},
    });
}

TEST_F(FuncMathTest, LogarithmsAndPowers) {
    // Base 1 has a logarithm of zero, so LOG divides by zero there, while base 0 has no logarithm
    // and gives #NUM!. Without a second argument the base is 10. When both arguments are bad the
    // first one decides, so the text "a" gives #VALUE! before the #NUM! behind it is seen.
    RunCases({
        {"LOG", {8, 1}, "#DIV/0!"},
        {"LOG", {8, 0}, "#NUM!"},
        {"LOG", {8, 2}, "3"},
        {"LOG", {100}, "2"},
        {"LOG", {0}, "#NUM!"},
        {"LOG", {-1, 2}, "#NUM!"},
        {"LOG", {"a", Err(WBVAL_NUM)}, "#VALUE!"},
        {"LN", {0}, "#NUM!"},
        {"LN", {-1}, "#NUM!"},
        {"LN", {1}, "0"},
        {"LOG10", {1000}, "3"},
        {"LOG10", {0}, "#NUM!"},
        {"EXP", {1}, "2.718281828459045"},
        {"EXP", {-1000}, "0"}, // underflow is no error
        {"EXP", {1000}, "#NUM!"},
    });
}

TEST_F(FuncMathTest, TrigonometryAndHyperbolics) {
    // ATAN2 takes x before y, the reverse of the C function: (-1, 0) is pi and (0, -1) is minus
    // half pi. ASINH of -1e10 rules out the plain ln(x + sqrt(x * x + 1)), because the sum cancels
    // to 0 in doubles. TANH of 800 must be 1 although the powers of e behind it overflow, whereas
    // COSH and SINH report #NUM! when their results overflow.
    RunCases({
        {"ACOS", {2}, "#NUM!"},
        {"ACOS", {-1}, "3.141592653589793"},
        {"ASIN", {-1.5}, "#NUM!"},
        {"ASIN", {1}, "1.5707963267948966"},
        {"ATAN", {1}, "0.78539816339744828"},
        {"ATAN2", {0, 0}, "#DIV/0!"},
        {"ATAN2", {1, 1}, "0.78539816339744828"},
        {"ATAN2", {-1, 0}, "3.141592653589793"},
        {"ATAN2", {0, -1}, "-1.5707963267948966"},
        {"ACOSH", {0.5}, "#NUM!"},
        {"ACOSH", {1}, "0"},
        {"ASINH", {0}, "0"},
        {"ASINH", {-1e10}, "-23.718998110500402"},
        {"ATANH", {1}, "#NUM!"},
        {"ATANH", {-1}, "#NUM!"},
        {"ATANH", {0.5}, "0.54930614433405489"},
        {"COS", {0}, "1"},
        {"SIN", {0}, "0"},
        {"TAN", {0}, "0"},
        {"COSH", {0}, "1"},
        {"COSH", {1000}, "#NUM!"},
        {"SINH", {0}, "0"},
        {"SINH", {-1000}, "#NUM!"},
        {"TANH", {0}, "0"},
        {"TANH", {-200}, "-1"},
        {"TANH", {0.5}, "0.46211715726001051"}, // the 15-digit e
        {"TANH", {800}, "1"},
    });
}

TEST_F(FuncMathTest, ExactConstants) {
    // These checks are exact because the tables are too coarse for them. The 15-digit pi differs
    // from the full double by about 3.1e-15, which a relative tolerance of 1e-15 would still
    // accept.
    EXPECT_EQ(Call("TANH", {200}).GetNumber(), 1.0);
    EXPECT_EQ(Call("PI", {}).GetNumber(), 3.14159265358979);
    // The hyperbolics use the 15-digit e, not the full constant.
    double e15 = 2.71828182845905;
    // The expected value repeats the powers, the sum and the halving in this order, since another
    // order could differ in the last bit and fail an exact comparison.
    EXPECT_EQ(Call("COSH", {2}).GetNumber(), (std::pow(e15, 2) + std::pow(e15, -2)) / 2);
    EXPECT_EQ(Call("EXP", {2}).GetNumber(), std::exp(2.0));
}

TEST_F(FuncMathTest, SumsAndProducts) {
    // Values given directly are strict and referenced cells are lenient: the literal "2" is
    // #VALUE!, while a cell holding the text "7" adds nothing. Errors are met from left to right,
    // so the first bad argument decides the result. The list of two areas gives 1 + 2 + 3 + 10 =
    // 16, and SUMSQ counts the direct TRUE as 1, giving 1 + 4 + 9 + 1 = 15.
    RunCases({
        {"SUM", {1, "2"}, "#VALUE!"},
        {"SUM", {True()}, "1"},
        {"SUM", {1, Miss()}, "#VALUE!"},
        {"SUM", {Range(0, 0, 1, 1)}, "3"}, // text and TRUE cells are ignored
        {"SUM", {Range(0, 0, 2, 1)}, "#N/A"},
        {"SUM", {1, Err(WBVAL_DIV0), "x"}, "#DIV/0!"},
        {"SUM", {"x", Err(WBVAL_DIV0)}, "#VALUE!"},
        {"SUM", {Ref(0, 3)}, "0"}, // a text cell adds nothing
        {"SUM", {FuncArg::Multi(Sheet(), {{0, 0, 2, 0}, {0, 2, 0, 2}})}, "16"},
        {"SUM", {FuncArg::Area3D(Book(), 0, 1, {0, 0, 2, 0})}, "6"},
        {"SUM", {FuncArg::Area3D(Book(), 0, 2, {0, 0, 2, 0})}, "#REF!"},
        {"SUM", {FuncArg::Cell(nullptr, 0, 0)}, "#REF!"},
        {"SUM", {1e308, 1e308}, "#NUM!"},
        {"PRODUCT", {2, 3, Range(0, 0, 2, 0)}, "36"},
        {"PRODUCT", {Range(0, 1, 1, 1)}, "0"}, // no number at all
        {"PRODUCT", {"2"}, "#VALUE!"},
        {"SUMSQ", {3, 4}, "25"},
        {"SUMSQ", {Range(0, 0, 2, 0), True()}, "15"},
    });
}

TEST_F(FuncMathTest, SumIf) {
    // The sum range gives only a starting cell and takes its shape from the tested range. For ">1"
    // the rows of 2 and 3 match, so C2 + C3 = 50 even when just C1 is given; starting at C2, the
    // match in the second row reads C3, which is 30. An error in a cell to be summed comes
    // through, as B3 does for "<>2".
    RunCases({
        {"SUMIF", {Range(0, 0, 2, 0), ">1"}, "5"},
        {"SUMIF", {Range(0, 0, 2, 0), ">1", Range(0, 2, 2, 2)}, "50"},
        {"SUMIF", {Range(0, 0, 2, 0), ">1", Ref(0, 2)}, "50"}, // only the top-left counts
        {"SUMIF", {Range(0, 0, 2, 0), 2, Range(1, 2, 1, 2)}, "30"},
        {"SUMIF", {Range(0, 0, 2, 0), "<>2", Range(0, 1, 2, 1)}, "#N/A"},
        {"SUMIF", {Range(0, 0, 2, 0), "=1", Range(0, 1, 2, 1)}, "0"}, // a text cell adds nothing
        {"SUMIF", {Range(0, 0, 2, 0), True()}, "#VALUE!"},
        {"SUMIF", {Range(0, 0, 2, 0), Ref(9, 9)}, "#VALUE!"}, // an empty criterion
        {"SUMIF", {5, ">1"}, "#VALUE!"},
        {"SUMIF", {Range(0, 0, 2, 0), Err(WBVAL_NUM)}, "#NUM!"},
        {"SUMIF", {Range(0, 0, 2, 0), ">0", Ref(kWBMaxRow, 0)}, "#VALUE!"},
        {"SUMIF", {Range(0, 0, 5, 0), ">=0"}, "6"}, // cells not stored are not visited
    });
}

TEST_F(FuncMathTest, SumProduct) {
    // The arrays must have the same shape, with a single value counting as one cell: 1 * 10 + 2 *
    // 20 + 3 * 30 = 140. Unlike SUM, an error inside a range counts as 0, and TRUE in a cell
    // counts as 1. A list of two areas multiplies them with each other as two arguments would, and
    // a reference across sheets is accepted only when it covers one sheet.
    RunCases({
        {"SUMPRODUCT", {Range(0, 0, 2, 0), Range(0, 2, 2, 2)}, "140"},
        {"SUMPRODUCT", {Range(0, 0, 2, 0), Range(0, 2, 1, 2)}, "#VALUE!"},
        {"SUMPRODUCT", {Range(0, 0, 2, 0), 2}, "#VALUE!"},
        {"SUMPRODUCT", {Range(0, 0, 0, 0), 2}, "2"},
        {"SUMPRODUCT", {5, True()}, "5"},
        {"SUMPRODUCT", {Range(0, 3, 0, 3), Ref(0, 0)}, "7"}, // the text cell "7" converts
        {"SUMPRODUCT", {Range(0, 0, 2, 1)}, "7"},            // text 0, TRUE 1, #N/A 0
        {"SUMPRODUCT", {"x"}, "#VALUE!"},
        {"SUMPRODUCT", {Err(WBVAL_NUM), 1}, "#NUM!"},
        {"SUMPRODUCT", {FuncArg::Area3D(Book(), 0, 1, {0, 0, 2, 0})}, "#REF!"},
        {"SUMPRODUCT", {FuncArg::Area3D(Book(), 0, 0, {0, 0, 2, 0}), Range(0, 0, 2, 0)}, "14"},
        {"SUMPRODUCT", {FuncArg::Multi(Sheet(), {{0, 0, 2, 0}, {0, 2, 2, 2}})}, "140"},
        {"SUMPRODUCT", {Range(0, 0, kWBMaxRow, 0), Range(0, 2, kWBMaxRow, 2)}, "140"},
        {"SUMPRODUCT", {Range(0, 0, 2, 0), FuncArg::Cell(nullptr, 0, 0)}, "#REF!"},
    });
}

TEST_F(FuncMathTest, RandFollowsTheMinimalStandardGenerator) {
    for (std::uint64_t seed :
         {std::uint64_t{1}, std::uint64_t{123456789}, std::uint64_t{2147483646}}) {
        // RAND and the peer have to start from the same state, so the peer gets the seed that
        // RandSeedFromTicks derives from the same ticks.
        SeedRand(seed);
        std::minstd_rand0 peer(
            static_cast<std::minstd_rand0::result_type>(RandSeedFromTicks(seed)));
        for (int i = 0; i < 10000; ++i) {
            double value = Call("RAND", {}).GetNumber();
            // The comparison is exact, so RAND must scale the state with this same factor. Each
            // state depends on the one before, so the first mismatch ends the test instead of
            // repeating through the remaining draws.
            ASSERT_EQ(value, peer() * 4.656612875245797e-10) << "seed " << seed << " draw " << i;
            ASSERT_GT(value, 0.0);
            ASSERT_LT(value, 1.0);
        }
    }
}

TEST_F(FuncMathTest, RandSeedNeverStallsAndComesFromTheClock) {
    // 0, 2147483647 and 4294967294 are all multiples of the generator's modulus 2147483647 and
    // would reduce to 0. A purely multiplicative generator never leaves 0, so the seed must be
    // moved into 1 to 2147483646.
    for (std::uint64_t ticks :
         {std::uint64_t{0}, std::uint64_t{2147483647}, std::uint64_t{4294967294},
          std::uint64_t{2147483646}, ~std::uint64_t{0}}) {
        std::int32_t seed = RandSeedFromTicks(ticks);
        EXPECT_GE(seed, 1) << ticks;
        EXPECT_LE(seed, 2147483646) << ticks;
        EXPECT_NE(NextRandState(seed), seed) << ticks;
    }
    // The same clock gives the same sequence after a reset.
    m_clock.AdvanceMilliseconds(98765);
    // The reset drops the generator's state, so the next RAND seeds itself from the clock again.
    // Without it the second call would continue the sequence instead of restarting it.
    ResetEngineContext();
    double first = Call("RAND", {}).GetNumber();
    ResetEngineContext();
    EXPECT_EQ(Call("RAND", {}).GetNumber(), first);
    // A single millisecond must be enough to change the first draw.
    m_clock.AdvanceMilliseconds(1);
    ResetEngineContext();
    EXPECT_NE(Call("RAND", {}).GetNumber(), first);
}

// The floating-point flags: underflow is no error; a stale flag from an
// earlier computation does not leak into the next call.
TEST_F(FuncMathTest, StaleMathFlagsDoNotLeak) {
    // Volatile keeps the compiler from working out the product in advance, so the overflow past
    // about 1.8e308 happens at run time and leaves its flag set for the calls below.
    volatile double huge = 1e308;
    volatile double overflow = huge * 10;
    (void)overflow;
    EXPECT_EQ(Show(Call("SQRT", {9})), "3");
    // The true result lies below half the smallest subnormal double, so it rounds to 0 and raises
    // underflow, which must not turn into #NUM!.
    EXPECT_EQ(Show(Call("EXP", {-745.2})), "0");
}
} // namespace
