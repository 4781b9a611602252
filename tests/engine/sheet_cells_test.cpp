#include "sheet_test_support.h"

#include "engine/core/model/fmla_cell.h"
#include "engine/core/model/row.h"

#include <cstring>
#include <string>

namespace {
using SheetCellsTest = SheetTest;

TEST_F(SheetCellsTest, UsedRangeSpansRowsAndTheWidestColumns) {
    EXPECT_EQ(sheet->GetUsedRange(), (CWBRange{-1, -1, -1, -1}));
    Number(7, 2, 1);
    Number(3, 5, 1);
    sheet->GetRowCreate(12); // a row without cells does not count
    EXPECT_EQ(sheet->GetUsedRange(), (CWBRange{3, 2, 7, 5}));
    EXPECT_EQ(sheet->GetFirstRow(), 3);
}

TEST_F(SheetCellsTest, GettersReadEveryKindOfValue) {
    Number(0, 0, 1.5);
    Text(0, 1, "12");
    Text(0, 2, "abc");
    sheet->CreateCell(0, 3)->SetBool(true);
    Number(0, 4, 1.0 / 3.0);
    Number(0, 5, 1.5, NumberFormat(2));

    EXPECT_EQ(sheet->GetCellNumber(0, 0), 1.5);
    EXPECT_EQ(sheet->GetCellNumber(0, 1), 12);
    EXPECT_EQ(sheet->GetCellNumber(0, 2), 0);
    EXPECT_EQ(sheet->GetCellNumber(9, 9), 0);
    EXPECT_TRUE(sheet->GetCellBool(0, 3));
    EXPECT_TRUE(sheet->GetCellBool(0, 0));
    EXPECT_FALSE(sheet->GetCellBool(9, 9));

    double x = -1;
    EXPECT_TRUE(sheet->GetNumberOnly(0, 0, &x, false));
    EXPECT_EQ(x, 1.5);
    EXPECT_FALSE(sheet->GetNumberOnly(0, 1, &x, true)); // a text is no number
    EXPECT_FALSE(sheet->GetNumberOnly(9, 9, &x, false));
    x = -1;
    EXPECT_TRUE(sheet->GetNumberOnly(9, 9, &x, true));
    EXPECT_EQ(x, 0);

    EXPECT_EQ(sheet->GetCellValueText(0, 4), "0.333333333333333");
    EXPECT_EQ(sheet->GetCellValueText(0, 2), "abc");
    EXPECT_EQ(sheet->GetCellValueText(0, 3), "TRUE");
    EXPECT_EQ(sheet->GetCellValueText(9, 9), "");
    EXPECT_EQ(sheet->GetCellDisplayText(0, 5), "1.50");
    EXPECT_EQ(sheet->GetCellValueText(0, 5), "1.5");
    EXPECT_EQ(sheet->GetCellDisplayText(9, 9), "");

    CWBValue copy;
    sheet->CopyCellValue(copy, 0, 2);
    EXPECT_STREQ(copy.GetText(), "abc");
    sheet->CopyCellValue(copy, 9, 9);
    EXPECT_TRUE(copy.IsEmpty());
}

TEST_F(SheetCellsTest, EditTextFollowsDateTimeQuoteAndHiddenRules) {
    const WORD date = NumberFormat(14);
    const WORD time = NumberFormat(20);
    Number(0, 0, 45000.5, date);
    Number(0, 1, 45000, date);
    Number(0, 2, 0.25, time);
    Number(0, 3, 45000.25, time);
    Text(0, 4, "123", FormatLike15([](CWBCellFormat& f) {
             f.Set(0, 0, true, false, false, true, 0, 0, false, 2, 0, false, 0, 0, 0, 1);
         }));
    Number(0, 5, 7, FormatLike15([](CWBCellFormat& f) { f.SetHidden(true); }));

    auto formatted = [](const CWBNumFmt& format, double x) {
        format.Format(FmtValue::Number(x));
        return std::string(FmtOut().text, static_cast<size_t>(FmtOut().length));
    };
    const std::string dateTime = formatted(Book().GetDateTimeTemplate(), 45000.5);
    const std::string dateOnly = formatted(Book().GetDateTemplate(), 45000);
    EXPECT_NE(dateTime, dateOnly);
    EXPECT_NE(dateTime.find("2023"), std::string::npos) << dateTime;
    EXPECT_NE(dateTime.find("12:00"), std::string::npos) << dateTime;
    EXPECT_EQ(dateOnly.find(':'), std::string::npos) << dateOnly;

    EXPECT_EQ(sheet->GetCellEditText(0, 0), dateTime);
    EXPECT_EQ(sheet->GetCellEditText(0, 1), dateOnly);
    EXPECT_EQ(sheet->GetCellEditText(0, 2), formatted(Book().GetTimeTemplate(), 0.25));
    EXPECT_NE(sheet->GetCellEditText(0, 2).find("6:00"), std::string::npos);
    EXPECT_EQ(sheet->GetCellEditText(0, 3), formatted(Book().GetDateTimeTemplate(), 45000.25));
    EXPECT_EQ(sheet->GetCellEditText(0, 4), "'123");
    EXPECT_EQ(sheet->GetCellEditText(0, 5), "7");
    sheet->SetProtected(true);
    EXPECT_EQ(sheet->GetCellEditText(0, 5), "");
    EXPECT_EQ(sheet->GetCellEditText(0, 1), dateOnly);
    EXPECT_EQ(sheet->GetCellEditText(9, 9), "");
}

TEST_F(SheetCellsTest, TouchRangeRoundsShownDecimalsAndMarksPending) {
    Number(2, 2, 1.23456, NumberFormat(2));
    Number(2, 3, 1.23456);
    Number(40, 2, 9.87654, NumberFormat(2)); // outside the range
    Book().ClearFlags(CWBBook::kRecalcPending);
    sheet->TouchRange(0, 0, 10, 255);
    EXPECT_EQ(sheet->GetCell(2, 2)->Value().GetNumber(), 1.23);
    EXPECT_EQ(sheet->GetCell(2, 3)->Value().GetNumber(), 1.23456);
    EXPECT_EQ(sheet->GetCell(40, 2)->Value().GetNumber(), 9.87654);
    EXPECT_NE(Book().GetFlags() & CWBBook::kRecalcPending, 0);
}

TEST_F(SheetCellsTest, MarkDirtySetsPendingAndRecordsTheCell) {
    Book().ClearFlags(CWBBook::kRecalcPending);
    sheet->GetDirtyRanges().Reset();
    sheet->MarkDirty({5, 6});
    EXPECT_NE(Book().GetFlags() & CWBBook::kRecalcPending, 0);
    EXPECT_EQ(sheet->GetDirtyRanges().FirstRow(), 5);
    EXPECT_EQ(sheet->GetDirtyRanges().LastRow(), 5);
    EXPECT_TRUE(sheet->GetDirtyRanges().IsCellDirty(5, 6));
    EXPECT_FALSE(sheet->GetDirtyRanges().IsCellDirty(1000, 3));
    EXPECT_FALSE(sheet->GetDirtyRanges().IsRowSpanDirty(0, 1));
}

TEST_F(SheetCellsTest, FillCellsKeepsExistingCells) {
    Number(1, 1, 5);
    sheet->FillCells(0, 0, 2, 2, 20);
    EXPECT_EQ(sheet->GetCell(1, 1)->Value().GetNumber(), 5);
    EXPECT_EQ(sheet->GetCell(1, 1)->GetFormat(), kWBDefaultCellFormat);
    EXPECT_EQ(sheet->GetCell(2, 2)->GetFormat(), 20);
    EXPECT_EQ(sheet->GetCell(0, 0)->GetFormat(), 20);
}

TEST_F(SheetCellsTest, DeleteRowsClampsAndCompacts) {
    Number(1, 0, 1);
    Number(5, 0, 1);
    sheet->DeleteRows(4, 100);
    EXPECT_EQ(sheet->GetLastRow(), 1);
    EXPECT_EQ(sheet->GetCell(5, 0), nullptr);
}

// Cells made one by one, by rows from the top or the bottom or column by
// column: every row but the first one made ends as wide as its six cells
// (a block may hold one item more), not at the next step of growth.
TEST_F(SheetCellsTest, RowsMadeCellByCellInAnyOrderEndAsWideAsTheirCells) {
    constexpr LONG kRows = 20;
    constexpr LONG kCols = 6;
    ASSERT_EQ(Book().InsertSheets(1, 2), WBERR_NONE);
    enum Order { kDown, kUp, kAcross };
    for (const Order order : {kDown, kUp, kAcross}) {
        CWBSheet* target = Book().GetSheet(static_cast<int>(order));
        for (LONG i = 0; i < kRows * kCols; ++i) {
            const LONG row = order == kAcross ? i % kRows : i / kCols;
            const LONG col = order == kAcross ? i / kRows : i % kCols;
            target->CreateCell(order == kUp ? kRows - 1 - row : row, col)->Value().SetNumber(1);
        }
        const LONG firstMade = order == kUp ? kRows - 1 : 0;
        for (LONG row = 0; row < kRows; ++row) {
            const CWBRow* cells = target->GetRow(row);
            ASSERT_NE(cells, nullptr);
            EXPECT_EQ(cells->GetSize(), kCols);
            if (row != firstMade) {
                EXPECT_LE(cells->GetCapacity(), kCols + 1) << "order " << order << " row " << row;
            }
        }
    }
}

using SheetFormulaTest = SheetTest;

TEST_F(SheetFormulaTest, LengthLimitAndParserErrors) {
    std::string longest = "1";
    while (longest.size() + 2 <= 1024)
        longest += "+1";
    longest.resize(1024, ' ');
    EXPECT_EQ(sheet->SetCellFormula(0, 0, longest.c_str(), 0), WBERR_NONE);
    EXPECT_EQ(sheet->SetCellFormula(0, 1, (longest + "1").c_str(), 0), WBERR_LONG_FORMULA);
    EXPECT_EQ(sheet->SetCellFormula(0, 2, "1+", 0), WBERR_FORMULA_SYNTAX);
    EXPECT_EQ(sheet->GetCell(0, 1), nullptr);
    EXPECT_EQ(sheet->GetCell(0, 2), nullptr);
    EXPECT_EQ(sheet->GetCellEditText(0, 0).substr(0, 6), "=1+1+1");
}

TEST_F(SheetFormulaTest, ReplacingKeepsFormatAndMergeAndCountsFormulas) {
    CWBCell* old = Number(3, 3, 1, 20);
    old->SetMergeIndex(4);
    ASSERT_EQ(sheet->SetCellFormula(3, 3, "A1", 0), WBERR_NONE);
    EXPECT_EQ(Book().GetFormulaReplacements(), 0);
    ASSERT_EQ(sheet->SetCellFormula(3, 3, "A1+1", 0), WBERR_NONE);
    const CWBCell* cell = sheet->GetCell(3, 3);
    ASSERT_TRUE(cell->IsFormula());
    EXPECT_EQ(cell->GetFormat(), 20);
    EXPECT_EQ(cell->GetMergeIndex(), 4);
    EXPECT_EQ(Book().GetFormulaReplacements(), 1);
    EXPECT_EQ(Book().GetFlags() & (CWBBook::kChainChanged | CWBBook::kRecalcPending),
              CWBBook::kChainChanged | CWBBook::kRecalcPending);
}

TEST_F(SheetFormulaTest, ANewFormulaTakesTheEmptyPositionsFormat) {
    const WORD rowFormat = NumberFormat(2);
    sheet->GetRowInfo().SetFormatIndex(6, 6, rowFormat);
    ASSERT_EQ(sheet->SetCellFormula(6, 0, "A1", 0), WBERR_NONE);
    EXPECT_EQ(sheet->GetCell(6, 0)->GetFormat(), rowFormat);
}

TEST_F(SheetFormulaTest, WithoutAutomaticRecalculationTheValueShowsAtOnce) {
    Number(2, 0, 42);
    ASSERT_EQ(sheet->SetCellFormula(0, 0, "A3", 0), WBERR_NONE);
    EXPECT_TRUE(sheet->GetCell(0, 0)->Value().IsEmpty());
    Book().ClearFlags(CWBBook::kAutoRecalc);
    ASSERT_EQ(sheet->SetCellFormula(1, 0, "A3", 0), WBERR_NONE);
    EXPECT_EQ(sheet->GetCellNumber(1, 0), 42);
}

TEST_F(SheetFormulaTest, RefusedWhileARecalculationRuns) {
    Book().SetFlags(CWBBook::kCalculating);
    EXPECT_EQ(sheet->SetCellFormula(0, 0, "A2", 0), WBERR_WRONG_REQUEST);
    EXPECT_EQ(sheet->GetCell(0, 0), nullptr);
    Book().ClearFlags(CWBBook::kCalculating);
}
} // namespace
