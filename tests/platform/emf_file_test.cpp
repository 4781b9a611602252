// Metafile files read into pictures: the fuzz corpus's cases, each either
// a picture of the frame its header gives or refused as a whole.
#include "platform/gdi.h"
#include "platform/gdi/emf_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The corpus beside this source: tests/fuzz/emf_file.
const std::string kCorpus =
    std::filesystem::path(__FILE__).parent_path().parent_path().string() + "/fuzz/emf_file";

TEST(EmfFileTest, OwnPicturesOpenAndDamagedOnesAreRefused) {
    const struct {
        const char* file;
        bool opens;
        LONG width, height; // of the bounds, in pixels
    } cases[] = {
        {"valid_2x2", true, 2, 2},       {"valid_32bit", true, 3, 1},
        {"top_down", true, 2, 2},        {"truncated", false, 0, 0},
        {"record_count_short", false, 0, 0}, {"record_too_long", false, 0, 0},
        {"bits_outside", false, 0, 0},   {"unknown_record", false, 0, 0},
        {"no_eof", false, 0, 0},         {"nbytes_mismatch", false, 0, 0},
        {"header_only", false, 0, 0},
    };
    for (const auto& c : cases) {
        HENHMETAFILE picture = GetEnhMetaFileA((kCorpus + "/" + c.file).c_str());
        EXPECT_EQ(picture != nullptr, c.opens) << c.file;
        if (!picture)
            continue;
        ENHMETAHEADER header{};
        ASSERT_EQ(GetEnhMetaFileHeader(picture, sizeof header, &header), sizeof header);
        EXPECT_EQ(header.rclBounds.right - header.rclBounds.left + 1, c.width) << c.file;
        EXPECT_EQ(header.rclBounds.bottom - header.rclBounds.top + 1, c.height) << c.file;
        EXPECT_TRUE(DeleteEnhMetaFile(picture));
    }
    EXPECT_EQ(GetEnhMetaFileA((kCorpus + "/missing").c_str()), nullptr);
    EXPECT_EQ(GetEnhMetaFileA(""), nullptr);
    EXPECT_EQ(SetEnhMetaFileBits(0, nullptr), nullptr);
}

} // namespace
