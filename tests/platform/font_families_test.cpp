// Font families under the pinned configuration (the three Liberation
// families): what EnumFontFamilies reports and in which order.
#include "gdi_test_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Reported {
    std::string face;
    std::string fullName;
    DWORD type;
    BYTE charSet;
    BYTE pitchAndFamily;
    LONG weight;
    BYTE tmPitchAndFamily;
};

struct Walk {
    std::vector<Reported> seen;
    int stopAfter = -1; // answer 0 after this many
};

int Collect(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM lParam) {
    auto* walk = reinterpret_cast<Walk*>(lParam);
    const auto* full = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    const auto* ntm = reinterpret_cast<const NEWTEXTMETRICEXA*>(metrics);
    walk->seen.push_back({font->lfFaceName, reinterpret_cast<const char*>(full->elfFullName), type,
                          font->lfCharSet, font->lfPitchAndFamily, font->lfWeight,
                          ntm->ntmTm.tmPitchAndFamily});
    return static_cast<int>(walk->seen.size()) == walk->stopAfter ? 0 : 1;
}

Walk Enumerate(const char* face, BYTE charSet = DEFAULT_CHARSET, int stopAfter = -1) {
    LOGFONTA filter{};
    filter.lfCharSet = charSet;
    if (face)
        std::strncpy(filter.lfFaceName, face, LF_FACESIZE - 1);
    Walk walk;
    walk.stopAfter = stopAfter;
    HDC screen = CreateCompatibleDC(nullptr);
    EnumFontFamiliesExA(screen, &filter, Collect, reinterpret_cast<LPARAM>(&walk), 0);
    DeleteDC(screen);
    return walk;
}

} // namespace

TEST(FontFamiliesTest, PinnedSetListsTheLiberationFamiliesInOrder) {
    const struct {
        const char* face;
        BYTE pitchAndFamily;
    } expected[] = {
        {"Liberation Mono", FIXED_PITCH | FF_MODERN},
        {"Liberation Sans", VARIABLE_PITCH | FF_SWISS},
        {"Liberation Serif", VARIABLE_PITCH | FF_ROMAN},
    };
    Walk walk = Enumerate(nullptr);
    ASSERT_EQ(walk.seen.size(), std::size(expected));
    for (size_t i = 0; i < walk.seen.size(); ++i) {
        const Reported& r = walk.seen[i];
        EXPECT_EQ(r.face, expected[i].face);
        EXPECT_EQ(r.fullName, expected[i].face) << "the regular face's full name";
        EXPECT_EQ(r.type, TRUETYPE_FONTTYPE) << r.face;
        EXPECT_EQ(r.charSet, ANSI_CHARSET) << r.face;
        EXPECT_EQ(r.weight, FW_NORMAL) << r.face;
        EXPECT_EQ(r.pitchAndFamily, expected[i].pitchAndFamily) << r.face;
        // In the TEXTMETRIC the pitch bit means variable pitch.
        BYTE fixed = (expected[i].pitchAndFamily & 0x0F) == FIXED_PITCH;
        EXPECT_EQ(r.tmPitchAndFamily, (expected[i].pitchAndFamily & 0xF0) |
                                          (fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_TRUETYPE |
                                          TMPF_VECTOR)
            << r.face;
    }
    // The same again: the order repeats.
    Walk again = Enumerate("");
    ASSERT_EQ(again.seen.size(), walk.seen.size());
    for (size_t i = 0; i < walk.seen.size(); ++i)
        EXPECT_EQ(again.seen[i].face, walk.seen[i].face);
}

TEST(FontFamiliesTest, FacesAskedForAreMappedAsDrawingMapsThem) {
    const struct {
        const char* asked;
        BYTE family;
    } cases[] = {
        {"Arial", FF_SWISS},           {"Times New Roman", FF_ROMAN}, {"Courier New", FF_MODERN},
        {"liberation sans", FF_SWISS}, {"MS Sans Serif", FF_SWISS},
    };
    for (const auto& c : cases) {
        Walk walk = Enumerate(c.asked);
        ASSERT_EQ(walk.seen.size(), 1u) << c.asked;
        EXPECT_EQ(walk.seen[0].face, c.asked) << "reported under the name asked for";
        EXPECT_EQ(walk.seen[0].pitchAndFamily & 0xF0, c.family) << c.asked;
        // EnumFontFamilies with a face name gives the same one family.
        Walk plain;
        EnumFontFamiliesA(nullptr, c.asked, Collect, reinterpret_cast<LPARAM>(&plain));
        ASSERT_EQ(plain.seen.size(), 1u) << c.asked;
        EXPECT_EQ(plain.seen[0].face, c.asked);
    }
}

TEST(FontFamiliesTest, UnknownFacesOtherCharacterSetsAndStoppedWalks) {
    EXPECT_TRUE(Enumerate("No Such Family Anywhere").seen.empty());
    EXPECT_TRUE(Enumerate(nullptr, SYMBOL_CHARSET).seen.empty());
    EXPECT_EQ(Enumerate(nullptr, ANSI_CHARSET).seen.size(), 3u);
    // A callback answering 0 after the first family ends the walk.
    Walk stopped = Enumerate(nullptr, DEFAULT_CHARSET, 1);
    ASSERT_EQ(stopped.seen.size(), 1u);
    EXPECT_EQ(stopped.seen[0].face, "Liberation Mono");
    Walk all;
    EXPECT_EQ(EnumFontFamiliesA(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&all)), 1);
    EXPECT_EQ(all.seen.size(), 3u);
}
