// CWBFormatChange: one format change of a sheet operation, mapping cell
// format indexes to the index of a changed copy. A change that is the same
// everywhere remembers each source's result in its change mark; one that
// depends on the position computes every copy afresh.
#pragma once

#include "engine/core/model/rowcol_runs.h"
#include "platform/types.h"

#include <functional>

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
};
