// Date and GUID text readers on arbitrary bytes: no crash, and whatever they
// accept must read back the same.
#include "platform/guid.h"
#include "platform/oledatetime.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const char* c = text.c_str();

    COleDateTime date;
    if (date.ParseDateTime(c)) {
        COleDateTime again;
        if (!again.ParseDateTime(date.Format("%Y-%m-%d %H:%M:%S")) || !(again == date))
            std::abort();
    } else if (date.GetStatus() != COleDateTime::invalid) {
        std::abort();
    }

    GUID guid{}, back{};
    if (GuidFromString(c, guid) && (!GuidFromString(GuidToString(guid), back) || !(back == guid)))
        std::abort();
    return 0;
}
