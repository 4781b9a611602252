// The chart as a real wx window: clicks through xdotool reach the parent as
// its notification, and a dialog layout places it by its class name.
#include "VexaExt/chart/window/NSChartCtrl.h"
#include "controls_gui_support.h"
#include "platform/wx/controls/dialog.h"
#include "platform/wx/controls/dialog_layouts.h"

#include <wx/frame.h>
#include <wx/panel.h>

using namespace vexaext_gui;

namespace {

// Puts a chart control into a real window and checks it from outside: the colour on the screen,
// the notification the parent gets after a click, and the size a dialog layout gives it. Click
// points come from the chart's own bar layout in client coordinates and are then turned into
// screen coordinates.
constexpr COLORREF kTaxColour = RGB(200, 40, 40), kCreditColour = RGB(40, 90, 200);

// The parent window owns the chart and destroys it with itself, so the tests do not delete it.
CNSChartCtrl* MakeBarChart(wxWindow* parent) {
    auto* chart = new CNSChartCtrl;
    EXPECT_TRUE(chart->Create(parent, 1201, wxPoint(20, 20), wxSize(320, 220)));
    chart->SetChartStyle(vexaext::kChartBars);
    UINT colours[] = {kTaxColour, kCreditColour};
    chart->PrepareColors(CNSChartCtrl::DefaultColors::Given, colours, 2);
    chart->AddValue(4500, "Tax", 0);
    chart->AddValue(2500, "Credits", 1);
    chart->SetWindowText("Result");
    return chart;
}

TEST_F(ControlsGuiTest, AClickOnTheSecondBarNotifiesItsIndex) {
    CNSChartCtrl* chart = MakeBarChart(panel);
    std::vector<NMCHARTCTRL> notified;
    panel->Bind(VXEVT_NSCHART_NOTIFY,
                [&](CChartNotifyEvent& event) { notified.push_back(event.GetRecord()); });
    PumpWxFor(200);

    const wxSize size = chart->GetClientSize();
    const vexaext::BarLayout bars = chart->Chart().Bars({0, 0, size.x, size.y});
    // 2500 on a scale of 5000 fills half the height, so ten pixels above the base is inside the
    // second bar.
    const wxPoint second(bars.left + bars.slot + bars.slot / 2, bars.bottom - 10);
    const wxPoint onScreen = chart->ClientToScreen(second);
    // Checked before the click, so a chart not yet painted or placed elsewhere fails here rather
    // than as a lost notification.
    EXPECT_EQ(ScreenPixelAt(onScreen), wxColour(GetRValue(kCreditColour), GetGValue(kCreditColour),
                                                GetBValue(kCreditColour)));
    MoveMouseTo(onScreen);
    Click(1);
    ASSERT_TRUE(PumpWxUntil([&] { return !notified.empty(); }));
    EXPECT_EQ(notified[0].iItem, 1);
    EXPECT_STREQ(notified[0].sLabel, "Credits");
    EXPECT_EQ(notified[0].dValue, 2500);
    EXPECT_EQ(notified[0].hdr.idFrom, 1201u);
    EXPECT_EQ(notified[0].hdr.code, 1u);
    EXPECT_EQ(chart->Chart().Selected(), 1);

    // A click beside the bars notifies too, with index -1 and an empty record.
    MoveMouseTo(chart->ClientToScreen(wxPoint(5, 5)));
    Click(1);
    ASSERT_TRUE(PumpWxUntil([&] { return notified.size() == 2; }));
    EXPECT_EQ(notified[1].iItem, -1);
    EXPECT_STREQ(notified[1].sLabel, "");
    EXPECT_EQ(notified[1].dValue, 0);
}

TEST_F(ControlsGuiTest, ADialogLayoutPlacesTheChartByItsClassName) {
    // The class must be registered before the dialog is created, since the layout names the
    // control only by its class.
    CNSChartCtrl::RegisterWndClass();
    DialogTemplate layout;
    layout.title = "Results";
    layout.rect = {0, 0, 360, 260};
    // The rectangle holds edges, not sizes: 350 - 10 by 210 - 10 gives the 340 by 200 expected
    // below.
    layout.items.push_back({"MFC_NSChartCtrl", "", 1300, 0, {10, 10, 350, 210}});
    layout.items.push_back({"Button", "OK", 1, 0, {140, 220, 220, 246}});
    RegisterDialogLayout("ChartGuiTest", 9300, layout);
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(9300, frame));
    auto* chart = wxDynamicCast(dialog.GetDlgItem(1300), wxWindow);
    ASSERT_NE(dynamic_cast<CNSChartCtrl*>(chart), nullptr);
    EXPECT_EQ(chart->GetSize(), wxSize(340, 200));
    EXPECT_EQ(chart->GetPosition(), wxPoint(10, 10));
    EXPECT_EQ(dialog.GetTitle(), "Results");
    UnregisterDialogLayouts("ChartGuiTest");
}

} // namespace
