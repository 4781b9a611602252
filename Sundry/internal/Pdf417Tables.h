// The fixed symbol-character patterns of PDF417.
#pragma once

#include <cstdint>

namespace sundry::internal {

extern const uint32_t kPdf417Patterns[3][929];

// 17 modules: 8 bars, then alternating spaces and bars (81111113).
constexpr uint32_t kPdf417Start = 0x1fea8;
// 18 modules: 711311121.
constexpr uint32_t kPdf417Stop = 0x3fa29;

} // namespace sundry::internal
