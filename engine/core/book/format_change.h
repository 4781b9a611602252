// CWBFormatChange: one format change of a sheet operation, mapping cell
// format indexes to the index of a changed copy. A change that is the same
// everywhere remembers each source's result in its change mark; one that
// depends on the position computes a copy per position, or, when it depends
// only on where the position lies against a range's lines, one copy per
// source format and such place.
#pragma once

#include "engine/core/model/ranges.h"
#include "engine/core/model/rowcol_runs.h"
#include "platform/types.h"

#include <functional>
#include <optional>
#include <unordered_map>

class CWBCellFormat;
class CWBTable;

class CWBFormatChange : public CWBFormatMapping {
public:
    using Change = std::function<void(CWBCellFormat&, LONG row, LONG col)>;

    // Resets the change marks of the table.
    CWBFormatChange(CWBTable& formats, Change change, bool positional);

    void SetPosition(LONG row, LONG col) {
        m_row = row;
        m_col = col;
    }
    bool DependsOnPosition() const { return m_positional; }
    // The change sees the position only as before, on or after the first
    // and last row and column of range (the lines just outside and those
    // strictly between counting as places of their own).
    void DependOnLinesOf(const CWBRange& range) { m_lines = range; }
    // While set, the default format 15 maps to itself.
    void SetKeepDefault(bool keep) { m_keepDefault = keep; }

    // Throws CWSMemoryException when the table is full.
    WORD MapFormat(WORD format) override;

private:
    CWBTable& m_formats;
    Change m_change;
    bool m_positional;
    bool m_keepDefault = false;
    LONG m_row = 0;
    LONG m_col = 0;
    std::optional<CWBRange> m_lines;
    std::unordered_map<DWORD, WORD> m_byPlace; // source format and place -> copy
};
