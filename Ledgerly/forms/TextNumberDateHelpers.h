// Small helpers without state that many parts of the program share: the
// product's titles and software identity, and the default folder for returns.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

// "Harbinlow T2 2025.2", with " (30.1.0.1128)" appended when withBuild.
CString GetAppTitle(BOOL withBuild);
// GetAppTitle without the build number.
CString GetShortAppTitle();
// "HL" and the third and fourth characters of the version text ("HL25"),
// "HV" instead of "HL" for a version text without ".2".
CString GetSoftwareId();
CString GetSoftwareIdFor(const CString& versionText);
// The user's documents folder, "Harbinlow", then "T2 2025.2".
CString GetDefaultReturnFolder();

// Numbers in the C locale, whatever locale the toolkit set: stored texts
// never change with the user's decimal comma. AtofC reads as atof does
// (blanks skipped, a sign, then as much of a number as there is; 0 when
// none); FormatFixedC writes as "%.*f" does.
double AtofC(const char* text);
CString FormatFixedC(double value, int decimals);
