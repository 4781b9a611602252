#include "Ledgerly/forms/items/CellAddress.h"

#include "Sundry/NumberHelpers.h"

#include <algorithm>
#include <climits>

namespace {

bool IsAddressDigit1To9(char c) {
    return c >= '1' && c <= '9';
}
bool IsAddressDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading digits of a text, saturating instead of overflowing.
int LeadingDigits(const CString& text) {
    long long value = 0;
    for (int i = 0; i < text.GetLength() && IsAddressDigit(text[i]); ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return static_cast<int>(value);
}

// ConvertLettersToLong kept inside int.
int LettersColumn(const CString& letters) {
    const long col = sundry::ConvertLettersToLong(letters);
    return static_cast<int>(std::clamp<long>(col, INT_MIN, INT_MAX));
}

} // namespace

namespace form_items {

int ColumnOfLetters(const CString& letters) {
    // Four letters already pass the engine's last column; longer runs
    // would wrap the sum.
    if (letters.IsEmpty() || letters.GetLength() > 3)
        return -1;
    const int col = LettersColumn(letters);
    return col >= 1 ? col : -1;
}

int LeadingInteger(const CString& text) {
    int i = 0;
    while (i < text.GetLength() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.GetLength() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const int digits = LeadingDigits(text.Mid(i));
    return negative ? -digits : digits;
}

} // namespace form_items

BOOL ParseCellAddress(const CString& ref, int* row, int* col) {
    int first = -1;
    for (int i = 0; i < ref.GetLength(); ++i)
        if (IsAddressDigit1To9(ref[i])) {
            first = i;
            break;
        }
    if (first < 0) {
        *row = -1;
        *col = LettersColumn(ref);
        return TRUE;
    }
    *col = LettersColumn(ref.Left(first));
    *row = LeadingDigits(ref.Mid(first));
    return *row >= 1 && *row <= form_items::kLastRow && *col >= 1 &&
           *col <= form_items::kLastColumn;
}

void SplitCellAddress(const CString& ref, int* row, int* col) {
    for (int i = 0; i < ref.GetLength(); ++i)
        if (IsAddressDigit(ref[i])) {
            *col = LettersColumn(ref.Left(i));
            *row = LeadingDigits(ref.Mid(i));
            return;
        }
    *row = -1;
    *col = LettersColumn(ref);
}

BOOL ParseSheetCellAddress(const CString& text, CString* sheet, int* row, int* col) {
    const int bang = text.Find('!');
    if (bang < 0) {
        sheet->Empty();
        return ParseCellAddress(text, row, col);
    }
    *sheet = text.Left(bang);
    return ParseCellAddress(text.Mid(bang + 1), row, col);
}
