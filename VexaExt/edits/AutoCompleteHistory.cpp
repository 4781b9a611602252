/*
 * Keeps one process-wide list of texts in a deque, with the newest at the back. Add guards what
 * enters, and LoadFromString goes through it, so a stored history obeys the same rules as typed
 * text.
 */
#include "VexaExt/edits/AutoCompleteHistory.h"

#include "Sundry/TextHelpers.h"
#include "platform/collections.h"

#include <cstring>
#include <deque>

namespace vexaext {

namespace {

std::deque<CString>& Entries() {
    static std::deque<CString> entries;
    return entries;
}

bool BeginsWith(const CString& entry, const char* text, size_t length) {
    return static_cast<size_t>(entry.GetLength()) >= length &&
           std::memcmp(entry.GetString(), text, length) == 0;
}

} // namespace

void AutoCompleteHistory::Add(const char* text) {
    if (!text)
        return;
    const size_t length = std::strlen(text);
    if (length < 2 || std::memchr(text, kSeparator, length))
        return;
    std::deque<CString>& entries = Entries();
    // The test runs one way: after "abc", "ab" is refused, but after "ab", "abc" is still added.
    // FindCompletion then answers "ab" for "a", as the older entry.
    for (const CString& entry : entries)
        if (BeginsWith(entry, text, length))
            return;
    entries.emplace_back(text);
    if (static_cast<int>(entries.size()) > kMaxEntries)
        entries.pop_front();
}

int AutoCompleteHistory::LoadFromString(const CString& data) {
    CStringArray pieces;
    sundry::GetArrayFromString(data, pieces, CString(kSeparator));
    for (int i = 0; i < pieces.GetSize(); ++i)
        if (!pieces[i].IsEmpty())
            Add(pieces[i]);
    return 0;
}

int AutoCompleteHistory::SaveInString(CString& out) {
    for (const CString& entry : Entries()) {
        out += entry;
        out += kSeparator;
    }
    return 0;
}

void AutoCompleteHistory::ClearAll() {
    // Swapping with an empty deque hands the storage to a temporary that frees it; clear() could
    // keep some.
    std::deque<CString>().swap(Entries());
}

// An empty text matches the oldest entry. The pointer holds until that entry is dropped by Add or
// ClearAll.
const CString* AutoCompleteHistory::FindCompletion(const CString& text) {
    const size_t length = static_cast<size_t>(text.GetLength());
    for (const CString& entry : Entries())
        if (BeginsWith(entry, text.GetString(), length))
            return &entry;
    return nullptr;
}

int AutoCompleteHistory::GetCount() {
    return static_cast<int>(Entries().size());
}

const CString& AutoCompleteHistory::GetAt(int index) {
    // An index out of range, negative ones included, throws std::out_of_range.
    return Entries().at(static_cast<size_t>(index));
}

} // namespace vexaext
