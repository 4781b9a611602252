// Statistics: the walkers' summaries and COUNTIF, as tables of cases.
#include "func_test_support.h"

namespace {
class FuncStatsTest : public FuncTest {
protected:
    // A1:A4 = 1, 2, 3, 4; B1:B2 texts; B3 TRUE; B4 #DIV/0!; C1:C3 stored
    // empty cells; D1:D3 = 0.1 three times.
    void SetUp() override {
        // The base step makes the sheet that Put writes to, so it has to run before any cell is
        // filled.
        FuncTest::SetUp();
        for (int i = 0; i < 4; ++i)
            Put(i, 0).SetNumber(i + 1.0);
        Put(0, 1).SetText("a");
        Put(1, 1).SetText("2");
        Put(2, 1).SetBool(true);
        Put(3, 1).SetError(WBVAL_DIV0);
        for (int i = 0; i < 3; ++i) {
            // Creates the cell without giving it a value, so the range holds a stored cell that
            // the functions must still treat as empty.
            Put(i, 2);
            Put(i, 3).SetNumber(0.1);
        }
    }
};

TEST_F(FuncStatsTest, Summaries) {
    const FuncArg missing = FuncArg::Missing();
    const FuncArg yes = FuncArg::Bool(true);
    // Over A1:D4 COUNT finds the four numbers in A and three in D, 7 in all, and COUNTA adds the
    // four filled cells of B to reach 11. TRUE given directly counts as 1, so AVERAGE is (10 + 1)
    // / 5 = 2.2. For 1 to 4 the squared deviations from 2.5 add up to 5, which VAR divides by 3
    // and VARP by 4. A missing argument counts for COUNT but not for COUNTA.
    RunCases({
        {"AVERAGE", {1, 2, 3, 4}, "2.5"},
        {"AVERAGE", {Range(0, 1, 1, 1)}, "#DIV/0!"}, // texts only
        {"AVERAGE", {"x"}, "#VALUE!"},
        {"AVERAGE", {1, missing}, "#VALUE!"},
        {"AVERAGE", {Range(0, 0, 3, 1)}, "#DIV/0!"}, // the error cell
        {"AVERAGE", {Range(0, 0, 3, 0), yes}, "2.2"},
        {"COUNT", {1, missing, "2", "x", yes}, "4"},
        {"COUNT", {Range(0, 0, 3, 3)}, "7"},
        {"COUNT", {FuncArg::Error(WBVAL_NA), Range(0, 1, 3, 1)}, "0"},
        {"COUNTA", {Range(0, 0, 3, 3)}, "11"}, // stored empty cells do not count
        {"COUNTA", {1, missing, "x", FuncArg::Error(WBVAL_NA)}, "3"},
        {"COUNTA", {Range(10, 10, 20, 20)}, "0"},
        {"MAX", {Range(0, 1, 2, 1)}, "0"},
        {"MAX", {1, yes, -4}, "1"},
        {"MAX", {Range(0, 0, 3, 0), 3.5}, "4"},
        {"MAX", {1, "x"}, "#VALUE!"},
        {"MIN", {-1, -5}, "-5"},
        {"MIN", {Range(0, 0, 3, 0)}, "1"},
        {"MIN", {Range(0, 2, 2, 2)}, "0"},
        {"STDEV", {1}, "#DIV/0!"},
        {"STDEVP", {1}, "0"},
        {"VAR", {1, 2, 3, 4}, "1.6666666666666667"},
        {"VAR", {Range(0, 0, 3, 0)}, "1.6666666666666667"},
        {"VARP", {1, 2, 3, 4}, "1.25"},
        {"STDEV", {2, 4, 4, 4, 5, 5, 7, 9}, "2.1380899352993952"},
        {"STDEVP", {2, 4, 4, 4, 5, 5, 7, 9}, "2"},
        {"VARP", {Range(0, 1, 1, 1)}, "#DIV/0!"},
        {"STDEV", {Range(0, 3, 2, 3)}, "0"}, // equal values: no negative residue
        {"VAR", {FuncArg::Error(WBVAL_NUM), "x"}, "#NUM!"},
    });
}

TEST_F(FuncStatsTest, CountIf) {
    // The first argument must be a reference, so the number 5 gives #VALUE!, though an error there
    // comes through as itself. A criterion given as a cell is read for its value, so A1 stands for
    // 1 and matches once, while TRUE or an empty cell is refused with #VALUE!. Over ten rows "<>1"
    // counts only the stored 2, 3 and 4.
    RunCases({
        {"COUNTIF", {Range(0, 0, 3, 0), ">=2"}, "3"},
        {"COUNTIF", {Range(0, 0, 3, 0), 2}, "1"},
        {"COUNTIF", {Range(0, 0, 3, 1), "2"}, "2"}, // the number 2 and the text "2"
        {"COUNTIF", {Range(0, 0, 3, 1), "a"}, "1"},
        {"COUNTIF", {Range(0, 0, 9, 0), "<>1"}, "3"}, // cells not stored never count
        {"COUNTIF", {Range(0, 2, 2, 2), "<>1"}, "0"}, // nor do stored empty cells
        {"COUNTIF", {Range(0, 0, 3, 0), FuncArg::Bool(true)}, "#VALUE!"},
        {"COUNTIF", {Range(0, 0, 3, 0), Ref(9, 9)}, "#VALUE!"},
        {"COUNTIF", {Range(0, 0, 3, 0), Ref(0, 0)}, "1"},
        {"COUNTIF", {5, 1}, "#VALUE!"},
        {"COUNTIF", {FuncArg::Error(WBVAL_REF), 1}, "#REF!"},
        {"COUNTIF", {Range(0, 0, 3, 0), FuncArg::Error(WBVAL_NA)}, "#N/A"},
        {"COUNTIF", {Ref(0, 0), 1}, "1"},
    });
}
} // namespace
