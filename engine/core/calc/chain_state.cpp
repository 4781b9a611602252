#include "engine/core/calc/chain_state.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/fmla_cell.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {
std::map<const CWBBook*, std::unique_ptr<CWBChainState>>& States() {
    static std::map<const CWBBook*, std::unique_ptr<CWBChainState>> states;
    return states;
}
} // namespace

CWBChainState& ChainStateOf(const CWBBook& book) {
    auto& slot = States()[&book];
    if (!slot)
        slot = std::make_unique<CWBChainState>();
    return *slot;
}

CWBChainState* FindChainState(const CWBBook& book) {
    auto it = States().find(&book);
    if (it == States().end())
        return nullptr;
    const void* first = book.GetSheetCount() > 0 ? book.GetSheet(0) : nullptr;
    return it->second->firstSheet == first ? it->second.get() : nullptr;
}

void DropChainState(const CWBBook& book) {
    States().erase(&book);
}

CWBChainEntry ChainEntryOf(int sheet, const CWBFmlaCell& cell) {
    const CWBCellPos at = cell.GetPos();
    // Rows are 0 to 65,535: the spans' low 16 bits are the rows.
    return {sheet,
            at.row,
            at.col,
            cell.GetCalcFlags(),
            {static_cast<WORD>(cell.m_firstSpan[0]), static_cast<WORD>(cell.m_firstSpan[1])},
            {static_cast<WORD>(cell.m_secondSpan[0]), static_cast<WORD>(cell.m_secondSpan[1])}};
}

CWBFmlaCell* ChainCellAt(const CWBBook& book, const CWBChainEntry& entry) {
    if (entry.sheet < 0 || entry.sheet >= book.GetSheetCount())
        return nullptr;
    return ChainCellOn(book.GetSheet(entry.sheet), entry);
}

CWBChainBlock SumUpChainBlock(const CWBChainEntry* first, size_t count) {
    CWBChainBlock block;
    block.sheet = count > 0 ? first->sheet : -1;
    bool anySpan = false;
    auto cover = [&](const WORD span[2]) {
        block.span[0] = anySpan ? std::min(block.span[0], span[0]) : span[0];
        block.span[1] = anySpan ? std::max(block.span[1], span[1]) : span[1];
        anySpan = true;
    };
    for (const CWBChainEntry* entry = first; entry != first + count; ++entry) {
        if (entry->sheet != block.sheet)
            block.sheet = -1;
        block.marks |= entry->marks;
        if ((entry->marks & CWBFmlaCell::kFirstSpanValid) != 0)
            cover(entry->firstSpan);
        if ((entry->marks & CWBFmlaCell::kSecondSpanValid) != 0)
            cover(entry->secondSpan);
    }
    block.marks &=
        static_cast<WORD>(~(CWBFmlaCell::kFirstSpanValid | CWBFmlaCell::kSecondSpanValid));
    if (anySpan)
        block.marks |= CWBFmlaCell::kFirstSpanValid;
    return block;
}

void StartChainBlocks(CWBChainState& state) {
    CWBChainBlock unknown;
    unknown.marks = CWBFmlaCell::kDirty;
    state.blocks.assign((state.order.size() + kChainBlockEntries - 1) / kChainBlockEntries,
                        unknown);
}
