/*
 * Exercises a file kept in a global memory block, where a little-endian four-byte length word
 * stands before the data. Helpers build such blocks, plain or scrambled, hand them to CWSMemFile
 * and copy the raw bytes back out, so both the file's view and the block itself can be compared. A
 * block that a test passes in stays with the test, which frees it after the file is gone; a block
 * the file made itself is handed over by Detach. Bad length words and moves past the end must end
 * in CWSFileException.
 */
#include "engine/core/files/template_mask.h"
#include "engine/core/files/ws_mem_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Yields 3, 10, 17 and so on modulo 256. Since 7 is odd the run repeats only after 256 bytes, so a
// shifted or reversed copy shows up as a difference.
std::vector<BYTE> Pattern(std::size_t n) {
    std::vector<BYTE> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<BYTE>(i * 7 + 3);
    return bytes;
}

// The caller owns the returned handle and has to free it. A movable block has no fixed address,
// hence the lock around the copy.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// Takes the whole block by GlobalSize, so the length word and any room behind the data are part of
// the result.
std::vector<BYTE> BytesOf(HGLOBAL block) {
    const auto* p = static_cast<const BYTE*>(GlobalLock(block));
    std::vector<BYTE> bytes(p, p + GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// The form templates' layout, made the way their writer does: masked
// length word, data back to front and masked.
std::vector<BYTE> Scramble(const std::vector<BYTE>& data, std::size_t slack = 0) {
    // Slack bytes keep the plain 0x5A behind the data, so a reader must find the end from the
    // length word and not from the block size. Seven bytes with a slack of 3 make a block of 14.
    std::vector<BYTE> block(4 + data.size() + slack, 0x5A);
    auto length = static_cast<DWORD>(data.size());
    for (int i = 0; i < 4; ++i)
        block[i] = static_cast<BYTE>(length >> (8 * i)) ^ kTemplateScrambleMask;
    for (std::size_t i = 0; i < data.size(); ++i)
        block[4 + i] = data[data.size() - 1 - i] ^ kTemplateScrambleMask;
    return block;
}

std::vector<BYTE> ReadAll(CWSMemFile& file) {
    std::vector<BYTE> bytes(file.GetDataSize());
    file.Seek(0, WSFILE_BEGIN);
    // An empty file skips the read, since data() of an empty vector may be null. Otherwise the
    // file is left positioned at its end.
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// A position error comes from the file's own check and not from the system, so it carries -1 as
// system error and an empty name.
void ExpectEndOfFile(const std::function<void()>& body) {
    try {
        body();
        ADD_FAILURE() << "no exception";
    } catch (const CWSFileException& e) {
        EXPECT_EQ(e.m_cause, CAUSE_END_OF_FILE);
        EXPECT_EQ(e.m_osError, -1);
        EXPECT_STREQ(e.m_fileName, "");
    }
}

} // namespace

TEST(EngineMemFileTest, FiveThousandBytesAllocateFourThenEightKilobytes) {
    CWSMemFile file;
    std::vector<SIZE_T> sizes;
    auto data = Pattern(1000);
    for (int i = 0; i < 5; ++i) {
        file.Write(data.data(), 1000);
        // Sizes are noted when they change, one entry for each growth. Four writes need 4004 bytes
        // with the length word and fit in 4096; the fifth needs 5004.
        if (sizes.empty() || sizes.back() != file.GetAllocatedSize())
            sizes.push_back(file.GetAllocatedSize());
    }
    EXPECT_EQ(sizes, (std::vector<SIZE_T>{4096, 8192}));
}

TEST(EngineMemFileTest, GrowthDoublesUpToSixtyFourKilobytes) {
    CWSMemFile file;
    std::vector<SIZE_T> steps;
    SIZE_T last = 0;
    auto data = Pattern(1000);
    for (int i = 0; i < 200; ++i) {
        file.Write(data.data(), 1000);
        if (file.GetAllocatedSize() != last) {
            steps.push_back(file.GetAllocatedSize() - last);
            last = file.GetAllocatedSize();
        }
    }
    // Each step equals the size reached so far until the step is 65536, where it stays. The sum is
    // 262144, the first size that holds 200004 bytes; the one before was 196608.
    EXPECT_EQ(steps, (std::vector<SIZE_T>{4096, 4096, 8192, 16384, 32768, 65536, 65536, 65536}));
    EXPECT_EQ(file.GetDataSize(), 200000u);

    // One large write grows the same way.
    CWSMemFile whole;
    auto big = Pattern(200000);
    whole.Write(big.data(), 200000);
    EXPECT_EQ(whole.GetAllocatedSize(), 262144u);
}

TEST(EngineMemFileTest, DetachedBlockReadsBackExactly) {
    auto data = Pattern(5000);
    CWSMemFile writer;
    writer.Write(data.data(), 3000);
    writer.Write(data.data() + 3000, 2000);
    // From here on the test owns the block and has to free it.
    HGLOBAL block = writer.Detach();
    ASSERT_NE(block, nullptr);
    auto raw = BytesOf(block);
    // 5000 is 0x1388, stored as 88 13 00 00. The word counts the data without its own four bytes.
    EXPECT_EQ(raw[0] | raw[1] << 8 | raw[2] << 16 | raw[3] << 24, 5000);

    {
        CWSMemFile reader(block, 0);
        EXPECT_EQ(reader.GetDataSize(), 5000u);
        EXPECT_EQ(ReadAll(reader), data);
        // ReadAll left the position at 5000, so a single further byte is already too much.
        ExpectEndOfFile([&] {
            BYTE extra;
            reader.Read(&extra, 1);
        });
    }
    EXPECT_EQ(BytesOf(block), raw); // the caller's block
    GlobalFree(block);
}

TEST(EngineMemFileTest, ReservedBytesAreSkipped) {
    // The length 7 counts the two reserved 0xEE bytes and the five letters. The two zeros at the
    // end lie outside it.
    std::vector<BYTE> block = {7, 0, 0, 0, 0xEE, 0xEE, 'a', 'b', 'c', 'd', 'e', 0, 0};
    HGLOBAL handle = BlockOf(block);
    CWSMemFile file(handle, 2);
    EXPECT_EQ(ReadAll(file), (std::vector<BYTE>{'a', 'b', 'c', 'd', 'e'}));
    GlobalFree(handle);
}

TEST(EngineMemFileTest, SeekingStaysInsideTheData) {
    CWSMemFile file;
    file.Write("0123456789", 10);
    EXPECT_EQ(file.Seek(0, WSFILE_END), 10);
    // An offset from the end counts backwards here: 10 - 3 = 7. That is why -1 from the end is
    // refused below, as it would mean 11.
    EXPECT_EQ(file.Seek(3, WSFILE_END), 7);
    EXPECT_EQ(file.Seek(4, WSFILE_CURRENT), 4); // every other origin is from the start
    EXPECT_EQ(file.GetPosition(), 4);
    ExpectEndOfFile([&] { file.Seek(-1, WSFILE_BEGIN); });
    ExpectEndOfFile([&] { file.Seek(11, WSFILE_BEGIN); });
    ExpectEndOfFile([&] { file.Seek(-1, WSFILE_END); });
    file.Seek(8, WSFILE_BEGIN);
    char two[3] = {};
    // Two bytes are left from position 8, so asking for three throws. The next read still gets
    // both, which needs a failed read to leave the position alone.
    ExpectEndOfFile([&] { file.Read(two, 3); });
    EXPECT_EQ(file.Read(two, 2), 2u);
    EXPECT_EQ(std::string(two, 2), "89");
}

TEST(EngineMemFileTest, ScrambledBlocksRestoreAndLeaveTheCallerBlockAlone) {
    // Covers nothing to reverse (0 and 1), odd lengths with a middle byte, even ones, and one byte
    // more than 4096.
    for (std::size_t length : {0u, 1u, 2u, 7u, 8u, 4097u}) {
        auto data = Pattern(length);
        auto scrambled = Scramble(data, 3);
        HGLOBAL block = BlockOf(scrambled);
        for (int load = 0; load < 2; ++load) { // a template can be loaded twice
            CWSMemFile file(block, CWSMemFile::kScrambled);
            EXPECT_EQ(file.GetDataSize(), length);
            EXPECT_EQ(ReadAll(file), data) << length;
        }
        EXPECT_EQ(BytesOf(block), scrambled) << length;
        GlobalFree(block);
    }
}

TEST(EngineMemFileTest, LengthWordOutsideTheBlockIsRefused) {
    struct Case {
        std::vector<BYTE> block;
        int reserved;
    } cases[] = {
        {{9, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 0}, // longer than the block
        {{0xFF, 0xFF, 0xFF, 0xFF, 1, 2}, 0},       // far longer
        {{1, 0, 0, 0, 1, 2, 3, 4}, 2},             // shorter than the reserved bytes
        {{1, 2}, 0},                               // no room for the word
        {Scramble(Pattern(5)), 0},                 // masked word read plainly
    };
    for (const Case& c : cases) {
        HGLOBAL block = BlockOf(c.block);
        try {
            CWSMemFile file(block, c.reserved);
            ADD_FAILURE() << "accepted";
        } catch (const CWSFileException& e) {
            EXPECT_EQ(e.m_cause, CAUSE_INVALID_FILE);
        }
        GlobalFree(block);
    }
    auto longScrambled = Scramble(Pattern(5));
    // Flipping a bit under the mask flips the same bit of the plain value: 5 ^ 0x10 = 21.
    longScrambled[0] ^= 0x10; // masked length 21 in a block of 9
    HGLOBAL block = BlockOf(longScrambled);
    EXPECT_THROW(CWSMemFile(block, CWSMemFile::kScrambled), CWSFileException);
    GlobalFree(block);
}

TEST(EngineMemFileTest, WritingOverACallerBlockGrowsIt) {
    std::vector<BYTE> start = {3, 0, 0, 0, 'a', 'b', 'c'};
    HGLOBAL block = BlockOf(start);
    {
        CWSMemFile file(block, 0);
        file.Seek(0, WSFILE_END);
        file.Write("defg", 4);
        // The data grows from 3 to 7 bytes, yet the handle must stay the same, because the caller
        // still holds and frees the old one.
        HGLOBAL same = file.Detach();
        EXPECT_EQ(same, block);
    }
    auto bytes = BytesOf(block);
    // Compares the length word and seven data bytes; the grown block may be larger than that.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 11),
              (std::vector<BYTE>{7, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g'}));
    GlobalFree(block);
}
