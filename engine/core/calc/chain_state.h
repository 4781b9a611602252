// What the chain keeps for each book between recalculations: the order of
// the formula cells and the store of their reference lists. The order is
// kept by position (sheet index, row, column) rather than by pointer, so a
// cell that went away since the last build is found missing, never read.
#pragma once

#include "engine/core/book/sheet.h"
#include "engine/core/calc/chain_refs.h"
#include "engine/core/model/fmla_cell.h"
#include "platform/types.h"

#include <vector>

class CWBBook;

struct CWBChainEntry {
    int sheet;
    LONG row;
    LONG col;
    // What the build left in the cell for the walk's first test: its
    // calculation flags and its two row spans. Whatever changes a formula
    // cell's marks asks for a new build, and the walk keeps the dirty mark
    // as it clears it, so the walk can pass over a cell whose inputs did
    // not change without reading the cell (debug builds check they agree).
    WORD marks = 0;
    WORD firstSpan[2] = {0, 0};
    WORD secondSpan[2] = {0, 0};
};

// The entry of a cell just placed by the build.
CWBChainEntry ChainEntryOf(int sheet, const CWBFmlaCell& cell);

// A run of kChainBlockEntries entries of the order, summed up so that the
// walk after a small edit passes over the whole run with one test instead
// of reading each entry: the sheet they are all on (-1 when they are on
// several), the union of their marks, and the rows their spans cover
// (kFirstSpanValid in the marks when any entry has a span). The marks may
// hold a dirty mark the walk has cleared since, which only sends the walk
// into the run; the walk sums such a run up again after going through it
// (the walk only ever clears dirty marks, so no other summary goes stale).
struct CWBChainBlock {
    int sheet = -1;
    WORD marks = 0;
    WORD span[2] = {0, 0};
};
constexpr size_t kChainBlockEntries = 64;

struct CWBChainState {
    std::vector<CWBChainEntry> order;
    std::vector<CWBChainBlock> blocks; // one per run of the order
    CWBRefStore store;                 // lists of placed cells
    CWBRefListWriter scratch;          // lists of cells being analysed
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
// Sums up the run of entries that starts at the first.
CWBChainBlock SumUpChainBlock(const CWBChainEntry* first, size_t count);
// After a build: a summary per run of the order that sends the walk into
// the run; the walk's first time through it sums it up.
void StartChainBlocks(CWBChainState& state);
// Whether the blocks belong to the order as it stands.
inline bool ChainBlocksMatch(const CWBChainState& state) {
    return state.blocks.size() ==
           (state.order.size() + kChainBlockEntries - 1) / kChainBlockEntries;
}
// The formula cell at the entry; null when the position holds none.
CWBFmlaCell* ChainCellAt(const CWBBook& book, const CWBChainEntry& entry);
// The same on the entry's sheet, found already (null when it has none);
// inline: the walk asks it for every formula.
inline CWBFmlaCell* ChainCellOn(const CWBSheet* sheet, const CWBChainEntry& entry) {
    CWBCell* cell = sheet != nullptr ? sheet->GetCell(entry.row, entry.col) : nullptr;
    return cell != nullptr && cell->IsFormula() ? static_cast<CWBFmlaCell*>(cell) : nullptr;
}
