// The table behind GetCountryCode, for the tests that check its rows.
#pragma once

#include "platform/cstring.h"

#include <vector>

namespace sundry::internal {

struct CountryCodeRow {
    CString name; // lower case, as the lookup compares
    CString code;
};

const std::vector<CountryCodeRow>& CountryCodeTable();

} // namespace sundry::internal
