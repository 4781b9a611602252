// The registry: a store of keys (names without regard to case, case kept)
// holding typed values, with the Windows calls and return codes (0 success,
// ERROR_FILE_NOT_FOUND, ERROR_MORE_DATA with the size needed,
// ERROR_NO_MORE_ITEMS at the end of an enumeration).
//
// Roots and files:
// - HKEY_CURRENT_USER: <config folder>/registry-user.txt.
// - HKEY_LOCAL_MACHINE: <install folder>/registry-machine.txt, only read,
//   under an overlay of the user's own, <user data>/harbinlow/
//   registry-machine.txt, which is read first and takes every write (a
//   desktop user cannot write the installation). A value or key that the
//   installation file holds cannot be deleted: ERROR_ACCESS_DENIED.
// - HKEY_CLASSES_ROOT: HKEY_CURRENT_USER\Software\Classes.
// There is one view: KEY_WOW64_* flags are accepted and ignored.
//
// Every change is written at once, the whole file through
// WriteFileAtomically, under a lock on its folder so that two processes do
// not lose each other's changes; RegFlushKey has nothing left to do. A file
// changed by another process is read again before the next call uses it.
// String values are kept without their terminating zero and always read back
// with one. All calls are thread-safe.
#pragma once

#include "platform/datetime.h"
#include "platform/export.h"
#include "platform/syserr.h"
#include "platform/types.h"

#include <cstdint>

using REGSAM = DWORD;
using LSTATUS = LONG;
using PHKEY = HKEY*;

#define PLATFORM_PREDEFINED_KEY(value)                                                             \
    (reinterpret_cast<HKEY>(static_cast<std::intptr_t>(static_cast<LONG>(value))))
#define HKEY_CLASSES_ROOT PLATFORM_PREDEFINED_KEY(0x80000000u)
#define HKEY_CURRENT_USER PLATFORM_PREDEFINED_KEY(0x80000001u)
#define HKEY_LOCAL_MACHINE PLATFORM_PREDEFINED_KEY(0x80000002u)

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_DWORD_LITTLE_ENDIAN = 4;
constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_EXECUTE = 0x20019;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// The open key was deleted meanwhile; only the registry gives this code.
constexpr DWORD ERROR_KEY_DELETED = 1018;

// Opens an existing key; a null or empty sub-key opens hKey again.
PLATFORM_API LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR subKey, DWORD options, REGSAM access,
                                   PHKEY result);
// Opens the key, making it and every missing parent first. The class and
// security arguments are ignored.
PLATFORM_API LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR subKey, DWORD reserved, LPSTR keyClass,
                                     DWORD options, REGSAM access, const void* security,
                                     PHKEY result, LPDWORD disposition);
// A null or empty name is the key's default value. *size carries the buffer
// size in and the data size out; a buffer too small gives ERROR_MORE_DATA.
PLATFORM_API LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR valueName, LPDWORD reserved, LPDWORD type,
                                      LPBYTE data, LPDWORD size);
// Needs a key opened with KEY_SET_VALUE.
PLATFORM_API LSTATUS RegSetValueExA(HKEY hKey, LPCSTR valueName, DWORD reserved, DWORD type,
                                    const BYTE* data, DWORD size);
// Sub-keys in alphabetical order without regard to case. *nameLength is the
// buffer size in characters (zero included) in and the name length out.
PLATFORM_API LSTATUS RegEnumKeyExA(HKEY hKey, DWORD index, LPSTR name, LPDWORD nameLength,
                                   LPDWORD reserved, LPSTR keyClass, LPDWORD classLength,
                                   FILETIME* lastWriteTime);
// Values in the order they were made.
PLATFORM_API LSTATUS RegEnumValueA(HKEY hKey, DWORD index, LPSTR name, LPDWORD nameLength,
                                   LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// A key with sub-keys is not deleted (ERROR_ACCESS_DENIED).
PLATFORM_API LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR subKey);
PLATFORM_API LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR valueName);
PLATFORM_API LSTATUS RegCloseKey(HKEY hKey);
PLATFORM_API LSTATUS RegFlushKey(HKEY hKey);

inline LSTATUS RegOpenKeyEx(HKEY k, LPCSTR sub, DWORD options, REGSAM access, PHKEY result) {
    return RegOpenKeyExA(k, sub, options, access, result);
}
inline LSTATUS RegCreateKeyEx(HKEY k, LPCSTR sub, DWORD reserved, LPSTR keyClass, DWORD options,
                              REGSAM access, const void* security, PHKEY result,
                              LPDWORD disposition) {
    return RegCreateKeyExA(k, sub, reserved, keyClass, options, access, security, result,
                           disposition);
}
inline LSTATUS RegQueryValueEx(HKEY k, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                               LPDWORD size) {
    return RegQueryValueExA(k, name, reserved, type, data, size);
}
inline LSTATUS RegSetValueEx(HKEY k, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data,
                             DWORD size) {
    return RegSetValueExA(k, name, reserved, type, data, size);
}
inline LSTATUS RegEnumKeyEx(HKEY k, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved,
                            LPSTR keyClass, LPDWORD classLength, FILETIME* lastWriteTime) {
    return RegEnumKeyExA(k, index, name, nameLength, reserved, keyClass, classLength,
                         lastWriteTime);
}
inline LSTATUS RegEnumValue(HKEY k, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved,
                            LPDWORD type, LPBYTE data, LPDWORD size) {
    return RegEnumValueA(k, index, name, nameLength, reserved, type, data, size);
}
inline LSTATUS RegDeleteKey(HKEY k, LPCSTR sub) {
    return RegDeleteKeyA(k, sub);
}
inline LSTATUS RegDeleteValue(HKEY k, LPCSTR name) {
    return RegDeleteValueA(k, name);
}
