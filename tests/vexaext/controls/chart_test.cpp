// The chart without a window: its scale and axis labels, the brushes the
// bars take in turn, hits on bars and slices, the notification record, and
// what is drawn (the call recorder and a memory bitmap).
#include "VexaExt/chart/ChartModel.h"
#include "VexaExt/chart/ChartPainter.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace vexaext;

namespace {

// The tests fill a ChartModel and check it in three ways: by asking it directly, by painting it
// into a recorder DC and searching the recorded calls, and by painting it into a memory bitmap and
// reading pixels. Painting, bar layout and hit tests share one client rectangle, so a point
// computed from the layout lands where the painter draws. The small helpers turn a model into
// calls, and calls into texts or bar colours.
constexpr RECT kClient{0, 0, 300, 200};
constexpr COLORREF kRed = RGB(200, 0, 0), kBlue = RGB(0, 0, 200), kGreen = RGB(0, 160, 0);

// The model is taken by non-const reference because painting can change it: a pie's total is
// brought to 1 while it is drawn. The calls are copied out before the DC that recorded them is
// deleted.
std::vector<RecordedCall> Draw(ChartModel& chart, const char* title = "") {
    HDC dc = CreateRecorderDC(kClient.right, kClient.bottom);
    ChartFonts fonts;
    PaintChart(dc, kClient, chart, title, fonts);
    std::vector<RecordedCall> calls = GetRecordedCalls(dc);
    DeleteDC(dc);
    return calls;
}

std::vector<std::string> Texts(const std::vector<RecordedCall>& calls) {
    std::vector<std::string> texts;
    for (const RecordedCall& call : calls)
        if (call.kind == RecordedCall::Kind::Text)
            texts.push_back(call.text);
    return texts;
}

// Gives the first match, or null. The pointer leads into the caller's vector, so it is good only
// while that vector lives and is not assigned again.
const RecordedCall* FindText(const std::vector<RecordedCall>& calls, const std::string& text) {
    for (const RecordedCall& call : calls)
        if (call.kind == RecordedCall::Kind::Text && call.text == text)
            return &call;
    return nullptr;
}

// The colours the bars are filled with, left to right.
std::vector<COLORREF> BarColours(const std::vector<RecordedCall>& calls) {
    std::vector<COLORREF> colours;
    for (const RecordedCall& call : calls)
        if (call.call == "Rectangle" && call.kind == RecordedCall::Kind::Fill)
            colours.push_back(call.colour);
    return colours;
}

// The two default brushes are added only when the chart has none, so colours prepared beforehand
// stay in use. Labels count from "Item 1" again at each call.
void Bars(ChartModel& chart, std::initializer_list<double> values) {
    chart.SetStyle(kChartBars);
    if (chart.Brushes().empty()) {
        chart.AddSolidBrush(kRed);
        chart.AddSolidBrush(kBlue);
    }
    int n = 0;
    for (double value : values)
        chart.AddValue(value, ("Item " + std::to_string(++n)).c_str());
}

TEST(ChartTest, TheScaleRoundsTheFirstDigitUp) {
    struct Case {
        // The first digit goes up even when the number is already round: 1 gives 2, and 120 gives
        // 200. A leading 9 carries into the next power of ten, as 9500 gives 10000, and 0 falls
        // back to 1 so that the scale is not zero.
        double maximum, scale;
    } cases[] = {{4500, 5000}, {0.6, 1}, {0, 1}, {1, 2}, {99, 100}, {9500, 10000}, {120, 200}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ChartModel::BarScale(c.maximum), c.scale) << c.maximum;
}

TEST(ChartTest, AxisLabelsShowThousandsAsKAndSmallScalesWithADecimal) {
    ChartModel large;
    Bars(large, {4500, 1200});
    std::vector<RecordedCall> calls = Draw(large);
    const RecordedCall* top = FindText(calls, "5K");
    // 4500 gives the scale 5000, whose half is 2500; the label shows whole thousands, hence "2K".
    const RecordedCall* half = FindText(calls, "2K");
    ASSERT_TRUE(top && half);
    EXPECT_LE(top->bounds.right, 30);
    EXPECT_GE(top->bounds.top, 25);
    // Y grows downwards, so the half label has the larger top.
    EXPECT_GT(half->bounds.top, top->bounds.top);

    ChartModel small;
    Bars(small, {0.6, 0.2});
    // This assignment ends the use of the pointers found in the first drawing.
    calls = Draw(small);
    EXPECT_TRUE(FindText(calls, "1.0"));
    EXPECT_TRUE(FindText(calls, "0.5"));
}

TEST(ChartTest, BarsTakeTheBrushesInTurn) {
    ChartModel chart;
    Bars(chart, {10, 20});
    EXPECT_EQ(BarColours(Draw(chart)), (std::vector<COLORREF>{kRed, kBlue}));
    // The third bar has index 2, and with two brushes it comes round to the first one again.
    chart.AddValue(30, "Third");
    EXPECT_EQ(BarColours(Draw(chart)), (std::vector<COLORREF>{kRed, kBlue, kRed}));
}

TEST(ChartTest, EachBarShowsItsAmountAboveAndItsLabelBelow) {
    ChartModel chart;
    Bars(chart, {1500, 750});
    // Index 1 is the bar of 750, so its amount is the bold one below.
    chart.SetSelected(1);
    const std::vector<RecordedCall> calls = Draw(chart, "Tax payable");
    const RecordedCall* amount = FindText(calls, "1,500");
    const RecordedCall* label = FindText(calls, "Item 1");
    ASSERT_TRUE(amount && label);
    EXPECT_LT(amount->bounds.bottom, label->bounds.top);
    EXPECT_EQ(FindText(calls, "750")->font.lfWeight, FW_BOLD); // the selected item
    EXPECT_NE(amount->font.lfWeight, FW_BOLD);
    const RecordedCall* title = FindText(calls, "Tax payable");
    ASSERT_TRUE(title);
    EXPECT_STREQ(title->font.lfFaceName, "Arial");
    EXPECT_EQ(title->font.lfWeight, FW_BOLD);
}

TEST(ChartTest, WithoutItemsOrWithOneBrushTheChartExplainsItself) {
    ChartModel chart;
    chart.AddSolidBrush(kRed);
    chart.SetStyle(kChartBars);
    chart.AddValue(42, "Only");
    // Texts are compared letter for letter and as a whole list, so this also shows that no label
    // or amount is drawn beside the message.
    EXPECT_EQ(Texts(Draw(chart)), (std::vector<std::string>{"Color count mus be > 1"}));
    EXPECT_TRUE(chart.DeleteItem(0));
    EXPECT_EQ(chart.Maximum(), 0);
    EXPECT_EQ(chart.Total(), 0);
    // There is still only one brush, yet the message is now about values: having no items is
    // reported ahead of having too few brushes.
    const std::vector<RecordedCall> calls = Draw(chart);
    EXPECT_EQ(Texts(calls), (std::vector<std::string>{"Values count must be > 0"}));
    EXPECT_GE(calls.back().bounds.top, 50);
    EXPECT_FALSE(chart.DeleteItem(0));
}

TEST(ChartTest, ModifyingAndDeletingKeepMaximumAndTotal) {
    ChartModel chart;
    Bars(chart, {100, 300, 200});
    // The total follows the change, 600 - 300 + 50 = 350. The empty label leaves the old one in
    // place, and with false as the last argument the maximum stays at 300 although no item holds
    // that value any more.
    EXPECT_TRUE(chart.ModifyItem(1, 50, "", false));
    EXPECT_EQ(chart.Total(), 350);
    EXPECT_EQ(chart.Maximum(), 300); // only a larger value raises it
    EXPECT_EQ(chart.Items()[1].label, "Item 2");
    // With true the new value itself becomes the maximum: 60, although the last item holds 200.
    EXPECT_TRUE(chart.ModifyItem(1, 60, "Renamed", true));
    EXPECT_EQ(chart.Maximum(), 60);
    EXPECT_EQ(chart.Items()[1].label, "Renamed");
    // Three items have the indexes 0 to 2, so 3 is the first one refused.
    EXPECT_FALSE(chart.ModifyItem(3, 1, "", false));
    chart.SetSelected(2);
    EXPECT_TRUE(chart.DeleteItem(0));
    // 360 - 100 = 260. Deleting works out the maximum afresh from the remaining 60 and 200, and
    // clears the selection even though the selected item was not the one deleted.
    EXPECT_EQ(chart.Total(), 260);
    EXPECT_EQ(chart.Maximum(), 200);
    EXPECT_EQ(chart.Selected(), -1);
}

TEST(ChartTest, ABarIsHitInsideItsSlotBelowItsTop) {
    ChartModel chart;
    Bars(chart, {4500, 2500});
    const BarLayout bars = chart.Bars(kClient);
    // The middle of slot k is left + k * slot + slot / 2.
    const int middle0 = bars.left + bars.slot / 2, middle1 = bars.left + bars.slot + bars.slot / 2;
    EXPECT_EQ(chart.HitTest({middle0, bars.bottom - 5}, kClient), 0);
    EXPECT_EQ(chart.HitTest({middle1, bars.bottom - 5}, kClient), 1);
    // The scale is 5000, so the bar of 2500 reaches only half the height and a point just under
    // the top of the plot misses it.
    EXPECT_EQ(chart.HitTest({middle1, bars.top + 5}, kClient), -1); // above the shorter bar
    EXPECT_EQ(chart.HitTest({bars.left - 10, bars.bottom - 5}, kClient), -1);

    // Index -1 stands for no item: the label is empty and the value 0, while the code is still
    // passed through.
    const NMCHARTCTRL none = chart.Notification(1, -1);
    EXPECT_EQ(none.iItem, -1);
    EXPECT_STREQ(none.sLabel, "");
    EXPECT_EQ(none.dValue, 0);
    EXPECT_EQ(none.hdr.code, 1u);
    const NMCHARTCTRL second = chart.Notification(1, 1);
    EXPECT_STREQ(second.sLabel, "Item 2");
    EXPECT_EQ(second.dValue, 2500);
}

TEST(ChartTest, TheNotifiedLabelHoldsAtMost61Bytes) {
    ChartModel chart;
    const std::string longLabel(100, 'x');
    chart.AddValue(1, longLabel.c_str());
    const NMCHARTCTRL record = chart.Notification(1, 0);
    EXPECT_EQ(std::strlen(record.sLabel), 61u);
    // Starts at the terminator and runs to the end of the array, so bytes left over after the text
    // would be noticed.
    for (size_t i = 61; i < sizeof record.sLabel; ++i)
        EXPECT_EQ(record.sLabel[i], 0);
}

TEST(ChartTest, ThePieFindsEachSliceByItsAngle) {
    ChartModel chart;
    chart.SetStyle(kChartPie);
    // The values are parts of a whole circle: A covers 0 to 90 degrees, B 90 to 180 and C 180 to
    // 360.
    chart.AddValue(0.25, "A");
    chart.AddValue(0.25, "B");
    chart.AddValue(0.5, "C");
    const POINT centre = ChartModel::PieCentre(kClient);
    const int radius = ChartModel::PieRadius(kClient);
    // Angles run counter-clockwise from the right-hand side; the sine is subtracted because y
    // grows downwards. Half the radius keeps the point well inside the slice.
    auto at = [&](double degrees) {
        const double angle = degrees * 3.14159265 / 180;
        return POINT{centre.x + static_cast<LONG>(radius * 0.5 * std::cos(angle)),
                     centre.y - static_cast<LONG>(radius * 0.5 * std::sin(angle))};
    };
    EXPECT_EQ(chart.HitTest(at(45), kClient), 0);
    EXPECT_EQ(chart.HitTest(at(135), kClient), 1);
    EXPECT_EQ(chart.HitTest(at(200), kClient), 2);
    EXPECT_EQ(chart.HitTest(at(300), kClient), 2);
    EXPECT_EQ(chart.HitTest(centre, kClient), -1);
    EXPECT_EQ(chart.HitTest({centre.x + radius + 2, centre.y}, kClient), -1);
}

TEST(ChartTest, ThePieFillsEachSliceWithItsBrushAndCountsPartsOfOne) {
    ChartModel chart;
    chart.SetStyle(kChartPie);
    chart.AddSolidBrush(kRed);
    chart.AddSolidBrush(kBlue);
    chart.AddSolidBrush(kGreen);
    chart.AddValue(0.5, "A");
    chart.AddValue(0.25, "B");
    chart.AddValue(0.125, "C");
    EXPECT_DOUBLE_EQ(chart.Total(), 0.875);

    // Pixels are needed here, so the chart is painted into a 32-bit memory bitmap instead of the
    // recorder.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(kClient.right, kClient.bottom, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ChartFonts fonts;
    PaintChart(dc, kClient, chart, "", fonts);
    // Painting raised the total from 0.875 to 1, yet the slices keep their own sizes and are not
    // stretched to fill the circle.
    EXPECT_DOUBLE_EQ(chart.Total(), 1.0);
    const POINT centre = ChartModel::PieCentre(kClient);
    const int radius = ChartModel::PieRadius(kClient);
    auto pixelAt = [&](double degrees) {
        const double angle = degrees * 3.14159265 / 180;
        return GetPixel(dc, centre.x + static_cast<int>(radius * 0.6 * std::cos(angle)),
                        centre.y - static_cast<int>(radius * 0.6 * std::sin(angle)));
    };
    // A spans 0 to 180 degrees, B 180 to 270 and C 270 to 315, which leaves 315 to 360 white. Each
    // angle tested lies near the middle of its part.
    EXPECT_EQ(pixelAt(90), kRed);
    EXPECT_EQ(pixelAt(225), kBlue);
    EXPECT_EQ(pixelAt(292), kGreen);
    EXPECT_EQ(pixelAt(337), RGB(255, 255, 255)); // the eighth no item takes
    // The bitmap has to be out of the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(ChartTest, PreparedColoursReplaceTheBrushes) {
    ChartModel chart;
    chart.AddSolidBrush(kGreen);
    chart.PrepareColors(ChartModel::DefaultColors::Greys, nullptr, 0);
    EXPECT_EQ(chart.Brushes().size(), 6u);
    // Six brushes are already there, so no defaults are added, and the seventh bar repeats the
    // first grey.
    Bars(chart, {1, 2, 3, 4, 5, 6, 7});
    const std::vector<COLORREF> colours = BarColours(Draw(chart));
    const std::vector<COLORREF> greys{RGB(102, 102, 102), RGB(221, 221, 221), RGB(136, 136, 136),
                                      RGB(68, 68, 68),    RGB(204, 204, 204), RGB(170, 170, 170),
                                      RGB(102, 102, 102)};
    EXPECT_EQ(colours, greys);
    const UINT given[] = {kGreen, kBlue};
    chart.PrepareColors(ChartModel::DefaultColors::Given, given, 2);
    EXPECT_EQ(chart.Brushes().size(), 2u);
    // None empties the brushes even when colours are passed along.
    chart.PrepareColors(ChartModel::DefaultColors::None, given, 2);
    EXPECT_TRUE(chart.Brushes().empty());
}

} // namespace
