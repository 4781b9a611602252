// The recent-file list between runs: four entries, "File1" the most
// recent, in section "Recent File List" of the user's application profile.
#pragma once

#include "platform/app_profile.h"

class wxFileHistory;

inline constexpr int kRecentFileCount = 4;

// Fills the history from the profile; empty entries are skipped.
void LoadRecentFileList(wxFileHistory& history, const CAppProfile& profile);
// Writes the history's entries; entries past its end are deleted.
void SaveRecentFileList(const wxFileHistory& history, CAppProfile& profile);
