// CWBDirtyRangeBands: the cells of one sheet that changed since the last
// recalculation, kept as bands. A band is a run of entries with the same
// first and last row; bands are ordered by row and never share a row, and
// the column intervals inside a band are ordered, apart and not touching.
// Past 256 entries the set gives up and answers "dirty" to every question
// until it is reset.
//
// A recalculation adds every changed result, mostly just below the last
// band or beside it in its rows; those additions change only the last
// bands in place, which is what rebuilding every band gives when the bands
// are already joined wherever they can be.
#pragma once

#include "engine/core/model/ranges.h"
#include "platform/types.h"

#include <cstdint>
#include <vector>

class CWBDirtyRangeBands {
public:
    struct Entry {
        uint16_t row1;
        uint16_t row2;
        uint8_t col1;
        uint8_t col2;
    };
    static constexpr int kMaxEntries = 256;

    void Reset();
    // With merge, neighbouring bands with equal intervals whose rows meet
    // are joined afterwards.
    void Add(const CWBRange& range, bool merge = true);
    bool IsCellDirty(LONG row, LONG col) const;
    bool IsRangeDirty(const CWBRange& range) const;
    bool IsRowSpanDirty(LONG row1, LONG row2) const {
        return m_overflow || (row1 <= m_lastRow && m_firstRow <= row2);
    }
    void CopyFrom(const CWBDirtyRangeBands& other) { *this = other; }

    bool IsOverflow() const { return m_overflow; }
    bool IsEmpty() const { return !m_overflow && m_lastRow < 0; }
    LONG FirstRow() const { return m_firstRow; }
    LONG LastRow() const { return m_lastRow; }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    // The additions that touch only the last band (merging, bands joined
    // before): true when done.
    bool AddAtTheEnd(LONG r1, LONG c1, LONG r2, LONG c2);
    // Where the last band's entries start, and the band before it.
    size_t LastBandStart() const;
    size_t BandStartBefore(size_t start) const;

    std::vector<Entry> m_entries;
    bool m_overflow = false;
    bool m_unjoined = false; // an addition without merging left bands apart
    LONG m_firstRow = kWBMaxRow + 1;
    LONG m_lastRow = -1;
};
