#include "Sundry/internal/BmpImage.h"

#include "platform/byte_order.h"

#include <cstring>

namespace sundry::internal {

namespace {

constexpr int kMaxSide = 1 << 15;
constexpr uint32_t kPixelsPerMetre96Dpi = 3780;

} // namespace

std::string EncodeBmp(const RgbImage& image) {
    size_t stride = (static_cast<size_t>(image.width) * 3 + 3) & ~size_t{3};
    size_t bits = stride * static_cast<size_t>(image.height);
    std::string out;
    out.reserve(54 + bits);
    out += "BM";
    byte_order::PutLE32(out, static_cast<uint32_t>(54 + bits));
    byte_order::PutLE32(out, 0);
    byte_order::PutLE32(out, 54);
    byte_order::PutLE32(out, 40);
    byte_order::PutLE32(out, static_cast<uint32_t>(image.width));
    byte_order::PutLE32(out, static_cast<uint32_t>(image.height)); // positive: bottom-up
    byte_order::PutLE16(out, 1);
    byte_order::PutLE16(out, 24);
    byte_order::PutLE32(out, 0); // BI_RGB
    byte_order::PutLE32(out, static_cast<uint32_t>(bits));
    byte_order::PutLE32(out, kPixelsPerMetre96Dpi);
    byte_order::PutLE32(out, kPixelsPerMetre96Dpi);
    byte_order::PutLE32(out, 0);
    byte_order::PutLE32(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(image.Row(y)),
                   static_cast<size_t>(image.width) * 3);
        out.append(stride - static_cast<size_t>(image.width) * 3, '\0');
    }
    return out;
}

bool DecodeBmp(std::string_view b, RgbImage& image) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return false;
    uint32_t offBits = byte_order::GetLE32(b, 10);
    uint32_t headerSize = byte_order::GetLE32(b, 14);
    if (headerSize < 40 || headerSize > b.size() - 14)
        return false;
    int32_t width = static_cast<int32_t>(byte_order::GetLE32(b, 18));
    int32_t height = static_cast<int32_t>(byte_order::GetLE32(b, 22));
    uint32_t planes = byte_order::GetLE16(b, 26);
    uint32_t depth = byte_order::GetLE16(b, 28);
    uint32_t compression = byte_order::GetLE32(b, 30);
    bool topDown = height < 0;
    if (topDown)
        height = height == INT32_MIN ? 0 : -height;
    if (planes != 1 || (depth != 24 && depth != 32) || compression != 0)
        return false;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    size_t bpp = depth / 8;
    size_t stride = (static_cast<size_t>(width) * bpp + 3) & ~size_t{3};
    if (offBits > b.size() || stride * static_cast<size_t>(height) > b.size() - offBits)
        return false;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height * 3, 0);
    for (int y = 0; y < height; ++y) {
        const char* src =
            b.data() + offBits + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
        uint8_t* dst = image.Row(y);
        for (int x = 0; x < width; ++x)
            std::memcpy(dst + x * 3, src + x * bpp, 3);
    }
    return true;
}

} // namespace sundry::internal
