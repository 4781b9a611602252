#include "VexaExt/chart/ChartPainter.h"

#include "Sundry/NumberHelpers.h"
#include "platform/gdi.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace vexaext {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

void Text(HDC dc, const CString& text, RECT area, UINT format) {
    CString copy = text;
    DrawText(dc, copy, copy.GetLength(), &area, format | DT_NOPREFIX);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void FillWhite(HDC dc, const RECT& client) {
    HBRUSH white = CreateSolidBrush(kWhite);
    FillRect(dc, &client, white);
    DeleteObject(white);
}

POINT Along(POINT centre, double radius, double angle) {
    return {centre.x + static_cast<LONG>(radius * std::cos(angle)),
            centre.y - static_cast<LONG>(radius * std::sin(angle))};
}

} // namespace

ChartFonts::ChartFonts() {
    m_label = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA font{};
    GetObject(m_label, sizeof font, &font);
    font.lfWeight = FW_BOLD;
    m_bold = CreateFontIndirect(&font);
    font.lfHeight = 15;
    std::strncpy(font.lfFaceName, "Arial", sizeof font.lfFaceName - 1);
    m_title = CreateFontIndirect(&font);
}

ChartFonts::~ChartFonts() {
    DeleteObject(m_bold);
    DeleteObject(m_title);
}

void PaintChart(HDC dc, const RECT& client, ChartModel& chart, const CString& title,
                const ChartFonts& fonts) {
    FillWhite(dc, client);
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBlack);
    const char* message = chart.Items().empty()        ? kNoValuesMessage
                          : chart.Brushes().size() < 2 ? kTooFewColoursMessage
                                                       : nullptr;
    if (message) {
        SelectObject(dc, fonts.Label());
        Text(dc, message, {client.left, client.top + 50, client.right, client.bottom},
             DT_CENTER | DT_VCENTER);
    } else {
        if (chart.Style() & kChartBars)
            DrawBarChart(dc, client, chart, fonts);
        if (chart.Style() & kChartPie)
            DrawPieChart(dc, client, chart, fonts);
        SelectObject(dc, fonts.Title());
        Text(dc, title, client, DT_CENTER | DT_TOP | DT_SINGLELINE);
    }
    RestoreDC(dc, saved);
}

void DrawBarChart(HDC dc, const RECT& client, const ChartModel& chart, const ChartFonts& fonts) {
    const int saved = SaveDC(dc);
    SelectObject(dc, fonts.Label());
    const BarLayout bars = chart.Bars(client);
    const int half = bars.top + bars.height / 2;
    for (int y : {bars.top, half})
        Line(dc, bars.left - 7, y, bars.left + 7, y);
    for (int y : {bars.top + bars.height / 4, bars.top + 3 * bars.height / 4})
        Line(dc, bars.left - 5, y, bars.left + 5, y);
    Text(dc, ChartModel::AxisLabel(bars.scale, chart.Maximum()), {5, 25, 30, 40},
         DT_RIGHT | DT_SINGLELINE);
    Text(dc, ChartModel::AxisLabel(bars.scale / 2, chart.Maximum()), {5, half, 30, half + 15},
         DT_RIGHT | DT_SINGLELINE);
    Line(dc, bars.left - 15, bars.bottom, bars.right + 15, bars.bottom);
    Line(dc, bars.left, bars.top - 15, bars.left, bars.bottom + 15);

    for (int i = 0; i < static_cast<int>(chart.Items().size()); ++i) {
        const ChartItem& item = chart.Items()[i];
        const int x = bars.left + i * bars.slot;
        const int top = static_cast<int>(bars.bottom -
                                         (bars.bottom - (bars.top + 10)) / bars.scale * item.value);
        SelectObject(dc, chart.BrushOf(i));
        Rectangle(dc, x + 15, top, x + bars.slot - 15, bars.bottom + 1);
        SelectObject(dc, i == chart.Selected() ? fonts.Bold() : fonts.Label());
        Text(dc, sundry::FormatCurrency(item.value, true), {x, top - 16, x + bars.slot, top - 1},
             DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
        SelectObject(dc, fonts.Label());
        Text(dc, item.label, {x, bars.bottom + 3, x + bars.slot, bars.bottom + 18},
             DT_CENTER | DT_SINGLELINE);
    }
    RestoreDC(dc, saved);
}

void DrawPieChart(HDC dc, const RECT& client, ChartModel& chart, const ChartFonts& fonts) {
    // Values are parts of 1, whatever the items add up to.
    chart.SetTotal(1.0);
    const int saved = SaveDC(dc);
    SelectObject(dc, fonts.Label());
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    const POINT centre = ChartModel::PieCentre(client);
    const int radius = ChartModel::PieRadius(client);
    Ellipse(dc, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    const POINT zero = Along(centre, radius, 0);
    Line(dc, centre.x, centre.y, zero.x, zero.y);

    std::vector<double> middles;
    double angle = 0;
    for (int i = 0; i < static_cast<int>(chart.Items().size()); ++i) {
        const ChartItem& item = chart.Items()[i];
        const double sweep = item.value / chart.Total() * kTwoPi;
        const double middle = angle + sweep / 2;
        angle += sweep;
        middles.push_back(middle);
        const POINT edge = Along(centre, radius, angle);
        Line(dc, centre.x, centre.y, edge.x, edge.y);
        const POINT from = Along(centre, radius, middle);
        const POINT bend = Along(centre, 1.2 * radius, middle);
        const POINT end{bend.x + (bend.x > centre.x ? 40 : -40), bend.y};
        Line(dc, from.x, from.y, bend.x, bend.y);
        LineTo(dc, end.x, end.y);

        const bool selected = i == chart.Selected();
        const int grow = selected ? 2 : 0;
        CString label;
        label.Format("%s\n%.1f%%", item.label.GetString(), item.value * 100 / chart.Total());
        SelectObject(dc, selected ? fonts.Bold() : fonts.Label());
        Text(dc, label,
             {end.x - 30 - grow, end.y - 15 - grow, end.x + 30 + grow, end.y + 15 + grow},
             DT_CENTER);
    }
    // Each slice is filled once all the borders stand, up to the black ones.
    for (int i = 0; i < static_cast<int>(middles.size()); ++i) {
        const POINT inside = Along(centre, 0.8 * radius, middles[i]);
        if (GetPixel(dc, inside.x, inside.y) != kBlack) {
            SelectObject(dc, chart.BrushOf(i));
            ExtFloodFill(dc, inside.x, inside.y, kBlack, FLOODFILLBORDER);
        }
    }
    RestoreDC(dc, saved);
}

} // namespace vexaext
