#include "Sundry/internal/EmfFile.h"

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

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutRect(std::string& out, int left, int top, int right, int bottom) {
    for (int v : {left, top, right, bottom}) Put32(out, static_cast<uint32_t>(v));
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
    while (utf16.size() % 4) utf16 += '\0';
    return utf16;
}

}  // namespace

std::string EncodeBitmapEmf(const RgbImage& image) {
    const int w = image.width;
    const int h = image.height;
    std::string description = Description();
    uint32_t descriptionChars = 33;  // both texts, their zeros and the closing zero
    uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    uint32_t bits = stride * static_cast<uint32_t>(h);
    uint32_t stretchSize = kStretchFixedSize + kInfoHeaderSize + bits;
    uint32_t headerSize = kHeaderSize + static_cast<uint32_t>(description.size());
    uint32_t total = headerSize + stretchSize + 20;

    std::string out;
    out.reserve(total);
    Put32(out, EMR_HEADER);
    Put32(out, headerSize);
    PutRect(out, 0, 0, w - 1, h - 1);
    PutRect(out, 0, 0, PixelsToHundredthsMm(w) - 1, PixelsToHundredthsMm(h) - 1);
    Put32(out, ENHMETA_SIGNATURE);
    Put32(out, 0x10000);
    Put32(out, total);
    Put32(out, 3);  // records
    Put16(out, 1);  // handles: the reserved one
    Put16(out, 0);
    Put32(out, descriptionChars);
    Put32(out, kHeaderSize);
    Put32(out, 0);  // palette entries
    Put32(out, kDeviceWidth);
    Put32(out, kDeviceHeight);
    Put32(out, kDeviceWidth * 254 / 960);
    Put32(out, (kDeviceHeight * 254 + 480) / 960);
    Put32(out, 0);  // pixel format
    Put32(out, 0);
    Put32(out, 0);  // OpenGL
    Put32(out, kDeviceWidth * 25400 / 96);
    Put32(out, kDeviceHeight * 25400 / 96);
    out += description;

    Put32(out, EMR_STRETCHDIBITS);
    Put32(out, stretchSize);
    PutRect(out, 0, 0, w - 1, h - 1);
    for (int v : {0, 0, 0, 0, w, h}) Put32(out, static_cast<uint32_t>(v));  // dest x, y; source x, y, cx, cy
    Put32(out, kStretchFixedSize);
    Put32(out, kInfoHeaderSize);
    Put32(out, kStretchFixedSize + kInfoHeaderSize);
    Put32(out, bits);
    Put32(out, 0);  // DIB_RGB_COLORS
    Put32(out, SRCCOPY);
    Put32(out, static_cast<uint32_t>(w));
    Put32(out, static_cast<uint32_t>(h));
    // The DIB: the BMP's info header and bottom-up rows.
    std::string bmp = EncodeBmp(image);
    out.append(bmp, 14, std::string::npos);

    Put32(out, EMR_EOF);
    Put32(out, 20);
    Put32(out, 0);
    Put32(out, 16);
    Put32(out, 20);
    return out;
}

}  // namespace sundry::internal
