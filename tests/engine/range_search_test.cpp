// Finding cells by text, the find command's state and copies of sheets.
#include "sheet_test_support.h"

#include "engine/core/book/find_in_text.h"
#include "engine/core/book/search.h"
#include "engine/core/formats/format_request.h"
#include "engine/core/model/fmla_cell.h"

#include <memory>

namespace {
class RangeSearchTest : public SheetTest {};

TEST_F(RangeSearchTest, FindInTextFlags) {
    struct Case {
        const char* pattern;
        const char* text;
        int start, flags, expected;
    };
    const Case cases[] = {
        {"ab", "xAB", 0, 0, 1},    {"ab", "xAB", 0, 0x01, -1}, {"AB", "xAB", 0, 0x01, 1},
        {"ab", "xAB", 0, 0x02, 0}, {"xab", "xAB", 0, 0x02, 1}, {"xab", "xAB", 0, 0x03, 0},
        {"ab", "abxab", 1, 0, 3},  {"ab", "xAB", 0, 0x04, 1},  {"ab", "xAB", 9, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindInText(c.pattern, c.text, c.start, c.flags), c.expected)
            << c.pattern << c.text << c.flags;
}

TEST_F(RangeSearchTest, FindNextWalksTheRangeAndWrapsAround) {
    Text(1, 1, "xAB");  // B2
    Text(1, 3, "ab");   // D2
    Text(3, 1, "zab");  // B4
    Number(2, 2, 12.5); // C3
    struct Case {
        const char* pattern;
        LONG row, col; // the current position
        int flags;
        int offset;
        LONG foundRow, foundCol;
    };
    const int byColumns = CWBSheet::kFindByColumns;
    const Case cases[] = {
        {"ab", 0, 0, CWBSheet::kFindFromStart, 1, 1, 1}, // B2, without case
        {"ab", 1, 1, 0, 0, 1, 3},                        // after B2: D2
        {"ab", 1, 3, 0, 1, 3, 1},                        // after D2: B4
        {"ab", 3, 1, 0, 1, 1, 1},                        // after B4 round to B2
        {"ab", 1, 1, byColumns, 1, 3, 1},                // down column B first
        {"ab", 3, 1, byColumns, 0, 1, 3},                // then column D
        {"ab", 0, 0, CWBSheet::kFindWhole | CWBSheet::kFindFromStart, 0, 1, 3},
        {"AB", 0, 0, CWBSheet::kFindCase | CWBSheet::kFindFromStart, 1, 1, 1},
        {"12.5", 0, 0, CWBSheet::kFindFromStart, 0, 2, 2},
        {"=", 0, 0, CWBSheet::kFindFromStart, -1, 0, 0}, // no formula here
        {"zz", 0, 0, CWBSheet::kFindFromStart, -1, 0, 0},
        {"ab", 3, 1, CWBSheet::kFindFromStart, -1, 0, 0}, // after B4: the end, no wrap
        {"ab", 1, 1, CWBSheet::kFindFromStart, 0, 1, 3},  // after B2: D2
    };
    for (const Case& c : cases) {
        LONG row = c.row;
        LONG col = c.col;
        EXPECT_EQ(sheet->FindNext(c.pattern, row, col, 0, 0, 9, 9, c.flags), c.offset)
            << c.pattern << c.flags;
        if (c.offset >= 0) {
            EXPECT_EQ(row, c.foundRow) << c.pattern << c.flags;
            EXPECT_EQ(col, c.foundCol) << c.pattern << c.flags;
        }
    }
    // The only match is found again from itself; an empty range finds none.
    LONG row = 3, col = 1;
    EXPECT_EQ(sheet->FindNext("zab", row, col, 0, 0, 9, 9, 0), 0);
    EXPECT_EQ(row, 3);
    row = 20;
    col = 0;
    EXPECT_EQ(sheet->FindNext("ab", row, col, 20, 0, 30, 9, CWBSheet::kFindFromStart), -1);
}

TEST_F(RangeSearchTest, ValueTextAndEditTextDiffer) {
    ASSERT_EQ(sheet->SetCellFormula(0, 0, "SUM(B1)", 0), WBERR_NONE);
    sheet->GetCell(0, 0)->Value().SetNumber(5);
    struct Case {
        const char* pattern;
        int flags;
        int expected;
    };
    const int value = CWBSheet::kFindValueText;
    const int whole = CWBSheet::kFindWhole;
    for (const Case c : {Case{"SUM", 0, 1}, Case{"SUM", value, -1}, Case{"=SUM(B1)", whole, 0},
                         Case{"5", whole | value, 0}, Case{"5", whole, -1}}) {
        EXPECT_EQ(sheet->MatchCell(c.pattern, {0, 0}, c.flags), c.expected) << c.pattern << c.flags;
        LONG row = 0, col = 0;
        EXPECT_EQ(sheet->FindNext(c.pattern, row, col, 0, 0, 3, 3, c.flags), c.expected)
            << c.pattern << c.flags;
    }
}

TEST_F(RangeSearchTest, TheSearchTriesItsFirstCellThenGoesOn) {
    Text(0, 0, "ab");
    Text(2, 0, "cab");
    CWBSearch search("ab", nullptr, sheet, {0, 0, 5, 5}, 0);
    struct Step {
        LONG row, col; // 1-based
    };
    for (const Step s : {Step{1, 1}, Step{3, 1}}) {
        ASSERT_TRUE(search.FindNext());
        EXPECT_EQ(search.GetRow(), s.row);
        EXPECT_EQ(search.GetCol(), s.col);
    }
    // Past the last match the search is over: it does not come round to
    // the first cell again, and the position stays.
    EXPECT_FALSE(search.FindNext());
    EXPECT_FALSE(search.FindNext());
    EXPECT_EQ(search.GetRow(), 3);
    CWBSearch nothing("zz", nullptr, sheet, {0, 0, 5, 5}, 0);
    EXPECT_FALSE(nothing.FindNext());
}

TEST_F(RangeSearchTest, ASearchForgetsItsSheetWhenTheSheetGoes) {
    auto* doomed = new CWBSheet(&Book(), 5);
    doomed->InitDefaults(false);
    doomed->CreateCell(0, 0)->SetText("ab");
    CWBSearch search("ab", nullptr, doomed, {0, 0, 5, 5}, 0);
    delete doomed;
    EXPECT_EQ(search.GetSheet(), nullptr);
    EXPECT_FALSE(search.FindNext());
}

TEST_F(RangeSearchTest, ASheetCopyKeepsMergedAreaIndexes) {
    Number(0, 0, 1);
    CWBFormatRequest merge(&Book());
    merge.m_merge = true;
    ASSERT_EQ(sheet->ApplyFormatToRange({5, 5, 5, 6}, merge), WBERR_NONE);
    Number(1, 1, 7);
    ASSERT_EQ(sheet->ApplyFormatToRange({1, 1, 2, 2}, merge), WBERR_NONE);
    sheet->SetRowHeading(4, "five");
    std::unique_ptr<CWBSheet> copy(new CWBSheet(&Book(), 1));
    copy->InitDefaults(false);
    copy->Assign(*sheet);
    ASSERT_EQ(copy->GetMergedAreaCount(), 2);
    EXPECT_EQ(copy->GetMergedArea(1), (CWBRange{1, 1, 2, 2}));
    for (LONG row : {1, 2})
        for (LONG col : {1, 2}) {
            ASSERT_NE(copy->GetCell(row, col), nullptr);
            EXPECT_EQ(copy->GetCell(row, col)->GetMergeIndex(), 1);
        }
    EXPECT_EQ(copy->GetCellNumber(1, 1), 7);
    EXPECT_EQ(copy->GetName(), sheet->GetName());
    EXPECT_EQ(copy->GetRowHeading(4), "five");
    // The copy is its own: changing it leaves the original.
    copy->GetCell(1, 1)->Value().SetNumber(8);
    EXPECT_EQ(sheet->GetCellNumber(1, 1), 7);
}

TEST_F(RangeSearchTest, AWholeSheetMergedAreaCannotBeCopied) {
    // Areas over the whole sheet cannot be made through merging; the table
    // is written directly as a damaged file could.
    sheet->MergedAreas().AddUniqueOwned(new CWBMergedArea({0, 0, kWBMaxRow, kWBMaxCol}));
    Number(3, 3, 1);
    std::unique_ptr<CWBSheet> copy(new CWBSheet(&Book(), 1));
    copy->InitDefaults(false);
    EXPECT_THROW(copy->Assign(*sheet), CWSNotSupportedException);
    EXPECT_EQ(copy->GetCell(3, 3), nullptr);
}
} // namespace
