// Draws and measures through the device-context layer for the peer scripts
// under tests/oracle to hold against the font files and poppler.
//   gdi_probe measure FACE HEIGHT TEXT [FACE HEIGHT TEXT ...]
//       one line per text: the GetTextExtentPoint32 width and height and the
//       GetTextMetrics ascent and descent, on a 96 dpi memory DC
//   gdi_probe pdf OUT WIDTH_PT HEIGHT_PT portrait|landscape DPI MARGIN_PT ITEM...
//       a PDF whose items are FACE HEIGHT X Y TEXT (device units, text at its
//       baseline) or "page" to start the next page
//   gdi_probe cells OUT DPI ITEM...
//       a Letter PDF whose items are FACE HEIGHT LEFT TOP RIGHT BOTTOM X Y TEXT
//       (device units): the text with its top at X Y, clipped to the box, as
//       a worksheet prints a cell
//   gdi_probe families
//       one line per font family EnumFontFamiliesEx reports: the face (UTF-8),
//       the font type, character set, pitch and family, and weight, tab-separated
#include "platform/cp1252.h"
#include "platform/gdi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

HFONT Font(const char* face, int height) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

int Measure(int argc, char** argv) {
    HDC dc = CreateCompatibleDC(nullptr);
    for (int i = 0; i + 2 < argc; i += 3) {
        HFONT font = Font(argv[i], std::atoi(argv[i + 1]));
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        TEXTMETRICA tm{};
        GetTextExtentPoint32(dc, argv[i + 2], static_cast<int>(std::strlen(argv[i + 2])), &size);
        GetTextMetrics(dc, &tm);
        std::printf("%ld %ld %ld %ld\n", static_cast<long>(size.cx), static_cast<long>(size.cy),
                    static_cast<long>(tm.tmAscent), static_cast<long>(tm.tmDescent));
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteDC(dc);
    return 0;
}

int Pdf(int argc, char** argv) {
    if (argc < 6)
        return 2;
    PageGeometry g;
    g.widthPt = std::atof(argv[1]);
    g.heightPt = std::atof(argv[2]);
    g.landscape = std::strcmp(argv[3], "landscape") == 0;
    g.dpi = std::atoi(argv[4]);
    g.marginPt = std::atof(argv[5]);
    HDC dc = CreatePdfDC(argv[0], g);
    DOCINFOA doc{sizeof doc, "Probe", nullptr, nullptr, 0};
    if (!dc || StartDoc(dc, &doc) <= 0 || StartPage(dc) <= 0)
        return 1;
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 6; i < argc;) {
        if (std::strcmp(argv[i], "page") == 0) {
            if (EndPage(dc) <= 0 || StartPage(dc) <= 0)
                return 1;
            ++i;
            continue;
        }
        if (i + 4 >= argc)
            return 2;
        HFONT font = Font(argv[i], std::atoi(argv[i + 1]));
        HGDIOBJ old = SelectObject(dc, font);
        const char* text = argv[i + 4];
        TextOut(dc, std::atoi(argv[i + 2]), std::atoi(argv[i + 3]), text,
                static_cast<int>(std::strlen(text)));
        SelectObject(dc, old);
        DeleteObject(font);
        i += 5;
    }
    int ok = EndPage(dc) > 0 && EndDoc(dc) > 0;
    DeleteDC(dc);
    return ok ? 0 : 1;
}

int Cells(int argc, char** argv) {
    if (argc < 2)
        return 2;
    PageGeometry g;
    g.dpi = std::atoi(argv[1]);
    HDC dc = CreatePdfDC(argv[0], g);
    DOCINFOA doc{sizeof doc, "Probe", nullptr, nullptr, 0};
    if (!dc || StartDoc(dc, &doc) <= 0 || StartPage(dc) <= 0)
        return 1;
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 2; i < argc; i += 9) {
        if (i + 8 >= argc)
            return 2;
        HFONT font = Font(argv[i], std::atoi(argv[i + 1]));
        HGDIOBJ old = SelectObject(dc, font);
        RECT box{std::atoi(argv[i + 2]), std::atoi(argv[i + 3]), std::atoi(argv[i + 4]),
                 std::atoi(argv[i + 5])};
        const char* text = argv[i + 8];
        ExtTextOut(dc, std::atoi(argv[i + 6]), std::atoi(argv[i + 7]), ETO_CLIPPED, &box, text,
                   static_cast<UINT>(std::strlen(text)), nullptr);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    int ok = EndPage(dc) > 0 && EndDoc(dc) > 0;
    DeleteDC(dc);
    return ok ? 0 : 1;
}

int PrintFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM) {
    std::printf("%s\t%u\t%u\t%u\t%ld\n", cp1252::ToUtf8(font->lfFaceName).c_str(),
                static_cast<unsigned>(type), static_cast<unsigned>(font->lfCharSet),
                static_cast<unsigned>(font->lfPitchAndFamily), static_cast<long>(font->lfWeight));
    return 1;
}

int Families() {
    LOGFONTA all{};
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(nullptr, &all, PrintFamily, 0, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int result = 2;
    if (argc >= 2 && std::strcmp(argv[1], "measure") == 0)
        result = Measure(argc - 2, argv + 2);
    else if (argc >= 3 && std::strcmp(argv[1], "pdf") == 0)
        result = Pdf(argc - 2, argv + 2);
    else if (argc >= 4 && std::strcmp(argv[1], "cells") == 0)
        result = Cells(argc - 2, argv + 2);
    else if (argc == 2 && std::strcmp(argv[1], "families") == 0)
        result = Families();
    else
        std::fprintf(stderr, "usage: gdi_probe measure|pdf|cells|families ...\n");
    ReleaseGdiCaches();
    return result;
}
