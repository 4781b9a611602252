// Lookup and reference functions: positions, addresses,
// INDEX, OFFSET, INDIRECT and the value searches, as tables of cases.
#include "func_test_support.h"

namespace {
// Runs the reference and search functions over one small sheet that SetUp fills before each test.
// The tables pair a call with the text of its result, where "ref" or "area" means that a reference
// came back and not the value behind it. Some functions also read shared state outside their
// arguments: ROW and COLUMN without arguments use the evaluated cell, and INDIRECT needs a current
// sheet, so tests set these before the calls that depend on them.
class FuncLookupTest : public FuncTest {
protected:
    // A1:C3: 1 10 "x1" / 2 20 "x2" / 3 30 "x3"; A5:A7 = 30, 20, 10; E1:E3 =
    // "apple", "Banana", "cherry"; G1:I1 = 1, 2, 3 and G2:H2 = "g", "h" (I2
    // missing); K1, K3 = 1, 5 with K2 missing.
    void SetUp() override {
        FuncTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            Put(i, 0).SetNumber(i + 1.0);
            Put(i, 1).SetNumber(10.0 * (i + 1));
            Put(i, 2).SetText(("x" + std::to_string(i + 1)).c_str());
            // Descending on purpose: MATCH with type -1 is tried on this column.
            Put(4 + i, 0).SetNumber(30.0 - 10.0 * i);
            Put(0, 6 + i).SetNumber(i + 1.0);
        }
        Put(0, 4).SetText("apple");
        Put(1, 4).SetText("Banana");
        Put(2, 4).SetText("cherry");
        Put(1, 6).SetText("g");
        Put(1, 7).SetText("h");
        // The gap at K2 lets MATCH show where it lands when it steps back from a larger value.
        Put(0, 10).SetNumber(1.0);
        Put(2, 10).SetNumber(5.0);
    }
    const FuncArg yes = FuncArg::Bool(true);
    const FuncArg no = FuncArg::Bool(false);
    // Stands for an argument left empty, which takes its default: ADDRESS then gives the $A$1
    // form, and OFFSET keeps the height of its reference.
    const FuncArg missing = FuncArg::Missing();
};

TEST_F(FuncLookupTest, RowsColumnsAndAddresses) {
    // Row and column count from 0 here, while ROW() and COLUMN() count from 1, hence 5 and 3.
    EvaluatedCell() = {4, 2};
    // The same wrong argument gives different errors: text is #REF! for ROW but #VALUE! for
    // COLUMN. ADDRESS accepts row 65536 and column 256 as the last cell, and column 257 fails.
    // Column 28 is 26 + 2, so it reads AB.
    RunCases({
        {"ROW", {"x"}, "#REF!"},
        {"COLUMN", {"x"}, "#VALUE!"},
        {"ROW", {}, "5"},
        {"COLUMN", {}, "3"},
        {"ROW", {Range(1, 2, 3, 4)}, "2"},
        {"COLUMN", {Range(1, 2, 3, 4)}, "3"},
        {"ROW", {FuncArg::Error(WBVAL_NA)}, "#N/A"},
        {"ROWS", {Range(0, 0, 2, 1)}, "3"},
        {"COLUMNS", {Range(0, 0, 2, 1)}, "2"},
        {"ROWS", {Ref(7, 7)}, "1"},
        {"COLUMNS", {1}, "#VALUE!"},
        {"ROWS", {FuncArg::Multi(Sheet(), {{0, 0, 0, 0}, {1, 1, 1, 1}})}, "#VALUE!"},
        {"ADDRESS", {1, 1}, "\"$A$1\""},
        {"ADDRESS", {1, 1, 2}, "\"A$1\""},
        {"ADDRESS", {1, 1, 3}, "\"$A1\""},
        {"ADDRESS", {1, 1, 4}, "\"A1\""},
        {"ADDRESS", {1, 1, 1, no}, "#VALUE!"},
        {"ADDRESS", {1, 1, 1, yes, "Data"}, "\"Data!$A$1\""},
        {"ADDRESS", {1, 1, missing, missing, "My Sheet"}, "\"My Sheet!$A$1\""}, // never quoted
        {"ADDRESS", {65536, 256}, "\"$IV$65536\""},
        {"ADDRESS", {0, 1}, "#VALUE!"},
        {"ADDRESS", {1, 257}, "#VALUE!"},
        {"ADDRESS", {1, 1, 5}, "#VALUE!"},
        {"ADDRESS", {"x", 1}, "#VALUE!"},
        {"ADDRESS", {12, 28, 4}, "\"AB12\""},
    });
}

TEST_F(FuncLookupTest, IndexAndOffsetGiveReferences) {
    // The areas are A1:C3 and A5:A7. Row 2 of area 2 is therefore A6; area 3 does not exist and
    // gives #REF!, while area 0 is #VALUE!.
    const FuncArg twoAreas = FuncArg::Multi(Sheet(), {{0, 0, 2, 2}, {4, 0, 6, 0}});
    // A single index counts columns in a one-row range, so 2 in A1:C1 is B1, but rows in a block,
    // so 2 in A1:C3 is A2. Index 0 does not select a whole row or column; it fails. For OFFSET the
    // whole result must fit the sheet: column offset 255 reaches IV1, yet a width of 2 from there
    // is #REF!. A height of 0 is #REF! and a negative one #VALUE!.
    RunCases({
        {"INDEX", {Range(0, 0, 0, 2), 2}, "ref B1"},
        {"INDEX", {Range(0, 0, 2, 2), 0, 1}, "#VALUE!"},
        {"INDEX", {Range(0, 0, 2, 2), 4, 1}, "#REF!"},
        {"INDEX", {Range(0, 0, 2, 2), 2, 3}, "ref C2"},
        {"INDEX", {Range(0, 0, 2, 2), 2}, "ref A2"},
        {"INDEX", {Range(0, 0, 2, 2), 1, 4}, "#REF!"},
        {"INDEX", {Range(0, 0, 2, 2), -1, 1}, "#REF!"},
        {"INDEX", {Ref(3, 3)}, "ref D4"},
        {"INDEX", {twoAreas, 2, 1, 2}, "ref A6"},
        {"INDEX", {twoAreas, 1, 1, 3}, "#REF!"},
        {"INDEX", {Range(0, 0, 2, 2), 1, 1, 2}, "#REF!"},
        {"INDEX", {Range(0, 0, 2, 2), 1, 1, 0}, "#VALUE!"},
        {"INDEX", {5, 1}, "#VALUE!"},
        {"INDEX", {FuncArg::Error(WBVAL_NA), 1}, "#N/A"},
        {"INDEX", {Range(0, 0, 2, 2), "x"}, "#VALUE!"},
        {"OFFSET", {Ref(0, 0), -1, 0}, "#REF!"},
        {"OFFSET", {Ref(0, 0), 0, 0, 0, 1}, "#REF!"},
        {"OFFSET", {Ref(0, 0), 1, 1}, "ref B2"},
        {"OFFSET", {Range(0, 0, 1, 1), 1, 1}, "area B2:C3"},
        {"OFFSET", {Ref(0, 0), 0, 0, 2, 2}, "area A1:B2"},
        {"OFFSET", {Range(0, 0, 1, 1), 0, 0, 1, 1}, "ref A1"},
        {"OFFSET", {Ref(0, 0), 0, 255}, "ref IV1"},
        {"OFFSET", {Ref(0, 255), 0, 1}, "#REF!"},
        {"OFFSET", {Ref(0, 0), 0, 255, 1, 2}, "#REF!"},
        {"OFFSET", {Ref(kWBMaxRow, 0), 1, 0}, "#REF!"},
        {"OFFSET", {5, 1, 1}, "#VALUE!"},
        {"OFFSET", {Ref(0, 0), 1, 1, missing, 2}, "area B2:C2"},
        {"OFFSET", {Ref(0, 0), 1, 1, -1}, "#VALUE!"},
        {"OFFSET", {FuncArg::Error(WBVAL_NUM), "x", 1}, "#NUM!"},
    });
}

TEST_F(FuncLookupTest, Indirect) {
    // The second argument does not change how the text is read, but it still has to convert to a
    // truth value, so "x" fails.
    RunCases({
        {"INDIRECT", {"B2"}, "ref B2"},
        {"INDIRECT", {"a1:b2"}, "area A1:B2"},
        {"INDIRECT", {"$C$3"}, "ref C3"},
        {"INDIRECT", {"B2", no}, "ref B2"}, // always read in A1 style
        {"INDIRECT", {"B2", "x"}, "#VALUE!"},
        {"INDIRECT", {"nonsense"}, "#REF!"},
        {"INDIRECT", {5}, "#REF!"},
        {"INDIRECT", {Ref(0, 2)}, "ref X1"}, // the cell's text "x1" names a cell
        {"INDIRECT", {FuncArg::Error(WBVAL_NA)}, "#N/A"},
    });
    // Comes after the table, whose cases need a sheet to resolve their text against.
    CurrentFuncSheet() = nullptr;
    EXPECT_EQ(CallShow("INDIRECT", {"B2"}), "#REF!") << "no current sheet";
}

TEST_F(FuncLookupTest, MatchAndLookups) {
    // Without a type MATCH takes the last value not above the one sought: 5 in 1, 2, 3 gives
    // position 3, and 0.5 finds nothing. Type -1 wants the last value not below it, so 25 in 30,
    // 20, 10 gives 1. In K1:K3 the search for 3 stops at the 5 and steps back one position to the
    // empty K2, not to K1. LOOKUP picks its direction from the shape: A1:C3 is square and is
    // searched down its first column, G1:I2 along its first row.
    RunCases({
        {"MATCH", {"b*", Range(0, 4, 2, 4), 0}, "2"}, // wildcards, case ignored
        {"MATCH", {"?herry", Range(0, 4, 2, 4), 0}, "3"},
        {"MATCH", {"BANANA", Range(0, 4, 2, 4), 0}, "2"},
        {"MATCH", {"~*", Range(0, 4, 2, 4), 0}, "#N/A"}, // no escape character
        {"MATCH", {2, Range(0, 0, 2, 1)}, "#N/A"},       // two-dimensional
        {"MATCH", {2, Range(0, 0, 2, 0)}, "2"},
        {"MATCH", {2.5, Range(0, 0, 2, 0), 1}, "2"},
        {"MATCH", {0.5, Range(0, 0, 2, 0)}, "#N/A"},
        {"MATCH", {5, Range(0, 0, 2, 0)}, "3"},
        {"MATCH", {4, Range(0, 0, 2, 0), 0}, "#N/A"},
        {"MATCH", {25, Range(4, 0, 6, 0), -1}, "1"},
        {"MATCH", {2, Range(0, 6, 0, 8), 0}, "2"}, // along a row
        {"MATCH", {FuncArg::Error(WBVAL_NUM), Range(0, 0, 2, 0)}, "#NUM!"},
        {"MATCH", {1, 5}, "#N/A"},
        {"MATCH", {1, Range(0, 0, 2, 0), "x"}, "#VALUE!"},
        {"MATCH", {3, Range(0, 10, 2, 10)}, "2"}, // one position back, onto the missing K2
        {"VLOOKUP", {2, Range(0, 0, 2, 2), 2}, "20"},
        {"VLOOKUP", {2.5, Range(0, 0, 2, 2), 3, yes}, "\"x2\""},
        {"VLOOKUP", {2, Range(0, 0, 2, 2), 0}, "#REF!"},
        {"VLOOKUP", {2, Range(0, 0, 2, 2), 4}, "#REF!"},
        {"VLOOKUP", {4, Range(0, 0, 2, 2), 2, no}, "#N/A"},
        {"VLOOKUP", {"x*", Range(0, 2, 2, 2), 1, no}, "#N/A"}, // no wildcards
        {"VLOOKUP", {2, 5, 1}, "#N/A"},
        {"VLOOKUP", {2, FuncArg::Cell(nullptr, 0, 0), 1}, "#REF!"},
        {"VLOOKUP", {0, Range(0, 0, 2, 2), 2}, "#N/A"},
        {"VLOOKUP", {9, Range(0, 0, 2, 2), 2}, "30"},
        {"HLOOKUP", {2, Range(0, 6, 1, 8), 2}, "\"h\""},
        {"HLOOKUP", {3, Range(0, 6, 1, 8), 2}, "empty"}, // the found cell is missing
        {"HLOOKUP", {3, Range(0, 6, 1, 8), 3}, "#REF!"},
        {"LOOKUP", {2, Range(0, 0, 2, 0), Range(0, 1, 2, 1)}, "20"},
        {"LOOKUP", {2, Range(0, 0, 2, 2)}, "\"x2\""}, // from the table's last column
        {"LOOKUP", {2, Range(0, 6, 1, 8)}, "\"h\""},  // wider than tall: along the first row
        {"LOOKUP", {0, Range(0, 0, 2, 0)}, "#N/A"},
        {"LOOKUP", {2, "x"}, "#N/A"},
        {"LOOKUP", {FuncArg::Error(WBVAL_DIV0), Range(0, 0, 2, 0)}, "#DIV/0!"},
    });
}
} // namespace
