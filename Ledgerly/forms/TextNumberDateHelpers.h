// Small helpers without state that many parts of the program share: padding
// and rounding, cutting decimals to a display format, field-type, province
// and e-mail tests, the tax year's length and adding months, the product's
// titles and software identity, the default folder for returns, the
// template and AT1 schedule names of a form, and the folder choice.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/cstring.h"
#include "platform/oledatetime.h"
#include "platform/types.h"

// The text with "0" in front up to the width; a longer text unchanged.
CString PadLeftZeros(const CString& text, int width);
// The value in decimal, then PadLeftZeros.
CString FormatZeroPadded(int value, int width);
// The fill added (width - length) times before (onLeft) or after the text;
// a fill of several characters makes the result longer than the width.
CString PadText(const CString& text, const CString& fill, int width, BOOL onLeft);
// Half away from zero to the decimals (0 or more; fewer count as 0). A value
// whose scaled form leaves the 64-bit range, or that is no number, comes
// back unchanged.
double RoundTo(double x, int decimals);
// The number text cut (not rounded) to the decimals of a format text: the
// "0"s after its first ".0", else the "#"s after its first ".#".
CString TruncateDecimals(const CString& number, const CString& format);
// Whether a value fits a field's type letters ("N" digits, "A" letters and
// more, "*" letters only; "$", "D", "D/T" and "%" anything).
BOOL MatchesFieldType(const CString& value, const CString& type);
// One of the thirteen provinces' and territories' codes, in any case.
BOOL IsProvinceCode(const CString& code);
// An empty address, or name@domain.part of the characters a filing takes.
BOOL IsValidEmailAddress(const CString& address);
// 366 when the year that begins on the date holds a 29 February, else 365.
int GetDaysInTaxYear(DATE start);
// The date that many months on (or back); a month end stays a month end,
// and a day past the target month's end becomes its last day. Midnight.
COleDateTime AddMonths(const COleDateTime& date, int months);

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

// The name of a form's template: its code name without copy part; every
// copy of S101 uses the S100 template.
CString GetFormTemplateName(sundry::FORM_TYPE form);
// The schedule code of an Alberta form: "000" for the AT1, "" for AT100,
// else the digits of the code name padded to three.
CString GetAT1ScheduleCode(sundry::FORM_TYPE form);
// The folder choice, starting at folder; TRUE and the chosen folder on OK,
// else FALSE and folder unchanged.
BOOL BrowseForFolder(CString& folder);

// Numbers in the C locale, whatever locale the toolkit set: stored texts
// never change with the user's decimal comma. AtofC reads as atof does
// (blanks skipped, a sign, then as much of a number as there is; 0 when
// none); FormatFixedC writes as "%.*f" does.
double AtofC(const char* text);
CString FormatFixedC(double value, int decimals);
