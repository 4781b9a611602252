// The profile (INI) functions, with the answers the program was written
// against: section and key names match without regard to case, blanks around
// names and values and one pair of matching quotes around a value are
// dropped, the first of duplicate sections and keys wins, and a missing file,
// section or key gives the default. A file name without a folder lives in the
// Windows-folder stand-in (GetWindowsFolder), never in the current folder.
//
// Files hold Windows-1252 bytes with CR LF or LF line ends. A write edits the
// affected lines only and writes the whole file anew (WriteFileAtomically),
// keeping the file's line ending; a new file gets CR LF. Names or values that
// would break the file's line structure (line breaks, '=' in a key, a key
// opening with '[' or ';') are refused with FALSE instead of written.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

// The value of key in section, or the default (its trailing blanks dropped).
// At most size-1 bytes are copied and a zero always follows; the result is
// the count copied. A null key gives the section's key names, a null section
// the section names: each name ends in a zero and the list in one more; when
// the list does not fit it is cut, ends in two zeros and the result is
// size-2.
PLATFORM_API DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                                            LPSTR buffer, DWORD size, LPCSTR fileName);

// The value read as an integer: leading blanks and a sign, then digits up to
// the first other character ("0x", "0o" and "0b" choose the base). A missing
// or empty value gives the default; text without digits gives 0.
PLATFORM_API UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue,
                                        LPCSTR fileName);

// Sets key in section, creating file and section when missing. A null value
// deletes the key; a null key deletes every section of that name.
PLATFORM_API BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value,
                                             LPCSTR fileName);

// The list of section names, as GetPrivateProfileStringA with a null section.
PLATFORM_API DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR fileName);

inline DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                     DWORD size, LPCSTR fileName) {
    return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
}
inline UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    return GetPrivateProfileIntA(section, key, defaultValue, fileName);
}
inline BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    return WritePrivateProfileStringA(section, key, value, fileName);
}
inline DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR fileName) {
    return GetPrivateProfileSectionNamesA(buffer, size, fileName);
}
