// The window helpers held against outside programs of the X display:
// xclip for the clipboard, xdpyinfo for the screen, xdotool for where a
// window stands.
#include "Sundry/Sundry.h"
#include "tests/platform_wx/wx_test_app.h"
#include "window_test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <regex>
#include <string>

using namespace sundry;
using namespace sundry_window_test;

// This test and the next take the two directions in turn: here the program owns the selection and
// xclip reads it, there xclip owns it and the program pastes.
TEST(SundryClipboardPeerTest, XclipReadsOurTextAsUtf8) {
    // The literal is split after \xE9 because b, e and c are hex digits and would otherwise be
    // read as part of the escape.
    ASSERT_TRUE(SetClipData("Qu\xE9"
                            "bec"));
    EXPECT_EQ(RunPeerCommand("xclip -selection clipboard -o"), "Qu\xC3\xA9"
                                                               "bec");
}

TEST(SundryClipboardPeerTest, PastingWhatXclipHolds) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Paste from xclip");
    auto* edit = new wxTextCtrl(frame, wxID_ANY, "");
    frame->Show();
    // xclip stays in the background serving the selection until it loses it.
    RunPeerCommand("printf 613.555.0199 | xclip -selection clipboard -i >/dev/null 2>&1");
    // Lets the toolkit process the selection's change of owner before the paste reads it.
    PumpFor(100);
    PasteFormatText(edit, 1);
    EXPECT_EQ(edit->GetValue(), "(613)555-0199");
    EXPECT_TRUE(edit->IsModified());
    ASSERT_TRUE(SetClipData("done")); // takes the selection back, so xclip ends
    frame->Destroy();
    PumpFor(50);
}

TEST(SundryScreenPeerTest, ResolutionIsWhatXdpyinfoReports) {
    const std::string info = RunPeerCommand("xdpyinfo");
    // The match object keeps iterators into info, so the command's output has to stay in a named
    // string while dims is in use.
    std::smatch dims;
    ASSERT_TRUE(std::regex_search(info, dims, std::regex(R"(dimensions:\s+(\d+)x(\d+) pixels)")))
        << info;
    int width = 0, height = 0;
    GetDesktopResolution(width, height);
    EXPECT_EQ(width, std::stoi(dims[1]));
    EXPECT_EQ(height, std::stoi(dims[2]));
}

TEST(SundryScreenPeerTest, XdotoolSeesTheWindowCentred) {
    int screenWidth = 0, screenHeight = 0;
    GetDesktopResolution(screenWidth, screenHeight);
    // On a 1280x1024 screen the first case lands at (440, 362). The second is larger than the
    // screen, where plain centring would give (-150, -100), so it pins the position to 0,0 with
    // the size left uncut.
    const struct {
        int width, height, x, y;
    } cases[] = {
        {400, 300, (screenWidth - 400) / 2, (screenHeight - 300) / 2},
        {screenWidth + 300, screenHeight + 200, 0, 0},
    };
    for (const auto& c : cases) {
        // The width in the title keeps the anchored xdotool search from matching the other case's
        // window.
        const std::string title = "Sundry centre check " + std::to_string(c.width);
        // Without a border there is no decoration to shift the reported position or size. The
        // starting place and size differ from both cases, so a call that did nothing would fail.
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, title, wxPoint(7, 9), wxSize(200, 100), wxBORDER_NONE);
        frame->Show();
        ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
        MoveToCenter(frame, c.width, c.height);
        PumpFor(300);
        const std::string geometry =
            RunPeerCommand("xdotool search --name \"^" + title + "$\" getwindowgeometry");
        // The pattern admits a minus sign, so a window placed off the screen fails on the
        // coordinates and not on the parse.
        std::smatch at;
        ASSERT_TRUE(std::regex_search(geometry, at, std::regex(R"(Position: (-?\d+),(-?\d+))")))
            << geometry;
        EXPECT_EQ(std::stoi(at[1]), c.x) << geometry;
        EXPECT_EQ(std::stoi(at[2]), c.y) << geometry;
        std::smatch size;
        ASSERT_TRUE(std::regex_search(geometry, size, std::regex(R"(Geometry: (\d+)x(\d+))")))
            << geometry;
        EXPECT_EQ(std::stoi(size[1]), c.width);
        EXPECT_EQ(std::stoi(size[2]), c.height);
        frame->Destroy();
        PumpFor(50);
    }
}
