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
    bool ownBook = false;  // the entry points into this book
    int firstSheet = -1;   // negative: a sheet is gone
    int lastSheet = -1;
};

// What the chain needs of a book's defined names and external sheets.
// The name tables install it; until then a book has no names, and external
// sheets are those the evaluator's links give.
struct CWBChainLinks {
    int (*nameCount)(CWBBook* book);
    // The formula of 1-based name `index`; null when it has none. The
    // chain keeps its own marks in the formula's flag byte.
    CWBFormula* (*nameFormula)(CWBBook* book, int index);
    // The name's changed mark (its definition changed since the last
    // recalculation), and clearing it.
    bool (*nameChanged)(CWBBook* book, int index);
    void (*clearNameChanged)(CWBBook* book, int index);
    bool (*extSheet)(CWBBook* book, int index, CWBChainExtSheet* out);
};
const CWBChainLinks& ChainLinks();
// A null member keeps the one in force. Answers the previous set.
CWBChainLinks SetChainLinks(const CWBChainLinks& links);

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
// Whether the incremental walk may pass over the cell: its inputs did not
// change. Only asked for cells neither volatile nor dirty.
bool MaySkipCell(CWBBook& book, const CWBFmlaCell& cell, bool namesChanged);

// Chain-owned calculation flags beside the cell's documented ones.
enum CWBChainCellFlags : WORD {
    kChainCellKept = 0x80,       // kept across builds
    kChainCellPlaced = 0x0100,   // appended in this build
    kChainCellVisiting = 0x0200, // on the builder's path
    // Reads cells the chain cannot see (OFFSET, INDIRECT), or reads a cell
    // that does: the chain may have put it before what it reads.
    kChainCellHidden = 0x0400,
};
