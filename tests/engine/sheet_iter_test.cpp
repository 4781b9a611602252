#include "sheet_test_support.h"

#include "engine/core/book/iterators.h"
#include "engine/core/book/sheet_fill.h"
#include "engine/core/model/fmla_cell.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
using SheetIterTest = SheetTest;
using Positions = std::vector<std::pair<LONG, LONG>>;

Positions Walk(CWBCellIter& iter) {
    Positions seen;
    for (CWBCell* cell = iter.First(); cell != nullptr; cell = iter.Next()) {
        EXPECT_EQ(cell, iter.GetSheet()->GetCell(iter.GetRow(), iter.GetCol()));
        seen.emplace_back(iter.GetRow(), iter.GetCol());
    }
    return seen;
}

TEST_F(SheetIterTest, CellIteratorStopsAtTheLastRowAndKeepsToTheColumns) {
    Number(12, 1, 1);
    Number(12, 4, 1);
    Number(12, 9, 1); // right of the range
    Number(14, 9, 1); // a row whose cells all lie right of the range
    Number(15, 0, 1); // left of the range
    Number(15, 3, 1);
    CWBCellIter iter(sheet, {10, 1, 20, 5});
    EXPECT_EQ(Walk(iter), (Positions{{12, 1}, {12, 4}, {15, 3}}));
    EXPECT_EQ(iter.Next(), nullptr); // stays at the end

    CWBCellIter whole(sheet);
    EXPECT_EQ(Walk(whole).size(), 6u);
    EXPECT_EQ(CWBCellIter(sheet, {16, 0, 20, 255}).First(), nullptr);
}

TEST_F(SheetIterTest, EmptySheetGivesNothing) {
    CWBCellIter iter(sheet);
    EXPECT_EQ(iter.First(), nullptr);
    CWBFmlaIter formulas;
    EXPECT_EQ(formulas.First(&Book()), nullptr);
}

TEST_F(SheetIterTest, MultiSheetAndFormulaIteratorsCrossSheets) {
    ASSERT_EQ(Book().InsertSheets(1, 2), WBERR_NONE);
    CWBSheet* second = Book().GetSheet(1);
    CWBSheet* third = Book().GetSheet(2);
    Number(3, 3, 1);
    auto formula = [](CWBSheet* s, LONG row, LONG col) {
        s->GetRowCreate(row)->SetCell(static_cast<int>(col), CWBFmlaCell::New(0));
    };
    formula(sheet, 5, 0);
    formula(third, 0, 7);
    formula(third, 0, 2);
    third->CreateCell(1, 1);
    (void)second;

    CWBMultiSheetCellIter all;
    all.Init(&Book(), 0, 1023);
    std::vector<std::pair<int, LONG>> seen;
    for (CWBCell* cell = all.First(); cell != nullptr; cell = all.Next())
        seen.emplace_back(all.GetSheetIndex(), all.GetRow());
    EXPECT_EQ(seen, (std::vector<std::pair<int, LONG>>{{0, 3}, {0, 5}, {2, 0}, {2, 0}, {2, 1}}));

    CWBFmlaIter iter;
    Positions formulas;
    std::vector<CWBSheet*> sheets;
    for (CWBFmlaCell* cell = iter.First(&Book()); cell != nullptr; cell = iter.Next()) {
        formulas.emplace_back(iter.GetRow(), iter.GetCol());
        sheets.push_back(iter.GetSheet());
    }
    EXPECT_EQ(formulas, (Positions{{5, 0}, {0, 2}, {0, 7}}));
    EXPECT_EQ(sheets, (std::vector<CWBSheet*>{sheet, third, third}));
}

TEST_F(SheetIterTest, RangeWalkerCreatesCellsWithTheEmptyPositionsFormatAndMerge) {
    const WORD mergedFormat = FormatLike15([](CWBCellFormat& f) {
        f.SetMerged(true);
        f.AddGroups(CWBCellFormat::kAlignGroup);
    });
    sheet->GetRowInfo().SetFormatIndex(2, 2, mergedFormat);
    sheet->GetRowInfo().SetMergeIndex(2, 2, 3);
    sheet->GetColInfo().SetFormatIndex(1, 1, mergedFormat);
    sheet->GetColInfo().SetMergeIndex(1, 1, 5);
    Number(1, 1, 9)->SetMergeIndex(kWBNoMerge);

    Book().ClearFlags(CWBBook::kRecalcPending);
    CWBRangeCellWalker walker;
    Positions seen;
    for (CWBCell* cell = walker.First(sheet, {1, 0, 2, 1}); cell != nullptr; cell = walker.Next())
        seen.emplace_back(walker.GetRow(), walker.GetCol());
    EXPECT_EQ(seen, (Positions{{1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    EXPECT_EQ(sheet->GetCell(1, 1)->GetMergeIndex(), kWBNoMerge); // an existing cell is left alone
    EXPECT_EQ(sheet->GetCell(1, 0)->GetFormat(), kWBDefaultCellFormat);
    EXPECT_EQ(sheet->GetCell(1, 0)->GetMergeIndex(), kWBNoMerge);
    EXPECT_EQ(sheet->GetCell(2, 0)->GetFormat(), mergedFormat);
    EXPECT_EQ(sheet->GetCell(2, 0)->GetMergeIndex(), 3); // the row run's
    EXPECT_EQ(sheet->GetCell(2, 1)->GetMergeIndex(), 3); // the row run wins over the column's
    EXPECT_NE(Book().GetFlags() & CWBBook::kRecalcPending, 0);
}

TEST_F(SheetIterTest, RangeWalkerFallsBackToTheColumnsMergeIndex) {
    const WORD mergedFormat = FormatLike15([](CWBCellFormat& f) {
        f.SetMerged(true);
        f.AddGroups(CWBCellFormat::kAlignGroup);
    });
    sheet->GetColInfo().SetFormatIndex(4, 4, mergedFormat);
    sheet->GetColInfo().SetMergeIndex(4, 4, 7);
    CWBRangeCellWalker walker;
    ASSERT_NE(walker.First(sheet, {0, 4, 0, 4}), nullptr);
    EXPECT_EQ(sheet->GetCell(0, 4)->GetMergeIndex(), 7);
    EXPECT_EQ(walker.Next(), nullptr);
}

TEST_F(SheetIterTest, HeadingsShiftedEitherWayAppearOnce) {
    for (int shift : {5, -5}) {
        CWBTextTable& headings = sheet->RowHeadings();
        headings.Clear();
        for (LONG row = 10; row <= 20; ++row)
            ASSERT_EQ(sheet->SetRowHeading(row, ("H" + std::to_string(row)).c_str()), WBERR_NONE);
        sheet->ShiftRowHeadings(10, 20, shift);
        std::multiset<std::string> texts;
        for (LONG row = 0; row < 40; ++row)
            if (headings.GetEntry(static_cast<int>(row)) != nullptr)
                texts.insert(sheet->GetRowHeading(row));
        EXPECT_EQ(texts.size(), 11u) << "shift " << shift;
        for (LONG row = 10; row <= 20; ++row) {
            const std::string text = "H" + std::to_string(row);
            EXPECT_EQ(texts.count(text), 1u) << text << " shift " << shift;
            EXPECT_EQ(sheet->GetRowHeading(row + shift), text) << "shift " << shift;
        }
    }
}

TEST_F(SheetIterTest, ANullHeadingInAnyCaseRemovesIt) {
    ASSERT_EQ(sheet->SetColHeading(3, "Amount"), WBERR_NONE);
    EXPECT_EQ(sheet->GetColHeading(3), "Amount");
    ASSERT_EQ(sheet->SetColHeading(3, "[NULL]"), WBERR_NONE);
    EXPECT_EQ(sheet->ColHeadings().GetEntry(3), nullptr);
}

TEST_F(SheetIterTest, AutoFillContinuesAMonthList) {
    CWBCustomListTable& lists = Book().GetCustomLists();
    const CWBCustomList* months = lists.GetAt(2); // the abbreviated month names
    ASSERT_EQ(months->GetCount(), 12);
    auto month = [&](int i) { return months->GetEntry(i); };
    Text(0, 0, month(1).c_str());
    Text(1, 0, month(2).c_str());
    CWBCustomListMatch match;
    ASSERT_TRUE(FindCustomListSeries(*sheet, 1, 0, 1, 0, &match));
    EXPECT_EQ(match.list, months);
    EXPECT_EQ(match.count, 2);
    EXPECT_EQ(match.position, 3);

    EXPECT_EQ(FillCustomListSeries(*sheet, 1, 0, 2, 0, 1, 0, 1), 0);
    EXPECT_EQ(sheet->GetCellValueText(2, 0), month(3));
    EXPECT_EQ(sheet->GetCellValueText(3, 0), month(4));

    Text(5, 4, month(11).c_str());
    EXPECT_EQ(FillCustomListSeries(*sheet, 5, 4, 0, 1, 0, 1, 1), 0);
    EXPECT_EQ(sheet->GetCellValueText(5, 5), month(0));

    // A run shorter than the minimum, or a text of no list, is left to the caller.
    EXPECT_EQ(FillCustomListSeries(*sheet, 5, 4, 0, 1, 0, 1, 2), 1);
    Text(7, 0, "no such item");
    EXPECT_EQ(FillCustomListSeries(*sheet, 7, 0, 1, 0, 1, 0, 1), 1);
    EXPECT_EQ(lists.Insert(lists.GetCount() + 1, "a;b"), WBERR_INVALID_PARAMETER);
}
} // namespace
