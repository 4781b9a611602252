// Sorting a string array in place without regard to case.
#include "Sundry/TextHelpers.h"
#include "Sundry/internal/NoCase.h"

#include <utility>
#include <vector>

namespace sundry {

void bubbleSort(CStringArray& items, int ascending) {
    const int count = static_cast<int>(items.GetSize());
    if (count < 2)
        return;
    // The lower-case keys are made once and swapped along with the items.
    std::vector<CString> keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        keys.push_back(internal::LowerCopy(items[i]));
    const auto outOfOrder = [ascending](const CString& left, const CString& right) {
        return ascending ? left.str() > right.str() : left.str() < right.str();
    };
    for (int pass = 0; pass < count - 1; ++pass) {
        bool swapped = false;
        for (int i = 0; i + 1 < count - pass; ++i) {
            if (!outOfOrder(keys[i], keys[i + 1]))
                continue;
            std::swap(keys[i], keys[i + 1]);
            const CString left = items[i];
            items[i] = items[i + 1];
            items[i + 1] = left;
            swapped = true;
        }
        if (!swapped)
            return;
    }
}

} // namespace sundry
