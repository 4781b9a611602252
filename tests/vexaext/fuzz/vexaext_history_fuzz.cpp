// The autocomplete history comes back from a stored option value at every
// start: loading any bytes must keep the history's rules, and what is saved
// must load back as the same history.
#include "VexaExt/edits/AutoCompleteHistory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using vexaext::AutoCompleteHistory;

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AutoCompleteHistory::ClearAll();
    AutoCompleteHistory::LoadFromString(
        CString(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    const int count = AutoCompleteHistory::GetCount();
    Require(count <= AutoCompleteHistory::kMaxEntries);
    for (int i = 0; i < count; ++i) {
        const CString& entry = AutoCompleteHistory::GetAt(i);
        Require(entry.GetLength() >= 2);
        Require(entry.Find(AutoCompleteHistory::kSeparator) < 0);
        Require(std::strlen(entry.GetString()) == static_cast<size_t>(entry.GetLength()));
        for (int j = 0; j < i; ++j)
            Require(std::strncmp(AutoCompleteHistory::GetAt(j), entry, entry.GetLength()) != 0);
    }
    CString saved;
    AutoCompleteHistory::SaveInString(saved);
    AutoCompleteHistory::ClearAll();
    AutoCompleteHistory::LoadFromString(saved);
    Require(AutoCompleteHistory::GetCount() == count);
    CString again;
    AutoCompleteHistory::SaveInString(again);
    Require(again == saved);
    AutoCompleteHistory::ClearAll();
    return 0;
}
