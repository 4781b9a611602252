// Workbook streams built byte by byte for the loader's tests: records,
// strings, a small book around chosen records, and the ways in (a memory
// block, a plain file, a compound file with named streams).
#pragma once

#include "book_test_support.h"
#include "engine/core/book/book.h"
#include "platform/globalmem.h"
#include "platform/storage.h"
#include "private_folders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace biff_test {

inline std::string U8(int v) {
    return std::string(1, static_cast<char>(v & 0xFF));
}
inline std::string U16(int v) {
    return U8(v) + U8(v >> 8);
}
inline std::string U32(std::uint32_t v) {
    return U16(static_cast<int>(v & 0xFFFF)) + U16(static_cast<int>(v >> 16));
}
inline std::string F64(double d) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &d, 8);
    return s;
}
// A string's option byte and characters (8-bit, or 16-bit when wide).
inline std::string Chars(const std::u16string& text, bool wide) {
    std::string s = U8(wide ? 1 : 0);
    for (char16_t c : text)
        s += wide ? U16(c) : U8(c);
    return s;
}
inline std::string Rec(int number, const std::string& body) {
    return U16(number) + U16(static_cast<int>(body.size())) + body;
}
// An Excel 97 BOF: version 0x0600, the type, build, year, history and the
// lowest version.
inline std::string Bof(int type, std::uint32_t lowest = 6) {
    return Rec(0x0809, U16(0x0600) + U16(type) + U16(0x0DBB) + U16(0x07CC) + U32(0) + U32(lowest));
}
inline std::string Eof() {
    return Rec(0x000A, "");
}
inline std::string Font(int height, int weight, int charset, const std::u16string& face,
                        int colour = 0x7FFF, int option = 0) {
    return Rec(0x0031, U16(height) + U16(option) + U16(colour) + U16(weight) + U16(0) + U8(0) +
                           U8(0) + U8(charset) + U8(0) + U8(static_cast<int>(face.size())) +
                           Chars(face, false));
}
// An XF with a font, a number format, the pattern and its two colours.
inline std::string Xf(int font, int numFmt, int pattern = 0, int fore = 64, int back = 65,
                      int protection = 0x0001) {
    return Rec(0x00E0, U16(font) + U16(numFmt) + U16(protection) + U16(0x0020) + U16(0) + U16(0) +
                           U16(0) + U32(static_cast<std::uint32_t>(pattern) << 26) +
                           U16(fore | (back << 7)));
}
inline std::string Format(int index, const std::string& code) {
    return Rec(0x041E, U16(index) + U16(static_cast<int>(code.size())) +
                           Chars(std::u16string(code.begin(), code.end()), false));
}

// A book: the globals (BOF, five fonts, 21 XFs, `globals`, one
// BOUNDSHEET per sheet, EOF), then each sheet's records between BOF and
// EOF. The BOUNDSHEET positions are set to where the sheets start.
struct SheetSpec {
    std::string name;
    std::string records;
    int type = 0x10;
    bool noOptionByte = false; // the name's bytes follow its length directly
};
inline std::string Book(const std::string& globals, const std::vector<SheetSpec>& sheets,
                        const std::string& head = Bof(5)) {
    std::string start = head;
    for (int i = 0; i < 4; ++i)
        start += Font(200, i == 1 ? 700 : 400, 0, u"Arial");
    start += Font(200, 400, 0, u"Arial");
    for (int i = 0; i < 21; ++i)
        start += Xf(0, 0, 0, 64, 65, i < 15 ? 0xFFF5 : 0x0001);
    start += globals;
    // Positions are filled in once the globals' size is known.
    std::vector<size_t> patches;
    for (const SheetSpec& sheet : sheets) {
        patches.push_back(start.size() + 4);
        std::string name = sheet.noOptionByte
                               ? sheet.name
                               : Chars(std::u16string(sheet.name.begin(), sheet.name.end()), false);
        start += Rec(0x0085, U32(0) + U16(0) + U8(static_cast<int>(sheet.name.size())) + name);
    }
    start += Eof();
    for (size_t i = 0; i < sheets.size(); ++i) {
        std::string pos = U32(static_cast<std::uint32_t>(start.size()));
        start.replace(patches[i], 4, pos);
        start += Bof(sheets[i].type) + sheets[i].records + Eof();
    }
    return start;
}

// A movable block in the plain layout: the byte count, then the bytes.
inline HGLOBAL Block(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 4);
    auto* p = static_cast<BYTE*>(GlobalLock(block));
    std::string count = U32(static_cast<std::uint32_t>(bytes.size()));
    std::memcpy(p, count.data(), 4);
    if (!bytes.empty())
        std::memcpy(p + 4, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// A compound file in memory holding the named streams.
inline std::vector<BYTE> Compound(const std::vector<std::pair<std::string, std::string>>& streams) {
    std::unique_ptr<CompoundFile> file;
    EXPECT_TRUE(SUCCEEDED(
        StgCreateDocfile(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, file)));
    for (const auto& [name, bytes] : streams) {
        std::unique_ptr<StorageStream> stream;
        EXPECT_TRUE(SUCCEEDED(
            file->CreateStream(name.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, stream)));
        ULONG written = 0;
        if (!bytes.empty())
            stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    }
    std::vector<BYTE> out;
    EXPECT_TRUE(SUCCEEDED(file->SaveToMemory(out)));
    return out;
}

inline void WriteFile(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace biff_test

// Each test gets private folders and a fresh book of its own.
class LoadTestBase : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        m_book = NewBook(false);
        m_book->AddRef();
    }
    void TearDown() override {
        m_book->Release(0);
        BookTest::TearDown();
    }
    // Loads the bytes as a memory block in mode 0, into an empty book as
    // the view layer hands over.
    WBError LoadBytes(const std::string& bytes) {
        m_book->Clear();
        m_book->Reset(0);
        HGLOBAL block = biff_test::Block(bytes);
        WBError error = m_book->ReadBinaryFile(block, 0);
        GlobalFree(block);
        return error;
    }
    // Writes a compound file with the streams and loads it by path.
    WBError LoadCompound(const std::vector<std::pair<std::string, std::string>>& streams,
                         int* type) {
        std::vector<BYTE> bytes = biff_test::Compound(streams);
        biff_test::WriteFile("book.xls", bytes.data(), bytes.size());
        m_book->Clear();
        m_book->Reset(0);
        return m_book->ReadFile("book.xls", type);
    }
    bool IsEmptyBook() const {
        return m_book->GetSheetCount() == 1 && m_book->GetSheet(0)->GetUsedRange().row1 < 0;
    }

    PrivateFolders m_folders;
    CWBBook* m_book = nullptr;
};
