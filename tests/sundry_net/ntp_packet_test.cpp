/*
 * Tests the NTP packet code on fixed bytes, with no network or clock involved. The reply checks
 * start from one acceptable 48-byte packet and alter one thing at a time, so a refusal points to a
 * single rule. The other tests cover the conversion of timestamps to calendar text and the
 * building of a request, above all around February 2036, when the 32-bit seconds counter wraps to
 * zero.
 */
#include "Sundry/internal/NtpPacket.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sundry::internal;

namespace {

// GoodReply repeats these eight bytes as its originate stamp; change one and the other must
// follow, or the good cases are refused.
constexpr NtpTimestamp kSent{0xEB1C2D3Eu, 0x11223344u};

// Stamps are big-endian, four bytes of seconds and then four of fraction, at offsets 24, 32 and
// 40.
std::vector<std::uint8_t> GoodReply() {
    std::vector<std::uint8_t> reply(48, 0);
    reply[0] = 0x1C; // leap 0, version 3, mode 4
    reply[1] = 2;    // stratum
    const std::uint8_t originate[] = {0xEB, 0x1C, 0x2D, 0x3E, 0x11, 0x22, 0x33, 0x44};
    std::copy(std::begin(originate), std::end(originate), reply.begin() + 24);
    const std::uint8_t receive[] = {0xEB, 0x1C, 0x2D, 0x40, 0x80, 0x00, 0x00, 0x00};
    std::copy(std::begin(receive), std::end(receive), reply.begin() + 32);
    // Differs from the receive stamp only in its last byte. That shows which of the two
    // ReadNtpReply hands back, and leaves one non-zero byte for the "fraction only" case.
    const std::uint8_t transmit[] = {0xEB, 0x1C, 0x2D, 0x40, 0x80, 0x00, 0x00, 0x10};
    std::copy(std::begin(transmit), std::end(transmit), reply.begin() + 40);
    return reply;
}

struct ReplyCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(std::vector<std::uint8_t>&);
    bool accepted;
};

// The first byte packs leap, version and mode as 2, 3 and 3 bits: 0x1C is 00 011 100. Setting 0x40
// makes leap 1, which is accepted, and 0xC0 makes leap 3, which is refused. Bytes 27 and 31 end
// the originate seconds and fraction, so flipping one bit in either breaks the match with kSent.
TEST(NtpPacketTest, ReplyChecks) {
    const ReplyCase cases[] = {
        {"a good reply", [](std::vector<std::uint8_t>&) {}, true},
        {"extension bytes after the header",
         [](std::vector<std::uint8_t>& r) { r.resize(68, 0xAA); }, true},
        {"leap indicator 1", [](std::vector<std::uint8_t>& r) { r[0] |= 0x40; }, true},
        {"47 bytes", [](std::vector<std::uint8_t>& r) { r.resize(47); }, false},
        {"no bytes", [](std::vector<std::uint8_t>& r) { r.clear(); }, false},
        {"mode 3", [](std::vector<std::uint8_t>& r) { r[0] = 0x1B; }, false},
        {"mode 5 (broadcast)", [](std::vector<std::uint8_t>& r) { r[0] = 0x1D; }, false},
        {"stratum 0", [](std::vector<std::uint8_t>& r) { r[1] = 0; }, false},
        {"leap indicator 3", [](std::vector<std::uint8_t>& r) { r[0] |= 0xC0; }, false},
        {"originate seconds differ", [](std::vector<std::uint8_t>& r) { r[27] ^= 1; }, false},
        {"originate fraction differs", [](std::vector<std::uint8_t>& r) { r[31] ^= 1; }, false},
        {"zero transmit stamp",
         [](std::vector<std::uint8_t>& r) { std::fill(r.begin() + 40, r.begin() + 48, 0); }, false},
        {"zero receive stamp",
         [](std::vector<std::uint8_t>& r) { std::fill(r.begin() + 32, r.begin() + 40, 0); }, false},
        {"transmit stamp of fraction only",
         [](std::vector<std::uint8_t>& r) { std::fill(r.begin() + 40, r.begin() + 47, 0); }, true},
    };
    for (const ReplyCase& c : cases) {
        std::vector<std::uint8_t> reply = GoodReply();
        c.change(reply);
        // A refused reply must leave the output as it was, which the stamp {1, 1} reveals. An
        // accepted one yields the receive stamp.
        NtpTimestamp received{1, 1};
        EXPECT_EQ(ReadNtpReply(reply.data(), reply.size(), kSent, received), c.accepted) << c.what;
        if (c.accepted)
            EXPECT_EQ(received, (NtpTimestamp{0xEB1C2D40u, 0x80000000u})) << c.what;
        else
            EXPECT_EQ(received, (NtpTimestamp{1, 1})) << c.what;
    }
}

TEST(NtpPacketTest, CalendarTextAcrossErasAndCarries) {
    const struct {
        NtpTimestamp stamp;
        const char* text;
    } cases[] = {
        {{0x00000010u, 0}, "2036-02-07T06:28:32.0000000Z"},           // next era
        {{0x00000000u, 0}, "2036-02-07T06:28:16.0000000Z"},           // its first second
        {{0xFFFFFFFFu, 0}, "2036-02-07T06:28:15.0000000Z"},           // last of the first era
        {{0xFFFFFFFFu, 0xFFFFFFFFu}, "2036-02-07T06:28:16.0000000Z"}, // carry over the era's end
        {{0x80000000u, 0}, "1968-01-20T03:14:08.0000000Z"},           // first with the top bit
        {{0xEB1F03FEu, 0x80000000u}, "2024-12-31T23:59:58.5000000Z"},
        {{0xEB1F03FFu, 0xFFFFFFFFu}, "2025-01-01T00:00:00.0000000Z"}, // carry over a year's end
        {{0xEB1F03FFu, 0xFFDF3B64u}, "2024-12-31T23:59:59.9990000Z"}, // 999.5 ms less a little
        {{0xE2042800u, 0x4189374Cu}, "2020-02-29T00:00:00.2560000Z"}, // leap day; 256 ms
    };
    for (const auto& c : cases) {
        const CString text = FormatNtpTime(NtpToCalendar(c.stamp));
        EXPECT_STREQ(text, c.text) << std::hex << c.stamp.seconds << " " << c.stamp.fraction;
        EXPECT_EQ(text.GetLength(), 28);
    }
}

TEST(NtpPacketTest, RequestCarriesTheWrappedTransmitStamp) {
    // 2036-02-07 06:28:16.250 UTC wraps to second 0 of the next era.
    const NtpTimestamp wrapped = NtpFromUnixMicroseconds(2085978496LL * 1000000 + 250000);
    // 2085978496 + 2208988800 is exactly 2^32, so the seconds wrap to 0; a quarter of a second is
    // 0x40000000 of 2^32.
    EXPECT_EQ(wrapped, (NtpTimestamp{0, 0x40000000u}));
    const NtpTimestamp before = NtpFromUnixMicroseconds(2085978495LL * 1000000);
    EXPECT_EQ(before.seconds, 0xFFFFFFFFu);
    // The Unix epoch lies 25567 days after the start of 1900, and 25567 * 86400 = 2208988800.
    EXPECT_EQ(NtpFromUnixMicroseconds(0).seconds, 2208988800u);

    const auto request = MakeNtpRequest({0x01020304u, 0xA0B0C0D0u});
    ASSERT_EQ(request.size(), 48u);
    // 0x1B is 00 011 011: leap 0, version 3, mode 3, the client's mode.
    EXPECT_EQ(request[0], 0x1B);
    const std::vector<std::uint8_t> stamp(request.begin() + 40, request.end());
    EXPECT_EQ(stamp, (std::vector<std::uint8_t>{1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0}));
    // Apart from the first byte and the transmit stamp, the request must be all zeros.
    for (std::size_t i = 1; i < 40; ++i)
        EXPECT_EQ(request[i], 0) << i;
}

} // namespace
