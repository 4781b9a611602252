// The recalculation chain: every formula cell of a book in an order in
// which each comes after the cells it reads, with what an incremental
// recalculation needs to pass over formulas whose inputs did not change
// (row spans, reference lists, volatile marks). CWBBook::Recalc builds
// and walks it; cells are evaluated by the formula evaluator.
#pragma once

#include "engine/core/model/fmla_cell.h"
#include "platform/types.h"

#include <vector>

class CWBBook;
class CWBSheet;

// One external-sheet entry as the chain sees it.
struct CWBChainExtSheet {
    bool ownBook = false; // the entry points into this book
    int firstSheet = -1;  // negative: a sheet is gone
    int lastSheet = -1;
};

// External-sheet entry `index` of the book as the chain reads it; false
// when there is none or it is the add-in functions' entry.
bool ChainExtSheetOf(CWBBook& book, int index, CWBChainExtSheet* out);

// What the book's recalculation calls.
// Builds the chain as the book's flags ask; false when an engine exception
// or a lack of memory stopped it, and the chain is then empty.
bool TryBuildCalcChain(CWBBook& book);
bool IsCalcChainEmpty(const CWBBook& book);
// The book lets go of its cells: the chain kept for it goes with them.
void DropCalcChain(const CWBBook& book);

// The pieces, for tests and measurements.
// Builds the chain as the book's flags ask (0x0004: every reference list
// anew). Throws what the build meets (engine exceptions, no memory).
void BuildCalcChain(CWBBook& book);
// Walks the chain once or, iterative, until it settles.
void WalkCalcChain(CWBBook& book, bool iterative);
// The chain in order; cells that are gone are left out.
std::vector<CWBFmlaCell*> CalcChainCells(CWBBook& book);

// Chain-owned calculation flags beside the cell's documented ones.
enum CWBChainCellFlags : WORD {
    kChainCellKept = 0x80,       // kept across builds
    kChainCellPlaced = 0x0100,   // appended in this build
    kChainCellVisiting = 0x0200, // on the builder's path
    // Reads cells the chain cannot see (OFFSET, INDIRECT), or reads a cell
    // that does: the chain may have put it before what it reads.
    kChainCellHidden = 0x0400,
};
