// CWBDirtyRanges: what a sheet changed since the last recalculation. The
// band bookkeeping comes with the recalculation chain; until then the set
// stays in overflow and answers "dirty" to every question. That is always
// correct, only slower. The row bounds are kept already.
#pragma once

#include "engine/core/model/ranges.h"
#include "platform/types.h"

class CWBDirtyRanges {
public:
    void Reset() {
        m_firstRow = kWBMaxRow + 1;
        m_lastRow = -1;
    }
    void Add(const CWBRange& range) {
        if (range.row1 < m_firstRow) m_firstRow = range.row1;
        if (range.row2 > m_lastRow) m_lastRow = range.row2;
    }
    bool IsCellDirty(LONG /*row*/, LONG /*col*/) const { return m_overflow; }
    bool IsRangeDirty(const CWBRange& /*range*/) const { return m_overflow; }
    bool IsRowSpanDirty(LONG /*row1*/, LONG /*row2*/) const { return m_overflow; }
    void CopyFrom(const CWBDirtyRanges& other) { *this = other; }

    bool IsOverflow() const { return m_overflow; }
    bool IsEmpty() const { return m_lastRow < 0; }
    LONG FirstRow() const { return m_firstRow; }
    LONG LastRow() const { return m_lastRow; }

private:
    bool m_overflow = true;
    LONG m_firstRow = kWBMaxRow + 1;
    LONG m_lastRow = -1;
};
