// The program's resources: strings under their numbers, the bars' pictures,
// the commands' toolkit ids, and the menus' shape.
#include "Ledgerly/res/MenuTables.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/CommandIds.h"
#include "platform/bitmap_table.h"
#include "platform/string_table.h"
#include "platform/window/keys.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ResourcesTest, StringsLiveUnderTheirNumbers) {
    CString text;
    ASSERT_TRUE(LoadString(57344, text));
    EXPECT_EQ(text, "Harbinlow T2 2025.2");
    ASSERT_TRUE(LoadString(129, text));
    EXPECT_EQ(text, "\nHarbinlow\nHarbinlow\n\n\nHarbinlow.Document\nHarbinlow.Document");
    ASSERT_TRUE(LoadString(816, text));
    EXPECT_EQ(text, "Software ID");
}

// Every button without a stock picture has the program's own: a whole BMP
// file of 16 x 16 pixels under the command's number.
TEST(ResourcesTest, EveryToolBarButtonHasAPicture) {
    for (const ToolBarResource* bar : {&MainToolBar(), &TaxReturnToolBar()})
        for (const ToolBarButton& button : bar->buttons) {
            if (button.command == 0 || button.stockArt)
                continue;
            const auto bytes = FindBitmapResource(button.command);
            ASSERT_GE(bytes.size(), 26u) << button.name;
            EXPECT_EQ(bytes[0], 'B') << button.name;
            EXPECT_EQ(bytes[1], 'M') << button.name;
            int32_t width = 0, height = 0;
            std::memcpy(&width, bytes.data() + 18, 4);
            std::memcpy(&height, bytes.data() + 22, 4);
            EXPECT_EQ(width, 16) << button.name;
            EXPECT_EQ(std::abs(height), 16) << button.name;
        }
}

// wx takes menu ids only below 0x7FFF and outside its stock range; every
// command gets one of its own there and comes back through it.
TEST(ResourcesTest, EveryCommandHasAToolkitIdOfItsOwn) {
    std::set<int> ids;
    for (UINT command : KnownCommands()) {
        const int id = WxIdFromCommand(command);
        EXPECT_TRUE(id >= 6000 && id < 0x7FFF) << command << " -> " << id;
        EXPECT_EQ(CommandFromWxId(id), command);
        EXPECT_TRUE(ids.insert(id).second) << command;
    }
    for (UINT command :
         {57600u, 57664u, 59392u, 32851u, 33004u, 32850u, 5000u, 5100u, 57616u, 57631u, 2044u})
        EXPECT_TRUE(KnownCommands().count(command)) << command;
    EXPECT_EQ(WxIdFromCommand(12345), -1);
    EXPECT_EQ(CommandFromWxId(5999), 0u);
    // The recent files' ids follow each other, as the history numbers them.
    EXPECT_EQ(WxIdFromCommand(57631) - WxIdFromCommand(57616), 15);
}

TEST(ResourcesTest, TheReturnMenusSeventhPopupIsTheWindowMenu) {
    ASSERT_GT(ReturnMenu().popups.size(), size_t(kWindowMenuIndex));
    EXPECT_STREQ(ReturnMenu().popups[kWindowMenuIndex].text, "&Window");
    std::vector<std::string> frameNames, returnNames;
    for (const MenuEntry& popup : FrameMenu().popups)
        frameNames.push_back(popup.text);
    for (const MenuEntry& popup : ReturnMenu().popups)
        returnNames.push_back(popup.text);
    for (const char* name : {"&Tax Return", "T&ools", "&Submit to Government", "&Help"}) {
        EXPECT_NE(std::find(frameNames.begin(), frameNames.end(), name), frameNames.end()) << name;
        EXPECT_NE(std::find(returnNames.begin(), returnNames.end(), name), returnNames.end())
            << name;
    }
}

TEST(ResourcesTest, F12TogglesTheMenuBar) {
    int found = 0;
    for (const AcceleratorEntry& key : FrameAccelerators())
        if (key.virtualKey == VK_F12) {
            EXPECT_EQ(key.modifiers, 0);
            EXPECT_EQ(key.command, 33004u);
            ++found;
        }
    EXPECT_EQ(found, 1);
}

} // namespace
