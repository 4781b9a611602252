// Shared small helpers of the form worksheets and the shell: cell
// addresses (items/CellAddress.h), the return file's string scramble,
// checks of typed text, look-ups in the data files and the submission
// history, and number, date and format tests. Free functions without state; characters are single
// bytes of Windows-1252. The dialogs that ask for a line of text or show a
// wait notice are EnterValueDlg.h and WaitDialog.h.
#pragma once

#include "Ledgerly/forms/items/CellAddress.h"
#include "platform/cstring.h"
#include "platform/oledatetime.h"
#include "platform/types.h"
#include "platform/wx/controls/class_shapes.h"

// Sundry's update check with the program's own version. TRUE when the
// program must end so that the downloaded update can install; *needUpdate
// (when given) tells whether a newer version is known.
bool CheckForUpdates(CWnd* mainWnd, bool silent, bool fromStart, bool* needUpdate);

// Every byte XOR the key; the length is unchanged (a byte equal to the key
// becomes a zero byte, kept). Twice with one key gives the text back.
CString XorString(const CString& text, char key);

// Text checks: TRUE for an empty text; pBad (when given) receives the first
// character that fails.
BOOL IsAllowedChar(char c);
BOOL HasOnlyAllowedChars(const CString& text, char* pBad = nullptr);
BOOL HasOnlyAllowedEfileChars(const CString& text, char* pBad = nullptr);
BOOL HasOnlyBasicChars(const CString& text, char* pBad = nullptr);
// Exactly that length, and in capitals only A to Z and 0 to 9.
BOOL IsAlphaNumOfLength(const CString& text, int length);
BOOL IsUsZipCode(const CString& text);
// Same length, and per position: "A" a letter, "N" or "9" a digit, any
// other pattern character itself (both in capitals).
BOOL MatchFormatPattern(const CString& text, const CString& pattern);
// Position of part in text, both in lower case; -1 when absent.
int FindNoCase(const CString& text, const CString& part);
// Empty, "000000000" or "NA" once every "-" is gone.
BOOL IsBlankBusinessNumber(const CString& bn);

// Data files. The whole file, "" when it cannot be opened.
CString LoadTextFile(const CString& path);
// The keys "0", "1" ... of a section of Vexa.dat, each "code:text": the
// text of the first whose code is key, or with reverse the code of the
// first whose text is key (no case); trimmed, "" when none matched.
CString LookupListEntry(const CString& section, const CString& key, BOOL reverse);
// The confirmation number of a submission-history entry (section "info").
CString GetHistoryConfirmationNumber(const CString& key, const CString& iniFile);

// Numbers, dates and formats.
double SafeAtof(const char* text);
// Moves the date one day on when the next day is 29 February.
void SkipLeapDay(DATE* date);
// base to the power |exponent|; for a negative exponent 1 divided by it
// (integer division; 0 for base 0). Results beyond the int range saturate.
int IntPower(int base, int exponent);
// The GIFI total and special codes.
BOOL IsGifiTotalCode(int code);
// "first middle. last", or "first last" without a middle name.
CString FormatPersonName(const CString& first, const CString& middle, const CString& last);
// A cell setting that displays numbers (not the postal-code and
// business-number masks), and one without decimals.
BOOL IsNumberFormat(const CString& setting);
BOOL IsWholeNumberFormat(const CString& setting);
