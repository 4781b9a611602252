// Books with defined names as the engine runs them: three sheets, names
// compiled and written through the book's formula environment, evaluated
// and recalculated by the engine's own evaluator and chain.
#pragma once

#include "book_test_support.h"
#include "formula_stand_ins.h"

#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/model/value_stack.h"

#include <string>

class NameBookTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        InitFormulaKeywords();
        ValueStack().Reset();
        book = NewBook();
        book->AddRef();
        ASSERT_EQ(book->SetSheetCount(3), WBERR_NONE);
        book->SetFlags(CWBBook::kAutoRecalc | CWBBook::kCalcEnabled);
    }
    void TearDown() override {
        book->Release(0);
        BookTest::TearDown();
    }

    // Defines a name from cell A1 of sheet `sheet` (-1: no sheet).
    WBError Define(const char* text, const char* formula, WORD scope = 0, int sheet = 0,
                   LONG row = 0, LONG col = 0) {
        CWBNameContext context{sheet >= 0 ? book->GetSheet(sheet) : nullptr, row, col};
        return book->DefineName(context, 0, NameTextFromEngine(text), formula, scope, true);
    }
    CWBName* Find(const char* text, WORD scope = 0, int* index = nullptr) {
        int found = 0;
        CWBName* name = book->FindName(text, scope, &found);
        if (index != nullptr)
            *index = found;
        return name;
    }
    void Formula(LONG row, LONG col, const char* text, int sheet = 0) {
        ASSERT_EQ(book->GetSheet(sheet)->SetCellFormula(row, col, text, 0), WBERR_NONE) << text;
    }
    void Number(LONG row, LONG col, double x, int sheet = 0) {
        book->GetSheet(sheet)->CreateCell(row, col)->Value().SetNumber(x);
    }
    std::string ValueText(LONG row, LONG col, int sheet = 0) {
        return book->GetSheet(sheet)->GetCellValueText(row, col);
    }
    // The formula as the user sees it (the local form).
    std::string FormulaText(LONG row, LONG col, int sheet = 0) {
        return book->GetSheet(sheet)->GetCellFormulaText(row, col, true);
    }

    CWBBook* book = nullptr;
};
