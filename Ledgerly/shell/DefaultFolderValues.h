// The "General" page of the Options sheet without its window: the six
// values it edits (folders, GIFI report note, automatic copy, form font
// size), taken from and given back to the options, and the check its OK
// makes before the values are accepted.
#pragma once

#include "Ledgerly/shell/AppOptions.h"
#include "platform/cstring.h"
#include "platform/types.h"

struct DefaultFolderValues {
    static constexpr int kSmallestFontSize = 25;
    static constexpr int kLargestFontSize = 300;

    CString savedFolder;
    CString netfileSavedFolder;
    CString gifiReportNote;
    CString copiesFileFolder;
    int saveCopy = 0;
    int formFontSize = 100;

    static DefaultFolderValues FromOptions(const AppOptions& options);
    void ToOptions(AppOptions& options) const;
};

// What the page's OK found: accepted, or the message to show and the
// control to focus.
struct DefaultFolderCheck {
    bool accepted = false;
    CString message;
    UINT focus = 0;
};
// "Saved Folder" must be empty or an existing folder ("'%1' does not
// exist.", edit 1091); then the font size must lie in 25 to 300 ("Font size
// should be 25 - 300.", edit 1387).
DefaultFolderCheck CheckDefaultFolderValues(const DefaultFolderValues& values);
