// Books whose formulas recalculate through the chain as the engine runs
// them: formulas compiled against the book's own names and external
// sheets, and the evaluator. A walk shows in the values it leaves: tests
// put a stale value into a cell to see whether the walk computed it again.
#pragma once

#include "engine/core/book/book_formula_env.h"
#include "engine/core/book/name.h"
#include "engine/core/book/ref_text.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/formula/tokens.h"
#include "formula_stand_ins.h"
#include "sheet_test_support.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

class ChainTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        Book().SetFlags(CWBBook::kAutoRecalc);
    }
    void TearDown() override {
        m_env.reset();
        SheetTest::TearDown();
    }

    // "B3" -> row 2, column 1.
    static CWBCellPos At(const char* a1) {
        const char* p = a1;
        bool range = false;
        BYTE f1 = 0, f2 = 0;
        CWBCellPos first, last;
        EXPECT_TRUE(ParseRangeRef(p, &range, &f1, &first, &f2, &last)) << a1;
        return first;
    }
    static std::string A1(const CWBCellPos& at) {
        return std::string(1, static_cast<char>('A' + at.col)) + std::to_string(at.row + 1);
    }

    void Formula(const char* a1, const char* text, int sheetIndex = 0) {
        CWBCellPos at = At(a1);
        if (text[0] == '=')
            ++text;
        ASSERT_EQ(Book().GetSheet(sheetIndex)->SetCellFormula(at.row, at.col, text, 0), WBERR_NONE)
            << a1 << text;
    }
    void Number(const char* a1, double x, int sheetIndex = 0) {
        CWBCellPos at = At(a1);
        CWBSheet* s = Book().GetSheet(sheetIndex);
        s->GetCellForWrite(at.row, at.col)->Value().SetNumber(x);
        s->MarkDirty(at);
    }
    double Value(const char* a1, int sheetIndex = 0) {
        CWBCellPos at = At(a1);
        const CWBCell* cell = Book().GetSheet(sheetIndex)->GetCell(at.row, at.col);
        return cell != nullptr && cell->Value().IsNumber() ? cell->Value().GetNumber() : NAN;
    }
    // A value the walk would never compute, put into a formula cell: it
    // stays there unless the walk evaluates the cell. Only for cells no
    // other formula reads, or the readers would see the mark changing.
    static constexpr double kStale = -12345.5;
    void MarkStale(const char* a1, int sheetIndex = 0) {
        Cell(a1, sheetIndex)->Value().SetNumber(kStale);
    }
    bool IsStale(const char* a1, int sheetIndex = 0) { return Value(a1, sheetIndex) == kStale; }

    CWBFmlaCell* Cell(const char* a1, int sheetIndex = 0) {
        CWBCellPos at = At(a1);
        CWBCell* cell = Book().GetSheet(sheetIndex)->GetCell(at.row, at.col);
        return cell != nullptr && cell->IsFormula() ? static_cast<CWBFmlaCell*>(cell) : nullptr;
    }
    bool IsVolatile(const char* a1) {
        return (Cell(a1)->GetCalcFlags() & CWBFmlaCell::kVolatile) != 0;
    }
    // The chain as "C1 B1 A1" (sheet prefix for sheets after the first).
    std::string Order() {
        std::string out;
        for (CWBFmlaCell* cell : CalcChainCells(Book())) {
            if (!out.empty())
                out += ' ';
            if (cell->GetSheet()->GetIndex() > 0)
                out += std::to_string(cell->GetSheet()->GetIndex()) + "!";
            out += A1(cell->GetPos());
        }
        return out;
    }
    void Recalc() { EXPECT_EQ(Book().Recalc(-1), WBERR_NONE); }
    // A book-level name whose relative references count from A1.
    void DefineName(const char* text, const char* formula) {
        CWBNameContext context{Book().GetSheet(0), 0, 0};
        ASSERT_EQ(Book().DefineName(context, 0, NameTextFromEngine(text), formula, 0, true),
                  WBERR_NONE)
            << formula;
    }
    // The formula of 1-based name `index`.
    CWBFormula& NameFormula(int index) {
        CWBFormula* formula = Book().GetNameFormula(index);
        EXPECT_NE(formula, nullptr) << index;
        return *formula;
    }
    void AddSheets(int count) {
        ASSERT_EQ(Book().InsertSheets(Book().GetSheetCount(), count), WBERR_NONE);
    }
    // How the first sheet's formulas see the book, for writing formula text.
    CWBFormulaEnv* Env() {
        if (!m_env)
            m_env = std::make_unique<CWBBookFormulaEnv>(Book(), Book().GetSheet(0));
        return m_env.get();
    }

private:
    std::unique_ptr<CWBBookFormulaEnv> m_env;
};
