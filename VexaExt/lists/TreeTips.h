// Where a tree item's tip comes from: the owner's map of item texts by the
// item's 32-bit key, else the tip file, a plain text in which the entry of
// key K is what follows the first "=K," (compared without regard to case)
// up to the next carriage return.
#pragma once

#include "platform/cstring.h"

#include <string>

namespace vexaext {

// The item text up to its first "-" (the whole text without one), untrimmed.
CString TreeTipKey(const CString& itemText);
// A map text as a one-line tip: every CR LF pair becomes one blank.
CString MapTipText(const CString& mapText);

// The text of a tip file, kept with its upper-case copy for the searches.
class TreeTipFile {
public:
    TreeTipFile() = default;
    explicit TreeTipFile(const CString& text);

    // Reads the file with GetFileText on the first call only; later paths
    // are not read (the text is the process's, not the tree's).
    void ReadOnce(const CString& path);
    bool WasRead() const { return m_read; }
    const CString& Text() const { return m_text; }

    // The entry of the key; "" when "=key," or the CR after it is missing.
    CString Find(const CString& key) const;

private:
    bool m_read = false;
    CString m_text;
    std::string m_upper;
};

// The process's tip file text, shared by every tree and released at exit.
TreeTipFile& ProcessTreeTipFile();

} // namespace vexaext
