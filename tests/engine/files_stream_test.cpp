/*
 * Exercises a file that works on one stream of a compound storage. Writes gather in the file and
 * reach the stream on Close or in the destructor, while Abort drops them, so the tests compare the
 * stream's bytes before and after each of these calls. Failures take two ways: opening answers
 * false and fills a status, writing to a read-only stream throws. The code and mode conversions
 * that this rests on are checked by tables.
 */
#include "engine/core/files/ws_stream_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The caller owns the storage, while the stream files get a bare pointer to it. Tests therefore
// declare the storage first, so that it is destroyed last.
std::unique_ptr<CompoundFile> NewStorage() {
    std::unique_ptr<CompoundFile> storage;
    EXPECT_EQ(
        StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, storage),
        S_OK);
    return storage;
}

// Opens the stream a second time, even while a CWSStreamFile is still attached to it. An empty
// result stands for an empty stream; a failed open also gives one, but is recorded as a test
// failure.
std::vector<BYTE> StreamBytes(Storage& storage, const char* name) {
    std::unique_ptr<StorageStream> stream;
    std::vector<BYTE> bytes;
    EXPECT_EQ(storage.OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, stream), S_OK) << name;
    if (stream)
        stream->ReadAll(bytes);
    return bytes;
}

constexpr UINT kCreateWrite = WSFILE_MODE_CREATE | WSFILE_MODE_WRITE | WSFILE_SHARE_EXCLUSIVE;

} // namespace

TEST(EngineStreamFileTest, ScodeToOsErrorTable) {
    struct Case {
        // Unsigned, because values such as 0x80030002 do not fit a signed 32-bit HRESULT and would
        // be a narrowing error inside the braces.
        unsigned long sc;
        int os;
    } cases[] = {
        {0, 0},
        {0x80030002, 2},
        {0x80030004, 4},
        {0x80030005, 5},
        {0x80030008, 8},
        {0x80030009, 25},
        {0x8003001D, 29},
        {0x80030050, 80},
        {0x80030057, 87},
        {0x80030070, 112},
        {0x800300FC, 123},
        {0x800300FF, 186},
        {0x80030102, 55},
        {0x80030103, 29},
        {0x80030109, 1},
        {0x80030001, 1},
        {0x80004005, 1},
        {1, 1},
    };
    // Many codes give their low word, as 0x80030070 gives 0x70 = 112. Others do not, as 0x80030009
    // gives 25, and a code from outside the storage range such as 0x80004005 gives 1.
    for (const Case& c : cases)
        EXPECT_EQ(ScodeToOsError(static_cast<HRESULT>(c.sc)), c.os) << std::hex << c.sc;
}

TEST(EngineStreamFileTest, OpenFlagsGiveTheStorageMode) {
    // The lowest hex digit picks the access, the next one the sharing, and 0x1000 adds creation.
    // Sharing 0 and 0x10 both come out as exclusive, so 0x1012 is create, read-write, exclusive.
    struct Case {
        UINT flags;
        DWORD mode;
    } cases[] = {
        {0x0000, STGM_READ | STGM_SHARE_EXCLUSIVE},
        {0x0001, STGM_WRITE | STGM_SHARE_EXCLUSIVE},
        {0x0002, STGM_READWRITE | STGM_SHARE_EXCLUSIVE},
        {0x0010, STGM_READ | STGM_SHARE_EXCLUSIVE},
        {0x0020, STGM_READ | STGM_SHARE_DENY_WRITE},
        {0x0030, STGM_READ | STGM_SHARE_DENY_READ},
        {0x0040, STGM_READ | STGM_SHARE_DENY_NONE},
        {0x1001, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE},
        {0x1012, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE},
        {0x1042, STGM_CREATE | STGM_READWRITE | STGM_SHARE_DENY_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StreamModeFromFlags(c.flags), c.mode) << c.flags;
}

TEST(EngineStreamFileTest, WritesReachTheStreamWholeOnClose) {
    auto storage = NewStorage();
    CWSStreamFile file;
    ASSERT_TRUE(file.CreateStream(storage.get(), "Workbook", kCreateWrite, nullptr));
    EXPECT_STREQ(file.GetFileName(), "Workbook");
    file.Write("headerXXXXtail", 14);
    EXPECT_TRUE(StreamBytes(*storage, "Workbook").empty()); // nothing before Close
    EXPECT_EQ(file.Seek(6, WSFILE_BEGIN), 6);               // the writer patches what it wrote
    // Replaces the four X at offsets 6 to 9. The length stays 14, as the seek to the end confirms.
    file.Write("1234", 4);
    EXPECT_EQ(file.Seek(0, WSFILE_END), 14);
    file.Close();
    std::vector<BYTE> expected = {'h', 'e', 'a', 'd', 'e', 'r', '1',
                                  '2', '3', '4', 't', 'a', 'i', 'l'};
    EXPECT_EQ(StreamBytes(*storage, "Workbook"), expected);
    EXPECT_FALSE(file.IsAttached());
}

TEST(EngineStreamFileTest, AbortedWriteLeavesNoHalfStream) {
    auto storage = NewStorage();
    {
        CWSStreamFile first;
        ASSERT_TRUE(first.CreateStream(storage.get(), "Book", kCreateWrite, nullptr));
        first.Write("complete", 8);
        // Closing puts the eight bytes into the stream, which is then opened again under the same
        // name.
        first.Close();
    }
    CWSStreamFile file;
    ASSERT_TRUE(file.OpenStream(storage.get(), "Book", WSFILE_MODE_READWRITE, nullptr));
    file.Seek(0, WSFILE_END);
    // Appends to the existing content, so the file would be 17 bytes long if it were closed
    // instead of aborted.
    file.Write(" and half", 9);
    file.Abort();
    std::vector<BYTE> complete = {'c', 'o', 'm', 'p', 'l', 'e', 't', 'e'};
    EXPECT_EQ(StreamBytes(*storage, "Book"), complete);

    CWSStreamFile created;
    ASSERT_TRUE(created.CreateStream(storage.get(), "Workbook", kCreateWrite, nullptr));
    created.Write("half", 4);
    created.Abort();
    // CreateStream has already made the stream, so opening it succeeds after the abort, but it
    // holds none of the written bytes.
    EXPECT_TRUE(StreamBytes(*storage, "Workbook").empty());
}

TEST(EngineStreamFileTest, ReadsAndSeeksAReadOnlyStream) {
    auto storage = NewStorage();
    {
        CWSStreamFile writer;
        ASSERT_TRUE(writer.CreateStream(storage.get(), "Workbook", kCreateWrite, nullptr));
        writer.Write("0123456789", 10);
    } // the destructor closes
    CWSStreamFile file;
    ASSERT_TRUE(file.OpenStream(storage.get(), "Workbook", WSFILE_MODE_READ, nullptr));
    char buffer[16] = {};
    // Here an offset from the end is added, 10 - 3 = 7, so the sign is the reverse of the one
    // CWSMemFile takes.
    EXPECT_EQ(file.Seek(-3, WSFILE_END), 7);
    // Asking for more than is left gives a short read and no exception, unlike the memory file.
    EXPECT_EQ(file.Read(buffer, 16), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(file.GetPosition(), 10);
    try {
        file.Write("x", 1);
        ADD_FAILURE() << "wrote to a read-only stream";
    } catch (const CWSFileException& e) {
        EXPECT_EQ(e.m_osError, 5);
        EXPECT_STREQ(e.m_fileName, "Workbook");
    }
}

TEST(EngineStreamFileTest, FailedOpensFillTheStatus) {
    auto storage = NewStorage();
    CWSStreamFile file;
    CWSFileStatus status;
    EXPECT_FALSE(file.OpenStream(storage.get(), "Workbook", WSFILE_MODE_READ, &status));
    EXPECT_EQ(status.m_osError, 2);
    EXPECT_EQ(status.m_cause, CAUSE_FILE_NOT_FOUND);
    EXPECT_STREQ(status.m_fileName, "Workbook");

    // The same object can be used again after a failed open.
    ASSERT_TRUE(file.CreateStream(storage.get(), "Workbook", kCreateWrite, nullptr));
    file.Close();
    CWSStreamFile again;
    // The stream exists and the flags lack WSFILE_MODE_CREATE, so it is not replaced and the error
    // is 80, file exists.
    EXPECT_FALSE(again.CreateStream(storage.get(), "Workbook", WSFILE_MODE_WRITE, &status));
    EXPECT_EQ(status.m_osError, 80);
    // Open gets a name but no storage, and answers false although the storage holds a stream of
    // that name.
    EXPECT_FALSE(again.Open("Workbook", WSFILE_MODE_READ, &status));
}
