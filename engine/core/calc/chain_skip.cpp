#include "engine/core/calc/chain_skip.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/chain_refs.h"

#include <algorithm>

namespace {
bool RecordHit(CWBBook& book, CWBSheet& own, const CWBRefRecord& record) {
    const CWBRange rect{record.row1, record.col1, record.row2, record.col2};
    switch (record.kind) {
    case kRefListCell:
        return own.GetDirtyRanges().IsCellDirty(record.row1, record.col1);
    case kRefListArea:
        return own.GetDirtyRanges().IsRangeDirty(rect);
    case kRefList3DCell:
    case kRefList3DArea: {
        CWBChainExtSheet ext;
        if (!ChainExtSheetOf(book, record.extSheet, &ext) || !ext.ownBook)
            return true;
        if (ext.firstSheet < 0 || ext.lastSheet < 0)
            return false;
        const int first = std::min(ext.firstSheet, ext.lastSheet);
        const int last =
            std::min(std::max(ext.firstSheet, ext.lastSheet), book.GetSheetCount() - 1);
        for (int i = first; i <= last; ++i)
            if (book.GetSheet(i)->GetDirtyRanges().IsRangeDirty(rect))
                return true;
        return false;
    }
    case kRefListName:
        return book.IsNameChanged(record.name);
    default:
        return true;
    }
}
} // namespace

bool ReadsAChange(CWBBook& book, const CWBFmlaCell& cell, CWBSheet& own) {
    CWBRefListReader reader(
        {static_cast<CWBRefStore::Page*>(cell.m_refListPage), cell.m_refListOffset});
    CWBRefRecord record;
    while (reader.Next(&record))
        if (RecordHit(book, own, record))
            return true;
    return false;
}
