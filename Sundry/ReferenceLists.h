// The library's built-in reference data: provinces and territories, the
// named pick lists of jurisdictions, states and countries, the country-code
// lookup, the relationship, health and marital-status lists, and filling a
// combo box from these or from a section of an INI-form data file.
//
// The texts are stored returns' and the filing's own (Windows-1252, odd
// spellings and trailing blanks included); they are never translated.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"
#include "platform/wx/controls/combo_box.h"

#include <cstdint>

namespace sundry {

enum CA_PROVINCE : std::int32_t {
    ALBERTA = 0,
    BRITISH_COLUMBIA,
    MANITOBA,
    NEW_BRUNSWICK,
    NEWFOUNDLAND_AND_LABRADOR,
    NOVA_SCOTIA,
    NORTHWEST_TERRITORIES,
    NUNAVUT,
    ONTARIO,
    PRINCE_EDWARD_ISLAND,
    QUEBEC,
    SASKATCHEWAN,
    YUKON_TERRITORY,
};

enum RELATIONSHIP : std::int32_t {
    RELATIONSHIP_SON = 0,
    RELATIONSHIP_DAUGHTER,
    RELATIONSHIP_FATHER,
    RELATIONSHIP_MOTHER,
    RELATIONSHIP_GRANDFATHER,
    RELATIONSHIP_GRANDMOTHER,
    RELATIONSHIP_GRANDSON,
    RELATIONSHIP_GRANDDAUGHTER,
    RELATIONSHIP_BROTHER,
    RELATIONSHIP_SISTER,
    RELATIONSHIP_NEPHEW,
    RELATIONSHIP_NIECE,
    RELATIONSHIP_UNCLE,
    RELATIONSHIP_AUNT,
    RELATIONSHIP_OTHER,
};

enum HEALTH_STATUS : std::int32_t { HEALTH_NORMAL = 0, HEALTH_INFIRM, HEALTH_DISABLED };

enum MARRIED_STATUS : std::int32_t {
    MARRIED_MARRIED = 0,
    MARRIED_COMMON_LAW,
    MARRIED_WIDOWED,
    MARRIED_DIVORCED,
    MARRIED_SEPARATED,
    MARRIED_SINGLE,
};

// "Alberta" ... "Yukon Territory" and "AB" ... "YT"; "" outside 0..12.
SUNDRY_API CString GetProvinceName(CA_PROVINCE province);
SUNDRY_API CString GetProvinceAbbr(CA_PROVINCE province);
// The code of a full name ("yukon territory" gives "YT"), without regard to
// case and without trimming; "Other" gives "EX"; anything else "".
SUNDRY_API CString GetProvinceAbbr(CString name);
// The province of a two-letter code, without regard to case and without
// trimming; any other text, "" included, gives ALBERTA.
SUNDRY_API CA_PROVINCE GetProvinceFromAbbr(CString code);

// Empties the box and adds the 13 provinces in value order with their
// values as item data: names, or codes followed by "US" and "ZZ" (both 13).
SUNDRY_API void FillProvinceComboBox(CComboBox* box, int fullNames);

// Appends the named built-in list: "PROVINCES", "TAXJURISDICTION",
// "CANUSPROVINCES", "USPROVINCES", "COUNTRIES" or "COUNTRYCODE" (with
// case). Sets no item data and does not empty the box; another name adds
// nothing. The count of items added.
SUNDRY_API int FillComboBox(CString listName, CComboBox* box);

// Empties the box, then adds the values of keys "0", "1", "2" ... of the
// section with their key numbers as item data, up to the first empty or
// missing value. Values are read as GetPrivateProfileString reads them, at
// most 511 characters.
SUNDRY_API void FillComboBoxFromFile(CString section, CComboBox* box, CString iniFile);
// The same from the installation's T2Data/Vexa.dat (GetFileString).
SUNDRY_API void FillComboBoxFromFile(CString section, CComboBox* box);

// The first item, in item order, carrying the data; -1 when none does.
SUNDRY_API int SearchComboBoxData(CComboBox* box, unsigned long data);

// The three-letter code of the first country whose lower-case name contains
// the lower-cased text ("congo" gives "COG", "" gives "CAN"); "" when none.
SUNDRY_API CString GetCountryCode(CString name);

// The texts of the personal lists; "" outside their ranges.
SUNDRY_API CString GetRelationShip(RELATIONSHIP value);
SUNDRY_API CString GetHealthStatus(HEALTH_STATUS value);
SUNDRY_API CString GetMarriedStatus(MARRIED_STATUS value);
// Append every text of the list in value order with its value as item data;
// the box is not emptied.
SUNDRY_API void FillRelationShip(CComboBox* box);
SUNDRY_API void FillHealthStatus(CComboBox* box);
SUNDRY_API void FillMarriedStatus(CComboBox* box);

} // namespace sundry
