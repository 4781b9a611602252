// The frame's rules that need no window: where it starts, its status panes'
// texts, its Window-menu numbers, the product's titles.
#include "shell_test_support.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/FramePlacement.h"
#include "Ledgerly/shell/StatusPanes.h"
#include "Ledgerly/shell/WindowNumbers.h"
#include "Sundry/Folders.h"
#include "platform/oledatetime.h"

#include <cstdint>

namespace {

constexpr SIZE kScreen{1280, 1024};

// A saved rectangle is kept only when it is usable on this screen; otherwise
// 1200 x 800 in the middle of the desktop takes its place and the frame is
// no longer maximised.
TEST(FramePlacementTest, TheSavedRectangleIsKeptOnlyWhenUsable) {
    const RECT centred{40, 112, 1240, 912};
    const struct {
        const char* name;
        RECT saved;
        SIZE desktop;
        RECT expected;
        bool kept;
    } cases[] = {
        {"valid", RECT{10, 20, 1010, 720}, kScreen, RECT{10, 20, 1010, 720}, true},
        {"exactly 600 x 400", RECT{0, 0, 600, 400}, kScreen, RECT{0, 0, 600, 400}, true},
        {"599 wide", RECT{10, 20, 609, 720}, kScreen, centred, false},
        {"399 high", RECT{10, 20, 1010, 419}, kScreen, centred, false},
        {"never saved (empty)", RECT{}, kScreen, centred, false},
        {"right beyond the virtual screen", RECT{700, 20, 1300, 720}, kScreen, centred, false},
        {"bottom beyond the virtual screen", RECT{10, 500, 1010, 1030}, kScreen, centred, false},
        {"negative left", RECT{-8, 20, 1000, 720}, kScreen, centred, false},
        {"negative top", RECT{8, -1, 1000, 720}, kScreen, centred, false},
        // A damaged settings file: differences beyond 32 bits are refused.
        {"widest sides", RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, kScreen, centred, false},
        {"width past 32 bits", RECT{-1, 0, INT32_MAX, 800}, kScreen, centred, false},
        {"height past 32 bits", RECT{0, INT32_MIN, 1000, 1}, kScreen, centred, false},
        {"huge positive sides", RECT{1000, 500, INT32_MAX, INT32_MAX}, kScreen, centred, false},
        {"desktop smaller than 1200 x 800", RECT{}, SIZE{1024, 768}, RECT{0, 0, 1200, 800}, false},
        {"desktop narrower only", RECT{}, SIZE{1100, 1000}, RECT{0, 100, 1200, 900}, false},
    };
    for (const auto& c : cases) {
        AppOptions options;
        options.frameRect = c.saved;
        options.frameMaximized = 1;
        ChooseFrameRect(options, kScreen, c.desktop);
        EXPECT_EQ(options.frameRect, c.expected) << c.name;
        EXPECT_EQ(options.frameMaximized, c.kept ? 1 : 0) << c.name;
    }
}

TEST(StatusPanesTest, TheFrameStartsWithSixPanes) {
    const StatusPanes panes;
    const struct {
        UINT indicator;
        bool stretch;
        int width;
        const char* text;
    } expected[] = {
        {0, true, 280, ""},    {816, false, 100, "Software ID: HL25"},   {749, false, 20, ""},
        {737, false, 290, ""}, {708, true, 105, "Version: 30.1.0.1128"}, {0, true, 60, ""}};
    ASSERT_EQ(panes.Panes().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const StatusPane& pane = panes.Panes()[i];
        EXPECT_EQ(pane.indicator, expected[i].indicator) << i;
        EXPECT_EQ(pane.stretch, expected[i].stretch) << i;
        EXPECT_EQ(pane.width, expected[i].width) << i;
        EXPECT_EQ(pane.text, expected[i].text) << i;
    }
}

TEST(StatusPanesTest, TheSubmittedPaneTellsWhenAndUnderWhichNumber) {
    const double march31 = COleDateTime(2025, 3, 31, 0, 0, 0).m_dt;
    EXPECT_EQ(SubmittedPaneText("", march31), "This return has not been submitted electronically.");
    EXPECT_EQ(SubmittedPaneText("123", march31), "Submitted on Mar 31, 2025, Confirmation #: 123");
    EXPECT_EQ(FormatPaneDate(COleDateTime(2026, 1, 5, 0, 0, 0).m_dt), "Jan 05, 2026");
    EXPECT_EQ(FormatPaneDate(COleDateTime(2024, 12, 25, 13, 30, 0).m_dt), "Dec 25, 2024");
    EXPECT_EQ(UpdatePaneText(true),
              "Update available!!!  Restart Harbinlow or click Help>Check for Updates");
    EXPECT_EQ(UpdatePaneText(false), "");
}

TEST(WindowNumbersTest, TheLowestFreeNumberIsTakenAndAClosedReturnGivesItsBack) {
    WindowNumbers numbers;
    EXPECT_EQ(numbers.Take(), 0);
    EXPECT_EQ(numbers.Take(), 1);
    EXPECT_EQ(numbers.Take(), 2);
    numbers.Give(1);
    EXPECT_EQ(numbers.Take(), 1);
    EXPECT_EQ(numbers.Take(), 3);
    // 5000 + 100 is the last return command: the 102nd open return has none.
    for (int i = 4; i <= 100; ++i)
        EXPECT_EQ(numbers.Take(), i);
    EXPECT_EQ(numbers.Take(), -1);
    numbers.Give(57);
    EXPECT_EQ(numbers.Take(), 57);
}

TEST(ProductTitlesTest, TitlesAndTheSoftwareIdentity) {
    EXPECT_EQ(GetAppTitle(FALSE), "Harbinlow T2 2025.2");
    EXPECT_EQ(GetAppTitle(TRUE), "Harbinlow T2 2025.2 (30.1.0.1128)");
    EXPECT_EQ(GetShortAppTitle(), "Harbinlow T2 2025.2");
    EXPECT_EQ(GetSoftwareId(), "HL25");
    const struct {
        const char* version;
        const char* id;
    } cases[] = {{"2025.2", "HL25"},
                 {"2025.1", "HV25"},
                 {"2026.12", "HV26"},
                 {"2026.21", "HL26"},
                 {"2024", "HV24"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetSoftwareIdFor(c.version), c.id) << c.version;
}

class DefaultReturnFolderTest : public ShellTest {};

TEST_F(DefaultReturnFolderTest, LiesInTheDocumentsFolder) {
    box->Set("XDG_DOCUMENTS_DIR", box->Make("docs"));
    EXPECT_EQ(GetDefaultReturnFolder(),
              CString(box->Path("docs").c_str()) + "/Harbinlow/T2 2025.2");
}

} // namespace
