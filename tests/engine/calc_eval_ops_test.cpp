// The evaluator's operators and operands, written as formula text and run
// as cell formulas (a reference result is dereferenced as the chain does).
#include "calc_eval_test_support.h"

#include "engine/core/calc/evaluator_ops.h"

namespace {
struct EvalCase {
    const char* formula;
    const char* expected;
};

class CalcEvalOpsTest : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        // A2 is left empty; the cases below rely on it for a missing cell.
        Number(0, 0, 2);       // A1
        Text(2, 0, "3");       // A3
        Text(3, 0, "x");       // A4
        Text(4, 0, "abc");     // A5
        Error(5, 0, WBVAL_NA); // A6
        Number(0, 1, 10);      // B1
        Number(1, 1, 20);      // B2
        Number(0, 0, 5, 1);    // Sheet2!A1
        Number(0, 0, 7, 2);    // Sheet3!A1
    }
};

TEST_F(CalcEvalOpsTest, OperatorsAndOperandsGiveTheirValues) {
    // With two errors the left one wins: NA()+1/0 is #N/A, (1/0)&NA() is #DIV/0!. Powers fail on
    // overflow, since 2^1024 is above the largest double, but 2^-1080 is below the smallest and
    // becomes 0. 5% shows the double nearest to 0.05 in 17 digits.
    const EvalCase cases[] = {
        {"1+2*3", "7"},
        {"7-10", "-3"},
        {"1/0", "#DIV/0!"},
        {"(-8)^(1/3)", "#NUM!"},
        {"2^1024", "#NUM!"},
        {"0^-1", "#NUM!"},
        {"0^0", "1"},
        {"2^-1080", "0"}, // underflow is no error
        {"2^10", "1024"},
        {"\"abc\"&1", "\"abc1\""},
        {"1&TRUE", "\"1TRUE\""},
        {"+\"abc\"", "\"abc\""},
        {"-\"abc\"", "#VALUE!"},
        {"-\"3\"", "-3"},
        {"5%", "0.050000000000000003"},
        {"1<2", "TRUE"},
        {"2<=1", "FALSE"},
        {"\"a\"=\"A\"", "TRUE"},
        {"\"b\">\"A\"", "TRUE"},
        {"1<>1", "FALSE"},
        {"3>=3", "TRUE"},
        {"1/0=1", "#DIV/0!"},
        {"1+NA()", "#N/A"},
        {"NA()+1/0", "#N/A"},
        {"(1/0)&NA()", "#DIV/0!"},
        {"A1+A2", "2"}, // a missing cell reads 0
        {"A1*A3", "6"}, // the text 3 reads as a number
        {"A1+A4", "#VALUE!"},
        {"A5", "\"abc\""}, // a cell formula =A5 gives the text
        {"A6*1", "#N/A"},
        {"A2", "empty"}, // the caller makes it 0
        {"Sheet2!A1+Sheet3!A1", "12"},
        {"TRUE+1", "2"},
        {"1.5E+300*1E+300", "#NUM!"},
    };
    for (const EvalCase& c : cases)
        EXPECT_EQ(Eval(c.formula), c.expected) << c.formula;
}

TEST_F(CalcEvalOpsTest, ImplicitIntersectionUsesTheEvaluatedCell) {
    // B1:B2 seen from row 2 (C2) is B2; from row 100 it meets nothing.
    EXPECT_EQ(EvalAt(1, 2, "B1:B2"), "20");
    EXPECT_EQ(EvalAt(99, 2, "B1:B2+0"), "#VALUE!");
}

TEST_F(CalcEvalOpsTest, ConcatenationIsCutAt16383Characters) {
    // The 16,000 + 1,000 characters are cut to 16,383, which leaves room for 383 of the second
    // operand; a final b shows that it was shortened and not dropped.
    std::string formula = "REPT(\"a\",16000)&REPT(\"b\",1000)";
    CWBFmlaCell* cell = nullptr;
    ASSERT_EQ(Sheet()->SetCellFormula(0, 5, formula.c_str(), 0), WBERR_NONE);
    cell = FormulaCell(0, 5);
    ASSERT_NE(cell, nullptr);
    CWBValue result;
    // Evaluates into a separate value, so the length checked is that of the operator's result and
    // not of what the cell stored.
    EvaluateFormulaCell(*cell, result);
    ASSERT_TRUE(result.IsText());
    std::string text = result.GetText();
    EXPECT_EQ(text.size(), 16383u);
    EXPECT_EQ(text.back(), 'b');
}

TEST_F(CalcEvalOpsTest, CheckedPowerAgreesWithTheMathsFlags) {
    struct PowerCase {
        double base, exponent;
        bool ok;
        double value;
    };
    // A negative base needs a whole exponent: (-2)^3 is -8, while -8 to the double nearest 1/3 has
    // no real result. Underflow counts as success, 10^-400 giving 0.
    const PowerCase cases[] = {
        {2, 0.5, true, std::sqrt(2.0)},
        {-8, 1.0 / 3, false, 0},
        {2, 1024, false, 0},
        {0, -1, false, 0},
        {0, 0, true, 1},
        {10, -400, true, 0},
        {-2, 3, true, -8},
    };
    for (const PowerCase& c : cases) {
        // No successful case expects -1, so a result left unwritten is noticed. Where the power
        // fails, only the return value is checked.
        double result = -1;
        EXPECT_EQ(CheckedPower(c.base, c.exponent, &result), c.ok) << c.base << "^" << c.exponent;
        if (c.ok) {
            EXPECT_EQ(result, c.value) << c.base << "^" << c.exponent;
        }
    }
}

// Reference operators keep their reference: the results are shown as they
// come off the stack.
TEST_F(CalcEvalOpsTest, ReferenceOperatorsBuildAreas) {
    auto ref = [](BYTE row, BYTE col) { return std::vector<BYTE>{ptgRef, row, 0, col, 0xC0}; };
    // Takes the corners one after the other, but the token holds both rows before both columns.
    auto area = [](BYTE r1, BYTE c1, BYTE r2, BYTE c2) {
        return std::vector<BYTE>{ptgArea, r1, 0, r2, 0, c1, 0xC0, c2, 0xC0};
    };
    auto join = [](std::initializer_list<std::vector<BYTE>> parts) {
        std::vector<BYTE> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const std::vector<BYTE> one = {ptgInt, 1, 0};
    const std::vector<BYTE> onSheet2 = {ptgRef3d, 0, 0, 0, 0, 0, 0xC0};
    // onSheet2 names entry 0 in its bytes, so the new entry must get that number.
    ASSERT_EQ(m_book->AddExtSheet(m_book, 1, 1), 0); // Sheet2
    struct TokenCase {
        const char* what;
        std::vector<BYTE> tokens;
        const char* expected;
    };
    // Operators follow their operands. An intersection with nothing in common, on another sheet
    // included, is #NULL!, but a union across sheets is #VALUE!, as is a number where a reference
    // is needed. Corners given as C3 and A1 are sorted, and parentheses and unary plus leave a
    // reference as it is.
    const TokenCase cases[] = {
        {"A1:B2 B2:C3", join({area(0, 0, 1, 1), area(1, 1, 2, 2), {ptgIsect}}), "area B2:B2"},
        {"A1:B2 C3:D4", join({area(0, 0, 1, 1), area(2, 2, 3, 3), {ptgIsect}}), "#NULL!"},
        {"A1:B2 Sheet2!A1", join({area(0, 0, 1, 1), onSheet2, {ptgIsect}}), "#NULL!"},
        {"A1:B2 1", join({area(0, 0, 1, 1), one, {ptgIsect}}), "#VALUE!"},
        {"#N/A A1", join({{ptgErr, 42}, ref(0, 0), {ptgIsect}}), "#N/A"},
        {"A1:C3 range", join({ref(0, 0), ref(2, 2), {ptgRange}}), "area A1:C3"},
        {"C3:A1 range", join({ref(2, 2), ref(0, 0), {ptgRange}}), "area A1:C3"},
        {"A1:1 range", join({ref(0, 0), one, {ptgRange}}), "#VALUE!"},
        {"A1,B2:C3", join({ref(0, 0), area(1, 1, 2, 2), {ptgUnion}}), "refs"},
        {"A1,1", join({ref(0, 0), one, {ptgUnion}}), "#VALUE!"},
        {"A1,Sheet2!A1", join({ref(0, 0), onSheet2, {ptgUnion}}), "#VALUE!"},
        {"(A1)", join({ref(0, 0), {ptgParen}}), "ref A1"},
        {"+A1", join({ref(0, 0), {ptgUplus}}), "ref A1"},
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(EvalTokens(c.tokens), c.expected) << c.what;
}

TEST_F(CalcEvalOpsTest, AUnionFeedsAWalkerAreaByArea) {
    Number(1, 2, 3); // C2
    // The inner parentheses make the comma a union, so SUM gets one argument: 2 from A1, then 10,
    // 20 and 3 from B1:C2 with C1 empty.
    EXPECT_EQ(Eval("SUM((A1,B1:C2))"), "35");
}
} // namespace
