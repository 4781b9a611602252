// The one history of earlier entries that every autocomplete edit of the
// process completes from: oldest first, at most 100 entries, compared as
// bytes and case-sensitively. Its stored form (an option value of the
// program) is every entry followed by the byte 0x01. User-interface thread
// only; the storage goes with the library.
#pragma once

#include "platform/cstring.h"

namespace vexaext {

class AutoCompleteHistory {
public:
    static constexpr int kMaxEntries = 100;
    static constexpr char kSeparator = '\x01';

    // Appends the text as the newest entry, unless it is null, shorter than
    // two bytes, holds the separator (it would come back as two entries), or
    // an entry already begins with it; the oldest entry goes beyond 100.
    static void Add(const char* text);
    // Adds each non-empty piece of a stored history after the entries there
    // are, by the rules of Add. Answers 0.
    static int LoadFromString(const CString& data);
    // Appends the stored form to out (which is not emptied). Answers 0.
    static int SaveInString(CString& out);
    // Deletes every entry and releases the storage.
    static void ClearAll();

    // The oldest entry whose first bytes are the text (an equal entry
    // matches); null when none does.
    static const CString* FindCompletion(const CString& text);
    static int GetCount();
    static const CString& GetAt(int index);
};

} // namespace vexaext
