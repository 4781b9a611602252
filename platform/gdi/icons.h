// Icons made from a colour and a mask bitmap, usable as a mouse cursor,
// and their .ico file form (one 32-bit image with its mask).
#pragma once

#include "platform/export.h"
#include "platform/gdi/gdi_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;  // set bits: transparent
    HBITMAP hbmColor; // the icon's colours, the mask's size
};

// The pixels of an icon: rows top first, 0xAARRGGBB, alpha 0 where the
// mask is set and 255 elsewhere.
struct IconImage {
    int width = 0;
    int height = 0;
    DWORD hotX = 0;
    DWORD hotY = 0;
    std::vector<uint32_t> argb;
};

// Copies the bitmaps' pixels; null when either is missing or their sizes
// differ.
PLATFORM_API HICON CreateIconIndirect(const ICONINFO* info);
PLATFORM_API BOOL DestroyIcon(HICON icon);
// False for a handle that names no icon made here.
PLATFORM_API bool GetIconImage(HICON icon, IconImage* image);
// The icon as an .ico file: one 32-bit image and its AND mask.
PLATFORM_API std::vector<BYTE> SaveIconFile(HICON icon);
// An icon from .ico bytes whose first image is 32-bit, uncompressed and
// inside the bytes; null otherwise.
PLATFORM_API HICON LoadIconFile(const void* data, std::size_t size);
