// The edits typed into from outside wx: xdotool sends the keys through X's
// XTest, as a user's keyboard would.
#include "edits_gui_support.h"

#include <wx/textctrl.h>

using namespace vexaext_gui;

namespace {

using Range = std::pair<long, long>;

TEST_F(EditsGuiTest, XdotoolTypingIsCompleted) {
    CACEditCtrl::ClearAllEntries();
    CACEditCtrl::LoadFromString("abc\x01"
                                "abd\x01");
    auto* edit = new CACEditCtrl;
    Place(edit);
    RunPeerCommand("xdotool type --delay 80 ab");
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "abc" && Selection(edit) == Range(2, 3); }))
        << Text(edit) << " " << Selection(edit).first << "-" << Selection(edit).second;
    EXPECT_EQ(textEvents, 2);
    CACEditCtrl::ClearAllEntries();
}

TEST_F(EditsGuiTest, XdotoolTypingOvertypesTheDateTime) {
    VDateTimeEdit* edit = PlaceEmptyDate();
    RunPeerCommand("xdotool type --delay 80 20250330");
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "2025/03/30"; })) << Text(edit);
    PumpWxFor(100);
    EXPECT_EQ(dateTimeMessages.size(), 1u); // at the day's 3: the 0 after it was there already
    edit->SetInsertionPoint(5);
    RunPeerCommand("xdotool key --delay 80 Up");
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "2025/04/30"; })) << Text(edit);
    RunPeerCommand("xdotool key --delay 80 Down Down"); // the second finds no 30 February
    EXPECT_TRUE(PumpWxUntil([&] { return Text(edit) == "2025/03/30"; })) << Text(edit);
    PumpWxFor(200);
    EXPECT_EQ(Text(edit), "2025/03/30");
    EXPECT_EQ(dateTimeMessages.size(), 3u);
    EXPECT_EQ(edit->GetLastPosition(), 10);
}

TEST_F(EditsGuiTest, XdotoolRightClickOpensNoMenu) {
    auto* edit = new VDateTimeEdit;
    Place(edit, "2025/03/15");
    const int before = VisiblePopups();
    RunPeerCommand("xdotool click 3");
    PumpWxFor(500);
    EXPECT_EQ(VisiblePopups(), before);
}

} // namespace
