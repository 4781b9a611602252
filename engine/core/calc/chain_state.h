// What the chain keeps for each book between recalculations: the order of
// the formula cells and the store of their reference lists. The order is
// kept by position (sheet index, row, column) rather than by pointer, so a
// cell that went away since the last build is found missing, never read.
#pragma once

#include "engine/core/calc/chain_refs.h"
#include "platform/types.h"

#include <vector>

class CWBBook;
class CWBFmlaCell;

struct CWBChainEntry {
    int sheet;
    LONG row;
    LONG col;
};

struct CWBChainState {
    std::vector<CWBChainEntry> order;
    CWBRefStore store;         // lists of placed cells
    CWBRefListWriter scratch;  // lists of cells being analysed
    // The book's first sheet when the chain was built: a book made later
    // at the same address does not take over the chain.
    const void* firstSheet = nullptr;
};

// The book's state, made on first need; the book drops it when it lets go
// of its cells (DropCalcChain).
CWBChainState& ChainStateOf(const CWBBook& book);
// Null when the book has none.
CWBChainState* FindChainState(const CWBBook& book);
// Forgets the book's chain (its cells are going).
void DropChainState(const CWBBook& book);
// The formula cell at the entry; null when the position holds none.
CWBFmlaCell* ChainCellAt(const CWBBook& book, const CWBChainEntry& entry);
