/*
 * Checks how token bytes are turned back into formula text. Some tests compile text first and
 * compare the round trip; others feed hand-written bytes to reach streams that the parser is not
 * asked to produce. Both directions share one StandInFormulaEnv per test, so the sheet and name
 * indices stored while compiling are resolved against the same lists when writing.
 */
#include "engine/core/formula/fmla_parser.h"
#include "engine/core/formula/formula_text.h"
#include "formula_test_env.h"
#include "formula_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
class FormulaTextTest : public FormulaTestBase {
protected:
    StandInFormulaEnv env;

    // A failed compile is reported with its text but does not stop the test, so the caller goes on
    // with whatever tokens were left. With relative set, references are stored as offsets from the
    // base cell.
    Bytes Compile(const std::string& text, bool relative = false, LONG baseRow = 0,
                  LONG baseCol = 0) {
        CWBFmlaParser parser(&env, 0, 0, baseRow, baseCol, true, true);
        Bytes tokens;
        BYTE flags = 0;
        EXPECT_EQ(parser.Compile(text.c_str(), &tokens, &flags, relative), WBERR_NONE) << text;
        return tokens;
    }
    std::string Text(const Bytes& tokens, LONG baseRow = 0, LONG baseCol = 0) {
        CWBFormulaTextContext context{&env, baseRow, baseCol, true};
        return FormulaText(context, tokens.data(), static_cast<int>(tokens.size()));
    }
};

// Text -> tokens -> text gives the text back, and compiling that again
// gives the same tokens.
TEST_F(FormulaTextTest, WrittenTextCompilesBackToTheSameTokens) {
    // The name must exist before compiling for its position to be fixed. The texts are compared
    // exactly, so each is spelled the way the writer spells it, as with 1E-07.
    env.names = {"Rate"};
    const char* texts[] = {
        "1+2*3",
        "(1+2)*3",
        "-2^2",
        "2^-1",
        "1%%",
        "+A1",
        "A1<>B1",
        "A1<=B1",
        "A1>=$B$1",
        "A1&\"x\"",
        "\"a\"\"b\"",
        "\"\"",
        "TRUE",
        "FALSE",
        "TRUE()",
        "!DIVZRO",
        "!NUL",
        "!NA",
        "!REF",
        "!NME",
        "!NUM",
        "!VAL",
        "IF(A1,1,2)",
        "IF(A1,1)",
        "IF(A1,IF(B1,1,2),3)",
        "IF(A1,1,)",
        "CHOOSE(2,\"a\",B1:C3,3)",
        "SUM(A1)",
        "SUM(A1,B1)",
        "SUM(1,)",
        "SUM(,1)",
        "SUM((A1,B1))",
        "(A1,B1)",
        "ROUND(1.5,0)",
        "NOW()+1",
        "$A1:B$2",
        "'Sheet 2'!A1",
        "Sheet1!A1:B2",
        "'Sheet1:Sheet 2'!$B$3",
        "Sheet1:Sheet3!A1",
        "[Other.xls]Data!A1",
        "Rate*2",
        "MYFUNC(1,2)",
        "70000",
        "0.5",
        "1.5E+300",
        "1E-07",
        "A1:IV65536",
    };
    for (const char* text : texts) {
        Bytes tokens = Compile(text);
        std::string written = Text(tokens);
        EXPECT_EQ(written, text);
        EXPECT_EQ(Hex(Compile(written)), Hex(tokens)) << text;
    }
}

// Compiled at row 300, column 1, A1 becomes the offsets -300 and -1. Written for row 301, column
// 2, it reads B2, while the parts marked with $ stay put.
TEST_F(FormulaTextTest, RelativeTokensAreWrittenForTheirBaseCell) {
    Bytes tokens = Compile("A1+B$2:$C3", true, 300, 1);
    EXPECT_EQ(Text(tokens, 300, 1), "A1+B$2:$C3");
    EXPECT_EQ(Text(tokens, 301, 2), "B2+C$2:$C4");
    // The offsets are -1 in both directions. From the first cell they wrap to row 65535 and column
    // 255, which is IV65536; from row 1, column 1 they reach A1.
    EXPECT_EQ(Text(FromHex("2c ff ff ff c0"), 0, 0), "IV65536");
    EXPECT_EQ(Text(FromHex("2c ff ff ff c0"), 1, 1), "A1");
}

// The message replaces the whole text, including pieces already written, and ends in the function
// number or token code in hex: e7 03 is read low byte first as 3e7. Function 1 is IF, so one
// argument is too few and four are too many.
TEST_F(FormulaTextTest, WhatTheWriterCannotShowBecomesAMessage) {
    struct Case {
        const char* what;
        const char* tokens;
        const char* text;
    } cases[] = {
        {"unknown function number", "1e 01 00 42 01 e7 03", "!FUNC 3e7"},
        {"number past the table", "41 5b 01", "!FUNC 15b"},
        {"count below the minimum", "1e 01 00 42 01 01 00", "!FUNC 1"},
        {"count above the maximum", "1e 01 00 1e 01 00 1e 01 00 1e 01 00 42 04 01 00", "!FUNC 1"},
        {"command-equivalent bit", "42 00 4a 80", "!FUNC 804a"},
        {"shared-formula anchor", "01 00 00 00 00", "!UNPRS 1"},
        {"array constant", "60 00 00 00 00 00 00 00", "!UNPRS 60"},
        {"operator without operands", "1e 01 00 03", "!UNPRS 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(FromHex(c.tokens)), c.text) << c.what;
}

TEST_F(FormulaTextTest, FiftyPendingPiecesFitAndTheFiftyFirstDoesNot) {
    Bytes tokens;
    for (int i = 0; i < 50; ++i)
        tokens.insert(tokens.end(), {0x1E, 0x01, 0x00});
    // 49 additions join 50 numbers into 50 digits and 49 plus signs, 99 characters.
    for (int i = 0; i < 49; ++i)
        tokens.push_back(0x03);
    EXPECT_EQ(Text(tokens).size(), 99u);
    // The TRUE or FALSE token in front takes the first place, so the last of the 50 numbers is the
    // 51st pending piece and its code, 1e, is reported.
    tokens.insert(tokens.begin(), {0x1D, 0x01});
    EXPECT_EQ(Text(tokens), "!UNPRS 1e"); // the token that did not fit
}

// In these streams the first word after the token code is an index into extSheets. Entry 1 has
// negative sheets and is the deleted one.
TEST_F(FormulaTextTest, SheetPartsAreQuotedAsOneAndDeletedSheetsShowAsRef) {
    env.extSheets = {{0, 0, 2}, {0, -1, -1}, {0, 0, 0}, {1, 0, 0}};
    env.sheets = {"Sheet 1", "Sheet2", "Sheet 3"};
    EXPECT_EQ(Text(FromHex("5a 00 00 00 00 00 c0")), "'Sheet 1:Sheet 3'!A1");
    EXPECT_EQ(Text(FromHex("5a 01 00 00 00 00 c0")), "!REF!A1");
    EXPECT_EQ(Text(FromHex("5b 02 00 00 00 01 00 00 00 01 00")), "'Sheet 1'!$A$1:$B$2");
    EXPECT_EQ(Text(FromHex("5a 03 00 00 00 00 c0")), "[Other.xls]Data!A1");
    // Entry 2 stores position 0, not a name, so it now shows the new sheet name, with the
    // apostrophe doubled inside the quotes.
    env.sheets = {"It's"};
    EXPECT_EQ(Text(FromHex("5a 02 00 00 00 00 c0")), "'It''s'!A1");
    EXPECT_EQ(Text(FromHex("5a 07 00 00 00 00 c0")), "!REF!A1"); // no such entry
}

TEST_F(FormulaTextTest, OutputIsCutToTheCallersBuffer) {
    Bytes tokens = Compile("\"abcdef\"");
    CWBFormulaTextContext context{&env, 0, 0, true};
    char buffer[5];
    // The fill makes a missing terminator visible. The size counts the terminator while the result
    // does not, so 5 bytes hold 4 characters and 1 byte holds an empty string.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(FormulaText(context, tokens.data(), static_cast<int>(tokens.size()), buffer, 5), 4);
    EXPECT_STREQ(buffer, "\"abc");
    char one[1] = {'x'};
    EXPECT_EQ(FormulaText(context, tokens.data(), static_cast<int>(tokens.size()), one, 1), 0);
    EXPECT_EQ(one[0], '\0');
}

// A file may hold a union as a call's argument without ptgParen; written
// bare, its separator would split the argument in two.
TEST_F(FormulaTextTest, AUnionPassedToACallKeepsItsParentheses) {
    // The union is the single argument of SUM, first as a function token and then as the sum
    // attribute. With no call around it, as in the third stream, no parentheses are added.
    EXPECT_EQ(Text(FromHex("24 00 00 00 c0 24 00 00 01 c0 10 42 01 04 00")), "SUM((A1,B1))");
    EXPECT_EQ(Text(FromHex("24 00 00 00 c0 24 00 00 01 c0 10 19 10 00 00")), "SUM((A1,B1))");
    EXPECT_EQ(Text(FromHex("24 00 00 00 c0 24 00 00 01 c0 10")), "A1,B1");
    Bytes tokens = Compile("SUM((A1,B1))");
    // Parentheses already present in the compiled text must not be doubled.
    EXPECT_EQ(Text(tokens), "SUM((A1,B1))");
}

TEST_F(FormulaTextTest, ErrorAndMissingPiecesWriteTheirTexts) {
    // The 17 here is the operand of the error token 1c, not a string token.
    EXPECT_EQ(Text(FromHex("2a 00 00 00 00 1c 17 03")), "!REF+!REF");
    // A value other than 1 still counts as TRUE.
    EXPECT_EQ(Text(FromHex("1d 05")), "TRUE");
    EXPECT_EQ(Text(FromHex("43 09 00 00 00")), "!NME"); // a name the book does not have
    EXPECT_EQ(Text(FromHex("26 00 00 00 00 03 00 02 00 00 00 1e 02 00")),
              "2"); // memory token skipped
}
} // namespace
