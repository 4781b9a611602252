/*
 * Records the changed cells of a sheet as row bands with column intervals, so that later queries
 * can tell whether a cell or range was touched. An addition at the bottom edits the last bands in
 * place; any other unpacks the flat entry list into bands, splits them at the rectangle's edges,
 * merges columns and writes the list back. The first and last row kept beside the list let queries
 * turn down rows outside them without a search. Once the list outgrows its limit it is dropped,
 * and only Reset starts it afresh.
 */
#include "engine/core/calc/dirty_ranges.h"

#include <algorithm>
#include <utility>

namespace {
using Interval = std::pair<LONG, LONG>;

struct Band {
    LONG row1;
    LONG row2;
    std::vector<Interval> cols;
};

// Joins c1..c2 into ordered intervals; overlapping or touching ones merge.
std::vector<Interval> Joined(const std::vector<Interval>& cols, LONG c1, LONG c2) {
    std::vector<Interval> out;
    bool placed = false;
    for (const Interval& in : cols) {
        // The + 1 makes touching intervals merge: with 2-4 and 8-9 present, adding 5-6 gives 2-6
        // and 8-9, while adding 5-7 gives 2-9. A merged interval is not written at once, since the
        // widened c1..c2 may still reach the next one.
        if (in.second + 1 < c1) {
            out.push_back(in);
        } else if (c2 + 1 < in.first) {
            if (!placed)
                out.emplace_back(c1, c2);
            placed = true;
            out.push_back(in);
        } else {
            c1 = std::min(c1, in.first);
            c2 = std::max(c2, in.second);
        }
    }
    if (!placed)
        out.emplace_back(c1, c2);
    return out;
}

// Groups neighbouring entries with equal rows, so the entries of one band must stand together in
// the list.
std::vector<Band> BandsOf(const std::vector<CWBDirtyRangeBands::Entry>& entries) {
    std::vector<Band> bands;
    for (const auto& e : entries) {
        if (bands.empty() || bands.back().row1 != e.row1 || bands.back().row2 != e.row2)
            bands.push_back({e.row1, e.row2, {}});
        bands.back().cols.emplace_back(e.col1, e.col2);
    }
    return bands;
}
} // namespace

void CWBDirtyRangeBands::Reset() {
    m_entries.clear();
    m_unjoined = false;
    if (m_entries.capacity() > kMaxEntries)
        m_entries.shrink_to_fit();
    m_overflow = false;
    // An empty span with first above last: no sheet row lies inside it, and the next addition's
    // min and max take its rows as they are.
    m_firstRow = kWBMaxRow + 1;
    m_lastRow = -1;
}

void CWBDirtyRangeBands::Add(const CWBRange& range, bool merge) {
    // The corners may come in either order. Positions outside the sheet are pulled to its edge
    // rather than dropped, so rows -5..-1 mark row 0.
    const LONG r1 = std::clamp<LONG>(std::min(range.row1, range.row2), 0, kWBMaxRow);
    const LONG r2 = std::clamp<LONG>(std::max(range.row1, range.row2), 0, kWBMaxRow);
    const LONG c1 = std::clamp<LONG>(std::min(range.col1, range.col2), 0, kWBMaxCol);
    const LONG c2 = std::clamp<LONG>(std::max(range.col1, range.col2), 0, kWBMaxCol);
    // Taken before the span grows, because the short path compares r1 with the last row as it was.
    const LONG lastRowBefore = m_lastRow;
    m_firstRow = std::min(m_firstRow, r1);
    m_lastRow = std::max(m_lastRow, r2);
    if (m_overflow)
        return;
    // AddAtTheEnd changes nothing when it answers false, so the rebuild below starts from an
    // untouched list. Bands left apart by an unmerged addition rule the short path out, as only a
    // merging rebuild joins them.
    if (merge && !m_unjoined && !m_entries.empty() && r1 >= m_entries.back().row1 &&
        (r1 > lastRowBefore || r2 == m_entries.back().row2) && AddAtTheEnd(r1, c1, r2, c2))
        return;
    m_unjoined = !merge;

    // Example: a band of rows 5-10 with columns 0-1 and an added rectangle of rows 8-12, column 3,
    // give rows 5-7 with 0-1, rows 8-10 with 0-1 and 3, and rows 11-12 with 3 alone.
    std::vector<Band> result;
    LONG next = r1; // first row of the rectangle no band has taken yet
    auto gapUpTo = [&](LONG last) {
        if (next <= r2 && next <= last) {
            result.push_back({next, std::min(last, r2), {{c1, c2}}});
            next = std::min(last, r2) + 1;
        }
    };
    for (Band& band : BandsOf(m_entries)) {
        if (band.row2 < r1 || band.row1 > r2) {
            // Rows of the rectangle still without a band must go in ahead of the first band below
            // it, or the row order breaks. Later calls find next past r2 and add nothing.
            if (band.row1 > r2)
                gapUpTo(r2);
            result.push_back(std::move(band));
            continue;
        }
        gapUpTo(band.row1 - 1);
        if (band.row1 < r1)
            result.push_back({band.row1, r1 - 1, band.cols});
        const LONG top = std::max(band.row1, r1);
        const LONG bottom = std::min(band.row2, r2);
        result.push_back({top, bottom, Joined(band.cols, c1, c2)});
        next = bottom + 1;
        // The columns may be moved out only here, after the upper part and the joined part have
        // read them.
        if (band.row2 > r2)
            result.push_back({r2 + 1, band.row2, std::move(band.cols)});
    }
    gapUpTo(r2);

    if (merge) {
        std::vector<Band> joined;
        for (Band& band : result) {
            if (!joined.empty() && joined.back().row2 + 1 == band.row1 &&
                joined.back().cols == band.cols)
                joined.back().row2 = band.row2;
            else
                joined.push_back(std::move(band));
        }
        result.swap(joined);
    }

    m_entries.clear();
    for (const Band& band : result)
        for (const Interval& cols : band.cols)
            m_entries.push_back({static_cast<uint16_t>(band.row1), static_cast<uint16_t>(band.row2),
                                 static_cast<uint8_t>(cols.first),
                                 static_cast<uint8_t>(cols.second)});
    // The limit counts column intervals, not bands: 256 entries are kept, 257 drop the list.
    if (static_cast<int>(m_entries.size()) > kMaxEntries) {
        m_overflow = true;
        m_entries.clear();
        m_entries.shrink_to_fit();
    }
}

size_t CWBDirtyRangeBands::LastBandStart() const {
    return BandStartBefore(m_entries.size());
}

size_t CWBDirtyRangeBands::BandStartBefore(size_t start) const {
    if (start == 0)
        return 0;
    const Entry& last = m_entries[start - 1];
    while (start > 0 && m_entries[start - 1].row1 == last.row1 &&
           m_entries[start - 1].row2 == last.row2)
        --start;
    return start;
}

bool CWBDirtyRangeBands::AddAtTheEnd(LONG r1, LONG c1, LONG r2, LONG c2) {
    const size_t lastStart = LastBandStart();
    // A copy, since the push_back and resize below can invalidate a reference into the list.
    const Entry last = m_entries.back();
    if (r1 > last.row2) {
        // Below every band: a band of its own, or the last band grows down
        // when it holds just these columns and ends on the row above.
        if (lastStart + 1 == m_entries.size() && last.row2 + 1 == r1 && last.col1 == c1 &&
            last.col2 == c2) {
            m_entries.back().row2 = static_cast<uint16_t>(r2);
            return true;
        }
        if (static_cast<int>(m_entries.size()) >= kMaxEntries)
            return false; // the general way overflows
        m_entries.push_back({static_cast<uint16_t>(r1), static_cast<uint16_t>(r2),
                             static_cast<uint8_t>(c1), static_cast<uint8_t>(c2)});
        return true;
    }
    if (r1 != last.row1 || r2 != last.row2)
        return false;
    // In the last band's rows: its columns join c1..c2.
    std::vector<Interval> cols;
    for (size_t i = lastStart; i < m_entries.size(); ++i)
        cols.emplace_back(m_entries[i].col1, m_entries[i].col2);
    cols = Joined(cols, c1, c2);
    m_entries.resize(lastStart);
    // It may now equal the band above it and meet it: they join.
    const size_t aboveStart = BandStartBefore(lastStart);
    // Example: row 3 holds columns 0-1 and row 4 holds column 0. Adding column 1 in row 4 makes
    // its columns 0-1 too, so the upper band is stretched to rows 3-4 and the lower one is not
    // written back.
    bool joins = lastStart > 0 && m_entries[lastStart - 1].row2 + 1 == r1 &&
                 lastStart - aboveStart == cols.size();
    for (size_t i = 0; joins && i < cols.size(); ++i)
        joins = m_entries[aboveStart + i].col1 == cols[i].first &&
                m_entries[aboveStart + i].col2 == cols[i].second;
    if (joins) {
        for (size_t i = aboveStart; i < lastStart; ++i)
            m_entries[i].row2 = static_cast<uint16_t>(r2);
        return true;
    }
    for (const Interval& interval : cols)
        m_entries.push_back({static_cast<uint16_t>(r1), static_cast<uint16_t>(r2),
                             static_cast<uint8_t>(interval.first),
                             static_cast<uint8_t>(interval.second)});
    if (static_cast<int>(m_entries.size()) > kMaxEntries) {
        m_overflow = true;
        m_entries.clear();
        m_entries.shrink_to_fit();
    }
    return true;
}

bool CWBDirtyRangeBands::IsCellDirty(LONG row, LONG col) const {
    if (m_overflow)
        return true;
    if (row < m_firstRow || row > m_lastRow)
        return false;
    // Bands are in row order: search back from the last while they reach.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        // Bands share no rows, so once one ends above the row, all earlier ones do as well.
        if (it->row2 < row)
            break;
        if (it->row1 <= row && it->col1 <= col && col <= it->col2)
            return true;
    }
    return false;
}

bool CWBDirtyRangeBands::IsRangeDirty(const CWBRange& range) const {
    if (m_overflow)
        return true;
    const LONG r1 = std::min(range.row1, range.row2), r2 = std::max(range.row1, range.row2);
    const LONG c1 = std::min(range.col1, range.col2), c2 = std::max(range.col1, range.col2);
    if (r2 < m_firstRow || r1 > m_lastRow)
        return false;
    for (const Entry& e : m_entries)
        if (e.row1 <= r2 && r1 <= e.row2 && e.col1 <= c2 && c1 <= e.col2)
            return true;
    return false;
}
