// The recent-returns list the start screen shows: most recent first, at
// most 100 entries, kept in the option "Recent Tax Returns" as, for each
// entry, name + "|" + path + "|" + the mark in decimal + the byte 0x01
// (no other separator, no terminator).
//
// An entry's key is its path, compared exactly in its canonical form (two
// Linux files may differ only in letter case, so a comparison without
// regard to case would merge them). A name written into the text has every
// "|" and 0x01 turned into a blank, so a business name with a "|" cannot
// break its entry.
#pragma once

#include "platform/cstring.h"

#include <vector>

struct RecentReturn {
    // The corporation's name when the entry was last touched.
    CString name;
    // The return file's full path: the list's key.
    CString path;
    // -1 none, 0 and 1 the user's two marks.
    int mark = -1;
};

using RecentReturnList = std::vector<RecentReturn>;

namespace recent_returns {

inline constexpr size_t kMaxEntries = 100;
inline constexpr int kNoMark = -1;

// Every entry the text holds, in order: an entry without a second "|" ends
// the reading; a last entry without 0x01 keeps the mark -1.
RecentReturnList ParseText(CString text);
// ParseText without the entries whose file no longer exists.
RecentReturnList Load(const CString& text);
CString ToText(const RecentReturnList& list);

// The path in its canonical form: resolved through the file system when the
// file exists, else as given.
CString CanonicalPath(const CString& path);

// Puts the path at the head of the list with the business name: a new entry
// (mark -1, the 101st pushing the oldest out), or the existing one moved up
// with its mark and the new name.
void Add(RecentReturnList& list, const CString& path, const CString& businessName);

// The next of the three marks: -1, 0, 1, -1 ...
int NextMark(int mark);

} // namespace recent_returns
