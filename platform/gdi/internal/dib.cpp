#include "platform/gdi/internal/dib.h"

#include "platform/gdi/internal/pixels.h"

#include <bit>
#include <cstring>

namespace platform::gdi {
namespace {

int maskShift(DWORD mask) {
    return mask ? std::countr_zero(mask) : 0;
}
int maskBits(DWORD mask) {
    return mask ? std::popcount(mask) : 0;
}

// A masked channel widened or narrowed to 8 bits.
std::uint32_t channel(std::uint32_t value, DWORD mask) {
    if (!mask)
        return 0;
    std::uint32_t v = (value & mask) >> maskShift(mask);
    int bits = maskBits(mask);
    if (bits == 8)
        return v;
    if (bits > 8)
        return v >> (bits - 8);
    std::uint32_t max = (1u << bits) - 1;
    return (v * 255 + max / 2) / max;
}

std::uint32_t unchannel(std::uint32_t value8, DWORD mask) {
    if (!mask)
        return 0;
    int bits = maskBits(mask);
    std::uint32_t v = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
    return (v << maskShift(mask)) & mask;
}

int nearestIndex(const std::vector<std::uint32_t>& table, std::uint32_t px) {
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        long dr = static_cast<long>((table[i] >> 16) & 0xFF) - static_cast<long>((px >> 16) & 0xFF);
        long dg = static_cast<long>((table[i] >> 8) & 0xFF) - static_cast<long>((px >> 8) & 0xFF);
        long db = static_cast<long>(table[i] & 0xFF) - static_cast<long>(px & 0xFF);
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
            if (d == 0)
                break;
        }
    }
    return best;
}

std::vector<std::uint32_t> defaultColours(int bitCount) {
    std::vector<std::uint32_t> table;
    if (bitCount == 1)
        return {kBlack, kWhite};
    if (bitCount == 4) {
        // The sixteen colours of the classic display.
        static const std::uint32_t vga[16] = {
            0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        return {vga, vga + 16};
    }
    if (bitCount == 8) {
        // A 6x6x6 colour cube and a grey ramp.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    table.push_back(
                        static_cast<std::uint32_t>((r * 51) << 16 | (g * 51) << 8 | b * 51));
        for (int i = 0; i < 40; ++i) {
            std::uint32_t v = static_cast<std::uint32_t>(i * 255 / 39);
            table.push_back(v << 16 | v << 8 | v);
        }
    }
    return table;
}

} // namespace

bool readDibLayout(const BITMAPINFO* info, UINT usage, const std::vector<PALETTEENTRY>* palette,
                   DibLayout& out) {
    if (!info)
        return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0)
        return false;
    if (h.biHeight == INT32_MIN)
        return false;
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (h.biWidth > kMaxSide || height > kMaxSide ||
        static_cast<long long>(h.biWidth) * height > kMaxPixels)
        return false;
    int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (h.biCompression != BI_RGB &&
        !(h.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32)))
        return false;

    DibLayout d;
    d.width = h.biWidth;
    d.height = height;
    d.topDown = h.biHeight < 0;
    d.bitCount = bits;
    d.compression = h.biCompression;
    d.stride = ((static_cast<std::size_t>(d.width) * bits + 31) / 32) * 4;

    const auto* base = reinterpret_cast<const std::uint8_t*>(info);
    std::size_t offset = h.biSize;
    if (h.biCompression == BI_BITFIELDS) {
        // A plain header is followed by the masks; later headers hold them.
        const std::uint8_t* maskAt = base + sizeof(BITMAPINFOHEADER);
        std::memcpy(d.masks, maskAt, sizeof d.masks);
        if (h.biSize == sizeof(BITMAPINFOHEADER))
            offset += sizeof d.masks;
        if (!d.masks[0] && !d.masks[1] && !d.masks[2])
            return false;
    } else if (bits == 16) {
        d.masks[0] = 0x7C00, d.masks[1] = 0x03E0, d.masks[2] = 0x001F;
    } else if (bits == 32) {
        d.masks[0] = 0xFF0000, d.masks[1] = 0x00FF00, d.masks[2] = 0x0000FF;
    }

    std::size_t tableCount = h.biClrUsed;
    if (bits <= 8) {
        std::size_t full = std::size_t{1} << bits;
        if (tableCount == 0 || tableCount > full)
            tableCount = full;
    } else if (tableCount > 256) {
        return false;
    }
    if (usage == DIB_PAL_COLORS && bits <= 8) {
        const auto* indexes = reinterpret_cast<const WORD*>(base + offset);
        for (std::size_t i = 0; i < tableCount; ++i) {
            const PALETTEENTRY* e =
                palette && indexes[i] < palette->size() ? &(*palette)[indexes[i]] : nullptr;
            d.colours.push_back(
                e ? (std::uint32_t{e->peRed} << 16 | std::uint32_t{e->peGreen} << 8 | e->peBlue)
                  : kBlack);
        }
        offset += tableCount * sizeof(WORD);
    } else {
        const auto* quads = reinterpret_cast<const RGBQUAD*>(base + offset);
        for (std::size_t i = 0; i < tableCount; ++i)
            d.colours.push_back(std::uint32_t{quads[i].rgbRed} << 16 |
                                std::uint32_t{quads[i].rgbGreen} << 8 | quads[i].rgbBlue);
        offset += tableCount * sizeof(RGBQUAD);
    }
    if (bits > 8)
        d.colours.clear();
    d.headerBytes = offset;
    out = std::move(d);
    return true;
}

DibLayout makeDibLayout(int width, int height, int bitCount, bool topDown) {
    DibLayout d;
    d.width = width;
    d.height = height;
    d.topDown = topDown;
    d.bitCount = bitCount;
    d.stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    if (bitCount == 16)
        d.masks[0] = 0x7C00, d.masks[1] = 0x03E0, d.masks[2] = 0x001F;
    if (bitCount == 32)
        d.masks[0] = 0xFF0000, d.masks[1] = 0x00FF00, d.masks[2] = 0x0000FF;
    d.colours = defaultColours(bitCount);
    d.headerBytes = sizeof(BITMAPINFOHEADER) + d.colours.size() * sizeof(RGBQUAD);
    return d;
}

void writeDibHeader(const DibLayout& layout, BITMAPINFO* info) {
    BITMAPINFOHEADER& h = info->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = layout.width;
    h.biHeight = layout.topDown ? -layout.height : layout.height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(layout.bitCount);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(layout.imageBytes());
    h.biXPelsPerMeter = h.biYPelsPerMeter = 3780; // 96 dpi
    h.biClrUsed = static_cast<DWORD>(layout.colours.size());
    h.biClrImportant = 0;
    auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<std::uint8_t*>(info) + h.biSize);
    for (size_t i = 0; i < layout.colours.size(); ++i) {
        std::uint32_t c = layout.colours[i];
        table[i] = {static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
    }
}

void decodeRow(const DibLayout& d, const std::uint8_t* row, std::uint32_t* out) {
    auto tableColour = [&](unsigned index) {
        return index < d.colours.size() ? d.colours[index] : kBlack;
    };
    switch (d.bitCount) {
    case 1:
        for (int x = 0; x < d.width; ++x)
            out[x] = tableColour((row[x >> 3] >> (7 - (x & 7))) & 1);
        break;
    case 4:
        for (int x = 0; x < d.width; ++x)
            out[x] = tableColour((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
        break;
    case 8:
        for (int x = 0; x < d.width; ++x)
            out[x] = tableColour(row[x]);
        break;
    case 24:
        for (int x = 0; x < d.width; ++x) {
            const std::uint8_t* p = row + 3 * x;
            out[x] = std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
        }
        break;
    case 16:
    case 32:
        for (int x = 0; x < d.width; ++x) {
            std::uint32_t v;
            if (d.bitCount == 16) {
                v = std::uint32_t{row[2 * x]} | std::uint32_t{row[2 * x + 1]} << 8;
            } else {
                std::memcpy(&v, row + 4 * x, 4);
            }
            out[x] =
                channel(v, d.masks[0]) << 16 | channel(v, d.masks[1]) << 8 | channel(v, d.masks[2]);
        }
        break;
    }
}

void encodeRow(const DibLayout& d, const std::uint32_t* in, std::uint8_t* row) {
    std::uint32_t lastPx = 0;
    int lastIndex = -1;
    auto index = [&](std::uint32_t px) {
        if (lastIndex < 0 || px != lastPx) {
            lastPx = px;
            lastIndex = nearestIndex(d.colours, px);
        }
        return static_cast<std::uint8_t>(lastIndex);
    };
    switch (d.bitCount) {
    case 1:
        std::memset(row, 0, (d.width + 7) / 8);
        for (int x = 0; x < d.width; ++x)
            if (index(in[x]))
                row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
        break;
    case 4:
        std::memset(row, 0, (d.width + 1) / 2);
        for (int x = 0; x < d.width; ++x)
            row[x >> 1] |= static_cast<std::uint8_t>(index(in[x]) << ((x & 1) ? 0 : 4));
        break;
    case 8:
        for (int x = 0; x < d.width; ++x)
            row[x] = index(in[x]);
        break;
    case 24:
        for (int x = 0; x < d.width; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(in[x]);
            row[3 * x + 1] = static_cast<std::uint8_t>(in[x] >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(in[x] >> 16);
        }
        break;
    case 16:
    case 32:
        for (int x = 0; x < d.width; ++x) {
            std::uint32_t v = unchannel((in[x] >> 16) & 0xFF, d.masks[0]) |
                              unchannel((in[x] >> 8) & 0xFF, d.masks[1]) |
                              unchannel(in[x] & 0xFF, d.masks[2]);
            if (d.bitCount == 16) {
                row[2 * x] = static_cast<std::uint8_t>(v);
                row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            } else {
                std::memcpy(row + 4 * x, &v, 4);
            }
        }
        break;
    }
}

} // namespace platform::gdi
