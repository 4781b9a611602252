// The loader's record stream reads the file ahead in blocks: records and
// strings that straddle a block's end, jumps inside and outside the block,
// and streams cut anywhere read as they would record by record.
#include "engine/core/biff/record_stream.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/files/ws_mem_file.h"
#include "engine/core/framework/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace record_stream_test {
std::unique_ptr<CWSMemFile> MemFile(const std::string& stream) {
    auto file = std::make_unique<CWSMemFile>();
    file->Write(stream.data(), static_cast<UINT>(stream.size()));
    file->Seek(0, 0);
    return file;
}

struct Written {
    WORD number;
    std::string body;
    LONG header = 0; // where its header starts
};

// Records of every size up to the largest, in both header forms: record
// numbers the native code table knows with a variable length.
std::vector<Written> SomeRecords(std::mt19937& random) {
    const WORD numbers[] = {0x0204, 0x0006, 0x0018, 0x0031, 0x00E0};
    std::vector<Written> records;
    for (int i = 0; i < 400; ++i) {
        const int length =
            i % 37 == 0 ? CWBRecordStream::kMaxBody : static_cast<int>(random() % 700);
        std::string body(static_cast<size_t>(length), '\0');
        for (char& c : body)
            c = static_cast<char>(random());
        records.push_back({numbers[random() % 5], body});
    }
    return records;
}

std::string Write(std::vector<Written>& records, bool native) {
    CWBRecordWriter out(native);
    for (Written& record : records) {
        out.Begin(record.number);
        record.header = out.HeaderPosition();
        out.Bytes(record.body.data(), static_cast<int>(record.body.size()));
        out.Finish();
    }
    return out.Data();
}

std::string Body(CWBRecordStream& in) {
    std::string body(static_cast<size_t>(in.Remaining()), '\0');
    in.Bytes(body.data(), in.Remaining());
    return body;
}

TEST(RecordStreamTest, RecordsAcrossBlocksAndJumpsReadAsWritten) {
    std::mt19937 random(7);
    for (bool native : {false, true}) {
        SCOPED_TRACE(native);
        std::vector<Written> records = SomeRecords(random);
        const std::string stream = Write(records, native);
        ASSERT_GT(stream.size(), 3u * 64 * 1024); // several blocks
        auto file = MemFile(stream);
        CWBRecordStream in(*file, native);
        for (const Written& record : records) {
            ASSERT_TRUE(in.Next());
            EXPECT_EQ(in.HeaderPosition(), record.header);
            EXPECT_EQ(in.Number(), record.number);
            EXPECT_EQ(Body(in), record.body);
        }
        EXPECT_FALSE(in.Next());
        EXPECT_EQ(in.Tell(), static_cast<LONG>(stream.size()));
        // Jumps back and forth, near ones inside the block read ahead.
        for (int i = 0; i < 300; ++i) {
            const size_t at = i % 3 == 0 ? random() % records.size() : (i * 7) % records.size();
            in.SeekTo(records[at].header);
            ASSERT_TRUE(in.Next());
            EXPECT_EQ(in.Number(), records[at].number);
            EXPECT_EQ(Body(in), records[at].body);
        }
    }
}

TEST(RecordStreamTest, AStringContinuesAcrossRecordsAndBlocks) {
    // A 16-bit string long enough for several CONTINUE records, after a
    // filler that puts its start near a block's end.
    std::u16string text;
    for (int i = 0; i < 30'000; ++i)
        text.push_back(static_cast<char16_t>(0x400 + i % 200));
    CWBRecordWriter out(false);
    out.Begin(0x0204);
    out.Bytes(std::string(8'000, 'x').data(), 8'000);
    for (int i = 0; i < 7; ++i) {
        out.Begin(0x0204);
        out.Bytes(std::string(8'100, 'y').data(), 8'100);
    }
    out.Begin(0x0204);
    out.U16(static_cast<WORD>(text.size()));
    out.String(text);
    out.Finish();
    auto file = MemFile(out.Data());
    CWBRecordStream in(*file, false);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(in.Next());
    ASSERT_TRUE(in.Next());
    const int length = in.U16();
    EXPECT_EQ(in.ReadString(length), text);
    EXPECT_FALSE(in.Next());
}

TEST(RecordStreamTest, AStreamCutAnywhereEndsOnABoundaryOrFails) {
    std::mt19937 random(11);
    std::vector<Written> records = SomeRecords(random);
    records.resize(60);
    const std::string stream = Write(records, false);
    std::vector<LONG> boundaries;
    for (const Written& record : records)
        boundaries.push_back(record.header);
    boundaries.push_back(static_cast<LONG>(stream.size()));
    for (size_t cut = 0; cut <= stream.size(); cut += 1 + random() % 97) {
        auto file = MemFile(stream.substr(0, cut));
        CWBRecordStream in(*file, false);
        size_t read = 0;
        bool failed = false;
        try {
            while (in.Next()) {
                EXPECT_EQ(Body(in), records[read].body);
                ++read;
            }
        } catch (const CWSFileException&) {
            failed = true;
        }
        const bool onBoundary = std::find(boundaries.begin(), boundaries.end(),
                                          static_cast<LONG>(cut)) != boundaries.end();
        EXPECT_EQ(failed, !onBoundary) << cut;
    }
}
} // namespace record_stream_test
