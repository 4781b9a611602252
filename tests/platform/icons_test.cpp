// Icons from colour and mask bitmaps, their .ico form, and the picture
// object that carries one through a stream.
#include "gdi_test_support.h"

#include "platform/gdi/icons.h"
#include "platform/picture.h"

#include <gtest/gtest.h>

namespace {

// A 5 x 3 icon: red on the left, blue on the right, the middle column
// transparent.
HICON MakeTestIcon() {
    GdiCanvas colour(5, 3), mask(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            SetPixel(colour.dc(), x, y, x < 2 ? kRed : kBlue);
            SetPixel(mask.dc(), x, y, x == 2 ? kWhiteColour : kBlackColour);
        }
    ICONINFO info{TRUE, 0, 0, mask.bitmap(), colour.bitmap()};
    return CreateIconIndirect(&info);
}

const std::vector<uint32_t> kExpected = {
    0xFFFF0000, 0xFFFF0000, 0,          0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000, 0,
    0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000, 0,          0xFF0000FF, 0xFF0000FF,
};

} // namespace

TEST(IconsTest, IconKeepsColoursAndMaskAndRoundTripsAsIco) {
    HICON icon = MakeTestIcon();
    ASSERT_NE(icon, nullptr);
    IconImage image;
    ASSERT_TRUE(GetIconImage(icon, &image));
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.argb, kExpected);
    std::vector<BYTE> file = SaveIconFile(icon);
    HICON back = LoadIconFile(file.data(), file.size());
    ASSERT_NE(back, nullptr);
    IconImage reread;
    ASSERT_TRUE(GetIconImage(back, &reread));
    EXPECT_EQ(reread.argb, kExpected);
    EXPECT_TRUE(DestroyIcon(back));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(GetIconImage(icon, nullptr));
}

TEST(IconsTest, IcoBytesThatDoNotHoldAnImageAreRefused) {
    HICON icon = MakeTestIcon();
    std::vector<BYTE> file = SaveIconFile(icon);
    DestroyIcon(icon);
    struct Case {
        size_t offset; // a byte to change, or the size to cut to
        int value;     // -1: cut
    } cases[] = {{2, 2}, {14, 0xFF}, {18, 0xFF}, {22 + 14, 24}, {30, -1}, {file.size() - 1, -1}};
    for (const Case& c : cases) {
        std::vector<BYTE> bad = file;
        if (c.value < 0)
            bad.resize(c.offset);
        else
            bad[c.offset] = static_cast<BYTE>(c.value);
        EXPECT_EQ(LoadIconFile(bad.data(), bad.size()), nullptr) << c.offset;
    }
}

TEST(IconsTest, PictureCarriesItsIconThroughAStream) {
    PICTDESC desc{sizeof(PICTDESC), static_cast<UINT>(PICTYPE_ICON), MakeTestIcon()};
    IPicture* picture = nullptr;
    ASSERT_EQ(
        OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, reinterpret_cast<void**>(&picture)),
        S_OK);
    std::unique_ptr<HGlobalStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream);
    ASSERT_EQ(picture->Save(stream.get()), S_OK);
    picture->Release(); // destroys the icon it owns
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    IPicture* loaded = nullptr;
    ASSERT_EQ(
        OleLoadPicture(stream.get(), 0, FALSE, IID_IPicture, reinterpret_cast<void**>(&loaded)),
        S_OK);
    SHORT type = 0;
    HICON icon = nullptr;
    loaded->get_Type(&type);
    loaded->get_Handle(&icon);
    EXPECT_EQ(type, PICTYPE_ICON);
    IconImage image;
    ASSERT_TRUE(GetIconImage(icon, &image));
    EXPECT_EQ(image.argb, kExpected);
    loaded->Release();

    // A length past the stream's end reads nothing.
    std::unique_ptr<HGlobalStream> cut;
    CreateStreamOnHGlobal(nullptr, TRUE, cut);
    const BYTE bytes[] = {0x10, 0, 0, 0, 1, 2};
    ULONG written = 0;
    cut->Write(bytes, sizeof bytes, &written);
    cut->Seek(0, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(OleLoadPicture(cut.get(), 0, FALSE, IID_IPicture, reinterpret_cast<void**>(&loaded)),
              E_FAIL);
    PICTDESC bitmap{sizeof(PICTDESC), 1, nullptr};
    EXPECT_EQ(
        OleCreatePictureIndirect(&bitmap, IID_IPicture, TRUE, reinterpret_cast<void**>(&loaded)),
        E_INVALIDARG);
}
