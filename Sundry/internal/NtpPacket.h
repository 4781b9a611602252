// The SNTP packet: the client's request, the checks a reply must pass
// (RFC 4330) and the conversion of a time stamp to calendar time.
#pragma once

#include "platform/cstring.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace sundry::internal {

// Seconds since 1900-01-01 00:00 UTC modulo 2^32, and a binary fraction.
struct NtpTimestamp {
    std::uint32_t seconds = 0;
    std::uint32_t fraction = 0;
    bool operator==(const NtpTimestamp&) const = default;
};

inline constexpr std::size_t kNtpPacketBytes = 48;
// Replies are read up to this size (a reply may carry extension fields).
inline constexpr std::size_t kNtpMostReplyBytes = 68;

// A wall time in Unix microseconds as an NTP stamp (seconds wrapped into
// the era, fraction from the milliseconds).
NtpTimestamp NtpFromUnixMicroseconds(std::int64_t unixMicroseconds);

// Leap indicator 0, version 3, mode 3 (client), transmit stamp at byte 40.
std::array<std::uint8_t, kNtpPacketBytes> MakeNtpRequest(NtpTimestamp transmit);

// The receive stamp of a reply to the request sent with `sent`; false when
// the reply is shorter than 48 bytes, not in server mode (4), of stratum 0
// (a kiss-of-death), with leap indicator 3 (clock not synchronised), with
// a zero transmit or receive stamp, or does not echo our transmit stamp as
// its originate stamp.
bool ReadNtpReply(const std::uint8_t* bytes, std::size_t size, NtpTimestamp sent,
                  NtpTimestamp& received);

struct NtpCalendarTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// UTC calendar time of a stamp. Seconds whose top bit is clear belong to the
// era that starts on 2036-02-07 06:28:16. The fraction is rounded to the
// millisecond, and a rounding up to 1000 carries into the next second.
NtpCalendarTime NtpToCalendar(NtpTimestamp stamp);

// "yyyy-mm-ddThh:mm:ss.fffffffZ", the fraction in units of 100 ns.
CString FormatNtpTime(const NtpCalendarTime& time);

} // namespace sundry::internal
