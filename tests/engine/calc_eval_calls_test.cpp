// Function calls, the stack guards, and IF and CHOOSE with and without
// their attribute jumps.
#include "calc_eval_test_support.h"

#include "engine/core/book/book_formula_env.h"

namespace {
std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> parts) {
    std::vector<BYTE> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}
// The operand is two bytes, low byte first, so n may run from 0 to 65535; 300 becomes 0x2C, 0x01.
std::vector<BYTE> Int(int n) {
    return {ptgInt, static_cast<BYTE>(n & 0xFF), static_cast<BYTE>(n >> 8)};
}
// Value-class codes of the classed tokens.
constexpr BYTE ValueClass(BYTE base) {
    // The low five bits name the token and the bits above them its class, so the mask drops
    // whatever class base has before the value class goes in.
    return static_cast<BYTE>((base & 0x1F) | kPtgClassValue);
}
std::vector<BYTE> FuncVar(int count, int number) {
    return {ValueClass(ptgFuncVar), static_cast<BYTE>(count), static_cast<BYTE>(number & 0xFF),
            static_cast<BYTE>(number >> 8)};
}
// Unlike FuncVar, this token has no count byte: the function takes a fixed number of arguments.
std::vector<BYTE> Func(int number) {
    return {ValueClass(ptgFunc), static_cast<BYTE>(number & 0xFF), static_cast<BYTE>(number >> 8)};
}
std::vector<BYTE> Repeat(const std::vector<BYTE>& token, int n) {
    std::vector<BYTE> all;
    for (int i = 0; i < n; ++i)
        all.insert(all.end(), token.begin(), token.end());
    return all;
}

class CalcEvalCallsTest : public EvalTest {
protected:
    // The tokens the parser writes for text.
    std::vector<BYTE> Compiled(const char* text) {
        CWBBookFormulaEnv env(*m_book, Sheet());
        CWBFmlaParser parser(&env, 0, 0, 0, 0, true, true);
        std::vector<BYTE> tokens;
        BYTE flags = 0;
        // EXPECT does not stop the test, so after a failed compile callers get whatever tokens
        // were written.
        EXPECT_EQ(parser.Compile(text, &tokens, &flags, false), WBERR_NONE) << text;
        return tokens;
    }
    // The function token of an IF or CHOOSE (the last token) renumbered to
    // a function that does not exist: reaching it ends in the formula error.
    std::vector<BYTE> WithoutRecord(const char* text) {
        std::vector<BYTE> tokens = Compiled(text);
        // A failed compile can leave a stream too short for the indexing from its end below.
        if (tokens.size() < 4)
            return tokens;
        // The last four bytes are the code, the argument count and the function number in two
        // bytes. Only the number is overwritten, so the stream keeps its length and the jumps
        // before it still land where they did.
        EXPECT_EQ(BaseCode(tokens[tokens.size() - 4]), ptgFuncVar) << text;
        WriteWord(&tokens[tokens.size() - 2], 1000);
        return tokens;
    }
};

TEST_F(CalcEvalCallsTest, FunctionsAndArgumentWalkers) {
    // A1:A3 hold 1, 2 and an error: SUM passes the error on, COUNTA counts it as a third value.
    Number(0, 0, 1);
    Number(1, 0, 2);
    Error(2, 0, WBVAL_NA);
    // The nested cases check what lies beneath a branch on the stack: in
    // 10*CHOOSE(1,IF(1,3,4),5)+1 the 10 has to wait below both calls, giving 10*3+1.
    // IF(0,1)+IF(0,2) adds two missing branches, FALSE + FALSE, to 0.
    const struct {
        const char* formula;
        const char* expected;
    } cases[] = {
        {"SUM(A1:A2)", "3"},
        {"SUM(A1:A3)", "#N/A"},
        {"COUNTA(A1:A3)", "3"},
        {"AVERAGE(1,)", "#VALUE!"},
        {"ABS(-4)", "4"},
        {"PI()*0+1", "1"},
        {"IF(1/0,1,2)", "#DIV/0!"},
        {"IF(0,1)", "FALSE"},
        {"IF(1,2)", "2"},
        {"IF(0,1,2)", "2"},
        {"IF(\"x\",1,2)", "#VALUE!"},
        {"CHOOSE(3,1,2)", "#VALUE!"},
        {"CHOOSE(0,1,2)", "#VALUE!"},
        {"CHOOSE(-1,1,2)", "#VALUE!"},
        {"CHOOSE(2,\"p\",\"q\",\"r\")", "\"q\""},
        {"CHOOSE(NA(),1,2)", "#N/A"},
        {"1+IF(0,5)", "1"},
        {"10*CHOOSE(1,IF(1,3,4),5)+1", "31"},
        {"SUM(IF(1,A1:A2,0))", "3"},
        {"SUM(A1:A2)+SUM(5)", "8"},
        {"IF(0,1,TRUE())", "TRUE"},
        {"CHOOSE(2,1,PI())>3", "TRUE"},
        {"IF(0,1)+IF(0,2)", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.formula), c.expected) << c.formula;
}

TEST_F(CalcEvalCallsTest, TheBranchTakenSkipsTheFunctionToken) {
    // Renumbered IF and CHOOSE tokens show whether the evaluator ran them.
    EXPECT_EQ(EvalTokens(WithoutRecord("IF(1,2)")), "2");
    EXPECT_EQ(EvalTokens(WithoutRecord("IF(0,1,2)")), "2");
    // An error condition takes neither branch, yet it too jumps past the token and is itself the
    // result.
    EXPECT_EQ(EvalTokens(WithoutRecord("IF(NA(),1,2)")), "#N/A");
    EXPECT_EQ(EvalTokens(WithoutRecord("CHOOSE(2,1,2,3)")), "2");
    // An IF without a false branch and a CHOOSE out of range reach theirs.
    EXPECT_EQ(EvalTokens(WithoutRecord("IF(0,1)")), "#FORMULA");
    EXPECT_EQ(EvalTokens(WithoutRecord("CHOOSE(4,1,2,3)")), "#FORMULA");
}

// Other programs write IF and CHOOSE as plain calls: all arguments are
// pushed and the record chooses.
TEST_F(CalcEvalCallsTest, PlainIfAndChooseChooseForThemselves) {
    const std::vector<BYTE> choose = {0x1e, 0x02, 0x00, 0x17, 0x01, 0x70, 0x17, 0x01,
                                      0x71, 0x17, 0x01, 0x72, 0x42, 0x04, 0x64, 0x00};
    EXPECT_EQ(EvalTokens(choose), "\"q\"");
    Number(1, 0, 4);   // A2
    Text(1, 1, "abc"); // B2
    // IF(A2>3,B2&"x",1/0)
    const std::vector<BYTE> plainIf = Join({{ValueClass(ptgRef), 1, 0, 0, 0xC0},
                                            Int(3),
                                            {ptgGT},
                                            {ValueClass(ptgRef), 1, 0, 1, 0xC0},
                                            {ptgStr, 1, 'x'},
                                            {ptgConcat},
                                            Int(1),
                                            Int(0),
                                            {ptgDiv},
                                            FuncVar(3, kFuncIf)});
    // A2 is 4, so the condition holds. The third argument has already become #DIV/0! on the stack,
    // and the function must drop it rather than pass it on.
    EXPECT_EQ(EvalTokens(plainIf), "\"abcx\"");
    // Two arguments mean a condition and one branch; with 0 as the condition the result is FALSE.
    const std::vector<BYTE> plainIfFalse = Join({Int(0), Int(1), FuncVar(2, kFuncIf)});
    EXPECT_EQ(EvalTokens(plainIfFalse), "FALSE");
    // The count of 3 includes the index, so index 3 points beyond the two choices.
    const std::vector<BYTE> plainChooseOut =
        Join({Int(3), Int(1), Int(2), FuncVar(3, kFuncChoose)});
    EXPECT_EQ(EvalTokens(plainChooseOut), "#VALUE!");
}

// Streams that would take the evaluator off its part of the stack end
// with the formula error, and the stack is back at its base.
TEST_F(CalcEvalCallsTest, StreamsThatLeaveTheStackGiveTheFormulaError) {
    // Looks down from the last slot for a number without a function, so the case below does not
    // depend on which numbers are in use. The assertion catches a full table, where the search
    // ends at 0.
    int unknown = kWBFuncSlots - 1;
    while (unknown > 0 && FuncByNumber(unknown) != nullptr)
        --unknown;
    ASSERT_GT(unknown, 0);
    // Broken streams stand beside close ones that must work: 100 values fill the stack and need 99
    // additions to leave one, while a 101st has no slot. Two values left over are as wrong as
    // none, since a formula must end with exactly one.
    const struct {
        const char* what;
        std::vector<BYTE> tokens;
        const char* expected;
    } cases[] = {
        {"empty stream", {}, "#FORMULA"},
        {"operator without operands", {ptgAdd}, "#FORMULA"},
        {"operator with one operand", Join({Int(1), {ptgMul}}), "#FORMULA"},
        {"unary operator alone", {ptgUminus}, "#FORMULA"},
        {"two values left", Join({Int(1), Int(2)}), "#FORMULA"},
        {"count above what was pushed", Join({Int(1), FuncVar(2, kFuncSum)}), "#FORMULA"},
        {"fixed function without its argument", Func(24), "#FORMULA"},
        {"count below the minimum", FuncVar(0, kFuncSum), "#FORMULA"},
        {"count above the maximum", Join({Int(1), Int(2), FuncVar(2, 24)}), "#FORMULA"},
        {"function 1000", Join({Int(1), FuncVar(1, 1000)}), "#FORMULA"},
        {"function number with bit 15", Join({Int(1), FuncVar(1, 0x8004)}), "#FORMULA"},
        {"empty registry entry", Join({Int(1), FuncVar(1, unknown)}), "#FORMULA"},
        {"ptgArray",
         {static_cast<BYTE>((ptgArray & 0x1F) | kPtgClassArray), 0, 0, 0, 0, 0, 0, 0},
         "#FORMULA"},
        {"ptgExp", {ptgExp, 0, 0, 0, 0}, "#FORMULA"},
        {"ptgTbl", {ptgTbl, 0, 0, 0, 0}, "#FORMULA"},
        {"code 0x18", {0x18}, "#FORMULA"},
        {"code 0x00", {0x00}, "#FORMULA"},
        {"code 0x80", {0x80}, "#FORMULA"},
        {"token past the end", {ptgNum, 0, 0}, "#FORMULA"},
        {"skip past the end", Join({Int(1), {ptgAttr, kAttrSkip, 50, 0}}), "#FORMULA"},
        {"if without a condition", {ptgAttr, kAttrIf, 0, 0}, "#FORMULA"},
        {"if whose error jump goes back", Join({{ptgErr, 42}, {ptgAttr, kAttrIf, 0, 0}}),
         "#FORMULA"},
        {"sum without an argument", {ptgAttr, kAttrSum, 0, 0}, "#FORMULA"},
        {"100 values summed", Join({Repeat(Int(1), 100), Repeat({ptgAdd}, 99)}), "100"},
        {"101 values", Join({Repeat(Int(1), 101), Repeat({ptgAdd}, 100)}), "#FORMULA"},
        {"sum attribute", Join({Int(4), {ptgAttr, kAttrSum, 0, 0}}), "4"},
        {"volatile and space marks",
         Join({{ptgAttr, kAttrVolatile, 0, 0}, Int(4), {ptgAttr, kAttrSpace, 1, 0}}), "4"},
        {"memory token", Join({{ptgMemFunc, 3, 0}, Int(6)}), "6"},
        {"deleted references", Join({{ptgRefErr, 0, 0, 0, 0}}), "#REF!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EvalTokens(c.tokens), c.expected) << c.what;
}

TEST_F(CalcEvalCallsTest, AnEvaluationHighOnTheStackStaysInsideIt) {
    CWBValueStack& stack = ValueStack();
    // Slots run from 0 to 99. From top 97 the two operands take slots 98 and 99; from 98 the
    // second would need slot 100. A function without arguments still needs one slot for its
    // result, which is there from 98 but not from 99.
    const struct {
        int top;
        std::vector<BYTE> tokens;
        const char* expected;
    } cases[] = {
        {97, Join({Int(1), Int(2), {ptgAdd}}), "3"},
        {98, Join({Int(1), Int(2), {ptgAdd}}), "#FORMULA"},
        {98, Func(kFuncTrue), "TRUE"},
        {99, Func(kFuncTrue), "#FORMULA"},
        {99, Int(1), "#FORMULA"},
    };
    for (const auto& c : cases) {
        // Puts the value i in slot i, so the check after the evaluation can tell whether the
        // topmost of these was overwritten.
        for (int i = 0; i <= c.top; ++i)
            stack.Push()->SetNumber(i);
        ASSERT_EQ(stack.Top(), c.top);
        EXPECT_EQ(EvalTokens(c.tokens), c.expected) << "from top " << c.top;
        EXPECT_EQ(stack.Top(), c.top);
        EXPECT_EQ(stack.Slot(c.top)->GetNumber(), c.top) << "the slots below are left alone";
        // The next case counts its pushes from an empty stack, and leftovers would break its check
        // of the top.
        stack.Reset();
    }
}

TEST_F(CalcEvalCallsTest, EvalCellNowStoresAResultWithoutTheChain) {
    // With automatic recalculation off and no Recalc call, the 42 has to come from the evaluation
    // that entering the formula does itself.
    m_book->SetAutoRecalc(0);
    Number(0, 0, 21);
    ASSERT_EQ(Sheet()->SetCellFormula(0, 1, "A1*2", 0), WBERR_NONE);
    ASSERT_NE(FormulaCell(0, 1), nullptr);
    EXPECT_EQ(Show(FormulaCell(0, 1)->Value()), "42");
    ASSERT_EQ(Sheet()->SetCellFormula(0, 2, "A9", 0), WBERR_NONE);
    EXPECT_EQ(Show(FormulaCell(0, 2)->Value()), "0") << "an empty result is stored as 0";
}
} // namespace
