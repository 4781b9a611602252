// The walk over the chain: each formula cell evaluated in order, its
// result stored when it changed and its position marked dirty, so that the
// incremental test passes over formulas whose inputs did not change.
#include "engine/core/book/book.h"
#include "engine/core/book/lookup_lines.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/chain_skip.h"
#include "engine/core/calc/chain_state.h"
#include "engine/core/calc/formula_service.h"
#include "engine/core/framework/debug_check.h"
#include "engine/core/framework/errors.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {
bool AnyNameChanged(CWBBook& book) {
    const int count = book.GetNameCount();
    for (int i = 1; i <= count; ++i)
        if (book.IsNameChanged(i))
            return true;
    return false;
}

void ClearNameMarks(CWBBook& book) {
    const int count = book.GetNameCount();
    for (int i = 1; i <= count; ++i)
        book.ClearNameChanged(i);
}

// A changed result marks its cell for the cells that read it. The book is
// not made pending again: this recalculation is taking care of it.
void MarkChanged(CWBBook& book, CWBFmlaCell& cell) {
    if ((book.GetOptions() & CWBBook::kIncremental) == 0)
        return;
    const CWBCellPos at = cell.GetPos();
    cell.GetSheet()->GetDirtyRanges().Add({at.row, at.col, at.row, at.col});
}

bool IsFinite(double x) {
    return std::isfinite(x);
}

// Marks that send the walk to the cell whatever changed.
constexpr WORD kMustVisit = CWBFmlaCell::kVolatile | CWBFmlaCell::kDirty | kChainCellHidden;
// Marks that have the walk evaluate the cell without asking what changed.
constexpr WORD kMustEvaluate = CWBFmlaCell::kVolatile | CWBFmlaCell::kDirty;

// The marks the walk's first test reads, as the entry and the cell hold them.
[[maybe_unused]] bool AgreesWithCell(const CWBChainEntry& entry, const CWBSheet* sheet) {
    const CWBFmlaCell* cell = ChainCellOn(sheet, entry);
    if (cell == nullptr)
        return false;
    constexpr WORD kTested = kMustVisit | CWBFmlaCell::kFirstSpanValid |
                             CWBFmlaCell::kSecondSpanValid | CWBFmlaCell::kHas3D |
                             CWBFmlaCell::kUsesNames;
    const WORD flags = cell->GetCalcFlags();
    if ((flags & kTested) != (entry.marks & kTested))
        return false;
    const bool first =
        (flags & CWBFmlaCell::kFirstSpanValid) == 0 ||
        (cell->m_firstSpan[0] == entry.firstSpan[0] && cell->m_firstSpan[1] == entry.firstSpan[1]);
    const bool second = (flags & CWBFmlaCell::kSecondSpanValid) == 0 ||
                        (cell->m_secondSpan[0] == entry.secondSpan[0] &&
                         cell->m_secondSpan[1] == entry.secondSpan[1]);
    return first && second;
}

class ChainWalk {
public:
    ChainWalk(CWBBook& book, CWBChainState& state) : m_book(book), m_state(state) {}

    // One pass; answers the largest change of a number.
    double Pass(bool iterative) {
        const bool incremental = (m_book.GetOptions() & CWBBook::kIncremental) != 0;
        const bool blocks = ChainBlocksMatch(m_state);
        double change = 0;
        m_hidden.clear();
        m_sheetIndex = -1;
        m_sheet = nullptr;
        std::vector<CWBChainEntry>& order = m_state.order;
        m_marksReadUpTo = incremental ? LastEntryAsking(order) : 0;
        for (size_t at = 0; at < order.size(); at += kChainBlockEntries) {
            const size_t count = std::min(kChainBlockEntries, order.size() - at);
            // After a small edit nearly every run of the chain reads
            // nothing that changed: its summary tells so at once.
            if (blocks && incremental && MayPassOver(m_state.blocks[at / kChainBlockEntries])) {
                GRX_DEBUG_CHECK(RunAgrees(&order[at], count),
                                "a chain block passes over an entry that reads a change");
                continue;
            }
            for (size_t i = at; i < at + count; ++i) {
                m_at = i;
                Visit(order[i], incremental, iterative, &change);
            }
            // The walk cleared the run's dirty marks: the summary follows.
            CWBChainBlock* block = blocks ? &m_state.blocks[at / kChainBlockEntries] : nullptr;
            if (block != nullptr && (block->marks & CWBFmlaCell::kDirty) != 0)
                *block = SumUpChainBlock(&order[at], count);
        }
        EndPass();
        return change;
    }

    void Start() { m_namesChanged = AnyNameChanged(m_book); }

    // A cell that reads through OFFSET or INDIRECT may come before the cell
    // it reads, and so may the cells that read it: they are worked out
    // again in chain order until none changes. Each pass finishes one more
    // link of such reads, so as many passes as there are such cells
    // suffice; a random value among them is cut off by the pass limit.
    // Runs after Pass, which collected the marked cells in chain order.
    void Settle() {
        constexpr size_t kMaxSettlePasses = 100;
        // The settling passes mark every change they store.
        m_at = 0;
        m_marksReadUpTo = m_state.order.size();
        for (size_t pass = 0; pass < m_hidden.size() && pass < kMaxSettlePasses; ++pass) {
            m_stored = false;
            double change = 0;
            for (const CWBChainEntry& entry : m_hidden)
                if (CWBFmlaCell* cell = ChainCellAt(m_book, entry))
                    Evaluate(*cell, false, &change);
            EndPass();
            if (!m_stored)
                break;
        }
    }

private:
    // One past the last entry of the order that the walk may pass over
    // after asking the dirty ranges what changed: after it, every formula
    // is evaluated whatever changed (as after a load, where every formula
    // is dirty), and a changed result need not be marked for anyone.
    static size_t LastEntryAsking(const std::vector<CWBChainEntry>& order) {
        for (size_t i = order.size(); i > 0; --i)
            if ((order[i - 1].marks & kMustEvaluate) == 0)
                return i;
        return 0;
    }

    // Sheets are looked up once for a run of entries on the same sheet.
    CWBSheet* SheetAt(int index) {
        if (index != m_sheetIndex) {
            m_sheetIndex = index;
            m_sheet =
                index >= 0 && index < m_book.GetSheetCount() ? m_book.GetSheet(index) : nullptr;
        }
        return m_sheet;
    }

    // Whether the entry's formula reads nothing that changed, from what the
    // entry holds, without reading its cell.
    bool MayPassOver(const CWBChainEntry& entry) {
        CWBSheet* sheet = SheetAt(entry.sheet);
        return sheet != nullptr && (entry.marks & kMustVisit) == 0 &&
               !MayReadAChange(entry.marks, entry.firstSpan, entry.secondSpan,
                               sheet->GetDirtyRanges(), m_namesChanged);
    }

    // The same for a whole run, on one sheet, from its summary.
    bool MayPassOver(const CWBChainBlock& block) {
        CWBSheet* sheet = block.sheet >= 0 ? SheetAt(block.sheet) : nullptr;
        return sheet != nullptr && (block.marks & kMustVisit) == 0 &&
               !MayReadAChange(block.marks, block.span, block.span, sheet->GetDirtyRanges(),
                               m_namesChanged);
    }

    // Debug builds: every entry of a run passed over would be passed over
    // on its own, and agrees with its cell.
    [[maybe_unused]] bool RunAgrees(const CWBChainEntry* first, size_t count) {
        for (const CWBChainEntry* entry = first; entry != first + count; ++entry)
            if (!MayPassOver(*entry) || !AgreesWithCell(*entry, SheetAt(entry->sheet)))
                return false;
        return true;
    }

    void Visit(CWBChainEntry& entry, bool incremental, bool iterative, double* change) {
        CWBSheet* sheet = SheetAt(entry.sheet);
        // Most formulas of an edit's recalculation read nothing that
        // changed: the entry tells so without reading the cell.
        if (incremental && MayPassOver(entry)) {
            GRX_DEBUG_CHECK(AgreesWithCell(entry, sheet),
                            "a chain entry's marks differ from its cell's");
            return;
        }
        CWBFmlaCell* cell = ChainCellOn(sheet, entry);
        if (cell == nullptr) {
            // The chain is older than the cells: build it again.
            m_book.SetFlags(CWBBook::kStructureChanged);
            return;
        }
        const WORD flags = cell->GetCalcFlags();
        if ((flags & kChainCellHidden) != 0)
            m_hidden.push_back(entry);
        if (incremental && (flags & (CWBFmlaCell::kVolatile | CWBFmlaCell::kDirty)) == 0 &&
            MaySkipCell(m_book, *cell, m_namesChanged))
            return;
        Evaluate(*cell, iterative, change);
        cell->SetCalcFlags(cell->GetCalcFlags() & static_cast<WORD>(~CWBFmlaCell::kDirty));
        entry.marks &= static_cast<WORD>(~CWBFmlaCell::kDirty);
    }

    void Evaluate(CWBFmlaCell& cell, bool iterative, double* change) {
        CWBValue result;
        try {
            EvaluateFormulaCell(cell, result);
        } catch (const CWSException&) {
            return; // the cell keeps its value
        } catch (const std::bad_alloc&) {
            return;
        }
        CWBValue& old = cell.Value();
        if (!iterative && old.IsNumber() && !cell.IsRefreshPending() && result.IsNumber() &&
            IsFinite(result.GetNumber())) {
            if (result.GetNumber() == old.GetNumber())
                return;
            Store(cell, result);
            return;
        }
        result.Resolve();
        if (result.IsEmpty())
            result.SetNumber(0.0);
        if (iterative && result.IsNumber()) {
            const double before = old.IsNumber() ? old.GetNumber() : 0.0;
            const double delta = std::fabs(result.GetNumber() - before);
            if (delta > *change)
                *change = delta;
        }
        if (result.Compare(old, false) == 0 && result.GetType() == old.GetType())
            return;
        Store(cell, result);
    }

    void Store(CWBFmlaCell& cell, CWBValue& result) {
        cell.StoreResult(result, &m_book);
        // The dirty ranges are read by the formulas after this one in the
        // pass and emptied at its end.
        if (m_at + 1 < m_marksReadUpTo)
            MarkChanged(m_book, cell);
        const CWBCellPos at = cell.GetPos();
        NoteLookupCellChanged(cell.GetSheet(), at.row, at.col);
        m_stored = true;
    }

    void EndPass() {
        for (int i = 0; i < m_book.GetSheetCount(); ++i)
            m_book.GetSheet(i)->GetDirtyRanges().Reset();
        if (m_namesChanged) {
            ClearNameMarks(m_book);
            m_namesChanged = false;
        }
    }

    CWBBook& m_book;
    CWBChainState& m_state;
    bool m_namesChanged = false;
    bool m_stored = false; // a result was stored in this pass
    size_t m_at = 0;       // the entry of the order being visited
    size_t m_marksReadUpTo = 0;
    int m_sheetIndex = -1; // the sheet SheetAt found last
    CWBSheet* m_sheet = nullptr;
    std::vector<CWBChainEntry> m_hidden; // marked cells met by the last pass
};
} // namespace

void WalkCalcChain(CWBBook& book, bool iterative) {
    CWBChainState* state = FindChainState(book);
    if (state == nullptr)
        return;
    // Lookups remember the lines they search until the walk ends.
    CWBLookupScope lookups;
    ChainWalk walk(book, *state);
    walk.Start();
    if (!iterative) {
        walk.Pass(false);
        walk.Settle();
        return;
    }
    book.RaiseCurrentChange(0);
    for (int pass = 1;; ++pass) {
        const double change = walk.Pass(true);
        book.RaiseCurrentChange(change);
        if (pass >= book.GetMaxIterations() || change <= book.GetMaxChange())
            break;
    }
}

std::vector<CWBFmlaCell*> CalcChainCells(CWBBook& book) {
    std::vector<CWBFmlaCell*> cells;
    if (CWBChainState* state = FindChainState(book))
        for (const CWBChainEntry& entry : state->order)
            if (CWBFmlaCell* cell = ChainCellAt(book, entry))
                cells.push_back(cell);
    return cells;
}
