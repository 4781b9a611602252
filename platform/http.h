// A plain HTTP or HTTPS GET through libcurl, bounded in time and in size.
// Only http:// and https:// addresses are fetched; redirects are not
// followed; certificates are checked as libcurl does by default.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/types.h"

#include <cstddef>
#include <string>

struct HttpGetOptions {
    DWORD connectTimeoutMs = 10000;
    DWORD timeoutMs = 30000;          // the whole request
    size_t maxBytes = 16 * 1024 * 1024;  // the body is cut there
    bool noCache = true;              // every cache on the way asked to fetch anew
};

struct HttpResponse {
    bool completed = false;  // an answer came (whatever its status)
    long status = 0;         // the HTTP status; 0 without an answer
    std::string body;        // at most maxBytes, as sent
    bool truncated = false;  // the body was longer than maxBytes
    CString error;           // why there is no answer
};

// Safe to call from several threads at once.
PLATFORM_API HttpResponse HttpGet(const CString& url, const HttpGetOptions& options = {});
