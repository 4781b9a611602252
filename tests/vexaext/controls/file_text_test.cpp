// GetFileText: the whole file up to its first zero byte.
#include "VexaExt/lists/FileText.h"
#include "tests/sundry/frame_sandbox.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(FileTextTest, AMissingFileGivesNothingAndAZeroByteEndsTheText) {
    FrameSandbox sandbox;
    EXPECT_EQ(GetFileText(sandbox.Path("missing.txt").c_str()), "");
    const std::string path = sandbox.Path("zero.bin");
    std::ofstream(path, std::ios::binary) << std::string("=ABC,tip\r\n\0after", 16);
    EXPECT_EQ(GetFileText(path.c_str()), "=ABC,tip\r\n");
}

} // namespace
