// The host program's worksheet at device scale 2 (set for the whole test
// program, as a person's desktop would): the bars sit where the layout puts
// them in logical pixels, and a screenshot is kept for a person to look at.
#include "host_gui_support.h"

#include <wx/scrolbar.h>

#include <cstdlib>

namespace {

// Read by the wx test application when it starts (after static set-up).
[[maybe_unused]] const bool g_scaledDisplay = [] {
    ::setenv("GDK_SCALE", "2", 1);
    return true;
}();

using HostScaledGuiTest = HostWorksheetGuiTest;

TEST_F(HostScaledGuiTest, ThePaintedWorksheetAtScale2KeepsItsLogicalLayout) {
    EXPECT_EQ(WxWindowOf(m_worksheet)->GetContentScaleFactor(), 2.0);
    EXPECT_EQ(VerticalBar()->GetPosition().x, kWidth - (kBarSize - 1));
    EXPECT_EQ(HorizontalBar()->GetPosition().y, kHeight - (kBarSize - 1));
    const wxImage image =
        Screenshot(m_worksheet, kWidth, kHeight, OutputFolder() + "/host_view_scale2.png");
    EXPECT_TRUE(image.IsOk());
}

} // namespace
