// Evaluator tests: a real book with three sheets, formulas compiled by the
// parser against the book's own names and external sheets.
#pragma once

#include "book_test_support.h"
#include "func_test_support.h"

#include "engine/core/book/name.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/calc/formula_service.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/formula/fmla_parser.h"
#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/model/value_stack.h"

#include <memory>
#include <string>
#include <vector>

class EvalTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        m_book = NewBook();
        m_book->AddRef();
        m_book->SetSheetCount(3);
        ValueStack().Reset();
    }
    void TearDown() override {
        EXPECT_EQ(ValueStack().Top(), -1) << "every evaluation leaves the stack at its base";
        EXPECT_EQ(CWBCalcFrame::Innermost(), nullptr);
        EXPECT_EQ(NameDepth(), 0);
        ValueStack().Reset();
        m_book->Release(0);
        BookTest::TearDown();
    }

    // A book-level name whose relative references count from A1; a null
    // formula defines the name without one.
    void DefineName(const std::string& text, const char* formula) {
        CWBNameContext context{Sheet(), 0, 0};
        ASSERT_EQ(
            m_book->DefineName(context, 0, NameTextFromEngine(text.c_str()), formula, 0, true),
            WBERR_NONE)
            << text;
    }

    CWBSheet* Sheet(int index = 0) { return m_book->GetSheet(index); }
    void Number(LONG row, LONG col, double x, int sheet = 0) {
        Sheet(sheet)->CreateCell(row, col)->Value().SetNumber(x);
    }
    void Text(LONG row, LONG col, const char* text, int sheet = 0) {
        Sheet(sheet)->CreateCell(row, col)->Value().SetText(text);
    }
    void Error(LONG row, LONG col, int code, int sheet = 0) {
        Sheet(sheet)->CreateCell(row, col)->Value().SetError(code);
    }
    CWBFmlaCell* FormulaCell(LONG row, LONG col, int sheet = 0) {
        CWBCell* cell = Sheet(sheet)->GetCell(row, col);
        return cell != nullptr && cell->IsFormula() ? static_cast<CWBFmlaCell*>(cell) : nullptr;
    }
    // Puts the formula into the cell and evaluates it as the chain would.
    std::string EvalAt(LONG row, LONG col, const char* text, int sheet = 0) {
        WBError error = Sheet(sheet)->SetCellFormula(row, col, text, 0);
        EXPECT_EQ(error, WBERR_NONE) << text;
        CWBFmlaCell* cell = FormulaCell(row, col, sheet);
        if (cell == nullptr)
            return "no formula";
        CWBValue result;
        EvaluateFormulaCell(*cell, result);
        return Show(result);
    }
    // A formula in a spare cell (Z100 of the first sheet).
    std::string Eval(const char* text) { return EvalAt(99, 25, text); }
    // Raw tokens in a frame of the first sheet, the result as it comes.
    std::string EvalTokens(const std::vector<BYTE>& tokens) {
        CWBCalcFrame frame(m_book, Sheet(), nullptr, 0, 0);
        CWBValue* slot = frame.Eval(tokens.data(), static_cast<int>(tokens.size()));
        std::string shown = Show(*slot);
        slot->SetType(WBV_EMPTY);
        return shown;
    }

    CWBBook* m_book = nullptr;
};
