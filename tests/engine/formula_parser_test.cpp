#include "engine/core/formula/fmla_parser.h"
#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/formula_text.h"
#include "engine/core/formula/token_walk.h"
#include "formula_test_env.h"
#include "formula_test_support.h"

#include <gtest/gtest.h>

namespace {
class FormulaParserTest : public FormulaTestBase {
protected:
    StandInFormulaEnv env;

    // Compiles in English mode as a cell formula; "" on failure.
    std::string Tokens(const std::string& text, bool relative = false, LONG baseRow = 0,
                       LONG baseCol = 0, BYTE* flags = nullptr, int* detail = nullptr) {
        CWBFmlaParser parser(&env, 0, 0, baseRow, baseCol, true, true);
        Bytes tokens;
        BYTE f = 0;
        WBError error = parser.Compile(text.c_str(), &tokens, &f, relative);
        // The detail code and the flags are handed out before the error check, so callers get them
        // from failed compiles too.
        if (detail != nullptr)
            *detail = parser.GetDetailCode();
        if (flags != nullptr)
            *flags = f;
        if (error != WBERR_NONE)
            return "error " + std::to_string(error);
        // Each successful compile is also checked for well-formed tokens, so tests that compare no
        // bytes still cover the structure.
        EXPECT_TRUE(ValidateTokens(tokens.data(), static_cast<int>(tokens.size()))) << text;
        return Hex(tokens);
    }
    int Detail(const std::string& text) {
        int detail = -1;
        EXPECT_EQ(Tokens(text, false, 0, 0, nullptr, &detail), "error 4") << text;
        return detail;
    }
};

TEST_F(FormulaParserTest, CompilesOperatorsLiteralsAndCalls) {
    // Operands come before their operator: in 1+2*3 the multiply 05 precedes the add 03. Jumps
    // count bytes: in IF(A1,1,2) the first skip is 7, for the 3-byte number and the 4-byte jump
    // after it. The jumps to the end hold one less than the distance, so the last one stores 3 for
    // the 4-byte call. CHOOSE offsets count from the start of their own table, whose three words
    // make the first offset 6.
    struct Case {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"1+2*3", "1e 01 00 1e 02 00 1e 03 00 05 03"},
        {"-2^2", "1e 02 00 13 1e 02 00 07"},
        {"2^-1", "1e 02 00 1e 01 00 13 07"},
        {"1%%  ", "1e 01 00 14 14"},
        {"1&2=3", "1e 01 00 1e 02 00 08 1e 03 00 0b"},
        {"1<=2", "1e 01 00 1e 02 00 0a"},
        {"1<>2", "1e 01 00 1e 02 00 0e"},
        {"1>=2", "1e 01 00 1e 02 00 0c"},
        {"+1", "1e 01 00 12"},
        {"70000", "1f 00 00 00 00 00 17 f1 40"},
        {"65535", "1e ff ff"},
        {"1.0", "1e 01 00"},
        {"0.5", "1f 00 00 00 00 00 00 e0 3f"},
        {"\"a\"\"b\"", "17 03 61 22 62"},
        {"\"\"", "17 00"},
        {"TRUE", "1d 01"},
        {"false", "1d 00"},
        {"TRUE()", "41 22 00"},
        {"!DIVZRO", "1c 07"},
        {"!na", "1c 2a"},
        {"ROUND(1.5,0)", "1f 00 00 00 00 00 00 f8 3f 1e 00 00 41 1b 00"},
        {"SUM(1,)", "1e 01 00 16 42 02 04 00"},
        {"SUM(A1)", "24 00 00 00 c0 19 10 00 00"},
        {"SUM(A1,B1)", "24 00 00 00 c0 24 00 00 01 c0 42 02 04 00"},
        {"SUM(,1)", "16 1e 01 00 42 02 04 00"},
        {"IF(A1,1,2)",
         "44 00 00 00 c0 19 02 07 00 1e 01 00 19 08 0a 00 1e 02 00 19 08 03 00 42 03 01 00"},
        {"IF(A1,1)", "44 00 00 00 c0 19 02 07 00 1e 01 00 19 08 03 00 42 02 01 00"},
        {"CHOOSE(1,2,3)", "1e 01 00 19 04 02 00 06 00 0d 00 14 00 1e 02 00 19 08 0a 00 1e 03 00 19 "
                          "08 03 00 42 03 64 00"},
        {"(A1,B1)", "24 00 00 00 c0 24 00 00 01 c0 10 15"},
        {"SUM((A1,B1))", "24 00 00 00 c0 24 00 00 01 c0 10 15 19 10 00 00"},
        {"A1:B2", "45 00 00 01 00 00 c0 01 c0"},
        {"B1:A2", "45 00 00 01 00 00 c0 01 c0"},
        {"B$1:$A2", "45 00 00 01 00 00 00 01 c0"},
        {"$A$1", "44 00 00 00 00"},
        {"1:A1", "1e 01 00 24 00 00 00 c0 11"}, // as the writer writes it
        {"A1+1", "44 00 00 00 c0 1e 01 00 03"},
        {"(1+2)*3", "1e 01 00 1e 02 00 03 15 1e 03 00 05"},
        {"  1 +  2 ", "1e 01 00 1e 02 00 03"},
        {"'Sheet 2'!A1", "5a 00 00 00 00 00 c0"},
        {"Sheet1!A1:B2", "5b 00 00 00 00 01 00 00 c0 01 c0"},
        {"'Sheet1:Sheet 2'!$B$3", "5a 00 00 02 00 01 00"},
        {"[Other.xls]Data!A1", "5a 00 00 00 00 00 c0"},
    };
    // Some cases come in pairs. 65535 still fits the two-byte number, while 70000 needs an
    // eight-byte one. B$1:$A2 has its corners sorted, and each $ moves with its row or column,
    // giving $A$1:B2.
    for (const Case& c : cases) {
        // Without a new environment, sheet references left by earlier cases could shift the index
        // 0 that the later ones expect.
        env = StandInFormulaEnv();
        EXPECT_EQ(Tokens(c.text), Hex(FromHex(c.tokens))) << c.text;
    }
}

TEST_F(FormulaParserTest, VolatileCallsLeadWithTheVolatileAttribute) {
    BYTE flags = 0;
    // The four attribute bytes stand before the whole expression, ahead of the call itself.
    EXPECT_EQ(Tokens("NOW()+1", false, 0, 0, &flags), "19 01 00 00 41 4a 00 1e 01 00 03");
    EXPECT_EQ(flags, CWBFormula::kVolatileCall);
    EXPECT_EQ(Tokens("1", false, 0, 0, &flags), "1e 01 00");
    // The flag describes one compile only and doesn't carry over from the NOW() before it.
    EXPECT_EQ(flags, 0);
}

TEST_F(FormulaParserTest, NamesAreFoundOrCreatedAndAddInsBecomeExternalNames) {
    // Name indexes count from one and the lookup ignores case, so "rate" finds entry 1. The
    // environment is kept through this test, which is why "Missing" becomes entry 2.
    env.names = {"Rate"};
    EXPECT_EQ(Tokens("rate*2"), "43 01 00 00 00 1e 02 00 05");
    EXPECT_EQ(Tokens("Missing"), "43 02 00 00 00");
    EXPECT_EQ(env.names.back(), "Missing");
    // An unknown function is stored as an external name pushed ahead of its arguments. The call
    // therefore counts 2 for one written argument.
    EXPECT_EQ(Tokens("MYFUNC(1)"), "39 00 00 01 00 00 00 1e 01 00 42 02 ff 00");
    EXPECT_EQ(env.extNames[2].back(), "MYFUNC");
    EXPECT_EQ(Tokens("Sheet1!Tax"), "59 01 00 01 00 00 00"); // the add-in entry came first
}

TEST_F(FormulaParserTest, RelativeModeStoresOffsetsFromTheBaseInReferenceClass) {
    struct Case {
        const char* text;
        // Offsets are the target minus the base, in two's complement: A1 from row 300 gives -300,
        // stored as d4 fe, and from column 1 gives -1, stored as ff. Parts fixed with $ ignore the
        // base. A lone reference gets 2c, but as an operand in A1+1 it gets 4c.
        LONG baseRow, baseCol;
        const char* tokens;
    } cases[] = {
        {"A1", 300, 0, "2c d4 fe 00 c0"},
        {"B2", 1, 1, "2c 00 00 00 c0"},
        {"A1", 0, 1, "2c 00 00 ff c0"},
        {"$A$1", 300, 5, "2c 00 00 00 00"},
        {"A1:B2", 1, 0, "2d ff ff 00 00 00 c0 01 c0"},
        {"A1+1", 300, 0, "4c d4 fe 00 c0 1e 01 00 03"},
        {"Sheet1!A1", 2, 0, "3a 00 00 fe ff 00 c0"},
    };
    for (const Case& c : cases) {
        env = StandInFormulaEnv();
        EXPECT_EQ(Tokens(c.text, true, c.baseRow, c.baseCol), Hex(FromHex(c.tokens))) << c.text;
    }
}

TEST_F(FormulaParserTest, SyntaxFailuresKeepTheirFirstDetailCode) {
    struct Case {
        // The code names what the parser needed where it stopped. ROUND takes two arguments, so
        // after ROUND(1 it wants a comma, and after ROUND(1,2 it wants the closing parenthesis and
        // finds another comma.
        const char* text;
        int detail;
    } cases[] = {
        {"ROUND(1)", kFmlaMissingComma},
        {"ROUND()", kFmlaFewArguments},
        {"ROUND(1,2,3)", kFmlaMissingClose},
        {"SUM(1", kFmlaMissingClose},
        {"(1", kFmlaMissingClose},
        {"(", kFmlaMissingClose},
        {"SUM(", kFmlaMissingClose},
        {"\"abc", kFmlaMissingQuote},
        {"A1 B1", kFmlaGeneral},
        {"#N/A", kFmlaGeneral},
        {"1+", kFmlaGeneral},
        {"()", kFmlaGeneral},
        {"1)", kFmlaGeneral},
        {"1 2", kFmlaGeneral},
        {"'Nowhere'!A1", kFmlaGeneral},
        {"!FMULA", kFmlaGeneral},
        {",", kFmlaGeneral},
        {"IF(1,2,3,4)", kFmlaMissingClose},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Detail(c.text), c.detail) << c.text;
    EXPECT_EQ(Detail("\"" + std::string(256, 'x') + "\""), kFmlaLongString);
    // The length is stored in one byte, so 255 characters, written ff, is the longest string that
    // fits.
    EXPECT_EQ(Tokens("\"" + std::string(255, 'x') + "\"").substr(0, 5), "17 ff");
}

TEST_F(FormulaParserTest, CallsNestThirtyDeepAndParenthesesSixtyFour) {
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "ABS(";
        text += "1";
        for (int i = 0; i < depth; ++i)
            text += ")";
        return text;
    };
    // Hex text can't begin with "error", so comparing five characters is enough to tell success
    // from failure.
    EXPECT_NE(Tokens(nested(30)).substr(0, 5), "error");
    EXPECT_EQ(Detail(nested(31)), kFmlaDeepCalls);
    auto parens = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
    EXPECT_NE(Tokens(parens(64)).substr(0, 5), "error");
    // Parentheses have a limit of their own, apart from the one for calls, and passing it gives
    // only the general code.
    EXPECT_EQ(Detail(parens(65)), kFmlaGeneral);
}

TEST_F(FormulaParserTest, TextsAtTheLengthLimitCompileOrFailCleanly) {
    // 1,024 characters of plain arithmetic.
    std::string sum = "1";
    // Each step adds two characters to an odd length, so the loop ends at 1023. The extra digit
    // then turns the last 1 into 11 and reaches 1024 exactly.
    while (sum.size() + 2 <= static_cast<std::size_t>(kFmlaMaxText))
        sum += "+1";
    ASSERT_EQ(sum.size(), 1023u);
    sum += "1";
    EXPECT_NE(Tokens(sum).substr(0, 5), "error");

    // The densest texts: IF and CHOOSE with empty arguments, nested.
    std::vector<std::string> dense;
    std::string choose = "CHOOSE(" + std::string(29, ',') + ")";
    std::string text;
    while (text.size() + choose.size() + 1 <= static_cast<std::size_t>(kFmlaMaxText))
        text += choose + "+";
    // Drops the trailing plus, which would otherwise be a syntax error and hide what the test is
    // after.
    dense.push_back(text.substr(0, text.size() - 1));
    text.clear();
    while (text.size() + 7 <= static_cast<std::size_t>(kFmlaMaxText))
        text += "IF(,,)+";
    dense.push_back(text.substr(0, text.size() - 1));
    std::string inner = "CHOOSE(" + std::string(29, ',') + ")";
    text = inner;
    // Each round wraps the text in 37 more characters. The length stops the loop first, after 26
    // rounds, with 27 nested calls in 999 characters, which is within the limit of 30.
    for (int i = 0; i < 28 && text.size() + 40 < static_cast<std::size_t>(kFmlaMaxText); ++i)
        text = "CHOOSE(" + text + std::string(29, ',') + ")";
    dense.push_back(text);
    dense.push_back(std::string(kFmlaMaxText - 1, '-') + "1");
    for (const std::string& t : dense) {
        ASSERT_LE(t.size(), static_cast<std::size_t>(kFmlaMaxText));
        std::string result = Tokens(t);
        // Either outcome is accepted, since these texts may exceed other limits. Any other error
        // code fails the test.
        EXPECT_TRUE(result.substr(0, 5) != "error" || result == "error 4") << t.substr(0, 40);
    }
}

TEST_F(FormulaParserTest, CompileReplacesTheBlockOnlyOnSuccess) {
    CWBFmlaParser parser(&env, 0, 0, 0, 0, true, true);
    CWBFormula* formula = nullptr;
    ASSERT_EQ(parser.Compile("1+2", &formula, false), WBERR_NONE);
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(formula->length, 7);
    CWBFormula* before = formula;
    EXPECT_EQ(parser.Compile("1+", &formula, false), WBERR_FORMULA_SYNTAX);
    // A failed compile must leave both the pointer and the block as they were, so a cell can keep
    // its old formula.
    EXPECT_EQ(formula, before);
    EXPECT_EQ(formula->length, 7);
    ASSERT_EQ(parser.Compile("NOW()", &formula, false), WBERR_NONE);
    // Also 7 bytes, 4 for the attribute and 3 for the call, so the length can't show that the
    // block was replaced; the flags and tokens below do.
    EXPECT_EQ(formula->length, 7);
    EXPECT_EQ(formula->flags, CWBFormula::kVolatileCall);
    EXPECT_EQ(Hex(Bytes(formula->Tokens(), formula->Tokens() + formula->length)),
              "19 01 00 00 41 4a 00");
    // The block belongs to the caller, who has to free it.
    FreeFormula(formula);
}

// A host that answers a name's creation by compiling a formula of its own
// must not disturb the compile that is still running.
TEST_F(FormulaParserTest, ACompileFromACallbackLeavesTheOuterCompileAlone) {
    // The name sits inside CHOOSE inside IF, so the callback runs while both calls are still open
    // and their jumps are unfinished.
    const std::string outer = "IF(SUM(1,2),CHOOSE(2,NewName,4),5)";
    env.names = {"NewName"};
    std::string reference = Tokens(outer);

    env = StandInFormulaEnv();
    std::string inner;
    // Set after the environment is replaced, as the assignment above would discard it. The name is
    // now unknown and gets created as entry 1, the index it had in the reference run.
    env.onFindName = [&] {
        // The inner compile has its own environment, so any difference in the outer tokens would
        // come from state shared between parsers.
        StandInFormulaEnv other;
        CWBFmlaParser nested(&other, 0, 0, 0, 0, false, true);
        Bytes tokens;
        BYTE flags = 0;
        if (nested.Compile("INDIRECT(\"A1\")*IF(1,2,3)", &tokens, &flags, false) == WBERR_NONE)
            inner = Hex(tokens);
    };
    EXPECT_EQ(Tokens(outer), reference);
    // Proves that the callback ran and its compile succeeded; without this the test could pass
    // with no nesting at all.
    EXPECT_FALSE(inner.empty());
}
} // namespace
