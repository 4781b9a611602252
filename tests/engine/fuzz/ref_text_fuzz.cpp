// Formula text as it reaches the reference readers: every reader stays
// inside the text, and what it reads writes back to the same text.
#include "engine/core/model/ref_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Holds for a successful read only: the reader must have consumed something, the cell must lie on
// the sheet, and no flag bits besides the two absolute marks may be set.
void CheckCell(const char* start, const char* pos, BYTE flags, LONG row, LONG col) {
    Check(pos > start);
    Check(row >= 0 && row <= kWBMaxRow && col >= 0 && col <= kWBMaxCol);
    Check((flags & ~(kRefAbsCol | kRefAbsRow)) == 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Cutting here makes end point at the terminator; otherwise it could lie beyond it and the pos
    // <= end checks would let an overrun pass.
    text = text.c_str(); // up to the first zero byte
    const char* start = text.c_str();
    const char* end = start + text.size();

    const char* pos = start;
    LONG col = -1;
    if (ParseColumn(pos, &col)) {
        Check(pos <= end && col >= 0 && col <= kWBMaxCol);
        char letters[4];
        ColToLetters(col, letters);
        // Compares just the consumed letters and ignores case, since "ab" and "AB" name the same
        // column.
        Check(strncasecmp(letters, start, static_cast<size_t>(pos - start)) == 0);
    } else {
        // A failed read must leave the position alone, so that another reader can be tried at the
        // same place.
        Check(pos == start);
    }

    pos = start;
    LONG row = -1;
    if (ParseRow(pos, &row))
        Check(pos <= end && row >= 0 && row <= kWBMaxRow);
    else
        Check(pos == start);

    pos = start;
    BYTE flags = 0;
    if (ParseCellRef(pos, &flags, &row, &col)) {
        Check(pos <= end);
        CheckCell(start, pos, flags, row, col);
    } else {
        Check(pos == start);
    }

    pos = start;
    bool isRange = false;
    BYTE flags2 = 0;
    CWBCellPos first, second;
    if (ParseRangeRef(pos, &isRange, &flags, &first, &flags2, &second)) {
        Check(pos <= end);
        CheckCell(start, pos, flags, first.row, first.col);
        CheckCell(start, pos, flags2, second.row, second.col);
        // Corners come back ordered whatever the text's order: if "B2:A1" is accepted, first is A1
        // and second is B2.
        Check(first.row <= second.row && first.col <= second.col);
        // A single cell must fill both corners alike.
        Check(isRange || first == second);
    } else {
        Check(pos == start);
    }
    return 0;
}
