#include "engine/core/biff/cell_writer.h"

#include "engine/core/biff/record_ids.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool EncodeRk(double value, DWORD& rk) {
    unsigned long long bits = 0;
    std::memcpy(&bits, &value, 8);
    if ((bits & 0x3'FFFF'FFFFULL) == 0) {
        rk = static_cast<DWORD>(bits >> 32);
        return true;
    }
    if (std::floor(value) == value && value >= -536'870'912.0 && value < 536'870'912.0) {
        rk = (static_cast<DWORD>(static_cast<LONG>(value)) << 2) | 2;
        return true;
    }
    return false;
}

void CWBCellRunWriter::Extend(Kind kind, WORD column, Cell cell) {
    if (m_kind != kind || column != m_first + m_run.size())
        Flush();
    if (m_run.empty()) {
        m_kind = kind;
        m_first = column;
    }
    m_run.push_back(cell);
}

void CWBCellRunWriter::Number(WORD column, WORD format, double value) {
    DWORD rk = 0;
    if (EncodeRk(value, rk)) {
        Extend(Kind::Rk, column, {format, rk});
        return;
    }
    Flush();
    m_out.Begin(biff::kNumber);
    m_out.U16(m_row);
    m_out.U16(column);
    m_out.U16(format);
    m_out.F64(value);
    m_out.Finish();
}

void CWBCellRunWriter::Blank(WORD column, WORD format) {
    Extend(Kind::Blank, column, {format, 0});
}

void CWBCellRunWriter::Flush() {
    if (m_run.empty())
        return;
    const bool single = m_run.size() == 1;
    const bool rk = m_kind == Kind::Rk;
    m_out.Begin(single ? (rk ? biff::kRk : biff::kBlank) : (rk ? biff::kMulRk : biff::kMulBlank));
    m_out.U16(m_row);
    m_out.U16(m_first);
    for (const Cell& cell : m_run) {
        m_out.U16(cell.format);
        if (rk)
            m_out.U32(cell.rk);
    }
    if (!single)
        m_out.U16(static_cast<WORD>(m_first + m_run.size() - 1));
    m_out.Finish();
    m_run.clear();
    m_kind = Kind::None;
}

void WriteMergedCells(CWBRecordWriter& out, const std::vector<CWBMergedCellsArea>& areas) {
    constexpr size_t kPerRecord = 1'027;
    for (size_t first = 0; first < areas.size(); first += kPerRecord) {
        const size_t count = std::min(kPerRecord, areas.size() - first);
        out.Begin(biff::kMergedCells);
        out.U16(static_cast<WORD>(count));
        for (size_t n = first; n < first + count; ++n) {
            out.U16(areas[n].firstRow);
            out.U16(areas[n].lastRow);
            out.U16(areas[n].firstColumn);
            out.U16(areas[n].lastColumn);
        }
        out.Finish();
    }
}
