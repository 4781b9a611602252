// Records of a workbook stream on their own, without the compound file:
// the input's bytes stand between a fixed head and tail, so every run goes
// straight into the record reader. The first byte chooses the form (bit 0:
// the native stream with its version record, so the private records are
// read; else Excel 97) and the place (bit 1: among the workbook globals;
// else in the first sheet's substream). Every load ends with a code, and a
// failed one leaves a book with one empty sheet.
#include "../native_stream_builder.h"
#include "engine_start.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/allocators.h"
#include "platform/globalmem.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
void Check(bool ok) {
    if (!ok)
        std::abort();
}

std::string U16(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string U32(std::uint32_t v) {
    return U16(static_cast<int>(v & 0xFFFF)) + U16(static_cast<int>(v >> 16));
}
std::string Rec(int number, const std::string& body) {
    return U16(number) + U16(static_cast<int>(body.size())) + body;
}
std::string Bof(int type) {
    return Rec(0x0809, U16(0x0600) + U16(type) + U16(0x10D3) + U16(0x07CC) + U32(0) + U32(6));
}

// An Excel 97 stream: globals (BOF, the input when asked, one BOUNDSHEET
// whose position is patched, EOF), then the sheet (BOF, the input when
// asked, EOF).
std::string Biff8(const std::string& input, bool inGlobals) {
    std::string stream = Bof(5) + (inGlobals ? input : std::string());
    const std::size_t position = stream.size() + 4;
    stream += Rec(0x0085, U32(0) + U16(0) + std::string("\x01\x00S", 3)) + Rec(0x000A, "");
    stream.replace(position, 4, U32(static_cast<std::uint32_t>(stream.size())));
    return stream + Bof(0x10) + (inGlobals ? std::string() : input) + Rec(0x000A, "");
}

// A native stream of version 1553 with one sheet; the input goes before
// the globals' EOF (one code byte, followed by the sheet's 9-byte BOF) or
// before the sheet's EOF (the last byte).
std::string Native(const std::string& input, bool inGlobals) {
    static const std::string empty = native_test::NativeBook(1553, nullptr, {{u"S", nullptr}});
    std::string stream = empty;
    stream.insert(stream.size() - (inGlobals ? 11 : 1), input);
    return stream;
}

void Load(CWBBook& book, const std::string& stream) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, stream.size() + 4);
    if (block == nullptr)
        return;
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    const std::string count = U32(static_cast<std::uint32_t>(stream.size()));
    std::memcpy(bytes, count.data(), 4);
    std::memcpy(bytes + 4, stream.data(), stream.size());
    GlobalUnlock(block);
    book.Clear();
    book.Reset(0);
    const WBError error = book.ReadBinaryFile(block, 0);
    GlobalFree(block);
    Check(error == WBERR_NONE || error == WBERR_FILE_WRONG || error == WBERR_MEMORY ||
          error == WBERR_NOT_SUPPORTED);
    if (error != WBERR_NONE)
        Check(book.GetSheetCount() == 1 && book.GetSheet(0)->GetUsedRange().row1 < 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartBookEngine();
    if (size < 1)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool inGlobals = (data[0] & 0x02) != 0;
    // A book per input; its heap chunks go back afterwards.
    auto* book = new CWBBook;
    book->AddRef();
    Load(*book, (data[0] & 0x01) != 0 ? Native(input, inGlobals) : Biff8(input, inGlobals));
    book->Release(0);
    CompactHeaps();
    return 0;
}
