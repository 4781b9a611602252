// A CStringArray as a vector, so tests can compare it whole.
#pragma once

#include "platform/collections.h"

#include <string>
#include <vector>

namespace sundry_test {

inline std::vector<std::string> Items(const CStringArray& array) {
    std::vector<std::string> items;
    for (int i = 0; i < array.GetSize(); ++i)
        items.push_back(array[i].str());
    return items;
}

} // namespace sundry_test
