// Date and time text as users and files type it: the recogniser ends, and
// whatever it accepts converts to a serial or fails cleanly.
#include "../numfmt_tables.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureNumFmtTables();
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();
    for (bool dot : {true, false}) {
        CWBDateTime dt;
        int format = -1;
        if (!dt.ParseText(text.c_str(), dot, &format))
            continue;
        AbortUnless(format >= 0 && format <= 47);
        AbortUnless(dt.month >= 0 && dt.month <= 12 && dt.day >= 0 && dt.day <= 31);
        if (dt.ToSerial() && dt.serial >= 1)
            AbortUnless(dt.SerialToDate());
    }
    return 0;
}
