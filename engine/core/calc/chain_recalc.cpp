// The chain as the book's recalculation runs it, and the links to names
// and external sheets it reads.
#include "engine/core/book/book.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/chain_state.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/framework/errors.h"

#include <new>

namespace {
int NoNames(CWBBook*) { return 0; }
CWBFormula* NoNameFormula(CWBBook*, int) { return nullptr; }
bool NoChange(CWBBook*, int) { return false; }
void NoMark(CWBBook*, int) {}
// External sheets as evaluation reads them.
bool EvalExtSheet(CWBBook* book, int index, CWBChainExtSheet* out) {
    CWBExtSheetRef ref;
    if (!EvalLinks().extSheet(book, index, &ref) || ref.addIn) return false;
    *out = {ref.book == book, ref.firstSheet, ref.lastSheet};
    return true;
}

CWBChainLinks& Current() {
    static CWBChainLinks links{&NoNames, &NoNameFormula, &NoChange, &NoMark, &EvalExtSheet};
    return links;
}

template <class T>
void Keep(T& slot, T replacement) {
    if (replacement != nullptr) slot = replacement;
}

} // namespace

const CWBChainLinks& ChainLinks() { return Current(); }

CWBChainLinks SetChainLinks(const CWBChainLinks& links) {
    CWBChainLinks previous = Current();
    Keep(Current().nameCount, links.nameCount);
    Keep(Current().nameFormula, links.nameFormula);
    Keep(Current().nameChanged, links.nameChanged);
    Keep(Current().clearNameChanged, links.clearNameChanged);
    Keep(Current().extSheet, links.extSheet);
    return previous;
}

// A build that an engine exception or a lack of memory stops leaves an
// empty chain and reports the failure; the book then keeps its rebuild
// flags and walks nothing.
bool TryBuildCalcChain(CWBBook& book) {
    try {
        BuildCalcChain(book);
        return true;
    } catch (const CWSException&) {
        ChainStateOf(book).order.clear();
    } catch (const std::bad_alloc&) {
        ChainStateOf(book).order.clear();
    }
    return false;
}

bool IsCalcChainEmpty(const CWBBook& book) {
    CWBChainState* state = FindChainState(book);
    return state == nullptr || state->order.empty();
}

void DropCalcChain(const CWBBook& book) { DropChainState(book); }
