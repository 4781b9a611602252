// Inserting rows, columns or cell blocks and deleting them again gives the
// sheet back as it was: cells, formats, merged areas, runs and formulas.
#include "calc_chain_test_support.h"

#include "engine/core/book/iterators.h"
#include "engine/core/formats/format_request.h"
#include "engine/core/formula/formula_text.h"

#include <random>
#include <sstream>
#include <string>

namespace {
// Fills sheet 0 with random content, writes its state out as text, inserts a block of cells, rows
// or columns, deletes the same block and compares the text again. Dump is the sole judge of
// equality, so state it does not print is not tested. One generator feeds both the content and the
// choice of block through all rounds, so an extra draw anywhere changes what follows. An insertion
// that is refused must leave the text unchanged as well.
class RangeShiftPropertyTest : public ChainTest {
protected:
    std::string Dump() {
        CWBSheet* s = Book().GetSheet(0);
        std::ostringstream out;
        for (LONG row = 0; row <= s->GetLastRow(); ++row) {
            const CWBRow* r = s->GetRow(row);
            if (r == nullptr)
                continue;
            // A cell that exists but holds nothing still gets a line, so an empty cell left behind
            // by the shift makes the dumps differ.
            for (int col = 0; col < r->GetSize(); ++col) {
                const CWBCell* cell = r->GetCell(col);
                if (cell == nullptr)
                    continue;
                out << row << ',' << col << " f" << cell->GetFormat() << " m"
                    << cell->GetMergeIndex() << ' ';
                if (cell->IsFormula()) {
                    const auto* formula = static_cast<const CWBFmlaCell*>(cell);
                    // Formulas are printed from their tokens, not from their results, so the
                    // comparison needs no recalculation.
                    CWBFormulaTextContext context{Env(), 0, 0, true};
                    out << '='
                        << FormulaText(context, formula->Formula().Tokens(),
                                       formula->Formula().length);
                } else {
                    out << s->GetCellValueText(row, col);
                }
                out << '\n';
            }
        }
        for (int i = 0; i < s->GetMergedAreaCount(); ++i) {
            const CWBRange a = s->GetMergedArea(i);
            out << "area " << a.row1 << ',' << a.col1 << ',' << a.row2 << ',' << a.col2 << '\n';
        }
        // Each run prints its own line, so a run split by the insertion must be one run again
        // after the deletion, even if both halves carry the same size and format.
        for (CWBRowColInfo* axis : {&s->GetRowInfo(), &s->GetColInfo()})
            for (const CWBRowColRun* run = axis->FirstRun(); run != nullptr; run = run->next)
                out << "run " << run->first << '-' << run->last << " s" << run->size << " f"
                    << run->format << " m" << run->merge << " x" << (run->flags & 0x7F) << '\n';
        return out.str();
    }

    // One letter covers columns 0 to 25; the largest column used here is 9, which gives J.
    static std::string A1(LONG row, LONG col) {
        return std::string(1, static_cast<char>('A' + col)) + std::to_string(row + 1);
    }

    void Fill(std::mt19937& random) {
        CWBSheet* s = Book().GetSheet(0);
        auto pick = [&](int n) { return static_cast<LONG>(random() % static_cast<unsigned>(n)); };
        const WORD formats[] = {kWBDefaultCellFormat, NumberFormat(2), NumberFormat(4)};
        for (int i = 0; i < 30; ++i) {
            CWBCell* cell = s->CreateCell(pick(30), pick(8));
            cell->SetFormat(formats[pick(3)]);
            cell->Value().SetNumber(static_cast<double>(i));
        }
        for (int i = 0; i < 8; ++i) {
            // The second corner is never above or left of the first. Drawing 3, 1, 2 and 1 gives
            // rows 3 to 5 and columns 1 to 2, hence SUM(B4:C6).
            const LONG r1 = pick(30), c1 = pick(8), r2 = r1 + pick(6), c2 = c1 + pick(3);
            const std::string text = A1(pick(30), pick(8)) + "+SUM(" + A1(r1, c1) + ":" +
                                     A1(r2, c2) + ")+$" + A1(pick(30), pick(8));
            Formula(A1(pick(30), pick(8)).c_str(), text.c_str());
        }
        CWBFormatRequest merge(&Book());
        merge.m_merge = true;
        for (int i = 0; i < 3; ++i) {
            const LONG r = pick(30), c = pick(8);
            s->ApplyFormatToRange({r, c, r + pick(2), c + 1 + pick(2)}, merge);
        }
        for (int i = 0; i < 3; ++i) {
            const LONG r = pick(30);
            s->GetRowInfo().SetSizeRaw(r, r + pick(3), static_cast<WORD>(300 + pick(500)), false);
            const LONG c = pick(8);
            s->GetColInfo().SetSizeRaw(c, c + pick(2), static_cast<WORD>(2000 + pick(2000)), false);
            // The first row is at most 29 and the last at least 30, so the two are in order and an
            // insertion between them falls inside the run.
            s->GetRowInfo().SetFormatIndex(pick(30), pick(30) + 30, formats[1 + pick(2)]);
        }
    }

    WORD NumberFormat(WORD numFmt) {
        CWBCellFormat format;
        // Works on a copy, since changing the table's default entry in place would change the look
        // of every cell that uses its index.
        format.Assign(*Book().GetCellFormatTable().Get(kWBDefaultCellFormat));
        format.SetNumFmt(numFmt);
        format.AddGroups(CWBCellFormat::kNumberGroup);
        return static_cast<WORD>(Book().GetCellFormatTable().AddUnique(format));
    }
};

TEST_F(RangeShiftPropertyTest, InsertThenDeleteGivesTheSheetBack) {
    std::mt19937 random(20'261'216);
    int roundTrips = 0;
    for (int round = 0; round < 40; ++round) {
        Book().GetSheet(0)->Clear();
        Book().GetSheet(0)->InitDefaults(true);
        Fill(random);
        const std::string before = Dump();
        RecordingView view;
        view.Watch(&Book(), 0);
        CWBSheetIter iter(&view);
        const int mode = 1 + static_cast<int>(random() % 4);
        const LONG row = static_cast<LONG>(random() % 40);
        const LONG col = static_cast<LONG>(random() % 10);
        const LONG n = 1 + static_cast<LONG>(random() % 4);
        const LONG height = 1 + static_cast<LONG>(random() % 4);
        const LONG width = 1 + static_cast<LONG>(random() % 3);
        CWBRange range{row, col, row + height - 1, col + width - 1};
        // The drawn height or width gives way to n along the axis that shifts: row 5 with n 3
        // becomes rows 5 to 7, while the columns keep the drawn width.
        if (mode == CWBBook::kShiftDown || mode == CWBBook::kShiftRows)
            range.row2 = row + n - 1;
        else
            range.col2 = col + n - 1;
        const std::string where = "round " + std::to_string(round) + " mode " +
                                  std::to_string(mode) + " at " + A1(row, col) + " n " +
                                  std::to_string(n);
        const WBError inserted = Book().InsertRange(iter, range, mode, 0);
        if (inserted != WBERR_NONE) {
            // A merged area across the block's edge refuses before any change.
            EXPECT_EQ(inserted, WBERR_MERGE_CROSSES_EDGE) << where;
            EXPECT_EQ(Dump(), before) << where;
            continue;
        }
        // The new cells fill exactly this range, so deleting it in the same mode moves the
        // displaced cells back.
        ASSERT_EQ(Book().DeleteRange(iter, range, mode), WBERR_NONE) << where;
        ASSERT_EQ(Dump(), before) << where;
        ++roundTrips;
    }
    // Most rounds shift something; a generator that never did would prove nothing.
    EXPECT_GT(roundTrips, 20);
}
} // namespace
