// The update check's state file "harbinlow.dat" in the per-user maker
// folder (application data + "BRIMWELL/"): the newest version seen on the
// server ([Version]) and the day of the last server check ([Settings]),
// both under the edition's version key. Written through the profile
// functions, so each write replaces the file whole.
#pragma once

#include "platform/cstring.h"

namespace sundry::internal {

CString UpdateStatePath();

// [Version]: at most 50 characters; "" when absent.
CString ReadSavedVersion();
bool SaveVersion(const CString& version);

// [Settings]: the day number of the last server check; 0 when absent.
int ReadLastCheckDay();
bool WriteLastCheckDay(int day);

// The integer part of today's local date as an OLE date (days since
// 1899-12-30), from the platform's clock.
int TodayDayNumber();

} // namespace sundry::internal
