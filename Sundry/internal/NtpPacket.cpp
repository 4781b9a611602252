#include "Sundry/internal/NtpPacket.h"

namespace sundry::internal {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// 1900-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochInNtpSeconds = 2208988800;
constexpr std::int64_t kEraSeconds = std::int64_t(1) << 32;
constexpr std::size_t kOriginateAt = 24, kReceiveAt = 32, kTransmitAt = 40;

std::uint32_t ReadBigEndian(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | bytes[3];
}

void WriteBigEndian(std::uint32_t value, std::uint8_t* bytes) {
    for (int i = 3; i >= 0; --i, value >>= 8)
        bytes[i] = std::uint8_t(value);
}

NtpTimestamp ReadStamp(const std::uint8_t* bytes) {
    return {ReadBigEndian(bytes), ReadBigEndian(bytes + 4)};
}

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

// Gregorian date of a day count from 1970-01-01 (the civil-from-days
// algorithm of the proleptic calendar).
void DateOfUnixDay(std::int64_t day, int& year, int& month, int& dayOfMonth) {
    day += 719468;
    const std::int64_t era = FloorDivide(day, 146097);
    const std::int64_t dayOfEra = day - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    dayOfMonth = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

NtpTimestamp NtpFromUnixMicroseconds(std::int64_t unixMicroseconds) {
    const std::int64_t unixSeconds = FloorDivide(unixMicroseconds, 1000000);
    const std::int64_t milliseconds = (unixMicroseconds - unixSeconds * 1000000) / 1000;
    NtpTimestamp stamp;
    stamp.seconds =
        std::uint32_t(std::uint64_t(unixSeconds + kUnixEpochInNtpSeconds)); // modulo 2^32
    stamp.fraction = std::uint32_t((std::uint64_t(milliseconds) << 32) / 1000);
    return stamp;
}

std::array<std::uint8_t, kNtpPacketBytes> MakeNtpRequest(NtpTimestamp transmit) {
    std::array<std::uint8_t, kNtpPacketBytes> request{};
    request[0] = 0x1B;
    WriteBigEndian(transmit.seconds, &request[kTransmitAt]);
    WriteBigEndian(transmit.fraction, &request[kTransmitAt + 4]);
    return request;
}

bool ReadNtpReply(const std::uint8_t* bytes, std::size_t size, NtpTimestamp sent,
                  NtpTimestamp& received) {
    if (size < kNtpPacketBytes)
        return false;
    const int leapIndicator = bytes[0] >> 6;
    const int mode = bytes[0] & 7;
    const int stratum = bytes[1];
    if (mode != 4 || stratum == 0 || leapIndicator == 3)
        return false;
    if (!(ReadStamp(bytes + kOriginateAt) == sent))
        return false;
    // A zero stamp is no time (RFC 4330, section 5): the server has none.
    const NtpTimestamp zero{};
    if (ReadStamp(bytes + kTransmitAt) == zero || ReadStamp(bytes + kReceiveAt) == zero)
        return false;
    received = ReadStamp(bytes + kReceiveAt);
    return true;
}

NtpCalendarTime NtpToCalendar(NtpTimestamp stamp) {
    std::int64_t seconds = stamp.seconds;
    if (!(stamp.seconds & 0x80000000u))
        seconds += kEraSeconds;
    int milliseconds = int((std::uint64_t(stamp.fraction) * 1000 + (std::uint64_t(1) << 31)) >> 32);
    if (milliseconds == 1000) {
        ++seconds;
        milliseconds = 0;
    }
    const std::int64_t unixSeconds = seconds - kUnixEpochInNtpSeconds;
    const std::int64_t day = FloorDivide(unixSeconds, kSecondsPerDay);
    const std::int64_t secondOfDay = unixSeconds - day * kSecondsPerDay;
    NtpCalendarTime time;
    DateOfUnixDay(day, time.year, time.month, time.day);
    time.hour = int(secondOfDay / 3600);
    time.minute = int(secondOfDay / 60 % 60);
    time.second = int(secondOfDay % 60);
    time.millisecond = milliseconds;
    return time;
}

CString FormatNtpTime(const NtpCalendarTime& time) {
    CString text;
    text.Format("%04d-%02d-%02dT%02d:%02d:%02d.%07dZ", time.year, time.month, time.day, time.hour,
                time.minute, time.second, time.millisecond * 10000);
    return text;
}

} // namespace sundry::internal
