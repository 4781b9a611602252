// The sections of the data files and where each pick list of the in-cell
// editor reads its items: one table for the generator, the template
// checker and the tests.
#pragma once

#include <string_view>

namespace mkdata {

// A GIFI statement section of Vexa.dat with the code range RC4088 gives it.
struct GifiSection {
    const char* name; // as the program spells it ("LIBILITIES")
    int low;
    int high;
};
inline constexpr GifiSection kGifiSections[] = {
    {"ASSETS", 1000, 2599},       {"LIBILITIES", 2600, 3499},    {"EQUITY", 3500, 3640},
    {"RETAIN", 3660, 3849},       {"REVENUE", 8000, 8299},       {"SALESCOST", 8300, 8519},
    {"OPERATINGEXP", 8520, 9369}, {"FARMINGREV", 9370, 9659},    {"FARMINGEXP", 9660, 9899},
    {"OTHERCOMP", 7000, 7099},    {"EXTRAORDINARY", 9970, 9999},
};
// The lines the GIFI code dialog places itself before and after each
// section's file lines, and 8089 after 8053: kept out of the file so the
// dialog shows each code once.
inline constexpr int kDialogInsertedCodes[] = {
    1000, 2599, 2600, 3499, 3500, 3600, 3620, 3640, 3660, 3680, 3849, 8000, 8089,
    8299, 8300, 8518, 8519, 9367, 9368, 9369, 9370, 9659, 9660, 9898, 9899, 9970,
};
const GifiSection* FindGifiSection(std::string_view name);
bool IsDialogInsertedCode(int code);

// A code list of lists/codes.tsv and the file it goes to. EDOC_ERROR is
// keyed by the return code; every other section is a numbered list.
struct CodeSection {
    const char* name;
    const char* file;
    bool keyed;
};
inline constexpr CodeSection kCodeSections[] = {
    {"REGULATION", "Vexa.dat", false},          {"SCIENCECODE", "Vexa.dat", false},
    {"TRADECODE", "Vexa.dat", false},           {"REFUND_CODE", "Vexa.dat", false},
    {"RELATIONSHIP_CODE", "Vexa.dat", false},   {"ASSOCIATION_CODE", "Vexa.dat", false},
    {"SHAREHOLDER_CODE", "Vexa.dat", false},    {"PLAN_CODE", "Vexa.dat", false},
    {"T4PS_FILED_CODE", "Vexa.dat", false},     {"CORP_CODE", "Vexa.dat", false},
    {"ERICodes", "Vexa1.dat", false},           {"ForeignAffiliate", "Vexa1.dat", false},
    {"PaymentCode", "Vexa1.dat", false},        {"BookFormat", "Vexa1.dat", false},
    {"BookClassification", "Vexa1.dat", false}, {"EDOC_ERROR", "Vexa1.dat", true},
};
const CodeSection* FindCodeSection(std::string_view name);

// Where a pick-list format of a cell takes its items.
enum class ListSource {
    kDataFile,         // a section of Vexa.dat or Vexa1.dat
    kGifiDescriptions, // a GIFI section of Vexa.dat, sorted by description
    kBuiltIn,          // the library's own lists or the program's strings
    kReturn,           // what the return itself holds
    kCellList,         // the cell's own list text
    kDialog,           // a code dialog reading IndustryCode.dat or SIC.dat
    kNothing,          // the list holds only "(Empty)"
};
struct PickListFormat {
    const char* format; // the number-format text of the cell
    ListSource source;
    const char* file;    // data file or dialog file; "" for the others
    const char* section; // section of the data file; "" for the others
};
inline constexpr PickListFormat kPickListFormats[] = {
    {"CELL_FORMAT_PROVINCES", ListSource::kBuiltIn, "", ""},
    {"CELL_FORMAT_PROVINCES_ABBR", ListSource::kBuiltIn, "", ""},
    {"CELL_FORMAT_PROVINCES_TAX_JURISDICTION", ListSource::kBuiltIn, "", "TAXJURISDICTION"},
    {"CELL_FORMAT_PROVINCES_CAN_US", ListSource::kBuiltIn, "", "CANUSPROVINCES"},
    {"CELL_FORMAT_COUNTRIES", ListSource::kBuiltIn, "", "COUNTRIES"},
    {"CELL_FORMAT_COUNTRY_CODE", ListSource::kBuiltIn, "", "COUNTRYCODE"},
    {"CELL_FORMAT_REGULATION", ListSource::kDataFile, "Vexa.dat", "REGULATION"},
    {"CELL_FORMAT_ASSETS", ListSource::kDataFile, "Vexa.dat", "ASSETS"},
    {"CELL_FORMAT_LIBILITIES", ListSource::kDataFile, "Vexa.dat", "LIBILITIES"},
    {"CELL_FORMAT_EQUITY", ListSource::kDataFile, "Vexa.dat", "EQUITY"},
    {"CELL_FORMAT_RETAIN", ListSource::kDataFile, "Vexa.dat", "RETAIN"},
    {"CELL_FORMAT_REVENUE", ListSource::kDataFile, "Vexa.dat", "REVENUE"},
    {"CELL_FORMAT_SALESCOST", ListSource::kDataFile, "Vexa.dat", "SALESCOST"},
    {"CELL_FORMAT_OPERATINGEXP", ListSource::kDataFile, "Vexa.dat", "OPERATINGEXP"},
    {"CELL_FORMAT_FARMINGREV", ListSource::kDataFile, "Vexa.dat", "FARMINGREV"},
    {"CELL_FORMAT_FARMINGEXP", ListSource::kDataFile, "Vexa.dat", "FARMINGEXP"},
    {"CELL_FORMAT_SCIENCECODE", ListSource::kDataFile, "Vexa.dat", "SCIENCECODE"},
    {"CELL_FORMAT_TRADE_CODE", ListSource::kDataFile, "Vexa.dat", "TRADECODE"},
    {"CELL_FORMAT_REFUND_CODE", ListSource::kDataFile, "Vexa.dat", "REFUND_CODE"},
    {"CELL_FORMAT_RELATIONSHIP_CODE", ListSource::kDataFile, "Vexa.dat", "RELATIONSHIP_CODE"},
    {"CELL_FORMAT_ASSOCIATION_CODE", ListSource::kDataFile, "Vexa.dat", "ASSOCIATION_CODE"},
    {"CELL_FORMAT_SHAREHOLDER_CODE", ListSource::kDataFile, "Vexa.dat", "SHAREHOLDER_CODE"},
    {"CELL_FORMAT_PLAN_CODE", ListSource::kDataFile, "Vexa.dat", "PLAN_CODE"},
    {"CELL_FORMAT_T4PS_FILED_CODE", ListSource::kDataFile, "Vexa.dat", "T4PS_FILED_CODE"},
    {"CELL_FORMAT_CORP_CODE", ListSource::kDataFile, "Vexa.dat", "CORP_CODE"},
    {"CELL_FORMAT_CURRENCY_CODE", ListSource::kDataFile, "Vexa1.dat", "CURRENCYCODE"},
    {"CELL_FORMAT_CURRENCY_CODE_FOREIGN", ListSource::kDataFile, "Vexa1.dat",
     "CURRENCYCODE_FOREIGN"},
    {"CELL_FORMAT_NAICS_CODE", ListSource::kDataFile, "Vexa1.dat", "NAICSCODE"},
    {"71", ListSource::kDataFile, "Vexa1.dat", "ERICodes"},
    {"ForeignAffiliate", ListSource::kDataFile, "Vexa1.dat", "ForeignAffiliate"},
    {"PaymentCode", ListSource::kDataFile, "Vexa1.dat", "PaymentCode"},
    {"BookFormat", ListSource::kDataFile, "Vexa1.dat", "BookFormat"},
    {"BookClassification", ListSource::kDataFile, "Vexa1.dat", "BookClassification"},
    {"COUNTRYCODE1", ListSource::kDataFile, "Vexa1.dat", "COUNTRYCODE1"},
    {"CCA", ListSource::kReturn, "", ""},
    {"AssetsDes", ListSource::kGifiDescriptions, "Vexa.dat", "ASSETS"},
    {"LibilitiesDes", ListSource::kGifiDescriptions, "Vexa.dat", "LIBILITIES"},
    {"EquityDes", ListSource::kGifiDescriptions, "Vexa.dat", "EQUITY"},
    {"RetainDes", ListSource::kGifiDescriptions, "Vexa.dat", "RETAIN"},
    {"RevenueDes", ListSource::kGifiDescriptions, "Vexa.dat", "REVENUE"},
    {"SalesCostDes", ListSource::kGifiDescriptions, "Vexa.dat", "SALESCOST"},
    {"OperatingExpDes", ListSource::kGifiDescriptions, "Vexa.dat", "OPERATINGEXP"},
    {"FarmingRev", ListSource::kGifiDescriptions, "Vexa.dat", "FARMINGREV"},
    {"FarmingExp", ListSource::kGifiDescriptions, "Vexa.dat", "FARMINGEXP"},
    {"CELL_FORMAT_ASSOCIATED_CORP", ListSource::kReturn, "", ""},
    {"%80", ListSource::kReturn, "", ""},
    {"%81", ListSource::kReturn, "", ""},
    {"%82", ListSource::kReturn, "", ""},
    {"CELL_FORMAT_CUSTOM_COMBOBOX", ListSource::kCellList, "", ""},
    {"CELL_FORMAT_CUSTOM_NUMBER_COMBOBOX", ListSource::kCellList, "", ""},
    {"*", ListSource::kBuiltIn, "", ""},
    {"CELL_FORMAT_DEPENDANTS", ListSource::kNothing, "", ""},
    {"CELL_FORMAT_DEPENDANTS_FULL_INFO", ListSource::kNothing, "", ""},
    {"IndustryCode", ListSource::kDialog, "IndustryCode.dat", ""},
    {"SIC", ListSource::kDialog, "SIC.dat", ""},
};
// The entry of a format text as the templates write it; null when the
// format is no pick list.
const PickListFormat* FindPickListFormat(std::string_view format);

} // namespace mkdata
