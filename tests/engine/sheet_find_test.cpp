#include "sheet_test_support.h"

#include <variant>

namespace {
class SheetFindTest : public SheetTest {
protected:
    // Column B rows 1..6: 10, 20, "apple", 30, (none), 40.
    void SetUp() override {
        SheetTest::SetUp();
        Number(1, 1, 10);
        Number(2, 1, 20);
        Text(3, 1, "apple");
        Number(4, 1, 30);
        Number(6, 1, 40);
        for (LONG row = 1; row <= 6; ++row)
            Number(row, 3, 100 + row); // column D
        // Row 10, columns 0..3 descending: 9, 7, 5, 3.
        for (LONG col = 0; col < 4; ++col)
            Number(10, col, 9 - 2 * col);
        Text(12, 0, "Banana");
        Text(13, 0, "cherry");
    }

    struct Outcome {
        WBError error;
        LONG index;
        CWBCell* cell;
    };
    Outcome Find(const CWBValue& v, const CWBRange& range, int match, int direction = kFindDown,
                 LONG offset = 0, const CWBRange* results = nullptr) {
        Outcome out{WBERR_NONE, -1, nullptr};
        out.error =
            sheet->FindValue(v, range, results, match, direction, offset, &out.index, &out.cell);
        return out;
    }
    static CWBValue Num(double x) {
        CWBValue v;
        v.SetNumber(x);
        return v;
    }
    static CWBValue Str(const char* s) {
        CWBValue v;
        v.SetText(s);
        return v;
    }
};

TEST_F(SheetFindTest, MatchKindsAlongAColumn) {
    struct Case {
        const char* name;
        std::variant<double, const char*> value;
        int match;
        WBError error;
        LONG index;
    };
    const Case cases[] = {
        {"exact number", 30.0, kFindExact, WBERR_NONE, 4},
        {"exact missing", 25.0, kFindExact, WBERR_CELL_REFERENCE, -1},
        {"exact text any case", "APPLE", kFindExact, WBERR_NONE, 3},
        {"ascending between", 15.0, kFindAscending, WBERR_NONE, 1},
        {"ascending equal", 20.0, kFindAscending, WBERR_NONE, 2},
        {"ascending below the first", 5.0, kFindAscending, WBERR_CELL_REFERENCE, -1},
        {"wildcard star", "a*e", kFindWildcard, WBERR_NONE, 3},
        {"wildcard question", "appl?", kFindWildcard, WBERR_NONE, 3},
        {"wildcard never a number", "1*", kFindWildcard, WBERR_CELL_REFERENCE, -1},
    };
    for (const Case& c : cases) {
        CWBValue v = std::holds_alternative<double>(c.value) ? Num(std::get<double>(c.value))
                                                             : Str(std::get<const char*>(c.value));
        Outcome out = Find(v, {1, 1, 6, 1}, c.match);
        EXPECT_EQ(out.error, c.error) << c.name;
        if (c.error == WBERR_NONE) {
            EXPECT_EQ(out.index, c.index) << c.name;
        }
    }
}

TEST_F(SheetFindTest, AscendingStopsOneBeforeTheFirstLargerValue) {
    // A text sorts after every number, so it ends an ascending number search.
    Outcome out = Find(Num(25), {1, 1, 6, 1}, kFindAscending);
    EXPECT_EQ(out.index, 2);
}

TEST_F(SheetFindTest, AscendingPastEveryValueTakesTheLastPosition) {
    Outcome out = Find(Num(35), {1, 1, 2, 1}, kFindAscending);
    EXPECT_EQ(out.error, WBERR_NONE);
    EXPECT_EQ(out.index, 2);
    out = Find(Num(500), {1, 3, 9, 3}, kFindAscending); // the range's last row holds no cell
    EXPECT_EQ(out.index, 9);
    EXPECT_EQ(out.cell, nullptr);
}

TEST_F(SheetFindTest, DescendingAlongARowByShape) {
    const CWBRange row{10, 0, 10, 3};
    Outcome out = Find(Num(6), row, kFindDescending, kFindByShape);
    EXPECT_EQ(out.error, WBERR_NONE);
    EXPECT_EQ(out.index, 2); // 7 is the smallest value not below 6
    EXPECT_EQ(out.cell, sheet->GetCell(10, 1));
    EXPECT_EQ(Find(Num(10), row, kFindDescending, kFindByShape).error, WBERR_CELL_REFERENCE);
    EXPECT_EQ(Find(Num(1), row, kFindDescending, kFindByShape).index, 4);
    // A tall range walks down.
    EXPECT_EQ(Find(Num(40), {1, 1, 6, 2}, kFindExact, kFindByShape).index, 6);
}

TEST_F(SheetFindTest, OffsetsAndResultRanges) {
    Outcome out = Find(Num(30), {1, 1, 6, 1}, kFindExact, kFindDown, 2);
    EXPECT_EQ(out.cell, sheet->GetCell(4, 3));
    // A negative offset takes the result range's last column.
    const CWBRange results{1, 0, 6, 3};
    out = Find(Num(30), {1, 1, 6, 1}, kFindExact, kFindDown, -1, &results);
    EXPECT_EQ(out.cell, sheet->GetCell(4, 3));
    // The result range's first row starts the count.
    const CWBRange lower{2, 3, 7, 3};
    out = Find(Num(30), {1, 1, 6, 1}, kFindExact, kFindDown, -1, &lower);
    EXPECT_EQ(out.index, 4);
    EXPECT_EQ(out.cell, sheet->GetCell(5, 3));
}

TEST_F(SheetFindTest, AResultOutsideTheSheetGives7) {
    EXPECT_EQ(Find(Num(30), {1, 1, 6, 1}, kFindExact, kFindDown, 255).error, WBERR_CELL_REFERENCE);
    EXPECT_EQ(Find(Num(30), {1, 1, 6, 1}, kFindExact, kFindDown, 254).error, WBERR_NONE);
    const CWBRange low{65533, 0, 65535, 0};
    EXPECT_EQ(Find(Num(30), {1, 1, 6, 1}, kFindExact, kFindDown, 0, &low).error,
              WBERR_CELL_REFERENCE);
}
} // namespace
