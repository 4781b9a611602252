// The transfer itself, through libcurl: built into a library of its own
// (platform_http) that HttpGet loads on its first call.
#include "platform/http_curl.h"
#include "platform/http.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <arpa/inet.h>
#include <mutex>
#include <netinet/in.h>

namespace {

struct Transfer {
    const HttpGetOptions* options;
    std::string* body;
    std::string* headers;
    CURL* curl = nullptr;
    bool truncated = false;
    bool resolving = false;

    void Step(HttpStep step, const CString& detail = CString()) const {
        if (options->onStep)
            options->onStep(step, detail);
    }
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    const size_t room = transfer->options->maxBytes - transfer->body->size();
    transfer->body->append(data, std::min(bytes, room));
    if (transfer->options->onData)
        transfer->options->onData(transfer->body->size());
    if (bytes <= room)
        return bytes;
    transfer->truncated = true;
    return 0; // enough: libcurl stops the transfer
}

// Keeps the header lines of the last response only (a redirect or an interim
// answer starts a new block with its status line).
size_t CollectHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        transfer->headers->clear();
        transfer->Step(HttpStep::ResponseReceived);
    }
    transfer->headers->append(line);
    return size * count;
}

CString HostOf(CURL* curl) {
    char* url = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &url);
    CURLU* parts = curl_url();
    char* host = nullptr;
    CString name;
    if (url && curl_url_set(parts, CURLUPART_URL, url, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK)
        name = host;
    curl_free(host);
    curl_url_cleanup(parts);
    return name;
}

int ResolverStarts(void*, void*, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->resolving = true;
    transfer->Step(HttpStep::Resolving, HostOf(transfer->curl));
    return 0;
}

CString AddressText(const curl_sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    int port = 0;
    if (address->family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address->addr);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (address->family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(&address->addr);
        ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
    }
    CString detail;
    detail.Format("%s:%d", text, port);
    return detail;
}

curl_socket_t OpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->resolving) {
        transfer->resolving = false;
        transfer->Step(HttpStep::Resolved, HostOf(transfer->curl));
    }
    transfer->Step(HttpStep::Connecting, AddressText(address));
    const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    return fd < 0 ? CURL_SOCKET_BAD : fd;
}

int ConnectionReady(void* user, char*, char*, int, int) {
    static_cast<Transfer*>(user)->Step(HttpStep::Connected);
    return CURL_PREREQFUNC_OK;
}

int Debug(CURL*, curl_infotype type, char*, size_t, void* user) {
    if (type == CURLINFO_HEADER_OUT) {
        const auto* transfer = static_cast<Transfer*>(user);
        transfer->Step(HttpStep::SendingRequest);
        transfer->Step(HttpStep::RequestSent);
    }
    return 0;
}

void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void SetTransport(CURL* curl, const HttpGetOptions& options) {
    if (options.httpsOnly) {
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    } else {
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    }
    if (!options.caFile.IsEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.ToUtf8().c_str());
    if (!options.userAgent.IsEmpty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, options.userAgent.ToUtf8().c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutMs));
    if (options.lowSpeedBytes && options.lowSpeedSeconds) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(options.lowSpeedBytes));
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedSeconds));
    }
}

void SetSteps(CURL* curl, Transfer& transfer) {
    if (!transfer.options->onStep)
        return;
    curl_easy_setopt(curl, CURLOPT_RESOLVER_START_FUNCTION, ResolverStarts);
    curl_easy_setopt(curl, CURLOPT_RESOLVER_START_DATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, ConnectionReady);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);
    // The debug callback sees only what libcurl would print; it prints nothing.
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, Debug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
}

} // namespace

void HttpGetThroughCurl(const CString* url, const HttpGetOptions* given, HttpResponse* answer) {
    const HttpGetOptions& options = *given;
    HttpResponse& response = *answer;
    InitialiseOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return;
    }
    Transfer transfer{&options, &response.body, &response.headers, curl};
    curl_slist* headers = nullptr;
    if (options.noCache) {
        headers = curl_slist_append(headers, "Cache-Control: no-cache");
        headers = curl_slist_append(headers, "Pragma: no-cache");
    }
    char errorText[CURL_ERROR_SIZE] = {};
    const std::string address = url->ToUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    SetTransport(curl, options);
    SetSteps(curl, transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode result = curl_easy_perform(curl);
    response.truncated = transfer.truncated;
    if (result == CURLE_OK || (result == CURLE_WRITE_ERROR && transfer.truncated)) {
        response.completed = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.error = errorText[0] ? errorText : curl_easy_strerror(result);
        response.body.clear();
        response.headers.clear();
    }
    curl_slist_free_all(headers);
    transfer.Step(HttpStep::Closing);
    curl_easy_cleanup(curl);
    transfer.Step(HttpStep::Closed);
}
