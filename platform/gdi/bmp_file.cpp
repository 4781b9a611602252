// BMP files: a file header, a bitmap information header (the 12-byte core
// form or the 40-byte form and its longer successors), a colour table and
// the bits.
#include "platform/gdi/bmp_file.h"

#include "platform/atomic_file.h"
#include "platform/cstring.h"
#include "platform/gdi/internal/objects_impl.h"
#include "platform/paths.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

using namespace platform::gdi;

namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;
constexpr WORD kBmSignature = 0x4D42; // "BM"

template <class T>
bool readAt(const std::uint8_t* data, std::size_t size, std::size_t offset, T& out) {
    if (offset > size || size - offset < sizeof(T))
        return false;
    std::memcpy(&out, data + offset, sizeof(T));
    return true;
}

// The information header and colour table in the 40-byte form, built from
// the file's own header (a core header is widened, and coreTable tells the
// file bytes its colour table takes).
bool infoFromFile(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& info,
                  std::size_t& coreTable) {
    coreTable = 0;
    DWORD headerSize;
    if (!readAt(data, size, sizeof(BITMAPFILEHEADER), headerSize))
        return false;
    std::size_t at = sizeof(BITMAPFILEHEADER);
    if (headerSize == 12) {
        struct {
            WORD width, height, planes, bitCount;
        } core;
        if (!readAt(data, size, at + 4, core))
            return false;
        BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER),
                           core.width,
                           core.height,
                           core.planes,
                           core.bitCount,
                           BI_RGB,
                           0,
                           0,
                           0,
                           0,
                           0};
        std::size_t colours = core.bitCount <= 8 ? std::size_t{1} << core.bitCount : 0;
        coreTable = 12 + 3 * colours;
        info.resize(sizeof h + colours * sizeof(RGBQUAD));
        std::memcpy(info.data(), &h, sizeof h);
        for (std::size_t i = 0; i < colours; ++i) {
            const std::size_t from = at + 12 + 3 * i;
            if (from + 3 > size)
                return false;
            RGBQUAD q{data[from], data[from + 1], data[from + 2], 0};
            std::memcpy(info.data() + sizeof h + i * sizeof q, &q, sizeof q);
        }
        return true;
    }
    if (headerSize < sizeof(BITMAPINFOHEADER) || headerSize > 1024)
        return false;
    BITMAPINFOHEADER h;
    if (!readAt(data, size, at, h))
        return false;
    // Header, masks (after a 40-byte header) and the largest colour table.
    std::size_t tail = (h.biCompression == BI_BITFIELDS && headerSize == sizeof h ? 12 : 0) +
                       std::size_t{256} * sizeof(RGBQUAD);
    std::size_t length = std::min(size - at, headerSize + tail);
    info.assign(data + at, data + at + length);
    info.resize(headerSize + tail, 0); // zeros past the file's end are never read as colours
    return true;
}

} // namespace

HBITMAP LoadDIBFromMemory(const void* bytes, std::size_t size) {
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    BITMAPFILEHEADER file;
    if (!data || !readAt(data, size, 0, file) || file.bfType != kBmSignature)
        return nullptr;
    std::vector<std::uint8_t> info;
    std::size_t coreTable;
    if (!infoFromFile(data, size, info, coreTable))
        return nullptr;
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
    DibLayout layout;
    if (!readDibLayout(bmi, DIB_RGB_COLORS, nullptr, layout))
        return nullptr;
    // The colour table must lie inside the file, before the bits.
    std::size_t tableEnd = sizeof(BITMAPFILEHEADER) + (coreTable ? coreTable : layout.headerBytes);
    std::size_t offset = file.bfOffBits ? file.bfOffBits : tableEnd;
    if (tableEnd > size || offset > size || size - offset < layout.imageBytes())
        return nullptr;
    auto bitmap = Bitmap::createDib(layout);
    if (!bitmap)
        return nullptr;
    std::memcpy(bitmap->dibBits.get(), data + offset, layout.imageBytes());
    bitmap->sync();
    return addAs<HBITMAP>(bitmap);
}

HBITMAP LoadDIBFromFile(const char* path) {
    if (!path)
        return nullptr;
    std::ifstream in(ToFsPath(CString(path)), std::ios::binary);
    if (!in)
        return nullptr;
    in.seekg(0, std::ios::end);
    std::streamoff length = in.tellg();
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxFileBytes)
        return nullptr;
    in.seekg(0);
    std::vector<char> bytes(static_cast<std::size_t>(length));
    if (!in.read(bytes.data(), length))
        return nullptr;
    return LoadDIBFromMemory(bytes.data(), bytes.size());
}

BOOL SaveBitmapToFile(HBITMAP handle, const char* path) {
    auto bitmap = findBitmap(handle);
    if (!bitmap || !path || bitmap->width == 0 || bitmap->height == 0)
        return FALSE;
    bitmap->sync();
    DibLayout layout = makeDibLayout(bitmap->width, bitmap->height, bitmap->mono() ? 1 : 24, false);
    std::vector<std::uint8_t> info(layout.headerBytes);
    writeDibHeader(layout, reinterpret_cast<BITMAPINFO*>(info.data()));
    BITMAPFILEHEADER file{kBmSignature, 0, 0, 0,
                          static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + info.size())};
    file.bfSize = static_cast<DWORD>(file.bfOffBits + layout.imageBytes());
    std::string bytes(file.bfSize, '\0');
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, info.data(), info.size());
    auto* bits = reinterpret_cast<std::uint8_t*>(bytes.data() + file.bfOffBits);
    for (int y = 0; y < bitmap->height; ++y)
        encodeRow(layout, bitmap->row(y), bits + layout.stride * layout.storageRow(y));
    return WriteFileAtomically(CString(path), bytes) ? TRUE : FALSE;
}
