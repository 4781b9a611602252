// The bitmap-table generator as the build runs it: a list of numbered BMP
// files becomes a C++ table, and every fault of the list is named with its
// line and leaves no output.
#include "tests/platform/settings_sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A whole BMP file of 1 x 1 pixel, 24 bits (58 bytes).
std::string SmallBmp() {
    std::string bytes("BM", 2);
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes += char((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](uint16_t v) {
        bytes += char(v & 0xFF);
        bytes += char(v >> 8);
    };
    put32(58);
    put32(0);
    put32(54);
    put32(40);
    put32(1);
    put32(1);
    put16(1);
    put16(24);
    put32(0);
    put32(4);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    bytes += std::string("\x10\x20\x30\x00", 4);
    return bytes;
}

struct Result {
    int status;
    std::string output;
    std::string messages;
};

Result RunTool(const SettingsSandbox& box, const std::string& list) {
    const std::string listPath = box.Write("res/bitmaps.txt", list);
    const std::string output = box.Path("out.cpp");
    const std::string messages = box.Path("messages.txt");
    std::filesystem::remove(output);
    const std::string command = std::string(BMPTABLE_PATH) + " Test '" + listPath + "' '" + output +
                                "' 2>'" + messages + "'";
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), SettingsSandbox::Read(output), SettingsSandbox::Read(messages)};
}

TEST(BmpTableToolTest, ListedFilesBecomeTableEntries) {
    SettingsSandbox box;
    box.Write("res/pictures/one.bmp", SmallBmp());
    box.Write("res/two.bmp", SmallBmp());
    const Result result =
        RunTool(box, "# pictures\n\n  329 pictures/one.bmp  # sort arrow\n330 two.bmp\n");
    ASSERT_EQ(result.status, 0) << result.messages;
    EXPECT_NE(result.output.find("{329u, kBitmap_Test_329, 58u}"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("{330u, kBitmap_Test_330, 58u}"), std::string::npos);
    EXPECT_NE(result.output.find("BitmapTableRegistration kBitmapRegistration_Test(\"Test\""),
              std::string::npos);
    EXPECT_NE(result.output.find("harbinlow_bitmap_table_Test"), std::string::npos);
    // The bytes are the file's: "BM" first.
    EXPECT_NE(result.output.find("66, 77, 58,"), std::string::npos);
}

TEST(BmpTableToolTest, FaultsAreNamedWithTheirLine) {
    SettingsSandbox box;
    box.Write("res/good.bmp", SmallBmp());
    std::string cut = SmallBmp();
    cut.pop_back();
    box.Write("res/cut.bmp", cut);
    box.Write("res/text.bmp", "not a picture at all, but long enough");
    const struct {
        const char* list;
        const char* message;
    } cases[] = {
        {"1 good.bmp\n1 good.bmp\n", "bitmaps.txt:2: the number 1 appears twice"},
        {"70000 good.bmp\n", "bitmaps.txt:1: the number must be decimal, 0 to 65535: 70000"},
        {"-3 good.bmp\n", "bitmaps.txt:1: the number must be decimal, 0 to 65535: -3"},
        {"\n12\n", "bitmaps.txt:2: expected a number and a file name"},
        {"12 good.bmp extra\n", "bitmaps.txt:1: unexpected text after the file name: extra"},
        {"12 missing.bmp\n", "bitmaps.txt:1: cannot read"},
        {"12 text.bmp\n", "text.bmp is not a BMP file"},
        {"12 cut.bmp\n",
         "cut.bmp is not a whole BMP file (its header states 58 bytes, the file has 57)"},
    };
    for (const auto& c : cases) {
        const Result result = RunTool(box, c.list);
        EXPECT_NE(result.status, 0) << c.list;
        EXPECT_NE(result.messages.find(c.message), std::string::npos) << c.list << "\n"
                                                                      << result.messages;
        EXPECT_FALSE(std::filesystem::exists(box.Path("out.cpp"))) << c.list;
    }
}

} // namespace
