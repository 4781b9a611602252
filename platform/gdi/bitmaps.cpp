// Bitmaps: device-dependent ones, DIB sections and the transfers between
// bitmaps and device-independent bits.
#include "platform/gdi/objects.h"

#include "platform/gdi/internal/dc_impl.h"

#include <algorithm>
#include <cstring>

using namespace platform::gdi;

namespace {

// Rows of device-dependent bits are padded to 16 bits.
size_t ddbStride(int width, int bitsPixel) {
    return ((static_cast<size_t>(width) * bitsPixel + 15) / 16) * 2;
}

void readDdbRow(const std::uint8_t* row, int width, int bitsPixel, std::uint32_t* out) {
    for (int x = 0; x < width; ++x) {
        if (bitsPixel == 1) {
            out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1 ? kWhite : kBlack;
        } else {
            const std::uint8_t* p = row + x * (bitsPixel / 8);
            out[x] = std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
        }
    }
}

void writeDdbRow(const std::uint32_t* in, int width, int bitsPixel, std::uint8_t* row) {
    std::memset(row, 0, ddbStride(width, bitsPixel));
    for (int x = 0; x < width; ++x) {
        if (bitsPixel == 1) {
            if (in[x] & 0xFFFFFF)
                row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
        } else {
            std::uint8_t* p = row + x * (bitsPixel / 8);
            p[0] = static_cast<std::uint8_t>(in[x]);
            p[1] = static_cast<std::uint8_t>(in[x] >> 8);
            p[2] = static_cast<std::uint8_t>(in[x] >> 16);
        }
    }
}

bool monochromeDc(HDC handle) {
    auto dc = findDc(handle);
    return dc && dc->memory && dc->st.bitmap && dc->st.bitmap->mono();
}

const std::vector<PALETTEENTRY>* paletteOf(HDC handle) {
    auto dc = findDc(handle);
    return dc && dc->st.palette ? &dc->st.palette->entries : nullptr;
}

HBITMAP emptyBitmap() {
    return stockBitmap();
}

// The depth of GetBitmapBits and SetBitmapBits rows.
int ddbDepth(const Bitmap& b) {
    return b.mono() ? 1 : b.bitsPixel == 24 && !b.isDibSection() ? 24 : 32;
}

} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return nullptr;
    if (width == 0 || height == 0)
        return emptyBitmap();
    auto b = Bitmap::create(width, height, static_cast<int>(bitsPerPixel));
    if (!b)
        return nullptr;
    if (bits) {
        size_t stride = ddbStride(width, b->bitsPixel);
        for (int y = 0; y < height; ++y)
            readDdbRow(static_cast<const std::uint8_t*>(bits) + stride * y, width, b->bitsPixel,
                       b->row(y));
        b->commit();
    }
    return addAs<HBITMAP>(b);
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
    if (!bm)
        return nullptr;
    return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (dc && !findDc(dc))
        return nullptr;
    if (width == 0 || height == 0)
        return emptyBitmap();
    auto b = Bitmap::create(width, height, monochromeDc(dc) ? 1 : 32);
    return b ? addAs<HBITMAP>(b) : nullptr;
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD) {
    if (bits)
        *bits = nullptr;
    if (section)
        return nullptr; // file-mapped sections are not offered
    DibLayout layout;
    if (!readDibLayout(info, usage, paletteOf(dc), layout))
        return nullptr;
    auto b = Bitmap::createDib(layout);
    if (!b)
        return nullptr;
    if (bits)
        *bits = b->dibBits.get();
    return addAs<HBITMAP>(b);
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header)
        return nullptr;
    LONG height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, header->biWidth, height);
    if (bitmap && (init & CBM_INIT) && bits && info)
        SetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits, info, usage);
    return bitmap;
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
    auto b = findBitmap(bitmap);
    DibLayout layout;
    if (!b || !bits || !readDibLayout(info, usage, paletteOf(dc), layout))
        return 0;
    if (startScan >= static_cast<UINT>(layout.height))
        return 0;
    UINT lines = std::min<UINT>(scanLines, static_cast<UINT>(layout.height) - startScan);
    b->sync();
    std::vector<std::uint32_t> row(layout.width);
    int width = std::min(layout.width, b->width);
    for (UINT i = 0; i < lines; ++i) {
        int scan = static_cast<int>(startScan + i);
        int y = layout.topDown ? scan : layout.height - 1 - scan;
        if (y >= b->height)
            continue;
        decodeRow(layout, static_cast<const std::uint8_t*>(bits) + layout.stride * i, row.data());
        std::uint32_t* target = b->row(y);
        for (int x = 0; x < width; ++x)
            target[x] = b->mono() ? toMono(row[x]) : row[x];
    }
    b->commit();
    return static_cast<int>(lines);
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT) {
    auto b = findBitmap(bitmap);
    if (!b || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biBitCount == 0) {
        // Asked only for the bitmap's own shape.
        DibLayout shape = makeDibLayout(b->width, b->height, b->bitsPixel == 1 ? 1 : 32, false);
        shape.colours.clear();
        writeDibHeader(shape, info);
        h.biBitCount = static_cast<WORD>(b->isDibSection() ? b->dib.bitCount : b->bitsPixel);
        return b->height;
    }
    WORD bitCount = h.biBitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        return 0;
    DibLayout layout = makeDibLayout(b->width, b->height, bitCount, h.biHeight < 0);
    if (bitCount == 8 || bitCount == 4) {
        auto dcObj = findDc(dc);
        if (dcObj && dcObj->st.palette && !dcObj->st.palette->stock) {
            layout.colours.clear();
            for (const PALETTEENTRY& e : dcObj->st.palette->entries) {
                if (layout.colours.size() == (size_t{1} << bitCount))
                    break;
                layout.colours.push_back(std::uint32_t{e.peRed} << 16 |
                                         std::uint32_t{e.peGreen} << 8 | e.peBlue);
            }
        }
    }
    writeDibHeader(layout, info);
    if (!bits)
        return b->height;
    if (startScan >= static_cast<UINT>(b->height))
        return 0;
    UINT lines = std::min<UINT>(scanLines, static_cast<UINT>(b->height) - startScan);
    b->sync();
    for (UINT i = 0; i < lines; ++i) {
        int scan = static_cast<int>(startScan + i);
        int y = layout.topDown ? scan : b->height - 1 - scan;
        encodeRow(layout, b->row(y), static_cast<std::uint8_t*>(bits) + layout.stride * i);
    }
    return static_cast<int>(lines);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits) {
    auto b = findBitmap(bitmap);
    if (!b || size < 0)
        return 0;
    int depth = ddbDepth(*b);
    size_t stride = ddbStride(b->width, depth);
    if (!bits)
        return static_cast<LONG>(stride * b->height);
    b->sync();
    std::vector<std::uint8_t> row(stride);
    LONG copied = 0;
    for (int y = 0; y < b->height && copied < size; ++y) {
        writeDdbRow(b->row(y), b->width, depth, row.data());
        size_t n = std::min<size_t>(stride, static_cast<size_t>(size - copied));
        std::memcpy(static_cast<std::uint8_t*>(bits) + copied, row.data(), n);
        copied += static_cast<LONG>(n);
    }
    return copied;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
    auto b = findBitmap(bitmap);
    if (!b || !bits)
        return 0;
    int depth = ddbDepth(*b);
    size_t stride = ddbStride(b->width, depth);
    b->sync();
    size_t rows = std::min<size_t>(b->height, size / stride);
    for (size_t y = 0; y < rows; ++y)
        readDdbRow(static_cast<const std::uint8_t*>(bits) + stride * y, b->width, depth,
                   b->row(static_cast<int>(y)));
    b->commit();
    return static_cast<LONG>(rows * stride);
}
