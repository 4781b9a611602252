// The chain as the book's recalculation runs it, and the external sheets
// it reads.
#include "engine/core/book/book.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/chain_state.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/framework/errors.h"

#include <new>

bool ChainExtSheetOf(CWBBook& book, int index, CWBChainExtSheet* out) {
    CWBExtSheetRef ref;
    if (!book.GetExtSheetRef(index, &ref) || ref.addIn)
        return false;
    *out = {ref.book == &book, ref.firstSheet, ref.lastSheet};
    return true;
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

void DropCalcChain(const CWBBook& book) {
    DropChainState(book);
}
