// Bytes from outside that the frame helpers read: the IP-echo service's
// answer. The check must never read out of bounds, and an accepted answer
// must have the form it promises.
#include "Sundry/internal/DottedAddress.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (sundry::internal::IsDottedAddress(text)) {
        size_t dots = 0;
        for (const char c : text) {
            if (c == '.')
                ++dots;
            else if (c < '0' || c > '9')
                std::abort();
        }
        if (dots != 3)
            std::abort();
    }
    return 0;
}
