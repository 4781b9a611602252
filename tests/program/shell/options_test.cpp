// The options the start-up and the frame read, through the user's profile.
#include "shell_test_support.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"

#include <cstring>

namespace {

class OptionsTest : public ShellTest {};

TEST_F(OptionsTest, AbsentValuesTakeTheirDefaults) {
    AppOptions options;
    options.Load(Profile());
    EXPECT_EQ(options.savedFolder, GetDefaultReturnFolder());
    EXPECT_EQ(options.netfileSavedFolder, GetDefaultReturnFolder());
    EXPECT_EQ(options.frameMaximized, 0);
    EXPECT_EQ(options.frameRect, RECT{});
    EXPECT_EQ(options.saveToolbarPosition, 0);
    EXPECT_EQ(AppOptions::ReadAboutUpdateShowingOnce(Profile()), 0);
}

TEST_F(OptionsTest, SavedValuesComeBack) {
    AppOptions saved;
    saved.savedFolder = "/returns/caf\xe9";
    saved.netfileSavedFolder = "/netfile";
    saved.frameMaximized = 1;
    saved.frameRect = RECT{-5, 10, 1205, 810};
    saved.saveToolbarPosition = 1;
    saved.aboutUpdateShowingOnce = 1;
    saved.Save(Profile());

    AppOptions loaded;
    loaded.Load(Profile());
    EXPECT_EQ(loaded.savedFolder, saved.savedFolder);
    EXPECT_EQ(loaded.netfileSavedFolder, saved.netfileSavedFolder);
    EXPECT_EQ(loaded.frameMaximized, 1);
    EXPECT_EQ(loaded.frameRect, saved.frameRect);
    EXPECT_EQ(loaded.saveToolbarPosition, 1);
    // The about-update flag is the start-up's own read, not the options'.
    EXPECT_EQ(loaded.aboutUpdateShowingOnce, 0);
    EXPECT_EQ(AppOptions::ReadAboutUpdateShowingOnce(Profile()), 1);
}

TEST_F(OptionsTest, TheFrameRectangleIsSixteenBytesAndShorterCountsAsAbsent) {
    const int32_t sides[5] = {40, 112, 1240, 912, 99};
    const struct {
        const char* name;
        UINT bytes;
        RECT expected;
    } cases[] = {
        {"15 bytes", 15, RECT{}},
        {"empty", 0, RECT{}},
        {"16 bytes", 16, RECT{40, 112, 1240, 912}},
        {"20 bytes: the first 16", 20, RECT{40, 112, 1240, 912}},
    };
    for (const auto& c : cases) {
        Profile().WriteProfileBinary("Options", "Frame Rect", reinterpret_cast<const BYTE*>(sides),
                                     c.bytes);
        AppOptions options;
        options.Load(Profile());
        EXPECT_EQ(options.frameRect, c.expected) << c.name;
    }
    AppOptions written;
    written.frameRect = RECT{1, 2, 3, 4};
    written.Save(Profile());
    BYTE* data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(Profile().GetProfileBinary("Options", "Frame Rect", &data, &bytes));
    EXPECT_EQ(bytes, 16u);
    int32_t back[4];
    std::memcpy(back, data, sizeof back);
    delete[] data;
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[3], 4);
}

TEST_F(OptionsTest, FlagsReadAnyNonZeroValueAsSet) {
    Profile().WriteProfileInt("Options", "Save Toolbar Position", -1);
    Profile().WriteProfileInt("Options", "About Update Dialog Showing Once", 42);
    AppOptions options;
    options.Load(Profile());
    EXPECT_EQ(options.saveToolbarPosition, 1);
    EXPECT_EQ(AppOptions::ReadAboutUpdateShowingOnce(Profile()), 1);
}

TEST_F(OptionsTest, ValueNamesAreStoredAsWritten) {
    AppOptions options;
    options.Save(Profile());
    const std::string registry = UserRegistry();
    for (const char* name :
         {"Saved Folder", "NETFILE Saved Folder", "Frame Maximized", "Frame Rect",
          "Save Toolbar Position", "About Update Dialog Showing Once"})
        EXPECT_NE(registry.find(std::string("value \"") + name + "\""), std::string::npos) << name;
    EXPECT_NE(registry.find("Software\\\\Brimwell\\\\Harbinlow T2 2025.2\\\\Options"),
              std::string::npos)
        << registry;
}

} // namespace
