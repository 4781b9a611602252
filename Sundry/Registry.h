// Registry helpers over the platform's registry. Key paths keep their
// backslashes (they are registry names, not file paths); key and value names
// match without regard to case. There is one registry view, so view64 is
// accepted and ignored. Machine-wide reads see the user's overlay first,
// then the installation's file; machine-wide writes go to the overlay only.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"
#include "platform/registry.h"

namespace sundry {

// The text of a value under HKEY_LOCAL_MACHINE (localMachine non-zero) or
// HKEY_CURRENT_USER. TRUE with the text stored; FALSE with value unchanged
// when the key or value cannot be read.
SUNDRY_API int GetRegString(const char* subKey, const char* valueName, CString& value,
                            int localMachine, int view64 = 0);
// Writes a string value, making the key when missing. TRUE on success.
SUNDRY_API int SetRegString(const char* subKey, const char* valueName, const char* value,
                            int localMachine);

// Reads a value of a sub-key of an open key: size carries the buffer size in
// and the data size out. 0, ERROR_FILE_NOT_FOUND (2) or ERROR_MORE_DATA
// (234, with the size needed). The caller's key stays open.
SUNDRY_API int GetRegistryValue(HKEY root, const char* subKey, const char* valueName, DWORD& type,
                                BYTE* data, DWORD& size);
// Writes a value of a sub-key of an open key, making the sub-key when
// missing; the registry's code.
SUNDRY_API int SetRegistryValue(HKEY root, const char* subKey, const char* valueName, DWORD type,
                                BYTE* data, int size);

// The installation folder the installer recorded (machine-wide, read at
// every call); "" when it is not recorded.
SUNDRY_API CString GetInstallDir();

} // namespace sundry
