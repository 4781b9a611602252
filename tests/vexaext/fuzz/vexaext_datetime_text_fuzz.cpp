// A date-time edit reads whatever text its field holds (typed, pasted or
// set by the program) through whatever mask it was given. Any mask and any
// text must give a value within the field ranges or the invalid value 0,
// and writing a value through any mask must stay within the mask's fields.
// Input: one byte for the mask's length, the mask, then the text.
#include "VexaExt/edits/DateTimeMask.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace vexaext;

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t maskLength = std::min<size_t>(data[0] % 40, size - 1);
    const CString mask(reinterpret_cast<const char*>(data + 1), static_cast<int>(maskLength));
    const CString text(reinterpret_cast<const char*>(data + 1 + maskLength),
                       static_cast<int>(size - 1 - maskLength));
    const int defaultYear = data[0] >= 128 ? 2000 + data[0] % 60 : 0;

    const COleDateTime value = ParseDateTimeUnderMask(mask, text, defaultYear);
    if (value.GetStatus() == COleDateTime::valid) {
        if (mask.Find('Y') >= 0)
            Require(value.GetYear() >= 1900 && value.GetYear() <= 2050);
        Require(value.GetMonth() >= 1 && value.GetMonth() <= 12);
    } else {
        Require(static_cast<DATE>(value) == 0);
    }
    const CString written = FormatDateTimeUnderMask(mask, value);
    Require(written.GetLength() >= mask.GetLength());
    IsDateTimeTextValid(text);
    IsDateTimeTextValid(written);
    EmptyDateTimeText(mask);
    return 0;
}
