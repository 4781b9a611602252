// Monochrome bitmaps built from a pixel rule: rows of bits, most
// significant bit first, each row padded to 16 bits as CreateBitmap takes
// them (or to 32 bits for a device-independent copy). A 1 bit is light.
#pragma once

#include "platform/types.h"

#include <vector>

// The bytes of a width x height bitmap; `light(x, y)` decides each pixel.
// rowAlign is 2 for a device bitmap, 4 for a device-independent one.
template <class LightRule>
std::vector<BYTE> PackMonoRows(int width, int height, int rowAlign, LightRule light) {
    const int rowBytes = (width + rowAlign * 8 - 1) / (rowAlign * 8) * rowAlign;
    std::vector<BYTE> bits(static_cast<size_t>(rowBytes) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (light(x, y))
                bits[static_cast<size_t>(y * rowBytes + x / 8)] |=
                    static_cast<BYTE>(0x80 >> (x % 8));
    return bits;
}

// Bit x of a row given as bytes, most significant bit first.
inline bool RowBit(const BYTE* row, int x) {
    return ((row[x / 8] >> (7 - x % 8)) & 1) != 0;
}
