// Bytes as the chunk texts of a property bag: the first byte picks the
// version, each 0xFF byte starts another chunk. Nothing may crash, and a
// bag that does not load hands out nothing.
#include "../automation_test_support.h"
#include "engine/core/automation/prop_bag.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size == 0)
        return 0;
    std::vector<std::u16string> chunks(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFF)
            chunks.emplace_back();
        else
            chunks.back() += static_cast<char16_t>(data[i]);
    }
    MemoryPropertyBag bag;
    bag.PutLong(u"_ver", data[0] % 4);
    bag.PutLong(u"_count", static_cast<LONG>(chunks.size()));
    for (size_t i = 0; i < chunks.size(); ++i) {
        std::string name = "_" + std::to_string(i) + "i";
        bag.PutText(std::u16string(name.begin(), name.end()), chunks[i]);
    }
    std::unique_ptr<HGlobalStream> stream;
    HRESULT hr = LoadFromPropertyBag(&bag, stream);
    if (FAILED(hr) != (stream == nullptr))
        std::abort();
    return 0;
}
