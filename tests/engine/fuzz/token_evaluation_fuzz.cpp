// Token streams that pass validation, evaluated in a small book whose
// sheets hold values, names and formulas: every evaluation ends, and the
// stack is back at its base afterwards, from an empty stack and from one
// that is nearly full.
#include "../numfmt_tables.h"

#include "engine/core/book/book.h"
#include "engine/core/book/book_seams.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/sheet_seams.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/calc/value_stack.h"
#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/formula/token_walk.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/res_string.h"

#include <cstdint>
#include <vector>

namespace {
struct SmallBook {
    CWBBook* book = nullptr;
    std::vector<CWBFormula*> names;
    std::vector<CWBExtSheetRef> extSheets;
};

CWBFormula* Formula(std::vector<BYTE> tokens) {
    return NewFormula(tokens.data(), static_cast<int>(tokens.size()), 0);
}

SmallBook& Book() {
    static SmallBook here = [] {
        AbortUnless(String::Init(nullptr, kEngineStringModule, true) == 1 && InitFormulaKeywords());
        EnsureNumFmtTables();
        InstallBookSeams();
        InstallSheetSeams();
        InstallEvaluator();
        SmallBook b;
        b.book = new CWBBook;
        b.book->Reset(0);
        b.book->InsertSheets(1, 2);
        CWBSheet* sheet = b.book->GetSheet(0);
        sheet->CreateCell(0, 0)->Value().SetNumber(2);      // A1
        sheet->CreateCell(1, 1)->Value().SetText("abc");    // B2
        sheet->CreateCell(2, 2)->Value().SetError(WBVAL_NA);  // C3
        b.book->GetSheet(2)->CreateCell(0, 0)->Value().SetNumber(5);
        const BYTE a1Twice[] = {ptgRef, 0, 0, 0, 0xC0, ptgInt, 2, 0, ptgMul};
        sheet->GetRowCreate(4)->SetCell(0, CWBFmlaCell::New(a1Twice, sizeof a1Twice, sheet, 4, 0));
        b.names = {Formula({ptgInt, 3, 0}),                         // 1: 3
                   Formula({ptgName, 2, 0, 0, 0}),                  // 2: itself
                   Formula({ptgRefN, 1, 0, 0, 0xC0}),               // 3: one row down
                   Formula({ptgName, 1, 0, 0, 0, ptgName, 3, 0, 0, 0, ptgAdd}),
                   nullptr};
        CWBExtSheetRef span{b.book, 0, 1, true, false};
        CWBExtSheetRef third{b.book, 2, 2, true, false};
        CWBExtSheetRef gone{b.book, -1, -1, true, false};
        CWBExtSheetRef closed{nullptr, 0, 0, false, false};
        CWBExtSheetRef addIn{nullptr, 0, 0, false, true};
        b.extSheets = {span, third, gone, closed, addIn};
        CWBEvalLinks links{};
        links.nameFormula = [](CWBBook*, int index) -> const CWBFormula* {
            auto& names = Book().names;
            return index >= 1 && index <= static_cast<int>(names.size())
                       ? names[static_cast<std::size_t>(index) - 1]
                       : nullptr;
        };
        links.extSheet = [](CWBBook*, int index, CWBExtSheetRef* out) {
            auto& entries = Book().extSheets;
            if (index < 0 || index >= static_cast<int>(entries.size()))
                return false;
            *out = entries[static_cast<std::size_t>(index)];
            return true;
        };
        SetEvalLinks(links);
        return b;
    }();
    return here;
}

// Evaluates above `filled` occupied slots; the stack must come back there.
void EvaluateFrom(const std::vector<BYTE>& tokens, int filled, LONG baseRow, LONG baseCol) {
    SmallBook& b = Book();
    CWBValueStack& stack = ValueStack();
    stack.Reset();
    for (int i = 0; i < filled; ++i)
        stack.Push()->SetNumber(i);
    try {
        CWBCalcFrame frame(b.book, b.book->GetSheet(0), nullptr, baseRow, baseCol);
        CWBValue* result = frame.Eval(tokens.data(), static_cast<int>(tokens.size()));
        AbortUnless(stack.Top() == filled - 1);
        AbortUnless(result != nullptr);
        result->SetType(WBV_EMPTY);
    } catch (const CWSException&) {
        AbortUnless(stack.Top() == filled - 1);
    }
    AbortUnless(CWBCalcFrame::Innermost() == nullptr && NameDepth() == 0);
    stack.Reset();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFF)
        return 0;
    std::vector<BYTE> tokens(data, data + size);
    if (!ValidateTokens(tokens.data(), static_cast<int>(size)))
        return 0;
    EvaluateFrom(tokens, 0, 0, 0);
    EvaluateFrom(tokens, 0, 3, 4);
    EvaluateFrom(tokens, 97, 0, 0);
    return 0;
}
