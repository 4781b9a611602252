/*
 * Converts between 0-based cell coordinates and A1 text, in which rows count from 1. The writers
 * answer a pointer to the terminator they wrote, so the next one continues there. The parsers work
 * on a copy of the position and move the caller's only past what they accepted; ParseRangeRef
 * builds on ParseCellRef, which joins ParseColumn and ParseRow.
 */
#include "engine/core/model/ref_text.h"

#include <utility>

namespace {
int LetterValue(char ch) { // 1..26, or 0
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A' + 1;
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 1;
    return 0;
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A reference must not run on into a name.
bool ContinuesName(char ch) {
    return LetterValue(ch) != 0 || IsDigit(ch) || ch == '_' || ch == '\\' || ch == '?';
}
} // namespace

char* ColToLetters(LONG col, char* buffer) {
    char letters[3];
    int count = 0;
    letters[count++] = static_cast<char>('A' + col % 26);
    // Letters are collected last first. The leading letter has no zero, hence c - 1: column 26
    // gives "A" and then c = 1, another "A", so "AA"; column 255 gives "V" and then c = 9, "I", so
    // "IV".
    for (LONG c = col / 26; c != 0 && count < 3; c /= 26)
        letters[count++] = static_cast<char>('A' + (c - 1) % 26);
    while (count > 0)
        *buffer++ = letters[--count];
    *buffer = '\0';
    return buffer;
}

char* RowToDigits(LONG row, char* buffer) {
    char digits[12];
    int count = 0;
    unsigned long value = static_cast<unsigned long>(row) + 1;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        *buffer++ = digits[--count];
    *buffer = '\0';
    return buffer;
}

char* RefToA1Text(char* buffer, const CWBRefWords& ref, bool withMarks) {
    // Both relative bits sit in the column word, and a clear bit means absolute, which gets the
    // "$".
    if (withMarks && (ref.colWord & kRefRelColBit) == 0)
        *buffer++ = '$';
    buffer = ColToLetters(ref.colWord & kRefColMask, buffer);
    if (withMarks && (ref.colWord & kRefRelRowBit) == 0)
        *buffer++ = '$';
    return RowToDigits(ref.row, buffer);
}

std::string RefToA1String(const CWBRefWords& ref, bool withMarks) {
    char buffer[16];
    char* end = RefToA1Text(buffer, ref, withMarks);
    return std::string(buffer, end);
}

std::string CellToA1String(LONG row, LONG col, BYTE absolute) {
    // The flags in `absolute` have the opposite sense of the reference's bits, so each missing
    // flag sets a relative bit. Row 4, column 2 with kRefAbsCol alone gives "$C5".
    CWBRefWords ref{static_cast<WORD>(row), static_cast<WORD>(col & kRefColMask)};
    if ((absolute & kRefAbsCol) == 0)
        ref.colWord |= kRefRelColBit;
    if ((absolute & kRefAbsRow) == 0)
        ref.colWord |= kRefRelRowBit;
    return RefToA1String(ref, true);
}

bool ParseColumn(const char*& pos, LONG* col) {
    int first = LetterValue(pos[0]);
    if (first == 0)
        return false;
    int second = LetterValue(pos[1]);
    if (second == 0) {
        *col = first - 1;
        pos += 1;
        return true;
    }
    // A third letter refuses the text instead of ending the column after two.
    if (LetterValue(pos[2]) != 0)
        return false;
    int value = first * 26 + second;
    // "IV" is 9 * 26 + 22 = 256, the last column; "IW" is 257 and fails.
    if (value > 256)
        return false;
    *col = value - 1;
    pos += 2;
    return true;
}

bool ParseRow(const char*& pos, LONG* row) {
    const char* cursor = pos;
    if (!IsDigit(*cursor))
        return false;
    LONG value = 0;
    while (IsDigit(*cursor)) {
        value = value * 10 + (*cursor - '0');
        // Tested at every digit, so a long run of digits cannot overflow value.
        if (value > kWBMaxRow + 1)
            return false;
        ++cursor;
    }
    // Row "0" does not exist.
    if (value < 1)
        return false;
    *row = value - 1;
    pos = cursor;
    return true;
}

bool ParseCellRef(const char*& pos, BYTE* flags, LONG* row, LONG* col) {
    const char* cursor = pos;
    BYTE marks = 0;
    if (*cursor == '$') {
        marks |= kRefAbsCol;
        ++cursor;
    }
    LONG c = 0;
    if (!ParseColumn(cursor, &c))
        return false;
    if (*cursor == '$') {
        marks |= kRefAbsRow;
        ++cursor;
    }
    LONG r = 0;
    if (!ParseRow(cursor, &r))
        return false;
    // "A1B" and "A1_x" are names, not the cell A1 with something behind it.
    if (ContinuesName(*cursor))
        return false;
    *flags = marks;
    *row = r;
    *col = c;
    pos = cursor;
    return true;
}

bool ParseRangeRef(const char*& pos, bool* isRange, BYTE* flags1, CWBCellPos* corner1, BYTE* flags2,
                   CWBCellPos* corner2) {
    const char* cursor = pos;
    BYTE marks1 = 0;
    CWBCellPos first;
    if (!ParseCellRef(cursor, &marks1, &first.row, &first.col))
        return false;
    *isRange = false;
    *flags1 = marks1;
    *corner1 = first;
    *flags2 = marks1;
    *corner2 = first;
    // The single cell is a complete answer from here on. If no valid second corner follows, as in
    // "A1:?", the result stays A1 twice and pos stays at the separator.
    pos = cursor;

    const char* after = cursor;
    // The corners may be joined by ":", "." or "..".
    if (*after == ':') {
        ++after;
    } else if (*after == '.') {
        ++after;
        if (*after == '.')
            ++after;
    } else {
        return true;
    }
    BYTE marks2 = 0;
    CWBCellPos second;
    if (!ParseCellRef(after, &marks2, &second.row, &second.col))
        return true;

    // Rows and columns are put in order separately, each taking its own absolute mark along:
    // "B$5:$A2" becomes "$A2:B$5".
    if (first.row > second.row) {
        std::swap(first.row, second.row);
        BYTE rowMarks1 = marks1 & kRefAbsRow;
        marks1 = static_cast<BYTE>((marks1 & ~kRefAbsRow) | (marks2 & kRefAbsRow));
        marks2 = static_cast<BYTE>((marks2 & ~kRefAbsRow) | rowMarks1);
    }
    if (first.col > second.col) {
        std::swap(first.col, second.col);
        BYTE colMarks1 = marks1 & kRefAbsCol;
        marks1 = static_cast<BYTE>((marks1 & ~kRefAbsCol) | (marks2 & kRefAbsCol));
        marks2 = static_cast<BYTE>((marks2 & ~kRefAbsCol) | colMarks1);
    }
    *isRange = true;
    *flags1 = marks1;
    *corner1 = first;
    *flags2 = marks2;
    *corner2 = second;
    pos = after;
    return true;
}
