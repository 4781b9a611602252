#include "Sundry/NetworkTime.h"
#include "Sundry/internal/NtpPacket.h"
#include "Sundry/internal/SundrySettings.h"
#include "platform/clock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <netdb.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace sundry {
namespace {

using internal::NtpTimestamp;

// A worldwide pool first, then public servers of Canadian institutions and
// exchanges.
constexpr const char* kServersKey = "TimeServers";
constexpr const char* kServersDefault = "pool.ntp.org,time.nrc.ca,time.chu.nrc.ca,ntp1.torix.ca,"
                                        "ntp2.torix.ca,ntp3.torix.ca,ntp1.qix.ca";
constexpr const char* kPortKey = "TimeServerPort";
constexpr int kDefaultPort = 123;
constexpr int kReplyWaitMs = 5000;
// The time-out code callers have always been shown.
constexpr int kTimedOut = 10060;

std::vector<CString> ServerNames() {
    CString list = internal::ReadSundrySetting(kServersKey, kServersDefault);
    if (CString(list).Trim().IsEmpty())
        list = kServersDefault;
    std::vector<CString> names;
    int start = 0;
    for (CString name = list.Tokenize(", \t", start); start >= 0;
         name = list.Tokenize(", \t", start))
        if (!name.IsEmpty())
            names.push_back(name);
    return names;
}

int ServerPort() {
    const CString text = internal::ReadSundrySetting(kPortKey, "");
    char* end = nullptr;
    const long port = std::strtol(text, &end, 10);
    return end != static_cast<const char*>(text) && *end == 0 && port > 0 && port < 65536
               ? int(port)
               : kDefaultPort;
}

class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket() {
        if (m_fd < 0)
            return;
        const int saved = errno; // the failure, not the close, is the answer
        ::close(m_fd);
        errno = saved;
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// Connects a UDP socket to the first IPv4 address of host; -1 with errno.
int ConnectTo(const CString& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.ToUtf8().c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        errno = EHOSTUNREACH;
        return -1;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        ::freeaddrinfo(found);
        return -1;
    }
    ::freeaddrinfo(found);
    return fd;
}

// Waits for the socket to become readable; 0, or the failure code.
int WaitReadable(int fd) {
    const std::uint64_t deadline = GetTickCount64() + kReplyWaitMs;
    for (;;) {
        const std::uint64_t now = GetTickCount64();
        if (now >= deadline)
            return kTimedOut;
        pollfd wanted{fd, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, int(deadline - now));
        if (ready > 0)
            return 0; // an error (a refused port) shows in recv
        if (ready == 0)
            return kTimedOut;
        if (errno != EINTR)
            return errno;
    }
}

// Asks one server; 0 with the reply's receive stamp, or the failure code.
int QueryServer(const CString& host, int port, NtpTimestamp& received) {
    Socket socket(ConnectTo(host, port));
    if (socket.Fd() < 0)
        return errno;
    const NtpTimestamp sent = internal::NtpFromUnixMicroseconds(CurrentClock().UnixMicroseconds());
    const auto request = internal::MakeNtpRequest(sent);
    if (::send(socket.Fd(), request.data(), request.size(), 0) != ssize_t(request.size()))
        return errno;
    if (const int waited = WaitReadable(socket.Fd()); waited != 0)
        return waited;
    std::uint8_t reply[internal::kNtpMostReplyBytes];
    const ssize_t size = ::recv(socket.Fd(), reply, sizeof reply, MSG_DONTWAIT);
    if (size < 0)
        return errno;
    return internal::ReadNtpReply(reply, size_t(size), sent, received) ? 0 : EPROTO;
}

} // namespace

int RetrieveNTPTime(CString* isoText, COleDateTime* time) {
    const int port = ServerPort();
    int result = EHOSTUNREACH; // an empty list resolves nothing
    for (const CString& host : ServerNames()) {
        NtpTimestamp received;
        result = QueryServer(host, port, received);
        if (result != 0)
            continue;
        std::fputs("Time was successfully retreived from NTP server\n", stdout);
        std::fflush(stdout);
        const internal::NtpCalendarTime calendar = internal::NtpToCalendar(received);
        if (isoText)
            *isoText = internal::FormatNtpTime(calendar);
        if (time)
            time->SetDateTime(calendar.year, calendar.month, calendar.day, calendar.hour,
                              calendar.minute, calendar.second);
        return 0;
    }
    return result;
}

} // namespace sundry
