// CWBFormatMapper: maps cell-format indexes through a format request for
// one operation. Position-independent changes remember each source's
// result in its change mark, so every format is copied and interned once.
// The sheet's format-change operations drive it over cells and runs.
#pragma once

#include "engine/core/model/rowcol_runs.h"
#include "platform/types.h"

class CWBFormatTables;
class CWBRequestApplier;
class CWBTable;

// Every format's change mark back to unset; each operation starts so.
void ResetChangeMarks(CWBTable& cellFormats);

class CWBFormatMapper : public CWBFormatMapping {
public:
    // Resets the change marks.
    CWBFormatMapper(CWBFormatTables& tables, CWBRequestApplier& applier);

    // The position the next mappings are for.
    void SetPosition(LONG row, LONG col) {
        m_row = row;
        m_col = col;
    }
    // While set, the default format 15 maps to itself.
    void SetKeepDefault(bool keep) { m_keepDefault = keep; }

    // The index of the changed copy of `format`, added to the table when
    // new. Throws CWSMemoryException when the table is full.
    WORD MapFormat(WORD format) override;

private:
    CWBFormatTables& m_tables;
    CWBRequestApplier& m_applier;
    LONG m_row = 0;
    LONG m_col = 0;
    bool m_keepDefault = false;
};
