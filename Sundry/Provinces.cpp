// Provinces and territories: names, two-letter codes and the province box.
#include "Sundry/ReferenceLists.h"
#include "Sundry/internal/NoCase.h"

#include <iterator>

namespace sundry {
namespace {

struct Province {
    const char* code;
    const char* name;
};

constexpr Province kProvinces[] = {
    {"AB", "Alberta"},
    {"BC", "British Columbia"},
    {"MB", "Manitoba"},
    {"NB", "New Brunswick"},
    {"NL", "Newfoundland and Labrador"},
    {"NS", "Nova Scotia"},
    {"NT", "Northwest Territories"},
    {"NU", "Nunavut"},
    {"ON", "Ontario"},
    {"PE", "Prince Edward Island"},
    {"QC", "Quebec"},
    {"SK", "Saskatchewan"},
    {"YT", "Yukon Territory"},
};
constexpr int kProvinceCount = static_cast<int>(std::size(kProvinces));

// Addresses outside Canada: the United States and everything else.
constexpr DWORD_PTR kOutsideCanadaData = kProvinceCount;

const Province* Find(CA_PROVINCE province) {
    const int value = static_cast<int>(province);
    return value >= 0 && value < kProvinceCount ? &kProvinces[value] : nullptr;
}

void AddWithData(CComboBox* box, LPCSTR text, DWORD_PTR data) {
    const int index = box->AddString(text);
    box->SetItemData(index, data);
}

} // namespace

CString GetProvinceName(CA_PROVINCE province) {
    const Province* found = Find(province);
    return found ? found->name : "";
}

CString GetProvinceAbbr(CA_PROVINCE province) {
    const Province* found = Find(province);
    return found ? found->code : "";
}

CString GetProvinceAbbr(CString name) {
    for (const Province& p : kProvinces)
        if (internal::EqualNoCase(name, p.name))
            return p.code;
    return internal::EqualNoCase(name, "Other") ? "EX" : "";
}

CA_PROVINCE GetProvinceFromAbbr(CString code) {
    for (int i = 0; i < kProvinceCount; ++i)
        if (internal::EqualNoCase(code, kProvinces[i].code))
            return static_cast<CA_PROVINCE>(i);
    return ALBERTA;
}

void FillProvinceComboBox(CComboBox* box, int fullNames) {
    box->ResetContent();
    for (int i = 0; i < kProvinceCount; ++i) {
        const CString name = kProvinces[i].name;
        AddWithData(box, fullNames ? name : GetProvinceAbbr(name), i);
    }
    if (!fullNames) {
        AddWithData(box, "US", kOutsideCanadaData);
        AddWithData(box, "ZZ", kOutsideCanadaData);
    }
}

} // namespace sundry
