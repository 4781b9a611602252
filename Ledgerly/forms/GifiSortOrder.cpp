// The order of GIFI statement lines on a page.
#include "Ledgerly/forms/GifiSortOrder.h"

#include "Ledgerly/forms/GifiStatements.h"

#include <algorithm>
#include <charconv>

namespace gifi {

bool SortByCode(std::vector<GifiSortRow>* rows) {
    const auto byCode = [](const GifiSortRow& a, const GifiSortRow& b) {
        return CodeNumber(a.code) < CodeNumber(b.code);
    };
    if (std::is_sorted(rows->begin(), rows->end(), byCode))
        return false;
    std::stable_sort(rows->begin(), rows->end(), byCode);
    return true;
}

CString NumberText(double value) {
    // Fixed notation: the entry is read back as typed, and "3e+09" is no
    // amount a user types.
    char text[400];
    const std::to_chars_result done =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return CString(std::string(text, done.ptr).c_str());
}

} // namespace gifi
