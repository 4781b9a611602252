// The options the start-up and the frame read, through the user's profile.
#include "shell_test_support.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/BarLayout.h"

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

// The bars' stored layout is outside input: one whose numbers no screen
// could hold (the bar manager lays out every row up to the largest, and a
// row of 2^31 never ends), with a field the manager does not know (it stops
// on a debug check) or a dock's number it cannot read (left unset) is not
// used. It is read as the manager reads it.
TEST(BarLayoutTest, AStoredLayoutIsUsedOnlyWhenAScreenCouldHoldIt) {
    const std::string pane =
        "name=Main;caption=Main;state=2108156;dir=1;layer=10;row=0;pos=0;prop=100000;"
        "bestw=120;besth=30;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;"
        "floath=-1";
    const struct {
        const char* name;
        std::string layout;
        bool sound;
    } cases[] = {
        {"as the manager writes it", "layout2|" + pane + "|dock_size(1,10,0)=32|", true},
        {"an escaped '|' in a caption", "layout2|name=Main;caption=a\\|b;row=1|", true},
        // The manager undoes a pane's escapes before it splits the fields.
        {"an escaped ';' in a caption", "layout2|name=Main;caption=a\\;row=99999|", false},
        {"field names in capitals and blanks", "layout2|NAME=Main; Row =3;pos= 7 |", true},
        {"a field the manager does not know", "layout2|name=Main;colour=red|", false},
        {"a field without a name ends the pane", "layout2|name=Main;;colour=red|", true},
        {"an empty part ends the layout", "layout2|name=Main||row=2147483647|", true},
        {"another version", "layout1|name=Main|", false},
        {"a dock's layer not a number", "layout2|dock_size(1,x,0)=32|", false},
        {"a dock without its closing bracket", "layout2|dock_size(1,10,0=32|", false},
        {"a dock's size with text after", "layout2|dock_size(1,10,0)=32px|", false},
        {"a dock without its row", "layout2|dock_size(1,10)=32|", false},
        {"not a number (read as 0)", "layout2|name=Main;row=lots;pos=|", true},
        {"the largest row", "layout2|name=Main;row=100|", true},
        {"row 2^31 - 1", "layout2|name=Main;row=2147483647|", false},
        {"a layer beyond", "layout2|name=Main;layer=101|", false},
        {"a negative row beyond", "layout2|name=Main;row=-101|", false},
        {"a floating width beyond", "layout2|name=Main;floatw=999999999|", false},
        {"a position beyond", "layout2|name=Main;pos=-32768|", false},
        {"a dock's row beyond", "layout2|" + pane + "|dock_size(1,10,2147483647)=40|", false},
        {"a dock's size beyond", "layout2|" + pane + "|dock_size(1,10,0)=40000|", false},
        {"digits beyond 64 bits", "layout2|name=Main;row=99999999999999999999999|", false},
        {"zeros before a large row", "layout2|name=Main;row=000000000000000002147483647|", false},
        {"text after a large row", "layout2|name=Main;row=2147483647rows|", false},
        {"a row read past 32 bits", "layout2|name=Main;row=6442450943|", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSoundBarLayout(c.layout.c_str()), c.sound) << c.name;
}

} // namespace
