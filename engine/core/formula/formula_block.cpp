#include "engine/core/formula/formula_block.h"

#include "engine/core/framework/allocators.h"
#include "engine/core/framework/errors.h"

#include <cstring>
#include <new>

namespace {
std::size_t BlockBytes(int length) {
    return sizeof(CWBFormula) + static_cast<std::size_t>(length);
}
} // namespace

CWBFormula* NewFormulaOrNull(int length) {
    if (length < 0 || length > 0xFFFF)
        return nullptr;
    void* block = BlockHeap().AllocOrNull(BlockBytes(length));
    if (block == nullptr)
        return nullptr;
    auto* formula = new (block) CWBFormula;
    formula->length = static_cast<WORD>(length);
    return formula;
}

CWBFormula* NewFormula(int length) {
    CWBFormula* formula = NewFormulaOrNull(length);
    if (formula == nullptr)
        ThrowMemoryException();
    return formula;
}

CWBFormula* NewFormula(const BYTE* tokens, int length, BYTE flags) {
    CWBFormula* formula = NewFormula(length);
    if (length > 0)
        std::memcpy(formula->Tokens(), tokens, static_cast<std::size_t>(length));
    formula->flags = flags;
    return formula;
}

void FreeFormula(CWBFormula* formula) {
    if (formula != nullptr)
        BlockHeap().Free(formula);
}

bool FormulaEquals(const CWBFormula& a, const CWBFormula& b) {
    return a.length == b.length && std::memcmp(a.Tokens(), b.Tokens(), a.length) == 0;
}

CWBFormula* CloneFormula(const CWBFormula& formula) {
    return NewFormula(
        formula.Tokens(), formula.length,
        static_cast<BYTE>(formula.flags & (CWBFormula::kCalcOption | CWBFormula::kVolatileCall)));
}
