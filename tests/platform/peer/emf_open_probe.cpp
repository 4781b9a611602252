// Opens metafiles for emf_open_peer.py:
//   emf_open_probe IN.bmp OUT.emf   Sundry's ConverBmp2Emf, then the
//                                   platform's GetEnhMetaFileA on OUT.emf
// Prints "refused", or the picture's width and height in pixels (from its
// header's bounds) and then, row by row from the top, each pixel of the
// picture played at that size as RRGGBB.
#include "Sundry/Sundry.h"
#include "platform/gdi.h"
#include "platform/gdi/emf_file.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    CString emf(argv[2]);
    if (sundry::ConverBmp2Emf(argv[1], emf) != 0) {
        std::printf("not written\n");
        return 0;
    }
    HENHMETAFILE picture = GetEnhMetaFileA(emf);
    if (!picture) {
        std::printf("refused\n");
        return 0;
    }
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(picture, sizeof header, &header);
    const int w = header.rclBounds.right - header.rclBounds.left + 1;
    const int h = header.rclBounds.bottom - header.rclBounds.top + 1;
    std::printf("%d %d\n", w, h);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(w, h, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT area{0, 0, w, h};
    PlayEnhMetaFile(dc, picture, &area);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            std::printf("%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
        }
        std::printf("\n");
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteEnhMetaFile(picture);
    return 0;
}
