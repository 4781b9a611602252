// The system's version as the callers ask for it. The layer answers one
// fixed identity rather than anything read from the machine: platform 2
// (the NT line), version 10.0, build 0, no service pack.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize; // the caller sets sizeof(OSVERSIONINFOA)
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128]; // the service pack; empty
};
using OSVERSIONINFO = OSVERSIONINFOA;

// The major version in the low byte, the minor one in the next, the build
// in the high word (its top bit clear on the NT line).
PLATFORM_API DWORD GetVersion();
// FALSE with ERROR_INVALID_PARAMETER for a structure size it does not know.
PLATFORM_API BOOL GetVersionExA(OSVERSIONINFOA* info);
inline BOOL GetVersionEx(OSVERSIONINFOA* info) {
    return GetVersionExA(info);
}
