// The argument and exception records of the engine's automation members:
// arguments checked and converted to the types a member expects, and
// engine errors reported as dispatch exceptions.
#pragma once

#include "platform/automation.h"

// Converts params' arguments into converted[0..count-1] in the order of
// types (the first type goes with the last argument of params). A value
// already of its type, or any value where VT_VARIANT is expected, is copied
// bitwise; after the first failed conversion no other is tried and argError
// gets the failing argument's index in params. Truth values come out as 0
// or 1.
HRESULT CoerceDispArgs(const DISPPARAMS* params, VARIANT* converted, WORD flags, bool isProperty,
                       UINT* argError, UINT count, const VARTYPE* types);
// Clears the converted copies that own what they hold (those whose type
// differs from their argument's), unless result says none were made.
void FreeDispArgs(HRESULT result, const DISPPARAMS* params, VARIANT* converted, UINT count);
// Fills info (which takes over both texts) with scode 0x800A0000 | code;
// without info the texts are freed. Always DISP_E_EXCEPTION.
HRESULT SetExcepInfo(SCODE code, BSTR source, BSTR description, EXCEPINFO* info);
