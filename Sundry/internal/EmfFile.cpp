#include "Sundry/internal/EmfFile.h"

#include "platform/byte_order.h"

namespace sundry::internal {

namespace {

constexpr uint32_t EMR_HEADER = 1;
constexpr uint32_t EMR_EOF = 14;
constexpr uint32_t EMR_STRETCHDIBITS = 81;
constexpr uint32_t ENHMETA_SIGNATURE = 0x464D4520;
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t kHeaderSize = 108;
constexpr uint32_t kStretchFixedSize = 80;
constexpr uint32_t kInfoHeaderSize = 40;
// The reference device: a 1920 x 1080 screen at 96 dpi.
constexpr int kDeviceWidth = 1920;
constexpr int kDeviceHeight = 1080;

void PutRect(std::string& out, int left, int top, int right, int bottom) {
    for (int v : {left, top, right, bottom})
        byte_order::PutLE32(out, static_cast<uint32_t>(v));
}

int PixelsToHundredthsMm(int pixels) {
    return (pixels * 2540 + 48) / 96;
}

std::string Description() {
    static const char text[] = "Harbinlow Sundry\0PDF417 barcode\0";
    std::string utf16;
    for (char c : std::string(text, sizeof text)) {
        utf16 += c;
        utf16 += '\0';
    }
    while (utf16.size() % 4)
        utf16 += '\0';
    return utf16;
}

} // namespace

std::string EncodeBitmapEmf(const RgbImage& image) {
    const int w = image.width;
    const int h = image.height;
    std::string description = Description();
    uint32_t descriptionChars = 33; // both texts, their zeros and the closing zero
    uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    uint32_t bits = stride * static_cast<uint32_t>(h);
    uint32_t stretchSize = kStretchFixedSize + kInfoHeaderSize + bits;
    uint32_t headerSize = kHeaderSize + static_cast<uint32_t>(description.size());
    uint32_t total = headerSize + stretchSize + 20;

    std::string out;
    out.reserve(total);
    byte_order::PutLE32(out, EMR_HEADER);
    byte_order::PutLE32(out, headerSize);
    PutRect(out, 0, 0, w - 1, h - 1);
    PutRect(out, 0, 0, PixelsToHundredthsMm(w) - 1, PixelsToHundredthsMm(h) - 1);
    byte_order::PutLE32(out, ENHMETA_SIGNATURE);
    byte_order::PutLE32(out, 0x10000);
    byte_order::PutLE32(out, total);
    byte_order::PutLE32(out, 3); // records
    byte_order::PutLE16(out, 1); // handles: the reserved one
    byte_order::PutLE16(out, 0);
    byte_order::PutLE32(out, descriptionChars);
    byte_order::PutLE32(out, kHeaderSize);
    byte_order::PutLE32(out, 0); // palette entries
    byte_order::PutLE32(out, kDeviceWidth);
    byte_order::PutLE32(out, kDeviceHeight);
    byte_order::PutLE32(out, kDeviceWidth * 254 / 960);
    byte_order::PutLE32(out, (kDeviceHeight * 254 + 480) / 960);
    byte_order::PutLE32(out, 0); // pixel format
    byte_order::PutLE32(out, 0);
    byte_order::PutLE32(out, 0); // OpenGL
    byte_order::PutLE32(out, kDeviceWidth * 25400 / 96);
    byte_order::PutLE32(out, kDeviceHeight * 25400 / 96);
    out += description;

    byte_order::PutLE32(out, EMR_STRETCHDIBITS);
    byte_order::PutLE32(out, stretchSize);
    PutRect(out, 0, 0, w - 1, h - 1);
    for (int v : {0, 0, 0, 0, w, h})
        byte_order::PutLE32(out, static_cast<uint32_t>(v)); // dest x, y; source x, y, cx, cy
    byte_order::PutLE32(out, kStretchFixedSize);
    byte_order::PutLE32(out, kInfoHeaderSize);
    byte_order::PutLE32(out, kStretchFixedSize + kInfoHeaderSize);
    byte_order::PutLE32(out, bits);
    byte_order::PutLE32(out, 0); // DIB_RGB_COLORS
    byte_order::PutLE32(out, SRCCOPY);
    byte_order::PutLE32(out, static_cast<uint32_t>(w));
    byte_order::PutLE32(out, static_cast<uint32_t>(h));
    // The DIB: the BMP's info header and bottom-up rows.
    std::string bmp = EncodeBmp(image);
    out.append(bmp, 14, std::string::npos);

    byte_order::PutLE32(out, EMR_EOF);
    byte_order::PutLE32(out, 20);
    byte_order::PutLE32(out, 0);
    byte_order::PutLE32(out, 16);
    byte_order::PutLE32(out, 20);
    return out;
}

} // namespace sundry::internal
