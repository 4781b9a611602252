// Any bytes as a registry file: reading never faults, and what is read
// writes out to a text that reads back the same.
#include "platform/registry_tree.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto tree = registry::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string written = registry::Serialize(*tree);
    if (registry::Serialize(*registry::Parse(written)) != written)
        std::abort();
    return 0;
}
