// DrawEdge, PathCompactPath and the image list.
#include "gdi_test_support.h"

#include <cstring>
#include <string>

namespace {

COLORREF Sys(int index) {
    return GetSysColor(index);
}

} // namespace

TEST(DCEdgeTest, AFlatSunkenInnerEdgeIsOneShadowLineOnTheSidesAsked) {
    GdiCanvas canvas(12, 8);
    RECT r{1, 1, 11, 7};
    EXPECT_TRUE(DrawEdge(canvas.dc(), &r, BDR_SUNKENINNER, BF_FLAT | BF_LEFT | BF_BOTTOM));
    const COLORREF line = Sys(COLOR_3DSHADOW);
    EXPECT_EQ(canvas.picture(line), (std::vector<std::string>{
                                        "............",
                                        ".X..........",
                                        ".X..........",
                                        ".X..........",
                                        ".X..........",
                                        ".X..........",
                                        ".XXXXXXXXXX.",
                                        "............",
                                    }));
    EXPECT_EQ(canvas.count(line), 15);
    EXPECT_EQ(r.left, 1); // no BF_ADJUST: the rectangle stays
}

TEST(DCEdgeTest, ASunkenEdgeHasTwoRingsInTheirColours) {
    GdiCanvas canvas(6, 6);
    RECT r{0, 0, 6, 6};
    EXPECT_TRUE(DrawEdge(canvas.dc(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE));
    EXPECT_EQ(canvas.at(0, 0), Sys(COLOR_3DSHADOW));   // outer top left
    EXPECT_EQ(canvas.at(5, 5), Sys(COLOR_3DHILIGHT));  // outer bottom right
    EXPECT_EQ(canvas.at(1, 1), Sys(COLOR_3DDKSHADOW)); // inner top left
    EXPECT_EQ(canvas.at(4, 4), Sys(COLOR_3DLIGHT));    // inner bottom right
    EXPECT_EQ(canvas.at(2, 2), Sys(COLOR_3DFACE));     // the middle
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 4);
    EXPECT_EQ(r.bottom, 4);
    RECT diagonal{0, 0, 6, 6};
    EXPECT_FALSE(DrawEdge(canvas.dc(), &diagonal, EDGE_RAISED, BF_DIAGONAL | BF_RECT));
}

TEST(DCEdgeTest, TheRecorderNamesTheEdgeFills) {
    HDC dc = CreateRecorderDC(50, 50);
    RECT r{10, 10, 40, 30};
    DrawEdge(dc, &r, BDR_SUNKENINNER, BF_FLAT | BF_LEFT | BF_BOTTOM);
    auto calls = GetRecordedCalls(dc);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].call, "DrawEdge");
    EXPECT_EQ(calls[0].bounds.left, 10);
    EXPECT_EQ(calls[0].bounds.right, 11);
    EXPECT_EQ(calls[1].bounds.top, 29);
    EXPECT_EQ(calls[1].bounds.bottom, 30);
    EXPECT_EQ(calls[1].colour, Sys(COLOR_3DSHADOW));
    DeleteDC(dc);
}

TEST(DCPathCompactTest, KeepsTheFileNameAndShortensTheFolders) {
    HDC dc = CreateRecorderDC(400, 100);
    HFONT font = MakeFont("Arial", -12, FW_NORMAL);
    HGDIOBJ old = SelectObject(dc, font);
    auto width = [dc](const std::string& text) {
        SIZE size{};
        GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<UINT>(size.cx);
    };
    auto compact = [dc](std::string text, UINT w) {
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        EXPECT_TRUE(PathCompactPath(dc, buffer.data(), w));
        return std::string(buffer.data());
    };
    const std::string path = "/home/user/Documents/Returns/2025/Maple Leaf Ltd.t252";
    EXPECT_EQ(compact(path, width(path)), path);
    const std::string shortened =
        compact(path, width("/home/user/Docu...") + width("/Maple Leaf Ltd.t252"));
    EXPECT_EQ(shortened, "/home/user/Docu.../Maple Leaf Ltd.t252");
    EXPECT_LE(width(shortened), width("/home/user/Docu...") + width("/Maple Leaf Ltd.t252"));
    // Never shorter than "..." and the file name, whatever the width.
    EXPECT_EQ(compact(path, 10), ".../Maple Leaf Ltd.t252");
    EXPECT_EQ(compact("C:\\Tax\\Returns\\a.t252", 5), "...\\a.t252");
    // A bare name stays; the text never grows.
    EXPECT_EQ(compact("Maple Leaf Ltd.t252", 5), "Maple Leaf Ltd.t252");
    EXPECT_EQ(compact("ab/x.t252", 5), "ab/x.t252");
    EXPECT_FALSE(PathCompactPath(nullptr, nullptr, 10));
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

namespace {

// A strip of two 4 x 4 images: the first red with a magenta (mask colour)
// centre, the second blue.
HBITMAP MakeStrip() {
    GdiCanvas strip(8, 4);
    HBRUSH red = CreateSolidBrush(kRed), blue = CreateSolidBrush(kBlue),
           magenta = CreateSolidBrush(RGB(255, 0, 255));
    RECT first{0, 0, 4, 4}, centre{1, 1, 3, 3}, second{4, 0, 8, 4};
    FillRect(strip.dc(), &first, red);
    FillRect(strip.dc(), &centre, magenta);
    FillRect(strip.dc(), &second, blue);
    DeleteObject(red);
    DeleteObject(blue);
    DeleteObject(magenta);
    // A copy the list may take apart after the canvas goes.
    HDC copyDc = CreateCompatibleDC(nullptr);
    HBITMAP copy = CreateBitmap(8, 4, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(copyDc, copy);
    BitBlt(copyDc, 0, 0, 8, 4, strip.dc(), 0, 0, SRCCOPY);
    SelectObject(copyDc, old);
    DeleteDC(copyDc);
    return copy;
}

} // namespace

TEST(ImageListTest, ImagesFromAStripWithAMaskColourDrawTransparent) {
    CImageList images;
    EXPECT_FALSE(images.Create(0, 4, ILC_COLOR32 | ILC_MASK, 4, 4));
    ASSERT_TRUE(images.Create(4, 4, ILC_COLOR32 | ILC_MASK, 4, 4));
    EXPECT_FALSE(images.Create(4, 4, ILC_COLOR32, 1, 1));
    HBITMAP strip = MakeStrip();
    EXPECT_EQ(images.Add(strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.Add(strip, RGB(255, 0, 255)), 2);
    EXPECT_EQ(images.GetImageCount(), 4);
    IMAGEINFO info{};
    ASSERT_TRUE(images.GetImageInfo(1, &info));
    EXPECT_EQ(info.rcImage.right, 4);
    EXPECT_EQ(info.rcImage.bottom, 4);
    EXPECT_FALSE(images.GetImageInfo(4, &info));

    GdiCanvas canvas(10, 6);
    HBRUSH green = CreateSolidBrush(kGreen);
    RECT all{0, 0, 10, 6};
    FillRect(canvas.dc(), &all, green);
    DeleteObject(green);
    EXPECT_TRUE(images.Draw(canvas.dc(), 0, POINT{1, 1}, ILD_TRANSPARENT));
    EXPECT_EQ(canvas.row(1, kRed), ".XXXX.....");
    EXPECT_EQ(canvas.row(2, kRed), ".X..X.....");
    EXPECT_EQ(canvas.row(2, kGreen), "X.XX.XXXXX"); // the masked centre shows the green
    EXPECT_TRUE(images.Draw(canvas.dc(), 1, POINT{5, 1}, ILD_NORMAL));
    EXPECT_EQ(canvas.row(3, kBlue), ".....XXXX.");
    // Drawn without transparency, the masked pixels are the image's own:
    // black once the mask took them out.
    EXPECT_TRUE(images.Draw(canvas.dc(), 0, POINT{5, 1}, ILD_NORMAL));
    EXPECT_EQ(canvas.at(6, 2), RGB(0, 0, 0));
    EXPECT_EQ(canvas.at(5, 1), kRed);
    EXPECT_FALSE(images.Draw(canvas.dc(), 7, POINT{0, 0}, ILD_NORMAL));
    DeleteObject(strip);
}

TEST(ImageListTest, ABitmapNarrowerThanAnImageAddsNothing) {
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4));
    HBITMAP narrow = CreateBitmap(8, 16, 1, 32, nullptr);
    EXPECT_EQ(images.Add(narrow, RGB(255, 0, 255)), -1);
    EXPECT_EQ(images.GetImageCount(), 0);
    EXPECT_EQ(images.Add(nullptr, 0), -1);
    DeleteObject(narrow);
    EXPECT_TRUE(images.DeleteImageList());
    EXPECT_FALSE(images.DeleteImageList());
}
