// Evaluator tests: a real book with three sheets, the evaluator installed,
// formulas compiled by the parser, and a stand-in for the book's names
// and external sheets (the evaluator reads them through its links).
#pragma once

#include "book_test_support.h"
#include "func_test_support.h"

#include "engine/core/book/book_prefix.h"
#include "engine/core/book/sheet_formula_seams.h"
#include "engine/core/book/sheet_seams.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/calc/value_stack.h"
#include "engine/core/formula/fmla_parser.h"
#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/tokens.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

// The book's names and external sheets as the parser and the evaluator
// see them.
class EvalBookLinks : public CWBFormulaEnv {
public:
    struct Name {
        std::string text;
        CWBFormula* formula = nullptr;  // null: defined without a formula
    };

    explicit EvalBookLinks(CWBBook* book) : m_book(book) {}
    ~EvalBookLinks() override {
        for (Name& name : names)
            if (name.formula != nullptr)
                FreeFormula(name.formula);
    }

    int ExtSheetForPrefix(const std::string& prefix) override {
        bool explicitBook = false;
        CWBExtSheetRef entry;
        entry.book = ParseBookSheetPrefix(m_book, prefix, &explicitBook, &entry.firstSheet,
                                          &entry.lastSheet);
        if (entry.book == nullptr)
            return -1;
        entry.ownBook = entry.book == m_book;
        extSheets.push_back(entry);
        return static_cast<int>(extSheets.size()) - 1;
    }
    int FindName(const std::string& text, bool create) override {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (SameText(names[i].text, text))
                return static_cast<int>(i) + 1;
        if (!create)
            return 0;
        names.push_back({text, nullptr});
        return static_cast<int>(names.size());
    }
    int FindExtName(int, const std::string&) override { return 0; }
    bool AddInName(const std::string& text, int* extSheet, int* nameIndex) override {
        CWBExtSheetRef entry;
        entry.addIn = true;
        extSheets.push_back(entry);
        addInNames.push_back(text);
        *extSheet = static_cast<int>(extSheets.size()) - 1;
        *nameIndex = static_cast<int>(addInNames.size());
        return true;
    }
    std::string NameText(int) override { return {}; }
    bool ExtSheetText(int, CWBExtSheetText*) override { return false; }
    std::string ExtNameText(int, int) override { return {}; }

    // Compiles text for a name (relative references become offsets from
    // A1) and gives the name that formula, adding the name when missing.
    void Define(const std::string& text, const char* formula) {
        int index = FindName(text, true);
        std::vector<BYTE> tokens;
        BYTE flags = 0;
        CWBFmlaParser parser(this, 0, 0, 0, 0, true, true);
        ASSERT_EQ(parser.Compile(formula, &tokens, &flags, true), WBERR_NONE) << formula;
        Name& name = names[static_cast<std::size_t>(index) - 1];
        if (name.formula != nullptr)
            FreeFormula(name.formula);
        name.formula = NewFormula(tokens.data(), static_cast<int>(tokens.size()), flags);
    }

    static EvalBookLinks*& Current() {
        static EvalBookLinks* links = nullptr;
        return links;
    }
    static CWBEvalLinks Seams() {
        CWBEvalLinks links{};
        links.nameFormula = [](CWBBook*, int index) -> const CWBFormula* {
            auto& names = Current()->names;
            if (index < 1 || index > static_cast<int>(names.size()))
                return nullptr;
            return names[static_cast<std::size_t>(index) - 1].formula;
        };
        links.extSheet = [](CWBBook*, int index, CWBExtSheetRef* out) {
            auto& entries = Current()->extSheets;
            if (index < 0 || index >= static_cast<int>(entries.size()))
                return false;
            *out = entries[static_cast<std::size_t>(index)];
            return true;
        };
        links.extNameTarget = [](CWBBook*, int, int) { return 0; };
        links.findName = [](CWBBook*, CWBSheet*, const std::string& text) {
            return Current()->FindName(text, false);
        };
        return links;
    }

    std::vector<Name> names;
    std::vector<CWBExtSheetRef> extSheets;
    std::vector<std::string> addInNames;

private:
    static bool SameText(const std::string& a, const std::string& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(a[i])) !=
                std::toupper(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }

    CWBBook* m_book;
};

class EvalTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        InstallSheetSeams();
        m_book = NewBook();
        m_book->AddRef();
        m_book->SetSheetCount(3);
        m_links = std::make_unique<EvalBookLinks>(m_book);
        EvalBookLinks::Current() = m_links.get();
        m_savedCalc = CalcSeams();
        m_savedSheet = SheetFormulaSeams();
        m_savedLinks = SetEvalLinks(EvalBookLinks::Seams());
        InstallEvaluator();
        CWBSheetFormulaSeams compile{};
        compile.compile = &CompileForTest;
        SetSheetFormulaSeams(compile);
        ValueStack().Reset();
    }
    void TearDown() override {
        EXPECT_EQ(ValueStack().Top(), -1) << "every evaluation leaves the stack at its base";
        EXPECT_EQ(CWBCalcFrame::Innermost(), nullptr);
        EXPECT_EQ(NameDepth(), 0);
        ValueStack().Reset();
        m_book->Release(0);
        m_links.reset();
        EvalBookLinks::Current() = nullptr;
        SetEvalLinks(m_savedLinks);
        SetSheetFormulaSeams(m_savedSheet);
        SetCalcSeams(m_savedCalc);
        BookTest::TearDown();
    }

    static WBError CompileForTest(CWBSheet&, LONG row, LONG col, const char* text, int,
                                  std::vector<BYTE>& tokens) {
        CWBFmlaParser parser(EvalBookLinks::Current(), row, col, row, col, true, true);
        BYTE flags = 0;
        return parser.Compile(text, &tokens, &flags, false);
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
    std::unique_ptr<EvalBookLinks> m_links;

private:
    CWBCalcSeams m_savedCalc{};
    CWBSheetFormulaSeams m_savedSheet{};
    CWBEvalLinks m_savedLinks{};
};
