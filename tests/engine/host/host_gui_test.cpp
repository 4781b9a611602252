// The host program under Xvfb: the worksheet window's parent is a wx frame
// given a handle by the platform (HandleForWxWindow), as in the program.
// Past the frame, only GRX's public header.
#include "tests/platform_wx/wx_test_support.h"

#include "engine/GRX.h"
#include "platform/wx/wx_backend.h"

#include <wx/frame.h>

#include <algorithm>

namespace {

class HostGuiTest : public WxWindowTest {
protected:
    void SetUp() override {
        WxWindowTest::SetUp();
        m_frame = MakeHostFrame(40, 40, 520, 380);
        ASSERT_NE(m_frame, nullptr);
    }
    void TearDown() override {
        ReleaseWS(m_worksheet);
        WxWindowTest::TearDown();
        GRXLibraryDetach();
    }

    HWND MakeWorksheet(RECT place) {
        m_worksheet = CreateWS("GRX_CTRL", "worksheet", WS_VISIBLE, place, m_frame, 5, nullptr);
        PumpFor(50);
        return m_worksheet;
    }
    bool FrameHasChild(wxWindow* child) const {
        const wxWindowList& children = host->GetChildren();
        return std::find(children.begin(), children.end(), child) != children.end();
    }

    HWND m_frame = nullptr;
    HWND m_worksheet = nullptr;
};

} // namespace

TEST_F(HostGuiTest, TheWorksheetWindowIsAWxChildOfTheFrameAtTheRectangleGiven) {
    HWND worksheet = MakeWorksheet(RECT{30, 40, 330, 240});
    ASSERT_NE(worksheet, nullptr);
    wxWindow* native = WxWindowOf(worksheet);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetParent(), host);
    EXPECT_EQ(native->GetPosition(), wxPoint(30, 40));
    EXPECT_EQ(native->GetClientSize(), wxSize(300, 200));
    EXPECT_TRUE(PumpUntil([&] { return native->IsShownOnScreen(); }));
    SetCellValue(worksheet, 0, 1, 1, 12.5, nullptr);
    EXPECT_EQ(GetCellValue(worksheet, 0, 1, 1, nullptr), 12.5);
}

TEST_F(HostGuiTest, DestroyingTheFrameWithoutReleasingTurnsTheHandleForeign) {
    HWND worksheet = MakeWorksheet(RECT{0, 0, 200, 100});
    ASSERT_NE(worksheet, nullptr);
    EXPECT_EQ(GetCount(worksheet), 1);
    host->Destroy();
    host = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(worksheet); }));
    EXPECT_EQ(WxWindowOf(worksheet), nullptr);
    EXPECT_EQ(GetCount(worksheet), -1);
    EXPECT_EQ(GetWS(worksheet), 0);
    EXPECT_EQ(GetCellValue(worksheet, 0, 1, 1, nullptr), 0.0);
}

TEST_F(HostGuiTest, ReleasingTheWindowRemovesItsWxChild) {
    HWND worksheet = MakeWorksheet(RECT{10, 10, 210, 110});
    ASSERT_NE(worksheet, nullptr);
    wxWindow* native = WxWindowOf(worksheet);
    ASSERT_TRUE(FrameHasChild(native));
    ReleaseWS(worksheet);
    PumpFor(50);
    EXPECT_FALSE(IsWindow(worksheet));
    EXPECT_EQ(WxWindowOf(worksheet), nullptr);
    EXPECT_FALSE(FrameHasChild(native));
    EXPECT_EQ(GetCount(worksheet), -1);
}
