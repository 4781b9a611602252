// Reading an IPv4 address as the IP-echo service sends it.
#pragma once

#include <string_view>

namespace sundry::internal {

// Only digits and three dots: four non-empty parts, each with a value below
// 256 (leading zeros allowed). Nothing else, not even a line end.
bool IsDottedAddress(std::string_view text);

} // namespace sundry::internal
