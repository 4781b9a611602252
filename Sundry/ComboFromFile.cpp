// Combo boxes filled from a section of an INI-form data file, and the search
// for an item's data.
#include "Sundry/Files.h"
#include "Sundry/NumberHelpers.h"
#include "Sundry/ReferenceLists.h"
#include "platform/profile.h"

#include <functional>

namespace sundry {
namespace {

// Keys "0", "1", ... until the first empty value; the key is the item data.
void FillFromKeys(CComboBox* box, const std::function<CString(const CString& key)>& valueOf) {
    box->ResetContent();
    for (int key = 0;; ++key) {
        const CString value = valueOf(GetStringFromNumber(key));
        if (value.IsEmpty())
            return;
        const int index = box->AddString(value);
        box->SetItemData(index, key);
    }
}

} // namespace

void FillComboBoxFromFile(CString section, CComboBox* box, CString iniFile) {
    FillFromKeys(box, [&](const CString& key) {
        char value[512] = {};
        GetPrivateProfileStringA(section, key, "", value, sizeof value, iniFile);
        return CString(value);
    });
}

void FillComboBoxFromFile(CString section, CComboBox* box) {
    FillFromKeys(box, [&](const CString& key) { return GetFileString(section, key); });
}

int SearchComboBoxData(CComboBox* box, unsigned long data) {
    const int count = box->GetCount();
    for (int i = 0; i < count; ++i)
        if (box->GetItemData(i) == data)
            return i;
    return -1;
}

} // namespace sundry
