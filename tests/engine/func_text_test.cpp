// The text functions on the value stack: the edge cases of each function,
// the Windows-1252 character tables behind them, and the long-text limits.
#include "func_test_support.h"
#include "numfmt_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class FuncTextTest : public FuncTest {
protected:
    void SetUp() override {
        EnsureNumFmtTables();
        FuncTest::SetUp();
    }
};

struct TextCase {
    const char* name;
    std::initializer_list<FuncArg> args;
    const char* expected;
};
} // namespace

TEST_F(FuncTextTest, EdgeCases) {
    const FuncArg missing = FuncArg::Missing();
    const TextCase cases[] = {
        {"FIND", {"a", "Banana", 3}, "4"},
        {"FIND", {"A", "banana"}, "#VALUE!"},
        {"FIND", {"c", "abc", 3}, "3"},
        {"FIND", {"a", "abc", 4}, "#VALUE!"}, // one past the end
        {"FIND", {"a", "abc", 0}, "#VALUE!"},
        {"FIND", {"", "abc", 2}, "2"},
        {"FIND", {"n", "banana", missing}, "3"},
        {"FINDB", {"a", "Banana", 3}, "4"},
        {"SEARCH", {"N?N", "banana"}, "3"},
        {"SEARCH", {"~*", "a*b"}, "2"},
        {"SEARCH", {"~*", "ab*"}, "3"},
        {"SEARCH", {"b*a", "ABCA"}, "2"},
        {"SEARCH", {"x", "abc"}, "#VALUE!"},
        {"SEARCHB", {"\xC9", "t\xE9"}, "2"}, // letters compare through the case map
        {"MID", {"abc", 5, 2}, "\"\""},
        {"MID", {"abc", 0, 1}, "#VALUE!"},
        {"MID", {"abcdef", 2, 3}, "\"bcd\""},
        {"MID", {"abc", 1, -1}, "#VALUE!"},
        {"LEFT", {"abc"}, "\"a\""},
        {"LEFT", {"abc", 5}, "\"abc\""},
        {"RIGHT", {"abc", 2}, "\"bc\""},
        {"RIGHT", {"abc", 9}, "\"abc\""},
        {"REPLACE", {"abcdef", 3, 2, "XY"}, "\"abXYef\""},
        {"REPLACE", {"abc", 0, 1, "X"}, "#VALUE!"},
        {"REPLACE", {"abc", 5, 1, "X"}, "\"abcX\""},
        {"REPLACEB", {"abcdef", 3, 2, "XY"}, "\"abXYef\""},
        {"SUBSTITUTE", {"aaa", "a", "b", 2}, "\"aba\""},
        {"SUBSTITUTE", {"aaa", "a", "b", 0}, "#VALUE!"},
        {"SUBSTITUTE", {"aaa", "a", "b"}, "\"bbb\""},
        {"SUBSTITUTE", {"aaaa", "aa", "b"}, "\"bb\""},
        {"SUBSTITUTE", {"abc", "", "x"}, "\"abc\""},
        {"SUBSTITUTE", {"aaa", "a", "b", 4}, "\"aaa\""},
        {"TRIM", {"  a   b  "}, "\"a b\""},
        {"PROPER", {"hello wORLD"}, "\"Hello World\""},
        {"PROPER", {"\xE9t\xE9 2nd"}, "\"\xC9t\xE9 2Nd\""}, // a digit is no letter
        {"FIXED", {1234.567, 1}, "\"1,234.6\""},
        {"FIXED", {1234.567, -2, FuncArg::Bool(true)}, "\"1200\""},
        {"FIXED", {1234.567}, "\"1,234.57\""},
        {"FIXED", {1, 128}, "#VALUE!"},
        {"FIXED", {1, 2e9, FuncArg::Bool(true)}, "#VALUE!"},
        {"DOLLAR", {1, 128}, "#VALUE!"},
        {"DOLLAR", {1, 2e9}, "#VALUE!"},
        {"DOLLAR", {1234.567, -2}, "\"$1,200\""},
        {"DOLLAR", {1234.567, -400}, "\"$0\""},      // rounded as ROUND rounds
        {"FIXED", {-1250, -2}, "\"-1,300\""},        // halves away from zero
        {"USDOLLAR", {1234.567}, "\" $1,234.57 \""}, // room for both parentheses
        {"USDOLLAR", {-1234.567, 1}, "\"($1,234.6)\""},
        {"TEXT", {0.5, "hh:mm"}, "\"12:00\""},
        {"TEXT", {1, "[Red"}, "#VALUE!"},
        {"TEXT", {FuncArg::Error(7), "0"}, "#N/A"},
        {"VALUE", {FuncArg::Bool(true)}, "#VALUE!"},
        {"VALUE", {"12"}, "12"},
        {"VALUE", {"abc"}, "#VALUE!"},
        {"T", {1}, "\"\""},
        {"T", {"x"}, "\"x\""},
        {"T", {FuncArg::Error(2)}, "#DIV/0!"},
        {"CONCATENATE", {"a", 1.5, FuncArg::Bool(true)}, "\"a1.5TRUE\""},
        {"REPT", {"ab", 3}, "\"ababab\""},
        {"REPT", {"ab", -1}, "#VALUE!"},
        {"CODE", {""}, "#VALUE!"},
        {"EXACT", {"abc", "ABC"}, "FALSE"},
        {"EXACT", {"abc", "abc"}, "TRUE"},
        {"LEN", {""}, "0"},
    };
    for (const TextCase& c : cases)
        ExpectResult(Call(c.name, c.args), c.expected, c.name);
}

// Windows-1252 is single-byte: the B forms count as their character forms,
// ASC and DBCS change nothing, CHAR stops at 255, the case functions and
// CLEAN use the engine's tables, EXACT compares bytes.
TEST_F(FuncTextTest, CharacterTables) {
    const TextCase cases[] = {
        {"LEN", {"\xE9t\xE9"}, "3"},
        {"LENB", {"\xE9t\xE9"}, "3"},
        {"LEFTB", {"\xE9t\xE9", 2}, "\"\xE9t\""},
        {"MIDB", {"abcdef", 2, 3}, "\"bcd\""},
        {"RIGHTB", {"abc", 2}, "\"bc\""},
        {"ASC", {"\xE9t\xE9"}, "\"\xE9t\xE9\""},
        {"DBCS", {"abc"}, "\"abc\""},
        {"CHAR", {233}, "\"\xE9\""},
        {"CHAR", {255}, "\"\xFF\""},
        {"CHAR", {256}, "#VALUE!"},
        {"CHAR", {0}, "#VALUE!"},
        {"CODE", {"\xE9t\xE9"}, "233"},
        {"UPPER", {"abc \xE9t\xE9 \xFF"}, "\"ABC \xC9T\xC9 \x9F\""},
        {"LOWER", {"ABC \xC9T\xC9 \x8A"}, "\"abc \xE9t\xE9 \x9A\""},
        {"CLEAN",
         {"a\x07"
          "b\x01 c\x7F."},
         "\"ab c.\""},
        {"CLEAN", {"a\tb\x1F"}, "\"a\tb\x1F\""}, // the table counts these as white space
        {"EXACT", {"\xE9", "\xC9"}, "FALSE"},
    };
    for (const TextCase& c : cases)
        ExpectResult(Call(c.name, c.args), c.expected, c.name);
}

TEST_F(FuncTextTest, LongTextLimits) {
    const std::string half(200, 'x');
    CWBValue joined = Call("CONCATENATE", {half.c_str(), half.c_str(), "more"});
    EXPECT_EQ(std::string(joined.GetText()), std::string(255, 'x'));

    // REPT stops once the result reaches the longest text; the value holds
    // 16,383 characters of it.
    CWBValue repeated = Call("REPT", {"abc", 30000});
    EXPECT_EQ(std::string(repeated.GetText()).size(), static_cast<std::size_t>(kWBLongTextMax));

    // A pattern that fails on a long text fails once, not at every position.
    const std::string as(16000, 'a');
    EXPECT_EQ(CallShow("SEARCH", {"a*a*a*a*a*a*a*b", as.c_str()}), "#VALUE!");
    EXPECT_EQ(CallShow("SEARCH", {"a*a*a*a*a*a*a*b", (as + "b").c_str()}), "1");

    // SUBSTITUTE never builds past the limit: the call answers #VALUE!.
    const std::string many(10000, 'a');
    EXPECT_EQ(CallShow("SUBSTITUTE", {many.c_str(), "a", "aa"}), "#VALUE!");
    CWBValue fits = Call("SUBSTITUTE", {many.c_str(), "a", "b", 10000});
    EXPECT_EQ(std::string(fits.GetText()), std::string(9999, 'a') + "b");
}

// The first error wins: the lowest-numbered failing slot, the rest
// released (Call checks the release and the stack).
TEST_F(FuncTextTest, FirstErrorIsKept) {
    const std::string longText(300, 'y');
    const TextCase cases[] = {
        {"CONCATENATE", {longText.c_str(), FuncArg::Error(7), FuncArg::Error(2)}, "#N/A"},
        {"REPLACE", {longText.c_str(), "x", FuncArg::Error(6), "z"}, "#VALUE!"},
        {"SUBSTITUTE", {FuncArg::Error(4), FuncArg::Error(2), longText.c_str()}, "#REF!"},
        {"FIND", {longText.c_str(), FuncArg::Error(2), FuncArg::Error(7)}, "#DIV/0!"},
        {"MID", {"abc", FuncArg::Error(3), FuncArg::Error(7)}, "#VALUE!"},
    };
    for (const TextCase& c : cases)
        ExpectResult(Call(c.name, c.args), c.expected, c.name);
}

TEST_F(FuncTextTest, ReferencesGiveTheirCells) {
    Put(0, 0).SetText("cell text");
    Put(1, 0).SetNumber(12);
    Put(2, 0).SetBool(true);
    EXPECT_EQ(CallShow("T", {Ref(0, 0)}), "\"cell text\"");
    EXPECT_EQ(CallShow("T", {Ref(1, 0)}), "\"\"");
    EXPECT_EQ(CallShow("T", {Ref(5, 5)}), "\"\"");
    EXPECT_EQ(CallShow("VALUE", {Ref(1, 0)}), "12");
    EXPECT_EQ(CallShow("VALUE", {Ref(2, 0)}), "#VALUE!");
    EXPECT_EQ(CallShow("LEN", {Ref(0, 0)}), "9");
    EXPECT_EQ(CallShow("UPPER", {Ref(0, 0)}), "\"CELL TEXT\"");
}
