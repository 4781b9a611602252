#include "VexaExt/chart/ChartModel.h"

#include "platform/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace vexaext {
namespace {

constexpr BYTE kGreys[] = {102, 221, 136, 68, 204, 170};

bool InRect(POINT point, int left, int top, int right, int bottom) {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
}

} // namespace

ChartModel::~ChartModel() {
    ResetColors();
}

bool ChartModel::AddValue(double value, const char* label) {
    try {
        m_items.push_back({value, label ? label : ""});
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_total += value;
    m_maximum = std::max(m_maximum, value);
    m_selected = -1;
    return true;
}

bool ChartModel::ModifyItem(int index, double value, const CString& label, bool setMax) {
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return false;
    ChartItem& item = m_items[index];
    if (setMax)
        m_maximum = value;
    m_total += value - item.value;
    item.value = value;
    if (!label.IsEmpty())
        item.label = label;
    m_maximum = std::max(m_maximum, value);
    return true;
}

bool ChartModel::DeleteItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return false;
    m_items.erase(m_items.begin() + index);
    m_maximum = 0;
    m_total = 0;
    for (const ChartItem& item : m_items) {
        m_maximum = std::max(m_maximum, item.value);
        m_total += item.value;
    }
    m_selected = -1;
    return true;
}

void ChartModel::ResetChart() {
    m_items.clear();
}

bool ChartModel::AddBrush(HBRUSH brush) {
    try {
        m_brushes.push_back(brush);
    } catch (const std::bad_alloc&) {
        DeleteObject(brush);
        return false;
    }
    return true;
}

bool ChartModel::AddSolidBrush(COLORREF colour) {
    return AddBrush(CreateSolidBrush(colour));
}

void ChartModel::ResetColors() {
    for (HBRUSH brush : m_brushes)
        DeleteObject(brush);
    m_brushes.clear();
}

void ChartModel::PrepareColors(DefaultColors kind, const UINT* colors, int count) {
    ResetColors();
    if (kind == DefaultColors::Greys) {
        for (BYTE grey : kGreys)
            AddSolidBrush(RGB(grey, grey, grey));
    } else if (kind == DefaultColors::Given && colors) {
        for (int i = 0; i < count; ++i)
            AddSolidBrush(colors[i]);
    }
}

double ChartModel::BarScale(double maximum) {
    if (maximum < 1)
        return 1;
    CString digits;
    digits.Format("%.0f", maximum);
    const int first = digits[0] - '0';
    const double scale = (first + 1) * std::pow(10.0, digits.GetLength() - 1);
    return scale > maximum ? scale : maximum;
}

CString ChartModel::AxisLabel(double value, double maximum) {
    CString text;
    // The scale of a maximum below 1 is 1, whose half needs a decimal.
    text.Format(maximum < 1 ? "%.1f" : "%.0f", value);
    if (value > 1000)
        text = text.Left(text.GetLength() - 3) + "K";
    return text;
}

BarLayout ChartModel::Bars(const RECT& client) const {
    BarLayout bars{};
    bars.left = client.left + 40;
    bars.top = client.top + 30;
    bars.right = client.right - 20;
    bars.bottom = client.bottom - 20;
    bars.height = client.bottom - client.top - 50;
    bars.slot = m_items.empty() ? 0 : (bars.right - bars.left) / static_cast<int>(m_items.size());
    bars.scale = BarScale(m_maximum);
    return bars;
}

POINT ChartModel::PieCentre(const RECT& client) {
    return {(client.left + client.right) / 2, (client.top + client.bottom) / 2 + 15};
}

int ChartModel::PieRadius(const RECT& client) {
    const int width = client.right - client.left, height = client.bottom - client.top;
    return std::min(height / 2 - 40, width / 2 - 50);
}

int ChartModel::HitTest(POINT point, const RECT& client) const {
    if (m_total <= 0)
        return -1;
    if (m_style & kChartBars) {
        const BarLayout bars = Bars(client);
        for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
            const int x = bars.left + i * bars.slot;
            const int top = static_cast<int>(
                bars.bottom + 1 - m_items[i].value / bars.scale * (bars.bottom + 1 - bars.top));
            if (InRect(point, x + 2, top, x + bars.slot - 2, bars.bottom + 1))
                return i;
        }
    }
    return (m_style & kChartPie) ? PieHitTest(point, client) : -1;
}

int ChartModel::PieHitTest(POINT point, const RECT& client) const {
    const POINT centre = PieCentre(client);
    const double dx = point.x - centre.x, dy = point.y - centre.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (!(distance > 0 && distance < PieRadius(client)))
        return -1;
    // Counter-clockwise from the right, as the slices are drawn.
    double angle =
        point.x >= centre.x ? -std::asin(dy / distance) : std::asin(dy / distance) + kTwoPi / 2;
    if (angle < 0)
        angle += kTwoPi;
    double start = 0;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        const double end = start + m_items[i].value / m_total * kTwoPi;
        if (angle >= start && angle <= end)
            return i;
        start = end;
    }
    return -1;
}

NMCHARTCTRL ChartModel::Notification(UINT code, int index) const {
    NMCHARTCTRL record{};
    record.hdr.code = code;
    record.iItem = index;
    if (index >= 0 && index < static_cast<int>(m_items.size())) {
        const ChartItem& item = m_items[index];
        std::strncpy(record.sLabel, item.label, kNotifyLabelBytes);
        record.dValue = item.value;
    }
    return record;
}

} // namespace vexaext
