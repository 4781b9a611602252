#include "platform/gdi/icons.h"

#include "platform/byte_order.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace {

struct IconTable {
    std::mutex mutex;
    std::map<HICON, IconImage> icons;
};

IconTable& Icons() {
    static IconTable* table = new IconTable;
    return *table;
}

// The bitmap's pixels as 32-bit rows, top first.
bool ReadPixels(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels) {
    BITMAP info{};
    if (bitmap == nullptr || GetObject(bitmap, sizeof info, &info) == 0)
        return false;
    width = info.bmWidth;
    height = info.bmHeight;
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024)
        return false;
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = width;
    header.bmiHeader.biHeight = -height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    int rows =
        GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &header, DIB_RGB_COLORS);
    DeleteDC(dc);
    return rows == height;
}

HICON AddIcon(IconImage image) {
    auto* icon = new HICON__{};
    IconTable& table = Icons();
    std::lock_guard lock(table.mutex);
    table.icons.emplace(icon, std::move(image));
    return icon;
}

constexpr size_t kDirSize = 6, kEntrySize = 16, kHeaderSize = 40;

} // namespace

HICON CreateIconIndirect(const ICONINFO* info) {
    if (info == nullptr)
        return nullptr;
    IconImage image;
    std::vector<uint32_t> mask;
    int maskWidth = 0, maskHeight = 0;
    if (!ReadPixels(info->hbmColor, image.width, image.height, image.argb) ||
        !ReadPixels(info->hbmMask, maskWidth, maskHeight, mask) || maskWidth != image.width ||
        maskHeight != image.height)
        return nullptr;
    for (size_t i = 0; i < image.argb.size(); ++i) {
        bool transparent = (mask[i] & 0xFFFFFF) != 0;
        image.argb[i] = transparent ? 0 : (image.argb[i] & 0xFFFFFF) | 0xFF000000u;
    }
    image.hotX = info->fIcon ? static_cast<DWORD>(image.width / 2) : info->xHotspot;
    image.hotY = info->fIcon ? static_cast<DWORD>(image.height / 2) : info->yHotspot;
    return AddIcon(std::move(image));
}

BOOL DestroyIcon(HICON icon) {
    IconTable& table = Icons();
    std::lock_guard lock(table.mutex);
    auto it = table.icons.find(icon);
    if (it == table.icons.end())
        return FALSE;
    table.icons.erase(it);
    delete icon;
    return TRUE;
}

bool GetIconImage(HICON icon, IconImage* image) {
    IconTable& table = Icons();
    std::lock_guard lock(table.mutex);
    auto it = table.icons.find(icon);
    if (it == table.icons.end())
        return false;
    if (image != nullptr)
        *image = it->second;
    return true;
}

std::vector<BYTE> SaveIconFile(HICON icon) {
    IconImage image;
    if (!GetIconImage(icon, &image))
        return {};
    const auto width = static_cast<uint32_t>(image.width);
    const auto height = static_cast<uint32_t>(image.height);
    const uint32_t maskStride = ((width + 31) / 32) * 4;
    const uint32_t imageSize =
        static_cast<uint32_t>(kHeaderSize) + width * height * 4 + maskStride * height;
    using byte_order::PutLE16;
    using byte_order::PutLE32;
    std::string out;
    PutLE16(out, 0);
    PutLE16(out, 1); // an icon
    PutLE16(out, 1); // one image
    out.push_back(static_cast<BYTE>(width >= 256 ? 0 : width));
    out.push_back(static_cast<BYTE>(height >= 256 ? 0 : height));
    PutLE16(out, 0); // no palette, reserved
    PutLE16(out, 1); // planes
    PutLE16(out, 32);
    PutLE32(out, imageSize);
    PutLE32(out, static_cast<uint32_t>(kDirSize + kEntrySize));
    // The image: a DIB header of twice the height (colours, then mask).
    PutLE32(out, static_cast<uint32_t>(kHeaderSize));
    PutLE32(out, width);
    PutLE32(out, height * 2);
    PutLE16(out, 1);
    PutLE16(out, 32);
    for (int i = 0; i < 6; ++i)
        PutLE32(out, 0);
    for (uint32_t row = height; row-- > 0;)
        for (uint32_t x = 0; x < width; ++x)
            PutLE32(out, image.argb[row * width + x]); // B, G, R, A
    for (uint32_t row = height; row-- > 0;) {
        std::string bits(maskStride, '\0');
        for (uint32_t x = 0; x < width; ++x)
            if ((image.argb[row * width + x] >> 24) == 0)
                bits[x / 8] = static_cast<char>(bits[x / 8] | (0x80 >> (x % 8)));
        out += bits;
    }
    return {out.begin(), out.end()};
}

HICON LoadIconFile(const void* data, std::size_t size) {
    using byte_order::GetLE16;
    using byte_order::GetLE32;
    if (data == nullptr)
        return nullptr;
    const std::string_view file(static_cast<const char*>(data), size);
    if (size < kDirSize + kEntrySize || GetLE16(file, 0) != 0 || GetLE16(file, 2) != 1 ||
        GetLE16(file, 4) == 0)
        return nullptr;
    const uint32_t imageSize = GetLE32(file, kDirSize + 8);
    const uint32_t offset = GetLE32(file, kDirSize + 12);
    if (offset > size || imageSize > size - offset || imageSize < kHeaderSize)
        return nullptr;
    const uint32_t width = GetLE32(file, offset + 4);
    const uint32_t doubled = GetLE32(file, offset + 8);
    if (GetLE32(file, offset) != kHeaderSize || GetLE16(file, offset + 14) != 32 ||
        GetLE32(file, offset + 16) != BI_RGB || width == 0 || width > 1024 || doubled == 0 ||
        doubled % 2 != 0 || doubled / 2 > 1024)
        return nullptr;
    const uint32_t height = doubled / 2;
    const uint32_t maskStride = ((width + 31) / 32) * 4;
    const uint64_t needed =
        uint64_t{kHeaderSize} + uint64_t{width} * height * 4 + uint64_t{maskStride} * height;
    if (needed > imageSize)
        return nullptr;
    IconImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.hotX = width / 2;
    image.hotY = height / 2;
    image.argb.resize(size_t{width} * height);
    const size_t pixels = offset + kHeaderSize;
    const size_t mask = pixels + size_t{width} * height * 4;
    for (uint32_t row = 0; row < height; ++row) {
        uint32_t stored = height - 1 - row;
        for (uint32_t x = 0; x < width; ++x) {
            const auto maskByte = static_cast<BYTE>(file[mask + stored * maskStride + x / 8]);
            bool transparent = (maskByte & (0x80 >> (x % 8))) != 0;
            uint32_t value = GetLE32(file, pixels + (size_t{stored} * width + x) * 4);
            image.argb[size_t{row} * width + x] =
                transparent ? 0 : (value & 0xFFFFFF) | 0xFF000000u;
        }
    }
    return AddIcon(std::move(image));
}
