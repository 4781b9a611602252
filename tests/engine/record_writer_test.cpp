// The record writer: header forms, CONTINUE splitting, the shared-string
// table, RK choice and cell runs, merged-area chunks. Splitting is held
// against the loader's record stream, which reads across CONTINUE.
#include "engine/core/biff/cell_writer.h"
#include "engine/core/biff/record_stream.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/biff/sst_writer.h"
#include "engine/core/files/ws_mem_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes records into memory and checks the bytes that come out. Small outputs are compared whole
// as hex text; longer Excel 97 streams are cut into records by their headers, and single fields
// are picked out of the bodies. The shared-string table, the cell runs and the merged areas all
// write through the same record writer, so its splitting into CONTINUE records shows in their
// tests too. One test hands the output to the loader's stream instead, to see that the split texts
// join up again.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Low byte first: 2C 01 gives 0x2C + 0x01 * 256 = 300. The casts keep bytes above 0x7F from
// turning negative. The caller must make sure that both bytes exist.
int U16At(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}
// The high half is widened before the shift, because a word such as 0xC014 moved up 16 bits would
// not fit a signed int.
DWORD U32At(const std::string& s, size_t at) {
    return static_cast<DWORD>(U16At(s, at)) | (static_cast<DWORD>(U16At(s, at + 2)) << 16);
}

// Excel 97 records of a stream: number, body and header position.
struct Record {
    int number;
    std::string body;
    // Offset of the four-byte header, so the body starts at position + 4.
    size_t position;
};
// Steps from header to header by 4 plus the length, so CONTINUE records come out as entries of
// their own. Native streams have other headers and cannot be read this way. Fewer than four bytes
// at the end are ignored.
std::vector<Record> Records(const std::string& stream) {
    std::vector<Record> records;
    for (size_t at = 0; at + 4 <= stream.size();) {
        const int length = U16At(stream, at + 2);
        records.push_back(
            {U16At(stream, at), stream.substr(at + 4, static_cast<size_t>(length)), at});
        at += 4 + static_cast<size_t>(length);
    }
    return records;
}

// A memory file holding the stream, for the loader's record stream.
std::unique_ptr<CWSMemFile> MemFile(const std::string& stream) {
    auto file = std::make_unique<CWSMemFile>();
    file->Write(stream.data(), static_cast<UINT>(stream.size()));
    // Writing leaves the file position at the end; without the seek the reader would start there
    // and find no record.
    file->Seek(0, 0);
    return file;
}

TEST(RecordWriterTest, NativeHeadersUseCodesAndLengthBytes) {
    CWBRecordWriter out(true);
    out.Begin(0x0809); // fixed length 8: code only
    out.U16(0x0600);
    out.U16(5);
    out.U32(6);
    out.Begin(0x0031); // variable, short body: one length byte
    out.U16(7);
    out.Begin(0x0031); // variable, long body: 0xFF and a u16
    for (int i = 0; i < 300; ++i)
        out.U8(0);
    out.Finish();
    const std::string& data = out.Data();
    // The slice ends inside the second record, whose last byte opens the next slice. The sizes add
    // up as 1 + 8, 2 + 2 and 4 + 300 bytes, and 2C 01 is the length 300.
    EXPECT_EQ(Hex(data.substr(0, 12)), "09 00 06 05 00 06 00 00 00 31 02 07");
    EXPECT_EQ(Hex(data.substr(12, 5)), "00 31 FF 2C 01");
    EXPECT_EQ(data.size(), 17u + 300u);
}

// A fixed-length record has no length in its header, so a reader would take 8 bytes whatever was
// written. Only 2 are given here, which Finish can tell once the body is complete.
TEST(RecordWriterTest, NativeFixedRecordOfWrongLengthIsRefused) {
    CWBRecordWriter out(true);
    out.Begin(0x0809);
    out.U16(0x0600);
    EXPECT_THROW(out.Finish(), std::logic_error);
}

TEST(RecordWriterTest, LongBytesContinueAndPatchesLand) {
    CWBRecordWriter out(false);
    out.Begin(0x0085);
    out.U32(0);
    std::string bytes(9'000, 'x');
    out.Bytes(bytes.data(), static_cast<int>(bytes.size()));
    out.Finish();
    // The position counts from the start of the stream, so 4 is the first body byte after the
    // header: the zero written by U32 above.
    out.PatchU32(4, 0x11223344);
    std::vector<Record> records = Records(out.Data());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].body.size(), 8'224u);
    EXPECT_EQ(records[1].number, 0x003C);
    EXPECT_EQ(records[1].body.size(), 9'004u - 8'224u);
    EXPECT_EQ(U32At(records[0].body, 0), 0x11223344u);
}

// SST bucket counts: (distinct texts, buckets, strings per bucket).
TEST(RecordWriterTest, SstBucketsFollowTheDistinctCount) {
    struct Case {
        int distinct;
        int buckets;
        int perBucket;
    };
    // 100 texts at 15 a bucket need 7 buckets, the last holding 10. 5'000 texts at 40 fill 125 of
    // the 127 buckets; the two left over name no text, so the loop below stops before them.
    for (Case c : {Case{0, 1, 8}, Case{3, 1, 8}, Case{100, 7, 15}, Case{5'000, 127, 40}}) {
        SCOPED_TRACE(c.distinct);
        CWBSstWriter sst;
        for (int n = 0; n < c.distinct; ++n)
            sst.Add(u"t" + std::u16string(1, static_cast<char16_t>(0x100 + n)));
        sst.Add(u"t\x100"); // a repeat counts but adds no text
        CWBRecordWriter out(false);
        sst.Write(out);
        std::vector<Record> records = Records(out.Data());
        const Record& ext = records.back();
        ASSERT_EQ(ext.number, 0x00FF);
        EXPECT_EQ(U16At(ext.body, 0), c.perBucket);
        EXPECT_EQ(ext.body.size(), 2u + 8u * static_cast<size_t>(c.buckets));
        EXPECT_EQ(U32At(records[0].body, 0), static_cast<DWORD>(c.distinct + 1));
        // In the case of 0 texts the extra Add is the first one and not a repeat, so the table
        // then holds one text.
        EXPECT_EQ(U32At(records[0].body, 4), static_cast<DWORD>(std::max(c.distinct, 1)));
        // Every bucket names the length word of its first text.
        for (int b = 0; b < c.buckets && b * c.perBucket < c.distinct; ++b) {
            // A bucket entry takes 8 bytes after the 2-byte count and begins with a position in
            // the whole stream. Every text has two characters, hence the length word 2.
            const DWORD position = U32At(ext.body, 2 + 8 * static_cast<size_t>(b));
            EXPECT_EQ(U16At(out.Data(), position), 2);
        }
    }
}

TEST(RecordWriterTest, SstWithoutTextsWritesZerosAndOneEmptyBucket) {
    CWBSstWriter sst;
    CWBRecordWriter out(false);
    sst.Write(out);
    // The string table holds two zero counts in 8 bytes. The index record has 10: the bucket size
    // 8 and one entry of zeros.
    EXPECT_EQ(Hex(out.Data()),
              "FC 00 08 00 00 00 00 00 00 00 00 00 FF 00 0A 00 08 00 00 00 00 00 00 00 00 00");
}

TEST(RecordWriterTest, LongFirstSstTextStartsInItsOwnContinue) {
    CWBSstWriter sst;
    std::u16string text(5'000, u'\x416');
    sst.Add(text);
    CWBRecordWriter out(false);
    sst.Write(out);
    std::vector<Record> records = Records(out.Data());
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].body.size(), 8u);
    EXPECT_EQ(records[1].number, 0x003C);
    // 3 bytes of length and flags plus 4'110 characters of two bytes make 8'223. The one byte left
    // of 8'224 cannot hold half a character, so the other 890 go on in the next record, after a
    // flag byte of their own.
    EXPECT_EQ(records[1].body.size(), 8'223u);
    EXPECT_EQ(Hex(records[1].body.substr(0, 3)), "88 13 01");
    EXPECT_EQ(records[2].number, 0x003C);
    EXPECT_EQ(records[2].body.size(), 1u + 890u * 2u);
    EXPECT_EQ(records[2].body[0], 1);
    EXPECT_EQ(U32At(records[3].body, 2), records[1].position + 4);
    EXPECT_EQ(U16At(records[3].body, 6), 4);
}

// Long texts of both widths and short ones read back through the loader's
// stream across every CONTINUE.
TEST(RecordWriterTest, SstTextsReadBackAcrossContinues) {
    // The first text needs two bytes a character and the second fits in one; at 10'000 and 9'000
    // bytes both are longer than a record can hold.
    const std::vector<std::u16string> texts = {std::u16string(5'000, u'\x42F'),
                                               std::u16string(9'000, u'\xE9'), u"short", u"tail"};
    CWBSstWriter sst;
    for (const auto& text : texts)
        sst.Add(text);
    CWBRecordWriter out(false);
    sst.Write(out);
    auto file = MemFile(out.Data());
    CWBRecordStream in(*file, false);
    ASSERT_TRUE(in.Next());
    ASSERT_EQ(in.Number(), 0x00FC);
    EXPECT_EQ(in.U32(), 4u);
    ASSERT_EQ(in.U32(), 4u);
    for (const auto& text : texts) {
        const int length = in.U16();
        EXPECT_EQ(in.ReadString(length), text);
    }
}

// The cell writer asks for each text cell's number in the order the table's
// walk added them; a cell out of that order is looked up by its text.
TEST(RecordWriterTest, SstGivesCellNumbersBackInTheOrderAdded) {
    CWBSstWriter sst;
    int cells[3];
    // The addresses serve as identities only. There is no cell behind them, so the table must not
    // look into one.
    const auto* a = reinterpret_cast<const CWBCell*>(&cells[0]);
    const auto* b = reinterpret_cast<const CWBCell*>(&cells[1]);
    const auto* c = reinterpret_cast<const CWBCell*>(&cells[2]);
    EXPECT_EQ(sst.AddCell(a, u"one"), 0u);
    EXPECT_EQ(sst.AddCell(b, u"two"), 1u);
    EXPECT_EQ(sst.AddCell(c, u"one"), 0u);
    EXPECT_EQ(sst.Total(), 3u);
    EXPECT_EQ(sst.NumberOfCell(a), 0);
    // A mismatch does not move the table's place in the list: b is still next afterwards, and then
    // c is found.
    EXPECT_EQ(sst.NumberOfCell(c), -1); // b comes first
    EXPECT_EQ(sst.NumberOfCell(b), 1);
    EXPECT_EQ(sst.NumberOfCell(c), 0);
    EXPECT_EQ(sst.NumberOfCell(c), -1); // every cell was asked for
}

TEST(RecordWriterTest, RkChoosesTheHighWordThenTheInteger) {
    struct Case {
        double value;
        bool rk;
        DWORD expected;
    };
    // 3 fits in the upper bits of its double and is stored as they are. 123'456'789 does not, so
    // it becomes the integer 0x075BCD15 shifted left by 2 with bit 1 set, 0x1D6F3456.
    // 1'000'000'000 is too large for the 30-bit signed integer.
    for (Case c : {Case{3, true, 0x40080000}, Case{2.25, true, 0x40020000},
                   Case{123'456'789, true, 0x1D6F3456}, Case{-5, true, 0xC0140000},
                   Case{-123'456'789, true, 0xE290CBAE}, Case{1'000'000'000, false, 0},
                   Case{0.1, false, 0}, Case{536'870'912.5, false, 0}}) {
        SCOPED_TRACE(c.value);
        DWORD rk = 0;
        ASSERT_EQ(EncodeRk(c.value, rk), c.rk);
        if (c.rk) {
            EXPECT_EQ(rk, c.expected);
        }
    }
}

TEST(RecordWriterTest, AdjacentNumbersAndBlanksFormRunsAndGapsEndThem) {
    CWBRecordWriter out(false);
    {
        CWBCellRunWriter row(out, 0);
        row.Number(0, 15, 1);
        row.Number(1, 16, 2);
        row.Number(2, 15, 3);
        row.Number(4, 15, 7);   // after a gap: a lone RK
        row.Number(5, 15, 1e9); // NUMBER, ends nothing it could join
        row.Blank(6, 20);
        row.Blank(7, 21);
        row.Blank(9, 22); // after a gap: a lone BLANK
        // No later cell has ended the last run, so it is still pending until this call.
        row.Flush();
    }
    std::vector<Record> records = Records(out.Data());
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].number, 0x00BD);
    // Row 0 and first column 0, then a format and an RK for each cell, then last column 2. Each
    // cell keeps its own format, so the change from 15 to 16 does not end the run.
    EXPECT_EQ(Hex(records[0].body),
              "00 00 00 00 0F 00 00 00 F0 3F 10 00 00 00 00 40 0F 00 00 00 08 40 02 00");
    EXPECT_EQ(records[1].number, 0x027E);
    EXPECT_EQ(U16At(records[1].body, 2), 4);
    EXPECT_EQ(records[2].number, 0x0203);
    EXPECT_EQ(records[3].number, 0x00BE);
    EXPECT_EQ(Hex(records[3].body), "00 00 06 00 14 00 15 00 07 00");
    EXPECT_EQ(records[4].number, 0x0201);
    EXPECT_EQ(Hex(records[4].body), "00 00 09 00 16 00");
}

TEST(RecordWriterTest, MergedAreasGoInRecordsOfAtMost1027) {
    struct Case {
        size_t areas;
        std::vector<int> counts;
    };
    // 1'027 areas take 2 + 8 * 1'027 = 8'218 bytes; one more would make 8'226 and pass the limit
    // of 8'224. No areas give no record at all.
    for (const Case& c : {Case{0, {}}, Case{1'027, {1'027}}, Case{1'500, {1'027, 473}}}) {
        SCOPED_TRACE(c.areas);
        std::vector<CWBMergedCellsArea> areas;
        for (size_t n = 0; n < c.areas; ++n)
            areas.push_back({static_cast<WORD>(2 * n), static_cast<WORD>(2 * n + 1), 0, 1});
        CWBRecordWriter out(false);
        WriteMergedCells(out, areas);
        std::vector<Record> records = Records(out.Data());
        ASSERT_EQ(records.size(), c.counts.size());
        WORD nextRow = 0;
        for (size_t r = 0; r < records.size(); ++r) {
            EXPECT_EQ(records[r].number, 0x00E5);
            ASSERT_EQ(U16At(records[r].body, 0), c.counts[r]);
            EXPECT_EQ(records[r].body.size(), 2u + 8u * static_cast<size_t>(c.counts[r]));
            // The areas start two rows apart, so the second record of the 1'500 must begin at row
            // 2'054; a lost or repeated area at the seam would show here.
            EXPECT_EQ(U16At(records[r].body, 2), nextRow);
            nextRow = static_cast<WORD>(nextRow + 2 * c.counts[r]);
        }
    }
}

} // namespace
