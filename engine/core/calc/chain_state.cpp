#include "engine/core/calc/chain_state.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/fmla_cell.h"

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
    if (!slot) slot = std::make_unique<CWBChainState>();
    return *slot;
}

CWBChainState* FindChainState(const CWBBook& book) {
    auto it = States().find(&book);
    if (it == States().end()) return nullptr;
    const void* first = book.GetSheetCount() > 0 ? book.GetSheet(0) : nullptr;
    return it->second->firstSheet == first ? it->second.get() : nullptr;
}

void DropChainState(const CWBBook& book) { States().erase(&book); }

CWBFmlaCell* ChainCellAt(const CWBBook& book, const CWBChainEntry& entry) {
    if (entry.sheet < 0 || entry.sheet >= book.GetSheetCount()) return nullptr;
    CWBCell* cell = book.GetSheet(entry.sheet)->GetCell(entry.row, entry.col);
    return cell != nullptr && cell->IsFormula() ? static_cast<CWBFmlaCell*>(cell) : nullptr;
}
