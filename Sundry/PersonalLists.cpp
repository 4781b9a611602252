// The relationship, health and marital-status lists of the personal forms.
#include "Sundry/ReferenceLists.h"

#include <iterator>
#include <span>

namespace sundry {
namespace {

constexpr const char* kRelationships[] = {
    "Son",         "Daughter", "Father",        "Mother",  "GrandFather",
    "GrandMother", "GrandSon", "GrandDaughter", "Brother", "Sister",
    "Nephew",      "Niece",    "Uncle",         "Aunt",    "Other",
};
constexpr const char* kHealthStatuses[] = {"Normal", "Infirm", "Disabled"};
constexpr const char* kMarriedStatuses[] = {
    "Married", "Living common law", "Widowed", "Divorced", "Separated", "Single",
};

CString TextOf(std::span<const char* const> texts, int value) {
    return value >= 0 && value < static_cast<int>(texts.size()) ? texts[value] : "";
}

void AppendWithValues(CComboBox* box, std::span<const char* const> texts) {
    for (size_t value = 0; value < texts.size(); ++value) {
        const int index = box->AddString(texts[value]);
        box->SetItemData(index, value);
    }
}

} // namespace

CString GetRelationShip(RELATIONSHIP value) {
    return TextOf(kRelationships, value);
}
CString GetHealthStatus(HEALTH_STATUS value) {
    return TextOf(kHealthStatuses, value);
}
CString GetMarriedStatus(MARRIED_STATUS value) {
    return TextOf(kMarriedStatuses, value);
}

void FillRelationShip(CComboBox* box) {
    AppendWithValues(box, kRelationships);
}
void FillHealthStatus(CComboBox* box) {
    AppendWithValues(box, kHealthStatuses);
}
void FillMarriedStatus(CComboBox* box) {
    AppendWithValues(box, kMarriedStatuses);
}

} // namespace sundry
