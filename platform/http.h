// A plain HTTP or HTTPS GET through libcurl, bounded in time and in size.
// By default only http:// and https:// addresses are fetched, redirects are
// not followed, and certificates are checked as libcurl does by default.
// With httpsOnly the address and every redirect must be https (redirects are
// then followed), and the peer and its host name are verified. Proxies come
// from the usual environment variables (https_proxy, no_proxy ...).
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/types.h"

#include <cstddef>
#include <functional>
#include <string>

// Steps of a transfer, as libcurl reports them.
enum class HttpStep {
    Resolving,  // detail: the host name
    Resolved,   // detail: the host name
    Connecting, // detail: the address and port
    Connected,  // the connection (and its TLS session) stands
    SendingRequest,
    RequestSent,
    ResponseReceived, // the first header line of a response came
    Closing,
    Closed,
};

struct HttpGetOptions {
    DWORD connectTimeoutMs = 10000;
    DWORD timeoutMs = 30000;            // the whole request; 0: no limit
    size_t maxBytes = 16 * 1024 * 1024; // the body is cut there
    bool noCache = true;                // every cache on the way asked to fetch anew
    bool httpsOnly = false;
    long maxRedirects = 5; // with httpsOnly
    CString caFile;        // PEM certificates trusted instead of the system's store
    CString userAgent;     // empty: none sent
    // A transfer slower than lowSpeedBytes a second for lowSpeedSeconds
    // fails (0: never), so a stalled server cannot hold the caller for ever.
    DWORD lowSpeedBytes = 0;
    DWORD lowSpeedSeconds = 0;
    // Called on the calling thread during the transfer.
    std::function<void(HttpStep step, const CString& detail)> onStep;
    std::function<void(size_t bytesSoFar)> onData;
};

struct HttpResponse {
    bool completed = false; // an answer came (whatever its status)
    long status = 0;        // the final response's HTTP status; 0 without an answer
    std::string headers;    // the final response's header lines, as sent
    std::string body;       // at most maxBytes, as sent
    bool truncated = false; // the body was longer than maxBytes
    CString error;          // why there is no answer
};

// Safe to call from several threads at once.
PLATFORM_API HttpResponse HttpGet(const CString& url, const HttpGetOptions& options = {});
