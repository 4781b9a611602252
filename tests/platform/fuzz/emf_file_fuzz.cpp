// A picture file is outside input: any bytes given to the metafile reader
// are refused or give a picture whose header and playback stay in bounds.
#include "platform/gdi.h"
#include "platform/gdi/emf_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HENHMETAFILE picture = SetEnhMetaFileBits(static_cast<UINT>(size), data);
    if (!picture)
        return 0;
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(picture, sizeof header, &header);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(16, 16, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT area{0, 0, 16, 16};
    PlayEnhMetaFile(dc, picture, &area);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteEnhMetaFile(picture);
    return 0;
}
