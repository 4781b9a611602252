#include "platform/storage.h"
#include "settings_sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;

std::vector<BYTE> Bytes(size_t size, BYTE seed) {
    std::vector<BYTE> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>(seed + i * 7 + i / 251);
    return bytes;
}

void Put(Storage& storage, const char* name, const std::vector<BYTE>& bytes) {
    std::unique_ptr<StorageStream> stream;
    ASSERT_EQ(storage.CreateStream(name, kCreate, stream), S_OK) << name;
    ULONG written = 0;
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    EXPECT_EQ(written, bytes.size());
}

std::vector<BYTE> Get(Storage& storage, const char* name) {
    std::unique_ptr<StorageStream> stream;
    std::vector<BYTE> bytes;
    EXPECT_EQ(storage.OpenStream(name, kRead, stream), S_OK) << name;
    if (stream) {
        EXPECT_EQ(stream->ReadAll(bytes), S_OK);
    }
    return bytes;
}

// A small file with a big and a small stream and a nested storage.
std::vector<BYTE> SampleImage() {
    std::unique_ptr<CompoundFile> file;
    EXPECT_EQ(StgCreateDocfile(nullptr, kCreate, file), S_OK);
    Put(*file, "Workbook", Bytes(9000, 1));
    Put(*file, "R\xE9sum\xE9", Bytes(300, 2));
    std::unique_ptr<Storage> sub;
    EXPECT_EQ(file->CreateStorage("Sub", kCreate, sub), S_OK);
    Put(*sub, "Inner", Bytes(5, 3));
    std::vector<BYTE> image;
    EXPECT_EQ(file->SaveToMemory(image), S_OK);
    return image;
}

TEST(StorageTree, WrittenTreeReadsBackWithNamesInAnyCase) {
    std::vector<BYTE> image = SampleImage();
    std::unique_ptr<CompoundFile> file;
    ASSERT_EQ(StgOpenStorageOnMemory(image.data(), image.size(), kRead, file), S_OK);

    auto elements = file->EnumElements();
    ASSERT_EQ(elements.size(), 3u);
    for (const StorageElement& e : elements) {
        if (e.name == "Sub") {
            EXPECT_EQ(e.type, STGTY_STORAGE);
        } else {
            EXPECT_EQ(e.type, STGTY_STREAM);
            EXPECT_EQ(e.size, e.name == "Workbook" ? 9000u : 300u);
        }
    }
    EXPECT_EQ(Get(*file, "WORKBOOK"), Bytes(9000, 1));
    EXPECT_EQ(Get(*file, "r\xC9SUM\xC9"), Bytes(300, 2)); // accented letters fold too
    std::unique_ptr<Storage> sub;
    ASSERT_EQ(file->OpenStorage("sub", kRead, sub), S_OK);
    EXPECT_EQ(sub->GetName(), "Sub");
    EXPECT_EQ(Get(*sub, "inner"), Bytes(5, 3));
}

TEST(StorageTree, OpenAndCreateRefuseWhatStructuredStorageRefuses) {
    std::unique_ptr<CompoundFile> file;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, file), S_OK);
    Put(*file, "Book", Bytes(10, 0));
    std::unique_ptr<Storage> sub;
    ASSERT_EQ(file->CreateStorage("Sub", kCreate, sub), S_OK);

    struct Case {
        const char* name;
        HRESULT open;
        HRESULT create; // without STGM_CREATE
    };
    const Case cases[] = {
        {"Book", S_OK, STG_E_FILEALREADYEXISTS},
        {"BOOK", S_OK, STG_E_FILEALREADYEXISTS},
        {"Sub", STG_E_FILENOTFOUND, STG_E_FILEALREADYEXISTS}, // a storage, not a stream
        {"Missing", STG_E_FILENOTFOUND, S_OK},
        {"", STG_E_INVALIDNAME, STG_E_INVALIDNAME},
        {nullptr, STG_E_INVALIDNAME, STG_E_INVALIDNAME},
        {"a/b", STG_E_INVALIDNAME, STG_E_INVALIDNAME},
        {"a\\b", STG_E_INVALIDNAME, STG_E_INVALIDNAME},
        {"a:b", STG_E_INVALIDNAME, STG_E_INVALIDNAME},
        {"a!b", STG_E_INVALIDNAME, STG_E_INVALIDNAME},
        {"1234567890123456789012345678901", STG_E_FILENOTFOUND, S_OK},              // 31
        {"12345678901234567890123456789012", STG_E_INVALIDNAME, STG_E_INVALIDNAME}, // 32
    };
    for (const Case& c : cases) {
        const char* label = c.name ? c.name : "null";
        std::unique_ptr<StorageStream> stream;
        EXPECT_EQ(file->OpenStream(c.name, kRead, stream), c.open) << label;
        EXPECT_EQ(file->CreateStream(c.name, STGM_READWRITE, stream), c.create) << label;
    }
    std::unique_ptr<StorageStream> stream;
    EXPECT_EQ(file->OpenStream("Book", STGM_READWRITE | STGM_CREATE, stream), STG_E_INVALIDFLAG);
    EXPECT_EQ(file->OpenStream("Book", 3, stream), STG_E_INVALIDFLAG);
    EXPECT_EQ(file->OpenStorage("Book", kRead, sub), STG_E_FILENOTFOUND);
}

TEST(StorageTree, ReadOnlyFilesAndStreamsRefuseChanges) {
    std::vector<BYTE> image = SampleImage();
    std::unique_ptr<CompoundFile> file;
    ASSERT_EQ(StgOpenStorageOnMemory(image.data(), image.size(), kRead, file), S_OK);
    std::unique_ptr<StorageStream> stream;
    std::unique_ptr<Storage> sub;
    EXPECT_EQ(file->CreateStream("New", kCreate, stream), STG_E_ACCESSDENIED);
    EXPECT_EQ(file->OpenStream("Workbook", STGM_READWRITE, stream), STG_E_ACCESSDENIED);
    EXPECT_EQ(file->OpenStorage("Sub", STGM_WRITE, sub), STG_E_ACCESSDENIED);
    EXPECT_EQ(file->DestroyElement("Workbook"), STG_E_ACCESSDENIED);
    EXPECT_EQ(file->Commit(), STG_E_ACCESSDENIED);

    ASSERT_EQ(file->OpenStream("Workbook", kRead, stream), S_OK);
    EXPECT_EQ(stream->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
    EXPECT_EQ(stream->SetSize(1), STG_E_ACCESSDENIED);

    // A write-only stream cannot be read.
    std::unique_ptr<CompoundFile> writable;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, writable), S_OK);
    ASSERT_EQ(writable->CreateStream("W", STGM_WRITE, stream), S_OK);
    BYTE b;
    EXPECT_EQ(stream->Read(&b, 1, nullptr), STG_E_ACCESSDENIED);
}

TEST(StorageStream, SeekReadAndWriteFollowTheStreamRules) {
    std::unique_ptr<CompoundFile> file;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, file), S_OK);
    std::unique_ptr<StorageStream> s;
    ASSERT_EQ(file->CreateStream("S", kCreate, s), S_OK);
    ASSERT_EQ(s->Write("abcdef", 6, nullptr), S_OK);

    struct Case {
        LONGLONG offset;
        DWORD origin;
        HRESULT result;
        ULONGLONG position; // after the call
    };
    const Case cases[] = {
        {2, STREAM_SEEK_SET, S_OK, 2},
        {1, STREAM_SEEK_CUR, S_OK, 3},
        {-1, STREAM_SEEK_END, S_OK, 5},
        {0, STREAM_SEEK_END, S_OK, 6},
        {-7, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, 6}, // before the start
        {-1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 6},
        {10, STREAM_SEEK_SET, S_OK, 10}, // past the end is allowed
        {1LL << 40, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 10},
        {0, 3, STG_E_INVALIDFUNCTION, 10},
    };
    for (const Case& c : cases) {
        ULONGLONG position = 99;
        EXPECT_EQ(s->Seek(c.offset, c.origin, &position), c.result) << c.offset << "/" << c.origin;
        EXPECT_EQ(s->GetPosition(), c.position) << c.offset << "/" << c.origin;
        if (c.result == S_OK) {
            EXPECT_EQ(position, c.position);
        }
    }
    // Writing past the end fills the gap with zeros.
    ASSERT_EQ(s->Write("Z", 1, nullptr), S_OK);
    EXPECT_EQ(s->GetSize(), 11u);
    std::vector<BYTE> all;
    ASSERT_EQ(s->ReadAll(all), S_OK);
    EXPECT_EQ(std::string(all.begin(), all.end()), std::string("abcdef\0\0\0\0Z", 11));

    // Reads stop at the end without failing; ReadAt leaves the position.
    char buffer[8] = {};
    ULONG read = 99;
    ASSERT_EQ(s->Seek(8, STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(s->Read(buffer, 8, &read), S_OK);
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(s->Read(buffer, 8, &read), S_OK);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(s->ReadAt(1, buffer, 3, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "bcd");
    EXPECT_EQ(s->GetPosition(), 11u);

    ASSERT_EQ(s->SetSize(2), S_OK);
    EXPECT_EQ(s->ReadAt(0, buffer, 8, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "ab");
    EXPECT_EQ(s->SetSize(0x80000000ULL), STG_E_MEDIUMFULL);
}

TEST(StorageStream, HandlesOfDestroyedOrReplacedElementsAreReverted) {
    std::unique_ptr<CompoundFile> file;
    ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, file), S_OK);
    std::unique_ptr<StorageStream> old, replacement, inner;
    std::unique_ptr<Storage> sub;
    ASSERT_EQ(file->CreateStream("S", kCreate, old), S_OK);
    ASSERT_EQ(file->CreateStream("s", kCreate, replacement), S_OK); // same name, replaced
    EXPECT_EQ(old->Write("x", 1, nullptr), STG_E_REVERTED);
    EXPECT_EQ(old->Seek(0, STREAM_SEEK_SET, nullptr), STG_E_REVERTED);
    EXPECT_EQ(replacement->Write("y", 1, nullptr), S_OK);
    EXPECT_EQ(file->EnumElements().size(), 1u);

    ASSERT_EQ(file->CreateStorage("Sub", kCreate, sub), S_OK);
    ASSERT_EQ(sub->CreateStream("Inner", kCreate, inner), S_OK);
    ASSERT_EQ(file->DestroyElement("SUB"), S_OK);
    EXPECT_EQ(inner->Write("z", 1, nullptr), STG_E_REVERTED);
    EXPECT_EQ(sub->CreateStream("More", kCreate, inner), STG_E_REVERTED);
    EXPECT_EQ(file->DestroyElement("Sub"), STG_E_FILENOTFOUND);
    // A stream outlives the file object that opened it.
    file.reset();
    EXPECT_EQ(replacement->Write("y", 1, nullptr), S_OK);
}

class StorageFile : public ::testing::Test {
protected:
    SettingsSandbox m_home;
    std::string m_folder = m_home.Make("docs");
    std::string m_path = m_folder + "/book.xls";
};

TEST_F(StorageFile, CommitWritesTheWholeFileAndNothingBefore) {
    std::unique_ptr<CompoundFile> file;
    ASSERT_EQ(StgCreateDocfile(m_path.c_str(), kCreate, file), S_OK);
    Put(*file, "Workbook", Bytes(5000, 9));
    EXPECT_FALSE(std::filesystem::exists(m_path));
    ASSERT_EQ(file->Commit(), S_OK);
    file.reset();

    // Reopened for writing: a change not committed never reaches the disk.
    auto before = std::filesystem::file_size(m_path);
    ASSERT_EQ(StgOpenStorage(m_path.c_str(), STGM_READWRITE, file), S_OK);
    Put(*file, "Extra", Bytes(100000, 1));
    file.reset();
    EXPECT_EQ(std::filesystem::file_size(m_path), before);

    ASSERT_EQ(StgOpenStorage(m_path.c_str(), STGM_READWRITE, file), S_OK);
    Put(*file, "Extra", Bytes(20, 1));
    ASSERT_EQ(file->Commit(), S_OK);
    ASSERT_EQ(StgOpenStorage(m_path.c_str(), kRead, file), S_OK);
    EXPECT_EQ(Get(*file, "Workbook"), Bytes(5000, 9));
    EXPECT_EQ(Get(*file, "Extra"), Bytes(20, 1));
    EXPECT_EQ(file->GetPath(), m_path.c_str());
    // Only the file itself is left in its folder: no temporary files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(StorageFile, OpenAndCreateReportWhatIsWrongWithThePath) {
    std::unique_ptr<CompoundFile> file;
    std::string text = m_home.Write("notes.txt", "plain text, long enough to hold a header");
    std::string empty = m_home.Write("empty.xls", "");
    struct Case {
        std::string path;
        HRESULT open;
    };
    const Case cases[] = {
        {m_home.Path("missing.xls"), STG_E_FILENOTFOUND},
        {m_home.Path("no/such/folder.xls"), STG_E_PATHNOTFOUND},
        {m_home.Root().string(), STG_E_ACCESSDENIED},
        {text, STG_E_FILEALREADYEXISTS}, // the system's answer for "not a compound file"
        {empty, STG_E_FILEALREADYEXISTS},
        {"", STG_E_INVALIDNAME},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StgOpenStorage(c.path.c_str(), kRead, file), c.open) << c.path;

    EXPECT_EQ(StgCreateDocfile(text.c_str(), STGM_READWRITE, file), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(StgCreateDocfile(text.c_str(), kCreate, file), S_OK);
    EXPECT_EQ(StgCreateDocfile(m_home.Path("no/such/x.xls").c_str(), kCreate, file),
              STG_E_PATHNOTFOUND);
    EXPECT_EQ(StgCreateDocfile(m_home.Root().c_str(), kCreate, file), STG_E_ACCESSDENIED);
    EXPECT_EQ(StgCreateDocfile(m_path.c_str(), STGM_READ | STGM_CREATE, file), STG_E_INVALIDFLAG);
}

TEST_F(StorageFile, FailedCommitReportsTheCauseAndLeavesNothing) {
    std::string folder = m_home.Make("gone");
    std::string path = folder + "/book.xls";
    std::unique_ptr<CompoundFile> file;
    ASSERT_EQ(StgCreateDocfile(path.c_str(), kCreate, file), S_OK);
    Put(*file, "Workbook", Bytes(10, 0));
    std::filesystem::remove_all(folder);
    EXPECT_EQ(file->Commit(), STG_E_PATHNOTFOUND);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

void WriteImage(const std::string& path, const std::vector<BYTE>& image, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(size));
}

// A file opened for reading only is read from the disk as its streams are
// asked for: it must read as the same file opened from memory, and keep
// reading the file it opened.
TEST_F(StorageFile, ReadOnlyFileReadsItsStreamsFromTheFileItOpened) {
    std::unique_ptr<CompoundFile> writer;
    ASSERT_EQ(StgCreateDocfile(m_path.c_str(), kCreate, writer), S_OK);
    const std::vector<BYTE> big = Bytes(300000, 4); // past the pieces the layer reads in
    Put(*writer, "Workbook", big);
    std::unique_ptr<Storage> sub;
    ASSERT_EQ(writer->CreateStorage("Sub", kCreate, sub), S_OK);
    Put(*sub, "Inner", Bytes(5, 3));
    ASSERT_EQ(writer->Commit(), S_OK);
    writer.reset();

    std::unique_ptr<CompoundFile> file;
    ASSERT_EQ(StgOpenStorage(m_path.c_str(), kRead, file), S_OK);
    // Another program saves over the name (write and rename) and removes it.
    std::string other = m_folder + "/other.xls";
    ASSERT_EQ(StgCreateDocfile(other.c_str(), kCreate, writer), S_OK);
    Put(*writer, "Workbook", Bytes(300000, 5));
    ASSERT_EQ(writer->Commit(), S_OK);
    std::filesystem::rename(other, m_path);
    std::filesystem::remove(m_path);

    for (const StorageElement& e : file->EnumElements())
        EXPECT_EQ(e.size, e.name == "Workbook" ? big.size() : 0u) << e.name.GetString();
    EXPECT_EQ(Get(*file, "Workbook"), big);
    ASSERT_EQ(file->OpenStorage("Sub", kRead, sub), S_OK);
    EXPECT_EQ(Get(*sub, "Inner"), Bytes(5, 3));

    std::unique_ptr<StorageStream> stream;
    ASSERT_EQ(file->OpenStream("Workbook", kRead, stream), S_OK);
    file.reset(); // a stream outlives its storage
    EXPECT_EQ(stream->GetSize(), big.size());
    for (ULONGLONG offset :
         {ULONGLONG(0), ULONGLONG(65535), ULONGLONG(299990), ULONGLONG(300000)}) {
        BYTE buffer[70000];
        ULONG read = 0;
        ASSERT_EQ(stream->Seek(static_cast<LONGLONG>(offset), STREAM_SEEK_SET, nullptr), S_OK);
        ASSERT_EQ(stream->Read(buffer, sizeof buffer, &read), S_OK) << offset;
        ASSERT_EQ(read, std::min<ULONGLONG>(sizeof buffer, big.size() - offset)) << offset;
        EXPECT_TRUE(
            std::equal(buffer, buffer + read, big.begin() + static_cast<std::ptrdiff_t>(offset)))
            << offset;
        EXPECT_EQ(stream->GetPosition(), offset + read);
    }
    EXPECT_EQ(stream->Write("x", 1, nullptr), STG_E_ACCESSDENIED);

    // Saved again, it holds what it read.
    ASSERT_EQ(StgCreateDocfile(m_path.c_str(), kCreate, writer), S_OK);
    Put(*writer, "Workbook", big);
    ASSERT_EQ(writer->Commit(), S_OK);
    ASSERT_EQ(StgOpenStorage(m_path.c_str(), kRead, file), S_OK);
    std::vector<BYTE> image;
    ASSERT_EQ(file->SaveToMemory(image), S_OK);
    std::unique_ptr<CompoundFile> copy;
    ASSERT_EQ(StgOpenStorageOnMemory(image.data(), image.size(), kRead, copy), S_OK);
    EXPECT_EQ(Get(*copy, "Workbook"), big);
}

// Cut short on disk after it opened, the file fails the reads it can no
// longer answer, and only those.
TEST_F(StorageFile, ReadOnlyFileCutShortAfterOpeningFailsItsReads) {
    std::vector<BYTE> image = SampleImage();
    WriteImage(m_path, image, image.size());
    std::unique_ptr<CompoundFile> file;
    ASSERT_EQ(StgOpenStorage(m_path.c_str(), kRead, file), S_OK);
    std::unique_ptr<StorageStream> stream;
    ASSERT_EQ(file->OpenStream("Workbook", kRead, stream), S_OK);
    std::filesystem::resize_file(m_path, 1024);
    std::vector<BYTE> bytes;
    EXPECT_EQ(stream->ReadAll(bytes), STG_E_READFAULT);
    EXPECT_TRUE(bytes.empty());
    BYTE b = 0;
    ULONG read = 7;
    EXPECT_EQ(stream->Read(&b, 1, &read), STG_E_READFAULT);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(stream->GetPosition(), 0u);
}

TEST_F(StorageFile, EveryTruncationOfAFileFailsToOpen) {
    std::vector<BYTE> image = SampleImage();
    ASSERT_GT(image.size(), 1024u);
    for (size_t cut : {size_t(0), size_t(7), size_t(8), size_t(511), size_t(512), image.size() / 2,
                       image.size() - 512, image.size() - 1}) {
        std::unique_ptr<CompoundFile> file;
        HRESULT hr = StgOpenStorageOnMemory(image.data(), cut, kRead, file);
        EXPECT_TRUE(hr == STG_E_DOCFILECORRUPT || hr == STG_E_FILEALREADYEXISTS)
            << cut << ": 0x" << std::hex << hr;
        EXPECT_EQ(file, nullptr);
        // The same bytes on disk, opened for reading only and for writing.
        WriteImage(m_path, image, cut);
        for (DWORD mode : {kRead, DWORD(STGM_READWRITE)}) {
            EXPECT_EQ(StgOpenStorage(m_path.c_str(), mode, file), hr) << cut << " mode " << mode;
            EXPECT_EQ(file, nullptr);
        }
    }
}

} // namespace
