// Narrow <-> wide conversion in every supported code page. The first byte
// picks the code page, the second the direction; the rest is the text.
#include "engine/core/framework/conv_buf.h"
#include "engine/core/framework/conversions.h"
#include "platform/codepages.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// The first input byte modulo 15 is the index here, so bytes 7 and 22 both pick 1252. Reordering
// or adding entries changes what saved inputs test.
constexpr UINT kCodePages[] = {874,  932,  936,  949,  950,  1250, 1251, 1252,
                               1253, 1254, 1255, 1256, 1257, 1258, 1361};

void Check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    UINT codePage = kCodePages[data[0] % std::size(kCodePages)];
    bool toWide = (data[1] & 1) == 0;
    const char* text = reinterpret_cast<const char*>(data + 2);
    int n = static_cast<int>(size - 2);
    CWSConvBuf buffers;

    if (toWide) {
        WCHAR* wide = buffers.FromCodePage(0, codePage, text, n);
        // The length stops at the first zero unit, so a zero byte in the text can make it shorter
        // than n; only the upper bound holds for all inputs.
        std::size_t units = std::char_traits<WCHAR>::length(wide);
        Check(units <= static_cast<std::size_t>(n));
        if (codePage == 1252 && std::memchr(text, 0, static_cast<std::size_t>(n)) == nullptr) {
            // Every byte of 1252 has its character: the way back is exact.
            Check(units == static_cast<std::size_t>(n));
            // Uses buffer 1 because the wide text in buffer 0 is still being read.
            char* back = buffers.ToCodePage(1, 1252, wide, static_cast<int>(units));
            Check(std::memcmp(back, text, static_cast<std::size_t>(n)) == 0);
        }
        // ToWide takes no length and the fuzzer's bytes have no terminator, so a terminated copy
        // is needed.
        std::string terminated(text, static_cast<std::size_t>(n));
        WCHAR small[8];
        ToWide(codePage, small, 8, terminated.c_str());
        // Longer text must be cut to seven units plus the terminator.
        Check(std::char_traits<WCHAR>::length(small) < 8);
    } else {
        // An odd last byte is dropped: five bytes give two units. Copying also avoids reading
        // units from an unaligned address.
        std::u16string units(static_cast<std::size_t>(n) / 2, u'\0');
        std::memcpy(units.data(), text, units.size() * 2);
        int count = static_cast<int>(units.size());
        char* narrow = buffers.ToCodePage(0, codePage, units.data(), count);
        // The double-byte code pages need at most two bytes for a unit.
        Check(std::strlen(narrow) <= 2 * units.size());
        char small[8];
        ToNarrow(codePage, small, 8, units.c_str());
        Check(std::strlen(small) < 8);
        BOOL usedDefault = FALSE;
        // With no output buffer the call only reports the size it needs; an empty text may answer
        // 0.
        int needed = WideCharToMultiByte(codePage, 0, units.data(), count, nullptr, 0, nullptr,
                                         &usedDefault);
        Check(needed >= 0 && needed <= 4 * count);
    }
    return 0;
}
