// Version texts of the update check ("30.1.0.1128") and the release notes
// shown with an update.
#pragma once

#include "platform/cstring.h"

namespace sundry::internal {

// The server's version text with the white space around it dropped, when
// it is one to four numbers (of at most nine digits each) joined by dots;
// false for anything else (which must never reach the state file).
bool ReadServerVersionText(const CString& body, CString& version);

// Compares the major, minor and third numbers in turn; the fourth is
// ignored. Each text is read as "%d.%d.%d.%d" would read it, a number that
// is not there counting as -1. 1 when first is newer, -1 when older, else 0.
int CompareVersionText(const CString& first, const CString& second);

// The notes of the releases newer than the installed one: everything from
// ">" + installedVersion on is cut, every line that starts with ">" (a
// release's header) is dropped, and line ends become "\r\n".
CString CutReleaseNotes(const CString& notes, const CString& installedVersion);

} // namespace sundry::internal
