// The lists Vexa1.dat takes from other tables: CURRENCYCODE and
// CURRENCYCODE_FOREIGN from Debian's iso-codes (iso_4217.json: CAD first,
// USD second, then by code; the foreign list without CAD), and
// COUNTRYCODE1 from the library's built-in "COUNTRYCODE" list, so the
// built-in list and the file list are one table.
#pragma once

#include "tools/mkdata/profile_writer.h"
#include "tools/mkdata/reference_data.h"

namespace mkdata {

inline constexpr const char* kIso4217File = "iso_4217.json";

// "CAD: Canadian Dollar" ...; false (with an error at the file) when the
// file cannot be read or a name is not Windows-1252 text.
bool ReadCurrencies(const std::string& isoCodesDir, std::vector<std::string>* values,
                    tpl::Diagnostics& diag);
void WriteCurrencies(const std::vector<std::string>& values, ProfileWriter& out, PartCounts& counts,
                     tpl::Diagnostics& diag);
void WriteCountryCodes(ProfileWriter& out, PartCounts& counts, tpl::Diagnostics& diag);

} // namespace mkdata
