#include "Sundry/Network.h"
#include "Sundry/internal/DottedAddress.h"
#include "Sundry/internal/SundrySettings.h"
#include "platform/http.h"

#include <arpa/inet.h>
#include <cstdio>
#include <netdb.h>
#include <string>
#include <unistd.h>

namespace sundry {
namespace {

constexpr size_t kMostAnswerBytes = 32;
// The setting naming the IP-echo service: plain HTTP, answering with the
// caller's address as text.
constexpr const char* kEchoServiceKey = "IpEchoService";
constexpr const char* kEchoServiceDefault = "http://api.ipify.org/";

} // namespace

int GetLocalIPAddress() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0)
        return 0;
    std::printf("Host name: %s\n", host);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // each address once
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) == 0) {
        int number = 0;
        for (const addrinfo* a = found; a; a = a->ai_next) {
            char text[INET_ADDRSTRLEN] = {};
            const auto* address = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
            if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
                std::printf("IP #%d: %s\n", ++number, text);
        }
        ::freeaddrinfo(found);
    }
    std::fflush(stdout);
    return 0;
}

CString GetIPAddress() {
    HttpGetOptions options;
    options.connectTimeoutMs = 5000;
    options.timeoutMs = 10000;
    options.maxBytes = kMostAnswerBytes;
    options.noCache = true;
    const HttpResponse answer =
        HttpGet(internal::ReadSundrySetting(kEchoServiceKey, kEchoServiceDefault), options);
    const bool good = answer.completed && answer.status >= 200 && answer.status < 300 &&
                      internal::IsDottedAddress(answer.body);
    return good ? CString(answer.body) : CString("0.0.0.0");
}

} // namespace sundry
