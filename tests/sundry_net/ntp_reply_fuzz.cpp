// Bytes that arrive as a time server's reply: the checks and the calendar
// conversion must stay inside the packet and always give a 28-character
// text. The reply is read twice: against a fixed request, and against the
// stamp it carries at its originate place (so the later checks are reached).
#include "Sundry/internal/NtpPacket.h"

#include <cstdint>
#include <cstdlib>

using namespace sundry::internal;

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

void Read(const std::uint8_t* data, std::size_t size, NtpTimestamp sent) {
    NtpTimestamp received;
    if (!ReadNtpReply(data, size, sent, received))
        return;
    Require(size >= kNtpPacketBytes);
    Require(!(received == NtpTimestamp{}));
    const NtpCalendarTime time = NtpToCalendar(received);
    Require(time.year >= 1968 && time.year <= 2104);
    Require(time.millisecond >= 0 && time.millisecond < 1000);
    Require(FormatNtpTime(time).GetLength() == 28);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 100)
        return 0;
    Read(data, size, {0xEB1C2D3Eu, 0x11223344u});
    if (size >= 32) {
        const auto word = [data](std::size_t at) {
            return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 |
                   std::uint32_t(data[at + 2]) << 8 | data[at + 3];
        };
        Read(data, size, {word(24), word(28)});
    }
    return 0;
}
