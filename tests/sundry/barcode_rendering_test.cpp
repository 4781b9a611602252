// Rendering PostScript into BMP files through the system's Ghostscript, and
// BMP files into metafiles. Pixel agreement with Ghostscript's own devices
// and the metafile's reading are the peer script's (barcode/barcode_render_peer.py).
#include "Sundry/Sundry.h"
#include "Sundry/internal/BmpImage.h"
#include "Sundry/internal/GhostscriptRenderer.h"
#include "platform/responder.h"
#include "private_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace sundry;
using namespace sundry::internal;
namespace fs = std::filesystem;

namespace {

CString InPrivateFolder(const char* name) {
    return CString((sundry_test::PrivateDir() / name).string().c_str());
}

RgbImage ReadBmp(const CString& path) {
    std::ifstream in(path.GetString(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RgbImage image;
    EXPECT_TRUE(DecodeBmp(bytes, image)) << path.GetString();
    return image;
}

TEST(BarcodeRenderingTest, SymbolIsTrimmedToItsModules) {
    CString ps = InPrivateFolder("render.ps");
    ASSERT_EQ(CreateMacroPDF417Barcode("Page one of the return", 0, 2, "X", ps), 0);
    std::ifstream in(ps.GetString(), std::ios::binary);
    std::string program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CString bmp = InPrivateFolder("render.bmp");
    ScriptedResponder responder;
    ResponderScope scope(responder);
    EXPECT_EQ(CreateBarcodeImage(CString(program.c_str()), bmp), 0);
    EXPECT_TRUE(responder.MessageBoxes().empty());
    RgbImage image = ReadBmp(bmp);
    EXPECT_EQ(image.width, 307);
    EXPECT_EQ(image.height, 150);
    EXPECT_FALSE(CGsInstance::Exists());
}

TEST(BarcodeRenderingTest, PagesTrimOrKeepAsPainted) {
    struct Case {
        const char* name;
        const char* program;
        int width; // 0: no file
        int height;
    } cases[] = {
        {"blank", "showpage\n", 0, 0},
        {"nothing at all", "", 0, 0},
        {"edge to edge", "<< /PageSize [200 100] >> setpagedevice 0 0 200 100 rectfill showpage\n",
         200, 100},
        {"box", "100 100 50 20 rectfill showpage\n", 50, 20},
    };
    for (const Case& c : cases) {
        CString bmp = InPrivateFolder("page.bmp");
        fs::remove(bmp.GetString());
        ScriptedResponder responder;
        ResponderScope scope(responder);
        EXPECT_EQ(CreateBarcodeImage(c.program, bmp), 0) << c.name;
        EXPECT_TRUE(responder.MessageBoxes().empty()) << c.name;
        if (c.width == 0) {
            EXPECT_FALSE(fs::exists(bmp.GetString())) << c.name;
            continue;
        }
        RgbImage image = ReadBmp(bmp);
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, c.height) << c.name;
    }
}

TEST(BarcodeRenderingTest, EmptyNamesGetTemporaryNames) {
    CString bmp;
    ASSERT_EQ(CreateBarcodeImage("10 10 30 30 rectfill showpage\n", bmp), 0);
    fs::path bmpPath(bmp.GetString());
    EXPECT_EQ(bmpPath.extension(), ".bmp");
    EXPECT_EQ(bmpPath.filename().string()[0], '~');
    EXPECT_TRUE(fs::is_regular_file(bmpPath));

    CString emf;
    EXPECT_EQ(ConverBmp2Emf(bmp, emf), 0);
    fs::path emfPath(emf.GetString());
    EXPECT_EQ(emfPath.extension(), ".emf");
    EXPECT_TRUE(fs::is_regular_file(emfPath));
    EXPECT_EQ(emfPath.parent_path(), bmpPath.parent_path());
    fs::remove(bmpPath);
    fs::remove(emfPath);
}

TEST(BarcodeRenderingTest, SecondInstanceIsRefused) {
    CGsArguments args;
    CGsInstance first(args);
    ASSERT_TRUE(CGsInstance::Exists());
    ScriptedResponder responder;
    responder.Answer(IDOK);
    ResponderScope scope(responder);
    CString bmp = InPrivateFolder("second.bmp");
    EXPECT_EQ(CreateBarcodeImage("10 10 30 30 rectfill showpage\n", bmp), 0);
    auto boxes = responder.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0].text.GetString(),
                 "Could not load the script dll. Make sure it is installed on your system.");
    EXPECT_FALSE(fs::exists(bmp.GetString()));
}

TEST(BarcodeRenderingTest, UnreadableBmpIsReported) {
    CString garbage = InPrivateFolder("garbage.bmp");
    std::ofstream(garbage.GetString()) << "BM not really a bitmap";
    for (const CString& input : {garbage, InPrivateFolder("missing.bmp")}) {
        ScriptedResponder responder;
        responder.Answer(IDOK);
        ResponderScope scope(responder);
        CString emf = InPrivateFolder("out.emf");
        EXPECT_EQ(ConverBmp2Emf(input, emf), 1);
        auto boxes = responder.MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_STREQ(boxes[0].text.GetString(), "Error converting the BMP");
        EXPECT_FALSE(fs::exists(emf.GetString()));
    }
}

TEST(BarcodeRenderingTest, BmpRoundTripsThroughTheReader) {
    RgbImage image;
    image.width = 5; // rows padded from 15 to 16 bytes
    image.height = 3;
    for (int i = 0; i < 45; ++i)
        image.pixels.push_back(static_cast<uint8_t>(i * 5));
    std::string bmp = EncodeBmp(image);
    EXPECT_EQ(bmp.size(), 54u + 16 * 3);
    RgbImage back;
    ASSERT_TRUE(DecodeBmp(bmp, back));
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, image.pixels);
    for (size_t cut : {size_t{0}, size_t{53}, bmp.size() - 1})
        EXPECT_FALSE(DecodeBmp(std::string_view(bmp).substr(0, cut), back)) << cut;
}

} // namespace
