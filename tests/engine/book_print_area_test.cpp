// A sheet's print area and print titles come from the built-in names
// "Print_Area" and "Print_Titles": the sheet's own, else the book's.
#include "name_test_support.h"

#include "engine/core/book/sheet.h"

#include <vector>

namespace {
class PrintAreaTest : public NameBookTest {
protected:
    std::vector<CWBRange> Ranges(int sheet, const char* which) {
        std::vector<CWBRange> list{{9, 9, 9, 9}}; // what was there goes
        CWBSheet* s = book->GetSheet(sheet);
        if (std::string(which) == "area")
            s->GetPrintAreaRanges(list);
        else if (std::string(which) == "titles")
            s->GetPrintTitles(list);
        else
            s->GetPrintArea(list);
        return list;
    }
};

constexpr WORD kBook = 0;
constexpr WORD kSheet2 = 2; // scope of the second sheet's own names

TEST_F(PrintAreaTest, TheSheetsOwnNameOrTheBooksGivesItsRanges) {
    struct Case {
        const char* what;
        const char* name;
        const char* formula;
        WORD scope;
        int sheet;         // the sheet asked
        const char* which; // "area", "titles" or "print" (area or used range)
        std::vector<CWBRange> expected;
    };
    const CWBRange used{0, 0, 6, 3}; // from A1 to the last cell, D7
    // clang-format off
    const Case cases[] = {
        {"no name: no ranges", nullptr, nullptr, kBook, 1, "area", {}},
        {"no name: the used range", nullptr, nullptr, kBook, 1, "print", {used}},
        {"the sheet's own", "Print_Area", "$B$2:$D$4", kSheet2, 1, "area", {{1, 1, 3, 3}}},
        {"the sheet's own when printing", "Print_Area", "$B$2:$D$4", kSheet2, 1, "print", {{1, 1, 3, 3}}},
        {"another sheet's own is not this one's", "Print_Area", "$B$2:$D$4", kSheet2, 0, "print", {used}},
        {"the book's, naming this sheet", "Print_Area", "Sheet3!$A$1:$B$2", kBook, 2, "area", {{0, 0, 1, 1}}},
        {"the book's, naming another sheet", "Print_Area", "Sheet3!$A$1:$B$2", kBook, 0, "area", {}},
        {"several areas", "Print_Area", "$A$1:$B$2,$D$4:$E$5", kSheet2, 1, "area", {{0, 0, 1, 1}, {3, 3, 4, 4}}},
        {"a formula that gives a reference", "Print_Area", "OFFSET($A$1,1,1,2,2)", kSheet2, 1, "area",
         {{1, 1, 2, 2}}},
        {"a formula that gives no reference", "Print_Area", "1+2", kSheet2, 1, "print", {used}},
        // Some programs write an error when the sheet has no print area.
        {"an error", "Print_Area", "1/0", kBook, 1, "print", {used}},
        {"titles: whole rows", "Print_Titles", "$A$1:$IV$2", kSheet2, 1, "titles", {{0, 0, 1, kWBMaxCol}}},
        {"titles: whole columns", "Print_Titles", "$A$1:$B$65536", kSheet2, 1, "titles", {{0, 0, kWBMaxRow, 1}}},
        {"titles are not the area", "Print_Titles", "$A$1:$IV$2", kSheet2, 1, "area", {}},
        // Whole rows and columns as files write them.
        {"titles: rows 1 and 2", "Print_Titles", "$1:$2", kSheet2, 1, "titles", {{0, 0, 1, kWBMaxCol}}},
        {"titles: rows without marks", "Print_Titles", "3:2", kSheet2, 1, "titles", {{1, 0, 2, kWBMaxCol}}},
        {"titles: columns A and B", "Print_Titles", "$A:$B", kSheet2, 1, "titles", {{0, 0, kWBMaxRow, 1}}},
        {"titles: rows and columns of another sheet", "Print_Titles", "Sheet3!$A:$A,Sheet3!$1:$1", kBook,
         2, "titles", {{0, 0, kWBMaxRow, 0}, {0, 0, 0, kWBMaxCol}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (int i = book->GetNameCount(); i >= 1; --i)
            ASSERT_EQ(book->DeleteName(i), WBERR_NONE) << c.what;
        for (int sheet = 0; sheet < 3; ++sheet)
            Number(6, 3, 1, sheet);
        if (c.name != nullptr) {
            ASSERT_EQ(Define(c.name, c.formula, c.scope), WBERR_NONE) << c.what;
        }
        EXPECT_EQ(Ranges(c.sheet, c.which), c.expected) << c.what;
    }
}

// Without a print area the sheet prints from A1 to its last cell, drawing
// object or merged area: files from other programs give an area's empty
// places no cells, and the area prints whole.
TEST_F(PrintAreaTest, TheUsedRangeTakesInMergedAreasWithoutCells) {
    struct Case {
        const char* what;
        std::vector<CWBRange> merged;
        CWBRange expected;
    };
    // clang-format off
    const Case cases[] = {
        {"no areas: to the last cell, D7", {}, {0, 0, 6, 3}},
        {"an area within the cells", {{1, 1, 2, 2}}, {0, 0, 6, 3}},
        {"a heading across to F1", {{0, 2, 0, 5}}, {0, 0, 6, 5}},
        {"an area down to B12", {{8, 0, 11, 1}}, {0, 0, 11, 3}},
        {"both", {{0, 2, 0, 5}, {8, 0, 11, 1}}, {0, 0, 11, 5}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // As the reader keeps them: in the sheet's list alone.
        CWBTable& areas = book->GetSheet(0)->MergedAreas();
        areas.Clear();
        Number(6, 3, 1);
        for (const CWBRange& area : c.merged)
            areas.AddUniqueOwned(new CWBMergedArea(area));
        EXPECT_EQ(Ranges(0, "print"), std::vector<CWBRange>{c.expected}) << c.what;
    }
}

TEST_F(PrintAreaTest, TheSheetsOwnNameComesBeforeTheBooks) {
    ASSERT_EQ(Define("Print_Area", "Sheet2!$A$1:$A$3", kBook), WBERR_NONE);
    EXPECT_EQ(Ranges(1, "area"), (std::vector<CWBRange>{{0, 0, 2, 0}}));
    ASSERT_EQ(Define("Print_Area", "$C$1:$C$2", kSheet2), WBERR_NONE);
    EXPECT_EQ(Ranges(1, "area"), (std::vector<CWBRange>{{0, 2, 1, 2}}));
}
} // namespace
