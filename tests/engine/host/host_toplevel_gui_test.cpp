// The host program's worksheet in a top-level window of the platform's own
// (CreateWindowEx), under Xvfb. Left alone it costs nothing: the toolkit's
// paint events are counted on the worksheet's wx window and on its
// parent's, the layout events (1044) through the host callback, and the
// screen is photographed before and after. Real arrow keys (xdotool) stay
// with it.
#include "host_gui_support.h"

#include <wx/image.h>
#include <wx/window.h>

#include <cstring>
#include <string>

namespace {

class HostTopLevelGuiTest : public HostWorksheetGuiTest {
protected:
    HostTopLevelGuiTest() { m_topLevelParent = true; }

    static void CountPaints(wxWindow* window, int* count) {
        window->Bind(wxEVT_PAINT, [count](wxPaintEvent& event) {
            ++*count;
            event.Skip();
        });
    }
};

TEST_F(HostTopLevelGuiTest, AnIdleWorksheetPaintsNothingAndReportsNoLayoutChange) {
    int paints = 0;
    int parentPaints = 0;
    CountPaints(WxWindowOf(m_worksheet), &paints);
    CountPaints(WxWindowOf(m_frame), &parentPaints);
    // What the loading asked for is done first.
    PumpFor(500);
    const std::string before = OutputFolder() + "/host_idle_before.png";
    const wxImage first = Screenshot(m_worksheet, kWidth, kHeight, before);
    ASSERT_TRUE(first.IsOk());
    paints = 0;
    parentPaints = 0;
    events.clear();

    PumpFor(2000);
    EXPECT_EQ(paints, 0) << "the idle worksheet was painted again and again";
    EXPECT_EQ(parentPaints, 0) << "the worksheet's parent was painted again and again";
    EXPECT_EQ(EventCount(1044), 0) << "an unchanged layout was reported";
    const std::string after = OutputFolder() + "/host_idle_after.png";
    const wxImage second = Screenshot(m_worksheet, kWidth, kHeight, after);
    ASSERT_TRUE(second.IsOk());
    EXPECT_EQ(0, std::memcmp(first.GetData(), second.GetData(),
                             static_cast<size_t>(kWidth) * kHeight * 3))
        << before << " and " << after << " differ";

    // A repaint alone lays nothing out anew; a new zoom is reported once.
    InvalidateRect(m_worksheet, nullptr, TRUE);
    ASSERT_TRUE(PumpUntil([&] { return paints > 0; })) << "an invalidated worksheet never painted";
    PumpFor(300);
    EXPECT_EQ(EventCount(1044), 0);
    SetZoom(m_worksheet, 150);
    ASSERT_TRUE(PumpUntil([&] { return EventCount(1044) > 0; })) << "no 1044 for a new zoom";
    PumpFor(300);
    EXPECT_EQ(EventCount(1044), 1);
}

TEST_F(HostTopLevelGuiTest, ArrowKeysStayWithTheWorksheet) {
    // The worksheet asks for arrows (DLGC_WANTARROWS): none may move the
    // toolkit's focus to its parent.
    SetFocus(m_worksheet);
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == WxWindowOf(m_worksheet); }));
    for (const char* key : {"Down", "Right", "Up", "Left"}) {
        RunXdotool({"key", key});
        PumpFor(100);
        EXPECT_EQ(GetFocus(), m_worksheet) << key;
        EXPECT_EQ(wxWindow::FindFocus(), WxWindowOf(m_worksheet)) << key << " moved the focus";
    }
}

} // namespace
