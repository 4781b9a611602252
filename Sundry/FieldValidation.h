// Tests of what the user typed into the fields of a return: numbers, postal
// and zip codes, telephone numbers, e-mail addresses, dates, business, trust
// account, EFILE and industry codes, and the name and address rules of the
// electronic filing. None changes its argument; a bad value gives 0/false.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"

namespace sundry {

// Digits, any number of ".", and "-" only in the first place; lenient on
// purpose: "1.2.3" and "" pass.
SUNDRY_API bool IsNumber(CString text);
SUNDRY_API int IsAmount(CString text);
// "" passes; else digits with at most one "." and "-" only first; with
// digitsOnly neither "." nor "-".
SUNDRY_API int IsAllNumber(CString text, int digitsOnly);
// Letters A-Z and digits only (upper-cased); "" passes.
SUNDRY_API bool IsAlphNumberChar(CString text);
// Same length as the format; "A" places hold a letter, "N" places a digit,
// any other format character accepts anything.
SUNDRY_API bool IsValidAlphNumberFormat(CString text, CString format);

// Blanks removed: letters, digits and "-" only; then for "CAN" the A9A9A9
// shape, for "USA" 5 or 10 characters with digits but the sixth; any other
// country passes.
SUNDRY_API bool IsValidZipCode(CString code, CString country);
// A Canadian postal code, blanks ignored: "K1A 0B1".
SUNDRY_API int VerifyPostCode(CString text);

// Only "(", ")", "X", "-" and digits. With needFormat, at least one of
// "Xx()-."; with digits > 0, the digits left after removing "()-X" are
// none or exactly that many.
SUNDRY_API int IsValidPhoneNumber(CString text, int needFormat, int digits);
// Reads as the integer 0 once "()-x" and blanks are removed: "", zeros and
// a text that begins with a letter count as empty.
SUNDRY_API int IsPhoneEmpty(CString text);
// "", exactly "(000)000-0000", or zeros only.
SUNDRY_API int IsEmptyPhoneNumber(CString text);

SUNDRY_API bool ValidateEmail(CString text);

// "", "0000/00/00" or "00000000" after trimming.
SUNDRY_API bool IsDateEmpty(CString text);
// "" or exactly "00:00".
SUNDRY_API bool IsTimeEmpty(CString text);
// An empty date, or YYYYMMDD of a day that exists, years 1900 to 2050.
SUNDRY_API bool IsDateValid(CString text);
SUNDRY_API int IsLeapYear(int year);

// Luhn check digit of the last character over the ones before it, after
// removing "-" and blanks; kind 1 pads to eight characters with "0" first.
// Characters are read by their code, digits or not.
SUNDRY_API int Mod10Check(CString number, unsigned long kind);
// "" and "NR" pass; else 15 characters (blanks removed): nine that pass
// Mod10Check, a program identifier (RC RZ RM RT RP RR; must equal program
// when that is given), four digits; neither first nor last is "0".
SUNDRY_API bool IsValidBusinessNumber(CString bn, CString program);
// "", or a letter and eight digits once blanks and "-" are removed.
SUNDRY_API bool IsValidTrustAccountNumber(CString text);
// A letter and four digits, or two letters and three digits.
SUNDRY_API int IsValidEfileNumber(CString text);
// The code (six characters or more, trimmed) is the first field of a line
// of the installation's T2Data/IndustryCode.dat, read at every call.
SUNDRY_API int VerifyNAICS(CString code);
// Not one of the worksheet engine's error texts ("!REF", "!NA" ...).
SUNDRY_API bool IsFieldValueValid(CString text);

// The name and address rules of the electronic filing. Kinds: 0 a person's
// first or last name, 1 a name, 2 an address line or an organisation's
// name, 3 a lenient free text. On failure the offending part (a character,
// a prefix, a title, "Double Spaces" or a sentence about the en dash or a
// trailing no-break space) goes to *message when message is not null; on
// success *message is left alone. "#", "(" and ")" stay refused anywhere
// in kinds 1 and 2.
SUNDRY_API bool VerifyInput(CString text, int kind, CString* message);

} // namespace sundry
