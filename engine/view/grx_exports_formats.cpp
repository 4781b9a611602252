// Exports: how cells look (alignment, borders, pattern, protection, font
// colour and weight, number format).
#include "engine/view/grx_export_call.h"
#include "engine/view/iface_formats.h"

namespace {
// The face buffer the font exports read the active font through.
constexpr int kFontFaceBuffer = 2048;

// The active format's font; false when it cannot be read.
bool ReadActiveFont(CWBWindowView* view, WBFontFields* font) {
    char face[kFontFaceBuffer];
    return GetFont(view, face, kFontFaceBuffer, font) == WBERR_NONE;
}

// The font read, with one field changed through SetFont.
template <class Change> void ChangeActiveFont(HWND worksheet, int mask, Change change) {
    WithView(worksheet, [&](CWBWindowView* view) {
        char face[kFontFaceBuffer];
        WBFontFields font;
        if (GetFont(view, face, kFontFaceBuffer, &font) != WBERR_NONE)
            return;
        change(font);
        SetFont(view, mask, face, font);
    });
}
} // namespace

extern "C" GRX_API void GetAlign(HWND worksheet, int* horizontal, int* vertical, int* orientation,
                                 int* wordWrap) {
    WithView(worksheet, [&](CWBWindowView* view) {
        GetAlignment(view, horizontal, wordWrap, vertical, orientation);
    });
}

extern "C" GRX_API void GetBrdStyle(HWND worksheet, int* left, int* right, int* top, int* bottom,
                                    DWORD* crLeft, DWORD* crRight, DWORD* crTop, DWORD* crBottom,
                                    int* shade) {
    WithView(worksheet, [&](CWBWindowView* view) {
        GetBorder(view, left, right, top, bottom, shade, crLeft, crRight, crTop, crBottom);
    });
}

extern "C" GRX_API void SetBrdStyle(HWND worksheet, int outline, int left, int right, int top,
                                    int bottom, int shade, DWORD crOutline, DWORD crLeft,
                                    DWORD crRight, DWORD crTop, DWORD crBottom) {
    WithView(worksheet, [&](CWBWindowView* view) {
        SetBorder(view, outline, left, right, top, bottom, shade, crOutline, crLeft, crRight, crTop,
                  crBottom);
    });
}

extern "C" GRX_API void GetPatStyle(HWND worksheet, int* pattern, DWORD* fg, DWORD* bg) {
    WithView(worksheet, [&](CWBWindowView* view) { GetPattern(view, pattern, fg, bg); });
}

extern "C" GRX_API void SetPatStyle(HWND worksheet, int pattern, DWORD fg, DWORD bg) {
    WithView(worksheet, [&](CWBWindowView* view) { SetPattern(view, pattern, fg, bg); });
}

extern "C" GRX_API void GetProt(HWND worksheet, int* locked, int* hidden) {
    WithView(worksheet, [&](CWBWindowView* view) { GetProtection(view, locked, hidden); });
}

extern "C" GRX_API DWORD GetFtColor(HWND worksheet) {
    constexpr DWORD kNone = 0xFFFFFFFF;
    return WithView(worksheet, kNone, [](CWBWindowView* view) -> DWORD {
        WBFontFields font;
        return ReadActiveFont(view, &font) ? font.colour : kNone;
    });
}

extern "C" GRX_API void SetFtColor(HWND worksheet, DWORD colour) {
    ChangeActiveFont(worksheet, kFontMaskColour, [&](WBFontFields& font) { font.colour = colour; });
}

extern "C" GRX_API void SetFtBold(HWND worksheet, int bold) {
    ChangeActiveFont(worksheet, kFontMaskBold, [&](WBFontFields& font) { font.bold = bold; });
}

extern "C" GRX_API void GetCellSetting(HWND worksheet, char* text) {
    WithView(worksheet,
             [&](CWBWindowView* view) { GetNumberFormat(view, text, GRX_TEXT_BUFFER_SIZE); });
}

extern "C" GRX_API void SetCellSetting(HWND worksheet, char* text) {
    WithView(worksheet, [&](CWBWindowView* view) { SetNumberFormat(view, text); });
}
