// Column letters and cell references.
#include "Sundry/NumberHelpers.h"
#include "Sundry/internal/NoCase.h"
#include "platform/cp1252.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace sundry {

long ConvertLettersToLong(const char* letters) {
    if (!letters)
        return 0;
    // Unsigned, wrapping sums: runs longer than six letters overflow 32 bits
    // without undefined behaviour; their value is not defined anyway.
    std::uint32_t sum = 0;
    std::uint32_t power = 1;
    for (std::size_t i = std::strlen(letters); i-- > 0;) {
        const unsigned char ch = cp1252::ToLower(static_cast<unsigned char>(letters[i]));
        if (ch < 'a' || ch > 'z')
            return -1;
        sum += (ch - 'a' + 1u) * power;
        power *= 26u;
    }
    return static_cast<std::int32_t>(sum);
}

CString ColumnLetter(int column) {
    std::string letters;
    while (column > 0) {
        const int r = (column - 1) % 26;
        letters.insert(letters.begin(), static_cast<char>('A' + r));
        column = (column - r) / 26;
    }
    return CString(letters);
}

CString GetCellRefFromRowCol(int row, int column) {
    CString ref = ColumnLetter(column);
    ref.AppendFormat("%d", row);
    return ref;
}

CString GetFirstSelectionFromFormula(CString formula) {
    enum class State { None, Letters, LettersThenDigits };
    const CString upper = internal::UpperCopy(formula);
    std::string reference;
    State state = State::None;
    for (const char ch : upper.str()) {
        if (ch >= 'A' && ch <= 'Z') {
            reference += ch;
            if (state == State::None)
                state = State::Letters;
        } else if (ch >= '0' && ch <= '9') {
            reference += ch;
            if (state == State::Letters)
                state = State::LettersThenDigits;
        } else if (state == State::LettersThenDigits && ch != '_' && ch != '=') {
            break;
        } else {
            // A sheet name ends at "_" or "!", a function name at "(".
            reference.clear();
            state = State::None;
        }
    }
    return CString(reference);
}

} // namespace sundry
