// The error information a failing call leaves for its caller on the same
// thread: the interface that failed, the texts and the help context. A
// new record replaces the one before; reading it takes it away.
#pragma once

#include "platform/export.h"
#include "platform/guid.h"
#include "platform/types.h"

#include <string>

struct ErrorInfoRecord {
    IID guid{};
    std::u16string source;
    std::u16string description;
    std::u16string helpFile;
    DWORD helpContext = 0;
};

// The thread's record becomes a copy of info; null clears it. S_OK.
PLATFORM_API HRESULT SetErrorInfo(DWORD reserved, const ErrorInfoRecord* info);
// Moves the thread's record into *info: S_OK, or S_FALSE when the thread
// has none (info then left as it was).
PLATFORM_API HRESULT GetErrorInfo(DWORD reserved, ErrorInfoRecord* info);
