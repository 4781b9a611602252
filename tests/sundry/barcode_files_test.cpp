// The PostScript exports of a PDF417 symbol.
#include "Sundry/Sundry.h"
#include "private_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace sundry;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const CString& path) {
    std::ifstream in(path.GetString(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

CString InPrivateDir(const char* name) {
    return CString((sundry_test::PrivateDir() / name).string().c_str());
}

TEST(BarcodeFilesTest, PostScriptPaintsTheSymbolAsOneBitImage) {
    struct Case {
        const char* name;
        bool macro;
    } cases[] = {{"plain.ps", false}, {"macro.ps", true}};
    for (const Case& c : cases) {
        CString ps = InPrivateDir(c.name);
        int result = c.macro ? CreateMacroPDF417Barcode("Return page 1 of 3", 0, 3, "X", ps)
                             : CreatePDF417Barcode("Return page 1 of 3", ps);
        ASSERT_EQ(result, 0) << c.name;
        std::vector<std::string> lines = Lines(ps);
        ASSERT_GE(lines.size(), 5u) << c.name;
        int columns = 0, rowsTimes3 = 0;
        ASSERT_EQ(std::sscanf(lines[0].c_str(), "%d %d scale", &columns, &rowsTimes3), 2)
            << lines[0];
        int rows = rowsTimes3 / 3;
        EXPECT_EQ(lines[1], std::to_string(columns) + " " + std::to_string(rows) + " 1 [" +
                                std::to_string(columns) + " 0 0 -" + std::to_string(rows) + " 0 " +
                                std::to_string(rows) + "]{<")
            << c.name;
        EXPECT_EQ(lines[lines.size() - 2], ">}image");
        EXPECT_EQ(lines.back(), "showpage");
        // Hex lines of (bit columns / 8 + 1) bytes, the last one shorter or equal.
        size_t perLine = static_cast<size_t>(columns / 8 + 1) * 2;
        size_t hexChars = 0;
        for (size_t i = 2; i + 2 < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), perLine);
            if (i + 3 < lines.size()) {
                EXPECT_EQ(lines[i].size(), perLine);
            }
            EXPECT_EQ(lines[i].find_first_not_of("0123456789ABCDEF"), std::string::npos);
            hexChars += lines[i].size();
        }
        EXPECT_EQ(hexChars, static_cast<size_t>((columns - 1) / 8 + 1) * rows * 2) << c.name;
        if (c.macro) {
            EXPECT_EQ(columns, 307);
            EXPECT_EQ(rows, 50);
        }
    }
}

TEST(BarcodeFilesTest, MacroWidensOnlyWhenTheRectangleIsFull) {
    std::string small(200, 'a');
    std::string large(800, 'b');
    for (const std::string* text : {&small, &large}) {
        CString ps = InPrivateDir("widen.ps");
        ASSERT_EQ(CreateMacroPDF417Barcode(CString(text->c_str()), 2, 3, "X", ps), 0);
        int columns = 0, rowsTimes3 = 0;
        ASSERT_EQ(std::sscanf(Lines(ps)[0].c_str(), "%d %d scale", &columns, &rowsTimes3), 2);
        EXPECT_EQ(rowsTimes3, 150);
        if (text == &small)
            EXPECT_EQ(columns, 307);
        else
            EXPECT_GT(columns, 307);
    }
}

TEST(BarcodeFilesTest, EmptyNameGetsATemporaryFileWithoutExtension) {
    CString ps;
    ASSERT_EQ(CreatePDF417Barcode("temporary", ps), 0);
    ASSERT_FALSE(ps.IsEmpty());
    fs::path path(ps.GetString());
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(path.filename().string()[0], '~');
    EXPECT_EQ(path.extension().string(), "");
    fs::remove(path);
}

TEST(BarcodeFilesTest, TooLongTextWritesNothing) {
    std::string text(5421, 'Q');
    CString ps = InPrivateDir("too-long.ps");
    EXPECT_EQ(CreatePDF417Barcode(CString(text.c_str()), ps), 1);
    EXPECT_EQ(CreateMacroPDF417Barcode(CString(text.c_str()), 0, 1, "X", ps), 1);
    EXPECT_FALSE(fs::exists(ps.GetString()));
    CString unnamed;
    EXPECT_EQ(CreatePDF417Barcode(CString(text.c_str()), unnamed), 1);
    EXPECT_TRUE(unnamed.IsEmpty());
}

} // namespace
