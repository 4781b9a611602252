#include "platform/error_info.h"

#include <optional>
#include <utility>

namespace {
thread_local std::optional<ErrorInfoRecord> threadErrorInfo;
} // namespace

HRESULT SetErrorInfo(DWORD, const ErrorInfoRecord* info) {
    if (info != nullptr)
        threadErrorInfo = *info;
    else
        threadErrorInfo.reset();
    return S_OK;
}

HRESULT GetErrorInfo(DWORD, ErrorInfoRecord* info) {
    if (!threadErrorInfo)
        return S_FALSE;
    if (info != nullptr)
        *info = std::move(*threadErrorInfo);
    threadErrorInfo.reset();
    return S_OK;
}
