// The menu's recent-file list between runs: four entries, "File1" the most
// recent, in section "Recent File List" of the user's application profile.
// It is the class library's list behind the "Recent Files" menu items; the
// start screen's recent returns (names, marks, a hundred entries) are a
// list of their own, kept in the options (`RecentReturns`).
#pragma once

#include "platform/app_profile.h"

class wxFileHistory;

inline constexpr int kRecentFileCount = 4;

// Fills the history from the profile; empty entries are skipped.
void LoadRecentFileList(wxFileHistory& history, const CAppProfile& profile);
// Writes the history's entries; entries past its end are deleted.
void SaveRecentFileList(const wxFileHistory& history, CAppProfile& profile);
