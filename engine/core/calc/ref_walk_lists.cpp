// The walk over a formula cell's reference list: the records the chain
// keeps for the incremental test follow the edit like the tokens they came
// from.
#include "engine/core/calc/ref_walk.h"

#include "engine/core/book/book.h"
#include "engine/core/calc/chain_refs.h"
#include "engine/core/calc/ref_walk_ext.h"
#include "engine/core/model/fmla_cell.h"

#include <algorithm>

namespace {

// Records hold 16-bit rows and 8-bit columns.
LONG RecordWord(const BYTE* p) {
    return static_cast<LONG>(p[0] | (p[1] << 8));
}
void SetRecordWord(BYTE* p, LONG value) {
    p[0] = static_cast<BYTE>(value & 0xFF);
    p[1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

} // namespace

void CWBRefWalk::WalkRefList(CWBFmlaCell& cell) {
    if ((m_book.GetOptions() & CWBBook::kIncremental) == 0)
        return;
    if ((cell.GetCalcFlags() & (CWBFmlaCell::kVolatile | CWBFmlaCell::kAnalyse)) != 0)
        return;
    auto* page = static_cast<CWBRefStore::Page*>(cell.m_refListPage);
    size_t offset = cell.m_refListOffset;
    bool lost = false;
    bool spanValid = false;
    LONG span[2] = {0, 0};
    m_relativeMode = false;
    while (page != nullptr) {
        BYTE* p = page->data + offset;
        if (*p == kRefListNextPage) {
            page = page->next;
            offset = 0;
            continue;
        }
        const int size = RefRecordSize(*p);
        if (*p == kRefListEnd || size == 0)
            break;
        offset += static_cast<size_t>(size);
        // Byte offsets of the record's parts: sheet entry, rows, columns, flags.
        int ext = -1, row1 = 0, col1 = 0, row2 = 0, col2 = 0, flags = 0;
        switch (*p) {
        case kRefListCell:
            row1 = row2 = 1, col1 = col2 = 3, flags = 4;
            break;
        case kRefListArea:
            row1 = 1, col1 = 3, row2 = 4, col2 = 6, flags = 7;
            break;
        case kRefList3DCell:
            ext = 1, row1 = row2 = 3, col1 = col2 = 5, flags = 6;
            break;
        case kRefList3DArea:
            ext = 1, row1 = 3, col1 = 5, row2 = 6, col2 = 8, flags = 9;
            break;
        default:
            continue;
        }
        Ref ref;
        ref.sheet1 = ref.sheet2 = m_sheet;
        const BYTE f = p[flags];
        ref.row1 = RecordWord(p + row1);
        ref.col1 = p[col1];
        ref.row2 = RecordWord(p + row2);
        ref.col2 = p[col2];
        ref.relCol1 = (f & kRefColRelative) != 0;
        ref.relRow1 = (f & kRefRowRelative) != 0;
        const bool area = *p == kRefListArea || *p == kRefList3DArea;
        ref.relCol2 = area ? (f & kRefLastColRelative) != 0 : ref.relCol1;
        ref.relRow2 = area ? (f & kRefLastRowRelative) != 0 : ref.relRow1;
        bool adjust = true;
        if (ext >= 0) {
            CWBBook* target = nullptr;
            adjust =
                BookExtSheet(&m_book, RecordWord(p + ext), &target, &ref.sheet1, &ref.sheet2) &&
                (target == &m_book || m_adjustAllBooks) && ref.sheet1 >= 0 && ref.sheet2 >= 0;
        }
        if (adjust) {
            const int result = ext >= 0 || area ? AdjustArea(ref) : AdjustCell(ref);
            if (result == kLost)
                lost = true;
            if (result == kRewritten) {
                SetRecordWord(p + row1, ref.row1);
                p[col1] = static_cast<BYTE>(ref.col1);
                SetRecordWord(p + row2, ref.row2);
                p[col2] = static_cast<BYTE>(ref.col2);
            }
        }
        if (ref.relRow1 || ref.relRow2) {
            span[0] = spanValid ? std::min(span[0], ref.row1) : ref.row1;
            span[1] = spanValid ? std::max(span[1], ref.row2) : ref.row2;
            spanValid = true;
        }
    }
    WORD flags = static_cast<WORD>(cell.GetCalcFlags() & ~CWBFmlaCell::kSecondSpanValid);
    if (spanValid) {
        cell.m_secondSpan[0] = span[0];
        cell.m_secondSpan[1] = span[1];
        flags |= CWBFmlaCell::kSecondSpanValid;
    }
    cell.SetCalcFlags(flags);
    // A lost reference: the whole chain and every list are built anew.
    if (lost)
        m_book.SetFlags(CWBBook::kStructureChanged);
}
