// Drawing the chart into any device context: the messages of a chart that
// cannot be drawn, or the bars and the pie, the title on top.
#pragma once

#include "VexaExt/chart/ChartModel.h"

namespace vexaext {

// The chart's three fonts: the stock GUI font for labels, a bold copy of
// it for the selected item, and the title font (bold Arial, 15 pixels).
class ChartFonts {
public:
    ChartFonts();
    ~ChartFonts();
    ChartFonts(const ChartFonts&) = delete;
    ChartFonts& operator=(const ChartFonts&) = delete;

    HFONT Label() const { return m_label; }
    HFONT Bold() const { return m_bold; }
    HFONT Title() const { return m_title; }

private:
    HFONT m_label;
    HFONT m_bold;
    HFONT m_title;
};

constexpr const char* kNoValuesMessage = "Values count must be > 0";
constexpr const char* kTooFewColoursMessage = "Color count mus be > 1";

// The whole client area. A pie sets the model's total to 1 first.
void PaintChart(HDC dc, const RECT& client, ChartModel& chart, const CString& title,
                const ChartFonts& fonts);
void DrawBarChart(HDC dc, const RECT& client, const ChartModel& chart, const ChartFonts& fonts);
void DrawPieChart(HDC dc, const RECT& client, ChartModel& chart, const ChartFonts& fonts);

} // namespace vexaext
