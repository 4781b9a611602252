// The named built-in pick lists of FillComboBox.
#include "Sundry/ReferenceLists.h"
#include "Sundry/internal/CountryTables.h"

#include <span>

namespace sundry {
namespace {

constexpr const char* kTaxJurisdictions[] = {
    "AB: Alberta",
    "BC: British Columbia",
    "MB: Manitoba",
    "MJ: Multiple Jurisdiction",
    "NB: New Brunswick",
    "NL: Newfoundland and Labrador",
    "NU: Nunavut",
    "NO: Nova Scotia Offshore",
    "NS: Nova Scotia",
    "NT: Northwest Territories",
    "OC: Outside Canada",
    "ON: Ontario",
    "PE: Prince Edward Island",
    "QC: Quebec",
    "SK: Saskatchewan",
    "XO: Newfoundland and Labrador Offshore",
    "YT: Yukon",
};

// Not the CA_PROVINCE order: alphabetical by code, as the forms show them.
constexpr const char* kCanadianJurisdictions[] = {
    "AB: Alberta",
    "BC: British Columbia",
    "MB: Manitoba",
    "NB: New Brunswick",
    "NL: Newfoundland and Labrador",
    "NU: Nunavut",
    "NS: Nova Scotia",
    "NT: Northwest Territories",
    "ON: Ontario",
    "PE: Prince Edward Island",
    "QC: Quebec",
    "SK: Saskatchewan",
    "YT: Yukon",
};

constexpr const char* kUsJurisdictions[] = {
    "AK: Alaska",
    "AL: Alabama",
    "AR: Arkansas",
    "AS: American Samoa",
    "AZ: Arizona",
    "CA: California",
    "CO: Colorado",
    "CT: Connecticut",
    "DC: District of Columbia",
    "DE: Delaware",
    "FL: Florida",
    "FM: Federated Micronesia",
    "GA: Georgia",
    "GU: Guam",
    "HI: Hawaii",
    "IA: Iowa",
    "ID: Idaho",
    "IL: Illinois",
    "IN: Indiana",
    "KS: Kansas",
    "KY: Kentucky",
    "LA: Louisiana",
    "MA: Massachusetts",
    "MD: Maryland",
    "ME: Maine",
    "MH: Marshall Islands",
    "MI: Michigan",
    "MN: Minnesota",
    "MO: Missouri",
    "MP: North Mariana Island",
    "MS: Mississippi",
    "MT: Montana",
    "NC: North Carolina",
    "ND: North Dakota",
    "NE: Nebraska",
    "NH: New Hampshire",
    "NJ: New Jersey",
    "NM: New Mexico",
    "NV: Nevada",
    "NY: New York",
    "OH: Ohio",
    "OK: Oklahoma",
    "OR: Oregon",
    "PA: Pennsylvania",
    "PR: Puerto Rico",
    "PW: Palau",
    "RI: Rhode Island",
    "SC: South Carolina",
    "SD: South Dakota",
    "TN: Tennessee",
    "TX: Texas",
    "UT: Utah",
    "VA: Virginia",
    "VI: Virgin Islands",
    "VT: Vermont",
    "WA: Washington",
    "WI: Wisconsin",
    "WV: West Virginia",
    "WY: Wyoming",
};

int Append(CComboBox* box, std::span<const char* const> items) {
    for (const char* item : items)
        box->AddString(item);
    return static_cast<int>(items.size());
}

} // namespace

int FillComboBox(CString listName, CComboBox* box) {
    if (listName == "PROVINCES") {
        for (int i = ALBERTA; i <= YUKON_TERRITORY; ++i)
            box->AddString(GetProvinceName(static_cast<CA_PROVINCE>(i)));
        return YUKON_TERRITORY + 1;
    }
    if (listName == "TAXJURISDICTION")
        return Append(box, kTaxJurisdictions);
    if (listName == "CANUSPROVINCES")
        return Append(box, kCanadianJurisdictions) + Append(box, kUsJurisdictions);
    if (listName == "USPROVINCES")
        return Append(box, kUsJurisdictions);
    if (listName == "COUNTRIES")
        return Append(box, internal::kCountries);
    if (listName == "COUNTRYCODE")
        return Append(box, internal::kCountryCodes);
    return 0;
}

} // namespace sundry
