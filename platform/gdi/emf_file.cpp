// Enhanced metafile files: the few records the program's own pictures are
// made of (the header, one or more StretchDIBits of an uncompressed 24- or
// 32-bit DIB, the end of file) read into an in-memory picture. A picture
// file is outside input: every size and offset is checked against the
// bytes that are there and against the header's counts before it is used,
// and a file with any other record, or one that cannot be read whole, is
// refused.
#include "platform/gdi/emf_file.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/targets.h"

#include "platform/byte_order.h"
#include "platform/cstring.h"
#include "platform/paths.h"

#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

constexpr DWORD kEmrEof = 14;
constexpr DWORD kEmrStretchDiBits = 81;
// The fixed part of the header that every reader may count on.
constexpr std::size_t kHeaderFixed = 88;
constexpr std::size_t kStretchFixed = 80;
constexpr std::size_t kInfoHeaderSize = 40;
// Larger than any picture the program places; the bound keeps a damaged
// file from making the reader hold more than this.
constexpr std::size_t kMaxEmfBytes = std::size_t{64} << 20;

struct EmfBlit {
    RECT dest;        // x, y, width, height in the picture's units
    RECT source;      // x, y, width, height in the DIB
    std::vector<std::uint8_t> info; // BITMAPINFOHEADER (no colour table)
    std::string_view bits;
    DWORD rop;
};

struct EmfContent {
    std::vector<EmfBlit> blits;
};

LONG S32(std::string_view b, std::size_t at) {
    return static_cast<LONG>(static_cast<std::int32_t>(byte_order::GetLE32(b, at)));
}

// The DIB of a StretchDIBits record, checked: a 40-byte info header without
// a colour table, 24 or 32 bits, no compression, and rows that fit in the
// bits the record carries.
bool ReadDib(std::string_view record, EmfBlit* blit) {
    const DWORD offBmi = byte_order::GetLE32(record, 48);
    const DWORD cbBmi = byte_order::GetLE32(record, 52);
    const DWORD offBits = byte_order::GetLE32(record, 56);
    const DWORD cbBits = byte_order::GetLE32(record, 60);
    const std::size_t size = record.size();
    if (cbBmi < kInfoHeaderSize || offBmi < kStretchFixed || offBmi > size ||
        size - offBmi < cbBmi || offBits < kStretchFixed || offBits > size ||
        size - offBits < cbBits)
        return false;
    std::string_view bmi = record.substr(offBmi, cbBmi);
    if (byte_order::GetLE32(bmi, 0) != kInfoHeaderSize)
        return false;
    const LONG width = S32(bmi, 4);
    const LONG height = S32(bmi, 8);
    const DWORD planes = byte_order::GetLE16(bmi, 12);
    const DWORD bitCount = byte_order::GetLE16(bmi, 14);
    const DWORD compression = byte_order::GetLE32(bmi, 16);
    const DWORD clrUsed = byte_order::GetLE32(bmi, 32);
    if (width <= 0 || height == 0 || height == LONG(0x80000000u) || planes != 1 ||
        (bitCount != 24 && bitCount != 32) || compression != 0 || clrUsed != 0)
        return false;
    const std::uint64_t rows = height < 0 ? std::uint64_t(-std::int64_t(height)) : std::uint64_t(height);
    const std::uint64_t stride = (std::uint64_t(width) * bitCount / 8 + 3) & ~std::uint64_t(3);
    if (stride * rows > cbBits)
        return false;
    blit->info.assign(bmi.begin(), bmi.begin() + kInfoHeaderSize);
    blit->bits = record.substr(offBits, cbBits);
    // The source rectangle must lie in the DIB.
    const LONG sx = S32(record, 32), sy = S32(record, 36);
    const LONG sw = S32(record, 40), sh = S32(record, 44);
    if (sx < 0 || sy < 0 || sw < 0 || sh < 0 || std::int64_t(sx) + sw > width ||
        std::uint64_t(std::int64_t(sy) + sh) > rows)
        return false;
    blit->source = {sx, sy, sw, sh};
    return true;
}

bool ParseEmf(std::string_view bytes, EmfContent* out) {
    if (bytes.size() < kHeaderFixed || bytes.size() > kMaxEmfBytes)
        return false;
    if (byte_order::GetLE32(bytes, 0) != EMR_HEADER ||
        byte_order::GetLE32(bytes, 40) != ENHMETA_SIGNATURE)
        return false;
    const DWORD nBytes = byte_order::GetLE32(bytes, 48);
    const DWORD nRecords = byte_order::GetLE32(bytes, 52);
    if (nBytes != bytes.size() || nRecords < 2)
        return false;
    std::size_t at = 0;
    DWORD count = 0;
    bool ended = false;
    while (at < bytes.size()) {
        if (ended || bytes.size() - at < 8)
            return false; // bytes after the end record, or a torn record
        const DWORD type = byte_order::GetLE32(bytes, at);
        const DWORD size = byte_order::GetLE32(bytes, at + 4);
        if (size < 8 || size % 4 != 0 || size > bytes.size() - at)
            return false;
        if (++count > nRecords)
            return false;
        std::string_view record = bytes.substr(at, size);
        if (count == 1) {
            if (type != EMR_HEADER || size < kHeaderFixed)
                return false;
        } else if (type == kEmrStretchDiBits) {
            if (size < kStretchFixed)
                return false;
            EmfBlit blit;
            blit.dest = {S32(record, 24), S32(record, 28), S32(record, 72), S32(record, 76)};
            if (byte_order::GetLE32(record, 64) != DIB_RGB_COLORS)
                return false;
            blit.rop = byte_order::GetLE32(record, 68);
            if (!ReadDib(record, &blit))
                return false;
            out->blits.push_back(std::move(blit));
        } else if (type == kEmrEof) {
            if (size < 20)
                return false;
            ended = true;
        } else {
            return false;
        }
        at += size;
    }
    return ended && count == nRecords;
}

} // namespace

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
    if (!data)
        return nullptr;
    EmfContent content;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!ParseEmf(bytes, &content))
        return nullptr;
    // The picture's frame is what its records draw: the header's frame, in
    // hundredths of a millimetre, rounds to a pixel more or less.
    HDC dc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    if (!dc)
        return nullptr;
    for (const EmfBlit& b : content.blits) {
        // The DIB's bits are copied: the platform reads them at their own
        // alignment, which the file's need not have.
        std::vector<std::uint8_t> bits(b.bits.begin(), b.bits.end());
        std::vector<std::uint8_t> info(sizeof(BITMAPINFO), 0);
        std::memcpy(info.data(), b.info.data(), kInfoHeaderSize);
        StretchDIBits(dc, b.dest.left, b.dest.top, b.dest.right, b.dest.bottom, b.source.left,
                      b.source.top, b.source.right, b.source.bottom, bits.data(),
                      reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, b.rop);
    }
    return CloseEnhMetaFile(dc);
}

HENHMETAFILE GetEnhMetaFile(LPCSTR path) {
    if (!path || !*path)
        return nullptr;
    std::ifstream in(ToFsPath(CString(path)), std::ios::binary);
    if (!in)
        return nullptr;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxEmfBytes)
        return nullptr;
    in.seekg(0);
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length))
        return nullptr;
    return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}
