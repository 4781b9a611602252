// Value and blank cells of one row as records. Numbers that fit an RK and
// blanks gather into runs of adjacent columns: a run of two or more becomes
// MULRK or MULBLANK, a lone cell RK or BLANK. A column gap ends a run.
#pragma once

#include "engine/core/biff/record_writer.h"

#include <vector>

// The 32-bit RK form of a number, when it has one: the high word of the
// double when its low 34 bits are zero, else an integer shifted left by 2
// with bit 1 set. The hundredths form is never written.
bool EncodeRk(double value, DWORD& rk);

class CWBCellRunWriter {
public:
    CWBCellRunWriter(CWBRecordWriter& out, WORD row) : m_out(out), m_row(row) {}

    void Number(WORD column, WORD format, double value);
    void Blank(WORD column, WORD format);
    // Writes the pending run; call before any other cell of the row and at
    // the row's end.
    void Flush();

private:
    enum class Kind { None, Rk, Blank };
    struct Cell {
        WORD format;
        DWORD rk;
    };
    void Extend(Kind kind, WORD column, Cell cell);

    CWBRecordWriter& m_out;
    WORD m_row;
    Kind m_kind = Kind::None;
    WORD m_first = 0;
    std::vector<Cell> m_run;
};

// MERGEDCELLS records of at most 1,027 areas each (first row, last row,
// first column, last column), never continued.
struct CWBMergedCellsArea {
    WORD firstRow, lastRow, firstColumn, lastColumn;
};
void WriteMergedCells(CWBRecordWriter& out, const std::vector<CWBMergedCellsArea>& areas);
