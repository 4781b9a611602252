// Little-endian integers in byte strings: the order of every binary file
// format the program reads and writes, whatever the machine's own order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace byte_order {

inline void PutLE16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}

inline void PutLE32(std::string& out, uint32_t v) {
    PutLE16(out, v & 0xFFFF);
    PutLE16(out, v >> 16);
}

// The caller has checked that at + 2 (or at + 4) bytes are there.
inline uint32_t GetLE16(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1]))
                                             << 8;
}

inline uint32_t GetLE32(std::string_view b, size_t at) {
    return GetLE16(b, at) | GetLE16(b, at + 2) << 16;
}

} // namespace byte_order
