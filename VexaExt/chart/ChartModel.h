// The chart's data and rules, without a window: the labelled values, the
// brushes that colour them in turn, the selection, the bar chart's scale
// and slots and the hit tests of bars and pie slices. ChartPainter.h draws
// it.
#pragma once

#include "platform/cstring.h"
#include "platform/gdi/gdi_types.h"
#include "platform/window/window_types.h"

#include <vector>

// What the chart tells its parent: the item clicked (-1 none), its label
// (at most 61 bytes, zeros after it) and its value (0 for none).
struct NMCHARTCTRL {
    NMHDR hdr;
    int iItem;
    char sLabel[64];
    double dValue;
};

// The brushes PrepareColors sets: none, six greys, or the caller's colours.
enum class NSChartDefaultColors { None = 0, Greys = 1, Given = 2 };

namespace vexaext {

constexpr DWORD kChartBars = 1;
constexpr DWORD kChartPie = 2;
constexpr int kNotifyLabelBytes = 61;
// A whole turn in radians, which the pie's slices share out and its hit
// test measures.
constexpr double kTwoPi = 6.283185307;

struct ChartItem {
    double value = 0;
    CString label;
};

// The bar chart's plot area in a client rectangle and the width of one
// item's slot.
struct BarLayout {
    int left, top, right, bottom, height, slot;
    double scale;
};

class ChartModel {
public:
    using DefaultColors = NSChartDefaultColors;

    ChartModel() = default;
    ~ChartModel();
    ChartModel(const ChartModel&) = delete;
    ChartModel& operator=(const ChartModel&) = delete;

    // Appends an item; the selection is cleared. False when out of memory.
    bool AddValue(double value, const char* label);
    // False for an index out of range. An empty label keeps the old one;
    // setMax makes the value the maximum first.
    bool ModifyItem(int index, double value, const CString& label, bool setMax);
    // False for an index out of range; maximum and total are taken again
    // from the items left, the selection is cleared.
    bool DeleteItem(int index);
    // The items go; maximum and total stay.
    void ResetChart();

    // The brush becomes the model's. False (and the brush deleted) when out
    // of memory.
    bool AddBrush(HBRUSH brush);
    bool AddSolidBrush(COLORREF colour);
    void ResetColors();
    // None empties the brushes; Greys gives six grey brushes, Given the
    // caller's colours in order, each after emptying them.
    void PrepareColors(DefaultColors kind, const UINT* colors, int count);

    // The bar chart's scale: 1 below a maximum of 1, else the first digit
    // of the maximum raised by one at its place (4,500 gives 5,000).
    static double BarScale(double maximum);
    // An axis label: "%.1f" below a maximum of 1, else "%.0f", the last
    // three characters "K" above 1,000.
    static CString AxisLabel(double value, double maximum);
    BarLayout Bars(const RECT& client) const;

    // The pie's centre and radius in a client rectangle.
    static POINT PieCentre(const RECT& client);
    static int PieRadius(const RECT& client);

    // The item at a point of the client, -1 for none.
    int HitTest(POINT point, const RECT& client) const;
    // The record for a notification about an item (-1: none).
    NMCHARTCTRL Notification(UINT code, int index) const;

    const std::vector<ChartItem>& Items() const { return m_items; }
    const std::vector<HBRUSH>& Brushes() const { return m_brushes; }
    HBRUSH BrushOf(int index) const { return m_brushes[index % m_brushes.size()]; }
    int Selected() const { return m_selected; }
    void SetSelected(int index) { m_selected = index; }
    double Maximum() const { return m_maximum; }
    double Total() const { return m_total; }
    // The pie counts values as parts of 1: it sets the total before it draws.
    void SetTotal(double total) { m_total = total; }
    DWORD Style() const { return m_style; }
    void SetStyle(DWORD style) { m_style = style; }

private:
    int PieHitTest(POINT point, const RECT& client) const;

    std::vector<ChartItem> m_items;
    std::vector<HBRUSH> m_brushes;
    int m_selected = -1;
    double m_maximum = 0;
    double m_total = 0;
    DWORD m_style = kChartPie;
};

} // namespace vexaext
