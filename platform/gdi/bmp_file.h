// BMP files: read into DIB sections, written from any bitmap.
#pragma once

#include "platform/export.h"
#include "platform/gdi/gdi_types.h"

#include <cstddef>

// Uncompressed 1, 4, 8, 16, 24 and 32-bit files (and BI_BITFIELDS). Null
// for a missing, damaged or unsupported file.
PLATFORM_API HBITMAP LoadDIBFromFile(const char* path);
PLATFORM_API HBITMAP LoadDIBFromMemory(const void* data, std::size_t size);
// A monochrome bitmap as a 1-bit file (0 black, 1 white), any other as
// 24-bit; written whole (temporary file, then rename).
PLATFORM_API BOOL SaveBitmapToFile(HBITMAP bitmap, const char* path);
