// CWBSstWriter: the shared-string table of an Excel 97 stream. Texts are
// numbered in the order they are first added; SST then EXTSST are written
// with the bucket positions a reader uses to seek into the table.
#pragma once

#include "engine/core/biff/record_writer.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CWBCell;

class CWBSstWriter {
public:
    // Counts one cell text and gives its number.
    DWORD Add(const std::u16string& text);
    // As Add, for the text of `cell`, whose number NumberOfCell gives back.
    DWORD AddCell(const CWBCell* cell, const std::u16string& text);
    // The number of a text already added, or -1.
    LONG Find(const std::u16string& text) const;
    // The number AddCell gave `cell`, while the cells are asked for in the
    // order they were added (the cell writer walks them as the table's walk
    // did, so each text is converted once); -1 otherwise.
    LONG NumberOfCell(const CWBCell* cell);

    DWORD Total() const { return m_total; }
    DWORD Distinct() const { return static_cast<DWORD>(m_texts.size()); }
    int Buckets() const;
    int StringsPerBucket() const;

    void Write(CWBRecordWriter& out) const;

private:
    DWORD m_total = 0;
    std::vector<std::u16string> m_texts;
    std::unordered_map<std::u16string, DWORD> m_numbers;
    std::vector<std::pair<const CWBCell*, DWORD>> m_cells;
    size_t m_nextCell = 0;
};
