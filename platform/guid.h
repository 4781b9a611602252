// GUIDs: fresh random ones from the system and the registry text form
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} (upper case).
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/syserr.h"
#include "platform/types.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using CLSID = GUID;
using IID = GUID;

PLATFORM_API bool operator==(const GUID& a, const GUID& b);

// A new random GUID (version 4); S_OK, or E_INVALIDARG for a null pointer.
PLATFORM_API HRESULT CoCreateGuid(GUID* guid);
// 38 characters with braces, 36 without.
PLATFORM_API CString GuidToString(const GUID& guid, bool braces = true);
// Reads the text form with or without braces, digits in either case.
PLATFORM_API bool GuidFromString(const char* text, GUID& guid);
