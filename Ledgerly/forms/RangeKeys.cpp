#include "Ledgerly/forms/RangeKeys.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// A number part of a range key, read as atol reads it, kept in int range.
int KeyNumber(const CString& text) {
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

} // namespace

CString MakeRangeKey(const CString& upperSheet, long row1, long row2, long col1, long col2) {
    CString key;
    key.Format("%s,%ld-%ld,%ld-%ld", upperSheet.GetString(), row1, row2, col1, col2);
    return key;
}

void ParseRangeKey(const CString& key, CString* sheet, int* row1, int* row2, int* col1,
                   int* col2) {
    *row1 = *col1 = *col2 = -1;
    int at = key.Find(',');
    if (at < 0) {
        *sheet = key;
        return;
    }
    *sheet = key.Left(at);
    CString rest = key.Mid(at + 1);
    at = rest.Find('-');
    *row1 = KeyNumber(at < 0 ? rest : rest.Left(at));
    if (at < 0)
        return;
    rest = rest.Mid(at + 1);
    at = rest.Find(',');
    *row2 = KeyNumber(at < 0 ? rest : rest.Left(at));
    if (at < 0)
        return;
    rest = rest.Mid(at + 1);
    at = rest.Find('-');
    *col1 = KeyNumber(at < 0 ? rest : rest.Left(at));
    if (at < 0)
        return;
    *col2 = KeyNumber(rest.Mid(at + 1));
}
