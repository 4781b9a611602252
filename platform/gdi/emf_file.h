// Enhanced metafile files read into the platform's in-memory pictures
// (targets.h): the header, StretchDIBits records of uncompressed 24- or
// 32-bit DIBs and the end record, each checked against the bytes there and
// the header's counts. Null for anything else, or a file not read whole.
#pragma once

#include "platform/export.h"
#include "platform/gdi/gdi_types.h"

PLATFORM_API HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
PLATFORM_API HENHMETAFILE GetEnhMetaFile(LPCSTR path);
inline HENHMETAFILE GetEnhMetaFileA(LPCSTR path) {
    return GetEnhMetaFile(path);
}
