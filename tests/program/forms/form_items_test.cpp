// The readers of what templates hold as text: the mapping items the line
// lookups read, the row items ApplyFormulaItems applies, and the formula
// texts the cell action, the argument reader and the copies' sums work on.
#include "Ledgerly/forms/items/FormulaReferences.h"
#include "Ledgerly/forms/items/MappingItems.h"
#include "Ledgerly/forms/items/RowItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace form_items;

TEST(FormItems, MappingItemsGiveTheirValueCellAndLine) {
    struct Case {
        const char* text;
        int col, row; // the value cell
        bool lineIsCell;
        int line;             // a plain number's line
        int lineCol, lineRow; // a line cell
        int filter;
    };
    const Case cases[] = {
        {"Y39,300", 25, 39, false, 300, -1, 0, -1},
        {"Y,300", 25, 0, false, 300, -1, 0, -1},
        {"D40,R", 4, 40, true, 0, 18, 0, -1},
        {"D,r40", 4, 0, true, 0, 18, 40, -1},
        // The e-file's marks are dropped; what follows "*" is not read.
        {"F,420#@**", 6, 0, false, 420, -1, 0, -1},
        {"F,4~2@0", 6, 0, false, 420, -1, 0, -1},
        {"B,100*7", 2, 0, false, 100, -1, 0, -1},
        // An occurrence after "+": the column filter of GetLineValues.
        {"D,410+A12", 4, 0, false, 410, -1, 0, 1},
        {"E,410+b12", 5, 0, false, 410, -1, 0, 2},
        {"D,R+C12", 4, 0, true, 0, 18, 0, 3},
        {"D,410+12", 4, 0, false, 410, -1, 0, 0},
        {"C,000", 3, 0, false, 0, -1, 0, -1},
        {"C,", 3, 0, false, 0, -1, 0, -1},
        {"4D,100", -1, 4, false, 100, -1, 0, -1},
        {"ABCD7,100", -1, 7, false, 100, -1, 0, -1},
    };
    for (const Case& c : cases) {
        const std::vector<MappingItem> items = ReadMappingItems(c.text);
        ASSERT_EQ(items.size(), 1u) << c.text;
        const MappingItem& item = items[0];
        EXPECT_TRUE(item.mapped) << c.text;
        EXPECT_EQ(item.cell.col, c.col) << c.text;
        EXPECT_EQ(item.cell.row, c.row) << c.text;
        EXPECT_EQ(item.lineIsCell, c.lineIsCell) << c.text;
        if (c.lineIsCell) {
            EXPECT_EQ(item.lineCell.col, c.lineCol) << c.text;
            EXPECT_EQ(item.lineCell.row, c.lineRow) << c.text;
        } else {
            EXPECT_EQ(item.lineNumber, c.line) << c.text;
        }
        EXPECT_EQ(item.filterCol, c.filter) << c.text;
    }
}

TEST(FormItems, ACellOfItemsIsReadInOrderAndItsFilterLooksToTheEnd) {
    const std::vector<MappingItem> items = ReadMappingItems("B,400|C400|D,410+E5||F,1");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[0].mapped);
    EXPECT_EQ(items[0].lineNumber, 400);
    // The filter is read from the item to the end of the cell's text.
    EXPECT_EQ(items[0].filterCol, 5);
    EXPECT_FALSE(items[1].mapped);
    EXPECT_EQ(items[1].text, "C400");
    EXPECT_EQ(items[2].filterCol, 5);
    EXPECT_FALSE(items[3].mapped);
    EXPECT_EQ(items[4].filterCol, -1);
    EXPECT_EQ(ReadMappingItems("").size(), 1u);
    EXPECT_EQ(LineNumberOfText(" 063 Taxable"), 63);
    EXPECT_EQ(LineNumberOfText("Line 063"), 0);
}

TEST(FormItems, RowTextsSkipTheirLeadingDirectivesAndSayWhatEachItemIs) {
    struct Case {
        const char* text;
        std::vector<RowItemKind> kinds;
    };
    using K = RowItemKind;
    const Case cases[] = {
        {"/B|%2C|B,=A3+1", {K::kFormula}},
        {"/B|%2C", {}},
        {"300", {}},
        {"~B5,C5", {}},
        {"!S8,S9|<C,1", {}},
        {"{,S60!B12|B,=2", {K::kFormula}},
        {"B,=1|C,=2", {K::kFormula, K::kFormula}},
        {"[C,=]S8_1!B5|[[D,=1", {K::kOtherReturn, K::kNeverApplied}},
        {"}B,S8_1!B6|}X-D4,E4|}C", {K::kCarry, K::kCarry, K::kCarry}},
        {"$CAFLAG,1-2-3-4", {K::kPicture}},
        {"B,=1|{C,S8!A1", {K::kFormula, K::kGoTo}},
        // A printed line number first is no directive: the program takes
        // it for an item.
        {"210|B,=1", {K::kFormula, K::kFormula}},
    };
    for (const Case& c : cases) {
        const std::vector<RowItem> items = ReadRowItems(c.text);
        ASSERT_EQ(items.size(), c.kinds.size()) << c.text;
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].kind, c.kinds[i]) << c.text << " item " << i;
    }
    const std::vector<RowItem> formula = ReadRowItems("%2C|AB,=SUM(A1,A2)");
    ASSERT_EQ(formula.size(), 1u);
    EXPECT_EQ(formula[0].col, 28);
    EXPECT_EQ(formula[0].formula, "=SUM(A1,A2)");
    EXPECT_EQ(ReadRowItems("210|B,=1")[0].col, -1);
    const RowItem other = ReadRowItem("[C,=]S8_1!B5");
    EXPECT_EQ(other.col, 3);
    EXPECT_EQ(other.formula, "=]S8_1!B5");

    const std::vector<RowItem> carries = ReadRowItems("}B,S8_1!B6|}X-D4,E|}C");
    ASSERT_EQ(carries.size(), 3u);
    EXPECT_TRUE(carries[0].carryComplete);
    EXPECT_EQ(carries[0].source.col, 2);
    EXPECT_EQ(carries[0].source.row, 0);
    EXPECT_EQ(carries[0].targetSheet, "S8_1");
    EXPECT_EQ(carries[0].target.col, 2);
    EXPECT_EQ(carries[0].target.row, 6);
    EXPECT_EQ(carries[1].source.col, 4);
    EXPECT_EQ(carries[1].source.row, 4);
    EXPECT_EQ(carries[1].targetSheet, "");
    EXPECT_EQ(carries[1].target.col, 5);
    EXPECT_EQ(carries[1].target.row, 0);
    EXPECT_FALSE(carries[2].carryComplete);
}

// The sheet names a test's return holds.
bool HeldSheet(const CString& sheet) {
    return sheet == "S8_1" || sheet == "S8__2_1" || sheet == "S100_1";
}

TEST(FormItems, TheSourceCellIsTheFirstReferenceToAHeldFormElseTheFirstOne) {
    struct Case {
        const char* formula;
        int result;
        const char* sheet;
        const char* cell;
        bool bracket;
    };
    const Case cases[] = {
        {"S8_1!B5", 0, "S8_1", "B5", false},
        {"s8_1!$b$5*2", 0, "S8_1", "B5", false},
        {"WS!C3+S8_1!B5", 0, "S8_1", "B5", false},
        {"WS!C3+T2_1!B5", 0, "WS", "C3", false},
        {"IF(A1>0,S100_1!C14,0)", 0, "S100_1", "C14", false},
        {"IF(A1>0,1,0)+T2_1!B7", 0, "T2_1", "B7", false},
        {"S8_1!B5+S8__2_1!B5+0", 0, "S8__2_1", "B5", false},
        {"SUMIF(T2_1!A1:A9,1,S8_1!B1:B9)", 0, "S8_1", "B1", false},
        {"COUNTIF(S8_1!A1:A9,1)", 0, "S8_1", "A1", false},
        {"[Other.hbt]S8_1!B5", 0, "S8_1", "B5", true},
        {"1+2", 1, "", "", false},
        {"", 1, "", "", false},
        // An IF whose "!" no step can reach ends the search.
        {"IF(S8_1!B5)", 1, "", "", false},
        {"IF(IF(S8_1!B5", 1, "", "", false},
    };
    for (const Case& c : cases) {
        CString sheet, cell;
        bool bracket = !c.bracket;
        EXPECT_EQ(FindSourceCellInFormula(c.formula, HeldSheet, &sheet, &cell, &bracket), c.result)
            << c.formula;
        EXPECT_EQ(bracket, c.bracket) << c.formula;
        if (c.result == 0) {
            EXPECT_EQ(sheet, c.sheet) << c.formula;
            EXPECT_EQ(cell, c.cell) << c.formula;
        }
    }
}

TEST(FormItems, AnArgumentsCellIsReadAfterTheFirstArgument) {
    struct Case {
        const char* formula;
        int row, col;
    };
    const Case cases[] = {
        {"IF(A1>0,B5,0)", 5, 2},
        {"IF(A1>0,100,B5)", 5, 2},
        {"IF(A1>0,-1.5,$C$7)", 7, 3},
        {"ROUND(SUM(C3:C9),D4)", 4, 4},
        {"MAX(A1,2)", 2, 0},
        {"A1", 1, 1},
        {"", -1, 0},
    };
    for (const Case& c : cases) {
        int row = 99, col = 99;
        ParseArgumentCell(c.formula, &row, &col);
        EXPECT_EQ(row, c.row) << c.formula;
        EXPECT_EQ(col, c.col) << c.formula;
    }
}

TEST(FormItems, ACopysTermIsAppendedOnce) {
    std::vector<CString> parked;
    const auto park = [&](const CString& part) {
        parked.push_back(part);
        return CString("W33");
    };
    struct Case {
        const char* formula;
        const char* copy;
        int skip;
        const char* old;
        const char* result;
    };
    const Case cases[] = {
        {"S8_1!B5+S8__2_1!B5", "S8__3", 0, "", "S8_1!B5+S8__2_1!B5+S8__3_1!B5"},
        {"S8_1!B5+S8__2_1!B5", "S8__3", 1, "", "S8_1!B5+S8__2_1!B5+S8__3_1!B5"},
        {"S8_1!B5+S8__3_1!B5", "S8__3", 0, "", "S8_1!B5+S8__3_1!B5"},
        {"S50!B5", "S50__2", 0, "", "S50!B5+S50__2!B5"},
        {"S8__2!C4", "S8__3", 0, "", "S8__2!C4+S8__3!C4"},
        {"B5+C5", "S8__3", 0, "", "B5+C5"},
        {"S8_1!B5", "S8__3", 2, "", "S8_1!B5"},
        {"S8_1!B5+0", "S8__2_1", 0, "S8_1", "S8_1!B5+0+S8__2_1!B5"},
        {"S8_1!B5+0+S8__2_1!B5", "S8__2_1", 0, "S8_1", "S8_1!B5+0+S8__2_1!B5"},
        {"S8_1!B5*2+0", "S8__2_1", 0, "", "S8_1!B5*2+0+S8_1!B5*2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendCopyReference(c.formula, c.copy, c.skip, c.old, park), c.result)
            << c.formula;
    EXPECT_TRUE(parked.empty());

    // A sum that would pass 800 characters takes the parked part's
    // reference; one that reaches 800 exactly does not.
    CString formula = "S8_1!B5+0";
    for (int copy = 2; formula.GetLength() < 790; ++copy)
        formula.AppendFormat("+S8__%d_1!B5", copy);
    EXPECT_EQ(AppendCopyReference(formula, "S8__99_1", 0, "S8_1", park), formula + "+W33");
    ASSERT_EQ(parked.size(), 1u);
    EXPECT_EQ(parked[0], "S8__99_1!B5");
    const CString fits = "AB+0+" + CString('C', 792);
    EXPECT_EQ(AppendCopyReference(fits, "Z", 0, "A", park), fits + "+ZB");
    EXPECT_EQ(parked.size(), 1u);
    EXPECT_EQ(AppendCopyReference(fits + "C", "Z", 0, "A", park), fits + "C+W33");
    EXPECT_EQ(parked.size(), 2u);
}

} // namespace
