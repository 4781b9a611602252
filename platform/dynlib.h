// Libraries loaded at run time through the system loader. A name without a
// folder is looked up as a soname (libm.so.6), a name with one as a path.
// Loading the same library again gives the same handle and counts a
// reference; FreeLibrary counts one off.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/types.h"

// void(*)() so that callers can cast it to the real type without a warning.
using FARPROC = void (*)();

// nullptr when the library cannot be loaded (last error ERROR_MOD_NOT_FOUND;
// GetLoaderErrorText tells why).
PLATFORM_API HMODULE LoadLibrary(LPCSTR name);
PLATFORM_API HMODULE LoadLibraryA(LPCSTR name);
// The exported symbol's address, to be cast to its real type; nullptr when
// missing (ERROR_PROC_NOT_FOUND) or for a handle LoadLibrary did not give
// (ERROR_INVALID_HANDLE).
PLATFORM_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// FALSE (ERROR_INVALID_HANDLE) for a handle that is not loaded.
PLATFORM_API BOOL FreeLibrary(HMODULE module);
// The loader's message for this thread's last failed load or look-up.
PLATFORM_API CString GetLoaderErrorText();
