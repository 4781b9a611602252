// A1 reference text in both directions. Columns 0..255 show as A..IV, rows
// 0..65535 as 1..65536. The readers take a text position, move it past
// what they read on success and leave it alone on failure.
#pragma once

#include "engine/core/model/ranges.h"
#include "platform/types.h"

#include <string>

// Absolute marks as the readers return them.
constexpr BYTE kRefAbsCol = 0x01; // "$" before the letters
constexpr BYTE kRefAbsRow = 0x02; // "$" before the digits

// Marks as a stored reference carries them: the high byte of the column
// word has 0x40 for a relative column and 0x80 for a relative row.
constexpr WORD kRefRelColBit = 0x4000;
constexpr WORD kRefRelRowBit = 0x8000;
constexpr WORD kRefColMask = 0x00FF;

// A stored single-cell reference: the row and the column word with marks.
struct CWBRefWords {
    WORD row = 0;
    WORD colWord = 0;
};

// Buffers need room for two letters (three with the terminator); both
// writers terminate and return the end of the text.
char* ColToLetters(LONG col, char* buffer);
char* RowToDigits(LONG row, char* buffer); // digits of row + 1
// "$A$1" form needs 9 bytes with the terminator.
char* RefToA1Text(char* buffer, const CWBRefWords& ref, bool withMarks);
std::string RefToA1String(const CWBRefWords& ref, bool withMarks);
// A cell's text with "$" where `absolute` holds kRefAbsCol and kRefAbsRow.
std::string CellToA1String(LONG row, LONG col, BYTE absolute);

bool ParseColumn(const char*& pos, LONG* col);
bool ParseRow(const char*& pos, LONG* row);
bool ParseCellRef(const char*& pos, BYTE* flags, LONG* row, LONG* col);
// A cell or a range ("A1:B2", "A1.B2", "A1..B2"); a range comes back with
// its corners ordered, each mark moving with its row or column.
bool ParseRangeRef(const char*& pos, bool* isRange, BYTE* flags1, CWBCellPos* corner1, BYTE* flags2,
                   CWBCellPos* corner2);
