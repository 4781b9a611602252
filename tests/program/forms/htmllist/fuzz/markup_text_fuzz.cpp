// Any bytes as a markup text: measured and drawn on the call recorder in
// the list's font, with and without word breaks and on a single line. The
// measured rectangle never starts left of where it began, its bottom lies
// below its top, and drawing answers the offset measuring answered.
#include "Ledgerly/forms/MarkupText.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

struct Fonts {
    Fonts() {
        ::setenv("FONTCONFIG_FILE", HARBINLOW_SOURCE_DIR "/tests/platform/fonts/fonts.conf", 1);
        dc = CreateRecorderDC(400, 300);
        font = CreateFont(-12, 0, 0, 0, FW_MEDIUM, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        SelectObject(dc, font);
    }
    HDC dc;
    HFONT font;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fonts fonts;
    const char* text = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);
    for (UINT format : {UINT(DT_WORDBREAK), UINT(0), UINT(DT_SINGLELINE)}) {
        RECT measured{10, 20, 160, 20};
        const int offset = DrawMarkupText(fonts.dc, text, length, &measured, format | DT_CALCRECT);
        Check(offset >= 0);
        Check(measured.right >= 10);
        Check(measured.bottom > 20 || size == 0);
        RECT drawn{10, 20, 160, 200};
        Check(DrawMarkupText(fonts.dc, text, length, &drawn, format) == offset);
        if (format == DT_SINGLELINE)
            Check(offset == 0);
        ClearRecordedCalls(fonts.dc);
    }
    return 0;
}
