// The country-code lookup: the first country whose name holds the text.
#include "Sundry/internal/CountryCode.h"
#include "Sundry/ReferenceLists.h"
#include "Sundry/internal/CountryTables.h"
#include "Sundry/internal/NoCase.h"

namespace sundry {
namespace internal {

// The "COUNTRYCODE" rows lower-cased, with "bahamas(the)" written without
// its blank, and two rows more: "canada" before Campione and the United
// States before its minor islands. Row order decides partial names.
const std::vector<CountryCodeRow>& CountryCodeTable() {
    static const std::vector<CountryCodeRow> table = [] {
        std::vector<CountryCodeRow> rows;
        for (const char* item : kCountryCodes) {
            const CString text = item;
            const CString code = text.Left(3);
            CString name = LowerCopy(text.Mid(5));
            if (code == "BHS")
                name.Remove(' ');
            if (code == "CMP")
                rows.push_back({"canada", "CAN"});
            if (code == "UMI")
                rows.push_back({"united states of america (the)", "USA"});
            rows.push_back({name, code});
        }
        return rows;
    }();
    return table;
}

} // namespace internal

CString GetCountryCode(CString name) {
    const CString wanted = internal::LowerCopy(name);
    for (const internal::CountryCodeRow& row : internal::CountryCodeTable())
        if (row.name.str().find(wanted.str()) != std::string::npos)
            return row.code;
    return "";
}

} // namespace sundry
