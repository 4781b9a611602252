// Device-independent bitmap layouts: reading a BITMAPINFO and turning rows
// of its bits into pixels and back.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gdi {

// Largest side and area the layer accepts for any bitmap.
constexpr int kMaxSide = 32767;
constexpr long long kMaxPixels = 1LL << 28;

struct DibLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    DWORD compression = BI_RGB;
    std::size_t stride = 0; // bytes a row, a multiple of 4
    DWORD masks[3] = {0, 0, 0};
    std::vector<std::uint32_t> colours; // the colour table as pixels
    std::size_t headerBytes = 0;        // header, masks and colour table

    std::size_t imageBytes() const { return stride * static_cast<std::size_t>(height); }
    // The storage row that holds the y-th row from the top.
    int storageRow(int y) const { return topDown ? y : height - 1 - y; }
};

// False for a malformed or unsupported header (compressed formats among
// them). DIB_PAL_COLORS tables index palette (null: the colours are black).
bool readDibLayout(const BITMAPINFO* info, UINT usage, const std::vector<PALETTEENTRY>* palette,
                   DibLayout& out);
// A layout for the given size and depth with a default colour table:
// black and white for 1 bit, a colour cube for 4 and 8 bits.
DibLayout makeDibLayout(int width, int height, int bitCount, bool topDown);
void writeDibHeader(const DibLayout& layout, BITMAPINFO* info);

void decodeRow(const DibLayout& layout, const std::uint8_t* row, std::uint32_t* out);
void encodeRow(const DibLayout& layout, const std::uint32_t* in, std::uint8_t* row);

} // namespace platform::gdi
