// The small controls' rules without windows: the drop-down's width, the
// banner's shading and layout, the title tab's drawing, the library loader
// and the hyperlink's colours, underline and addresses.
#include "VexaExt/small/DropWidth.h"
#include "VexaExt/small/HyperLinkRules.h"
#include "VexaExt/small/LoadLib.h"
#include "VexaExt/small/ShadeDib.h"
#include "VexaExt/small/StaticSTLayout.h"
#include "VexaExt/small/TitleTabPainter.h"
#include "platform/gdi.h"
#include "platform/window/controls.h"
#include "platform/window/styles.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace vexaext;

namespace {

constexpr int kW = 100, kH = 50;

int Zero() {
    return 0;
}

int At(const std::vector<std::uint8_t>& pixels, int x, int rowFromBottom) {
    return pixels[rowFromBottom * kW + x];
}

TEST(SmallControlsTest, TheListDropsToItsWidestItemWithAScrollBarAndAZero) {
    EXPECT_EQ(ComboDropWidth({80, 120, 35}, 17, 8), 120 + 17 + 8);
    EXPECT_EQ(ComboDropWidth({}, 17, 8), 8);
}

TEST(ShadeTest, ThePaletteRunsThroughTheThreeColoursAndBlendsTowardOne) {
    const COLORREF first = RGB(255, 0, 0), second = RGB(0, 255, 0), third = RGB(0, 0, 255);
    const auto plain = ShadePalette(first, second, third, 0, RGB(0, 0, 0));
    EXPECT_EQ(plain[0], third);
    EXPECT_EQ(plain[64], RGB(0, 127, 127)); // (64 * 255 + 64 * 0) / 128 each way
    EXPECT_EQ(plain[127], RGB(0, 253, 1));
    EXPECT_EQ(plain[191], RGB(127, 127, 0));
    EXPECT_EQ(plain[255], first);
    const auto full = ShadePalette(first, second, third, 100, RGB(10, 20, 30));
    const auto over = ShadePalette(first, second, third, 250, RGB(10, 20, 30));
    for (int i : {0, 100, 255}) {
        EXPECT_EQ(full[i], RGB(10, 20, 30));
        EXPECT_EQ(over[i], RGB(10, 20, 30));
    }
    EXPECT_EQ(ShadePalette(first, second, third, 50, RGB(255, 255, 255))[0], RGB(127, 127, 255));
}

TEST(ShadeTest, EachTypeGivesItsValuesWithoutNoise) {
    struct Case {
        UINT type;
        int x, y, value;
    } cases[] = {
        {1, 0, 0, 127},   {1, 99, 49, 125}, {1, 50, 25, 126}, // diagonal
        {2, 0, 0, 0},     {2, 0, 25, 127},  {2, 0, 49, 249},  // bottom to top
        {3, 0, 0, 255},   {3, 50, 0, 127},  {3, 99, 0, 2},    // left to right
        {4, 0, 0, 3},     {4, 0, 25, 128},  {4, 0, 49, 238},  // horizontal bump
        {5, 0, 0, 0},     {5, 99, 0, 9},                      // vertical bump (256 wraps to 0)
        {6, 0, 0, 131},   {6, 0, 49, 255},  {6, 99, 0, 0},    // soft bump, limited
        {7, 50, 25, 128}, {7, 99, 25, 8},   {7, 90, 25, 80},  // hard bump and its edges
        {7, 0, 25, 255},  {7, 10, 25, 175}, {7, 99, 0, 3},
        {0, 7, 7, 128},   {9, 7, 7, 128}, // noise only
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> pixels = ShadePixels(c.type, kW, kH, 0, Zero);
        EXPECT_EQ(At(pixels, c.x, c.y), c.value)
            << "type " << c.type << " at " << c.x << "," << c.y;
    }
}

TEST(ShadeTest, GranularityNarrowsTheRangeAndTheNoiseCentresOnIt) {
    // With g = 10 the noise runs from -10 (a zero draw) to +10.
    const std::vector<std::uint8_t> low = ShadePixels(2, kW, kH, 10, Zero);
    EXPECT_EQ(At(low, 0, 0), 0);
    EXPECT_EQ(At(low, 0, 49), 230); // 10 + 49 * 235 / 50 - 10
    const std::vector<std::uint8_t> high = ShadePixels(2, kW, kH, 10, [] { return 32767; });
    EXPECT_EQ(At(high, 0, 0), 10 + 20 - 10);
}

TEST(ShadeTest, MetalDrawsStreaksOfTheSeededGeneratorOnAGradient) {
    // x0 = 40, y0 = 10 (from the top), length 3, value 20, then nothing.
    std::vector<int> draws{13080, 6550, 3930, 16380};
    size_t next = 0;
    auto scripted = [&] { return next < draws.size() ? draws[next++] : 0; };
    const std::vector<std::uint8_t> pixels = ShadePixels(8, kW, kH, 0, scripted);
    auto gradient = [](int x, int y) { return (y * 107) / kH + ((kW - x) * 107) / kW; };
    for (int j = 0; j < 3; ++j) {
        const int down = kH - 1 - (10 + j), up = kH - 1 - (10 - j);
        EXPECT_EQ(At(pixels, 40 - j, down), 20 + gradient(40 - j, down)) << j;
        EXPECT_EQ(At(pixels, 60 + j, up), 20 + gradient(60 + j, up)) << j;
    }
    EXPECT_EQ(At(pixels, 40, kH - 1 - 10), 167);
    EXPECT_EQ(At(pixels, 0, 0), 107);
    EXPECT_EQ(At(pixels, 37, kH - 1 - 13), gradient(37, kH - 1 - 13)); // past the streak
}

TEST(ShadeTest, TinyWindowsAndSeededNoiseStayInside) {
    ShadeRandom seeded(7);
    for (UINT type = 0; type <= 9; ++type)
        for (auto [w, h] : {std::pair{1, 1}, {5, 1}, {1, 7}, {3, 2}, {300, 40}})
            EXPECT_EQ(ShadePixels(type, w, h, 30, std::ref(seeded)).size(), size_t(w * h));
    ShadeRandom a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        const int value = a();
        EXPECT_EQ(value, b());
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 32767);
    }
}

TEST(StaticSTLayoutTest, TheTextKeepsSixPixelsFromItsEdge) {
    const RECT client{0, 0, 200, 24};
    const StaticSTLayout right = LayOutStaticST(client, SS_RIGHT);
    EXPECT_EQ(right.align, StaticSTAlign::Right);
    EXPECT_EQ(right.text.right, 194);
    EXPECT_EQ(right.text.left, 0);
    EXPECT_EQ(right.image.x, 194 - 20);
    const StaticSTLayout left = LayOutStaticST(client, SS_LEFT);
    EXPECT_EQ(left.text.left, 6);
    EXPECT_EQ(left.text.right, 200);
    EXPECT_EQ(left.image.x, 180);
    EXPECT_EQ(left.image.y, 2);
    const StaticSTLayout centre = LayOutStaticST(client, SS_CENTER);
    EXPECT_EQ(centre.align, StaticSTAlign::Centre);
    EXPECT_EQ(centre.text.left, 0);
    EXPECT_EQ(centre.text.right, 200);
}

TEST(TitleTabTest, TheSelectedTabIsBlueWithWhiteText) {
    HDC dc = CreateRecorderDC(200, 30);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTitleTab(dc, {0, 0, 100, 30}, "Selected", true);
    DrawTitleTab(dc, {100, 0, 200, 30}, "Other", false);
    std::vector<COLORREF> fills, texts;
    for (const RecordedCall& call : GetRecordedCalls(dc)) {
        if (call.kind == RecordedCall::Kind::Fill)
            fills.push_back(call.colour);
        if (call.kind == RecordedCall::Kind::Text)
            texts.push_back(call.colour);
    }
    EXPECT_EQ(fills, (std::vector<COLORREF>{RGB(51, 153, 255), RGB(240, 240, 240)}));
    EXPECT_EQ(texts, (std::vector<COLORREF>{RGB(255, 255, 255), RGB(0, 0, 0)}));
    DeleteDC(dc);
}

bool Loaded(const char* path) {
    void* handle = ::dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

TEST(LoadLibTest, TheLibraryIsLoadedForTheLifeOfTheObject) {
    ASSERT_FALSE(Loaded(VEXAEXT_TEST_LIBRARY));
    {
        CLoadLib library(VEXAEXT_TEST_LIBRARY);
        ASSERT_TRUE(library.IsLoaded());
        auto answer = reinterpret_cast<int (*)()>(library.GetProcAddress("vexaext_test_answer"));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer(), 42);
        EXPECT_EQ(library.GetProcAddress("no_such_function"), nullptr);
        EXPECT_TRUE(Loaded(VEXAEXT_TEST_LIBRARY));

        CLoadLib moved(std::move(library));
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_NE(moved.GetProcAddress("vexaext_test_answer"), nullptr);
    }
    EXPECT_FALSE(Loaded(VEXAEXT_TEST_LIBRARY));
    CLoadLib missing("/no/such/library.so");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.GetProcAddress("vexaext_test_answer"), nullptr);
    static_assert(!std::is_copy_constructible_v<CLoadLib>);
}

TEST(HyperLinkRulesTest, HoverWinsOverVisitedAndTheUnderlineFollowsItsSetting) {
    const HyperLinkColours colours{RGB(0, 53, 238), RGB(1, 2, 3), RGB(21, 130, 219)};
    EXPECT_EQ(HyperLinkTextColour(colours, false, false), RGB(0, 53, 238));
    EXPECT_EQ(HyperLinkTextColour(colours, true, false), RGB(1, 2, 3));
    EXPECT_EQ(HyperLinkTextColour(colours, true, true), RGB(21, 130, 219));
    EXPECT_EQ(HyperLinkTextColour(colours, false, true), RGB(21, 130, 219));
    EXPECT_TRUE(HyperLinkUnderlined(kUnderlineAlways, false));
    EXPECT_FALSE(HyperLinkUnderlined(kUnderlineNever, true));
    EXPECT_FALSE(HyperLinkUnderlined(kUnderlineHover, false));
    EXPECT_TRUE(HyperLinkUnderlined(kUnderlineHover, true));
}

TEST(HyperLinkRulesTest, OnlyWebAndMailAddressesOpen) {
    for (const char* address : {"https://www.brimwell.example", "HTTP://x.example/a?b=1",
                                "mailto:support@brimwell.example"})
        EXPECT_TRUE(IsOpenableLinkAddress(address)) << address;
    for (const char* address : {"", "file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)",
                                "https://", "mailto:", "ftp://x.example", " https://x.example"})
        EXPECT_FALSE(IsOpenableLinkAddress(address)) << address;
}

} // namespace

