// The incremental walk's test: a formula whose inputs did not change since
// the last recalculation keeps its value without being evaluated.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/chain_refs.h"

#include <algorithm>

namespace {
bool SpanMeets(CWBSheet& sheet, const LONG span[2]) {
    return sheet.GetDirtyRanges().IsRowSpanDirty(span[0], span[1]);
}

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
        if (!ChainExtSheetOf(book, record.extSheet, &ext) || !ext.ownBook) return true;
        if (ext.firstSheet < 0 || ext.lastSheet < 0) return false;
        const int first = std::min(ext.firstSheet, ext.lastSheet);
        const int last = std::min(std::max(ext.firstSheet, ext.lastSheet), book.GetSheetCount() - 1);
        for (int i = first; i <= last; ++i)
            if (book.GetSheet(i)->GetDirtyRanges().IsRangeDirty(rect)) return true;
        return false;
    }
    case kRefListName:
        return book.IsNameChanged(record.name);
    default:
        return true;
    }
}
} // namespace

bool MaySkipCell(CWBBook& book, const CWBFmlaCell& cell, bool namesChanged) {
    CWBSheet* own = cell.GetSheet();
    if (own == nullptr) return false;
    const WORD flags = cell.GetCalcFlags();
    const bool candidate = (flags & CWBFmlaCell::kHas3D) != 0 ||
                           ((flags & CWBFmlaCell::kFirstSpanValid) != 0 && SpanMeets(*own, cell.m_firstSpan)) ||
                           ((flags & CWBFmlaCell::kSecondSpanValid) != 0 && SpanMeets(*own, cell.m_secondSpan)) ||
                           ((flags & CWBFmlaCell::kUsesNames) != 0 && namesChanged);
    if (!candidate) return true;
    CWBRefListReader reader({static_cast<CWBRefStore::Page*>(cell.m_refListPage), cell.m_refListOffset});
    CWBRefRecord record;
    while (reader.Next(&record))
        if (RecordHit(book, *own, record)) return false;
    return true;
}
