// Token streams that pass validation, evaluated in a small book whose
// sheets hold values, names and formulas: every evaluation ends, and the
// stack is back at its base afterwards, from an empty stack and from one
// that is nearly full.
#include "../numfmt_tables.h"

#include "engine/core/book/book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/formula/token_walk.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/model/value_stack.h"

#include <cstdint>
#include <vector>

namespace {
struct SmallBook {
    CWBBook* book = nullptr;
};

// A name of the book with those tokens (none: defined without a formula).
void AddName(CWBBook& book, const char* text, std::vector<BYTE> tokens) {
    auto* name = new CWBName;
    name->SetRawText(NameTextFromEngine(text));
    name->SetFormulaBlock(
        tokens.empty() ? nullptr : NewFormula(tokens.data(), static_cast<int>(tokens.size()), 0));
    book.GetNameTable().Put(book.GetNameTable().AppendSlot(), name);
}

SmallBook& Book() {
    static SmallBook here = [] {
        AbortUnless(String::Init(nullptr, kEngineStringModule, true) == 1 && InitFormulaKeywords());
        EnsureNumFmtTables();
        SmallBook b;
        b.book = new CWBBook;
        b.book->Reset(0);
        b.book->InsertSheets(1, 3);
        CWBSheet* sheet = b.book->GetSheet(0);
        sheet->CreateCell(0, 0)->Value().SetNumber(2);       // A1
        sheet->CreateCell(1, 1)->Value().SetText("abc");     // B2
        sheet->CreateCell(2, 2)->Value().SetError(WBVAL_NA); // C3
        b.book->GetSheet(2)->CreateCell(0, 0)->Value().SetNumber(5);
        const BYTE a1Twice[] = {ptgRef, 0, 0, 0, 0xC0, ptgInt, 2, 0, ptgMul};
        sheet->GetRowCreate(4)->SetCell(0, CWBFmlaCell::New(a1Twice, sizeof a1Twice, sheet, 4, 0));
        AddName(*b.book, "Three", {ptgInt, 3, 0});
        AddName(*b.book, "Itself", {ptgName, 2, 0, 0, 0});
        AddName(*b.book, "Below", {ptgRefN, 1, 0, 0, 0xC0}); // one row down
        AddName(*b.book, "Sum", {ptgName, 1, 0, 0, 0, ptgName, 3, 0, 0, 0, ptgAdd});
        AddName(*b.book, "Empty", {});
        // External sheets 0-4: sheets 1-2, sheet 3, a deleted sheet, a
        // closed book, the add-ins.
        AbortUnless(
            b.book->AddExtSheet(b.book, 0, 1) == 0 && b.book->AddExtSheet(b.book, 2, 2) == 1 &&
            b.book->AddExtSheet(b.book, 3, 3) == 2 && b.book->DeleteSheets(3, 1) == WBERR_NONE);
        auto* closed = new CWBBook;
        closed->Reset(0);
        closed->SetBookName("Closed.xls", 0);
        AbortUnless(b.book->AddExtSheet(closed, 0, 0) == 3);
        delete closed;
        int addIn = -1;
        int addInName = 0;
        b.book->AddExtName("ADDIN.FUNCTION", &addIn, &addInName);
        AbortUnless(addIn == 4);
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
