// Raster operations as truth tables: bit (P*4 + S*2 + D) of the code is the
// result for pattern bit P, source bit S and destination bit D. Line and
// fill modes (R2_*) are the same with the source left out.
#pragma once

#include <cstdint>

namespace platform::gdi {

constexpr std::uint8_t kRopPatCopy = 0xF0;
constexpr std::uint8_t kRopSrcCopy = 0xCC;
constexpr std::uint8_t kRopDstInvert = 0x55;
constexpr std::uint8_t kRopPatInvert = 0x5A;
constexpr std::uint8_t kRopSrcInvert = 0x66;
constexpr std::uint8_t kRopNop = 0xAA;

constexpr std::uint8_t ropCode(std::uint32_t rop) {
    return static_cast<std::uint8_t>(rop >> 16);
}

constexpr std::uint8_t ropFromRop2(int mode) {
    unsigned table = static_cast<unsigned>(mode - 1) & 0xF; // bit (P*2 + D)
    std::uint8_t code = 0;
    for (unsigned i = 0; i < 8; ++i) {
        unsigned p = i >> 2, d = i & 1;
        if ((table >> (p * 2 + d)) & 1)
            code = static_cast<std::uint8_t>(code | (1u << i));
    }
    return code;
}

constexpr bool ropUsesPattern(std::uint8_t c) {
    return (c >> 4) != (c & 0x0F);
}
constexpr bool ropUsesSource(std::uint8_t c) {
    return ((c & 0xCC) >> 2) != (c & 0x33);
}
constexpr bool ropUsesDest(std::uint8_t c) {
    return ((c & 0xAA) >> 1) != (c & 0x55);
}

// Bitwise over the 24 colour bits.
inline std::uint32_t applyRop(std::uint8_t code, std::uint32_t p, std::uint32_t s,
                              std::uint32_t d) {
    switch (code) {
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFF;
    case kRopPatCopy:
        return p;
    case kRopSrcCopy:
        return s;
    case kRopNop:
        return d;
    case kRopDstInvert:
        return ~d & 0xFFFFFF;
    case kRopPatInvert:
        return (p ^ d) & 0xFFFFFF;
    case kRopSrcInvert:
        return (s ^ d) & 0xFFFFFF;
    default:
        break;
    }
    std::uint32_t result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!((code >> i) & 1))
            continue;
        std::uint32_t term = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        result |= term;
    }
    return result & 0xFFFFFF;
}

static_assert(ropFromRop2(13) == kRopPatCopy);  // R2_COPYPEN
static_assert(ropFromRop2(6) == kRopDstInvert); // R2_NOT
static_assert(ropFromRop2(7) == kRopPatInvert); // R2_XORPEN
static_assert(ropFromRop2(11) == kRopNop);      // R2_NOP

} // namespace platform::gdi
