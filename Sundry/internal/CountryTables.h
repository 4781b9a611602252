// The "COUNTRIES" and "COUNTRYCODE" lists, "CA: Canada" and "CAN: Canada"
// first; generated into CountryTables.cpp.
#pragma once

namespace sundry::internal {

extern const char* const kCountries[248];
extern const char* const kCountryCodes[256];

} // namespace sundry::internal
