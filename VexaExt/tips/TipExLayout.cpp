/*
 * Computes the size, place and arrow of a tip and paints it. MeasureTipEx splits the text,
 * measures each line with the font selected in the DC and hands the widths to LayOutTipEx, which
 * needs no DC. PaintTipEx takes the resulting layout for centring, line mode and arrow corner, so
 * it should get the same text and a DC with the same font.
 */
#include "VexaExt/tips/TipExLayout.h"

#include "platform/gdi.h"

#include <algorithm>

namespace vexaext {
namespace {

// The arrow in the top-left corner, as offsets from the band's left and top.
constexpr POINT kArrow[18] = {{2, 2}, {2, 8}, {3, 8}, {3, 2}, {8, 2}, {8, 3},
                              {4, 3}, {4, 6}, {7, 9}, {8, 9}, {5, 6}, {5, 5},
                              {8, 8}, {9, 8}, {5, 4}, {6, 4}, {9, 7}, {9, 8}};

} // namespace

std::vector<CString> TipExLines(const CString& text) {
    std::string flat = text.str();
    std::erase(flat, '\r');
    std::vector<CString> lines;
    size_t start = 0;
    for (size_t end; (end = flat.find('\n', start)) != std::string::npos; start = end + 1)
        lines.emplace_back(flat.substr(start, end - start));
    // The rest after the last line feed is a line even when empty: an empty text gives one line,
    // and "a\r\nb\n" gives "a", "b" and an empty one.
    lines.emplace_back(flat.substr(start));
    return lines;
}

TipExLayout LayOutTipEx(POINT cursor, const RECT& window, const std::vector<int>& lineWidths,
                        int textHeight, int screenWidth) {
    TipExLayout layout;
    layout.lines = static_cast<int>(lineWidths.size());
    for (int width : lineWidths)
        layout.textWidth = std::max(layout.textWidth, width);
    const bool lower = cursor.y > (window.top + window.bottom) / 2;
    const bool left = cursor.x < (window.left + window.right) / 2;
    // Three lines of height 16 make 3 * 16 + 4 = 52. The vertical place is set first; left and
    // right follow from the cursor.
    const int height = layout.lines * textHeight + 4;
    if (lower)
        layout.rect = {0, window.top - height, 0, window.top};
    else
        layout.rect = {0, window.bottom, 0, window.bottom + height};
    layout.rect.left = cursor.x;
    layout.rect.right = cursor.x + layout.textWidth + 22;
    if (layout.rect.right > screenWidth - 25) {
        // Both edges move by the same amount, so the width is kept. With a screen 1024 wide, a
        // cursor at 950 and text 100 wide, right is 1072, the limit 999 and the shift 73, giving
        // 877 to 999.
        const int shift = layout.rect.right - (screenWidth - 25);
        layout.rect.left -= shift;
        layout.rect.right -= shift;
    }
    layout.corner = lower ? (left ? TipCorner::BottomRight : TipCorner::BottomLeft)
                          : (left ? TipCorner::TopRight : TipCorner::TopLeft);
    return layout;
}

// The table is drawn for the top-left corner, and the other corners mirror it. A RECT's right and
// bottom lie just outside it, hence the extra 1: in a band 15 wide and 40 high, offset (2, 2)
// becomes (12, 37) at the bottom right.
std::array<POINT, 18> TipExArrow(const RECT& band, TipCorner corner) {
    std::array<POINT, 18> points{};
    for (int i = 0; i < 18; ++i) {
        const LONG dx = kArrow[i].x, dy = kArrow[i].y;
        switch (corner) {
        case TipCorner::TopLeft:
            points[i] = {band.left + dx, band.top + dy};
            break;
        case TipCorner::TopRight:
            points[i] = {band.right - dx - 1, band.top + dy};
            break;
        case TipCorner::BottomLeft:
            points[i] = {band.left + dx + 1, band.bottom - dy - 1};
            break;
        case TipCorner::BottomRight:
            points[i] = {band.right - dx - 1, band.bottom - dy - 1};
            break;
        }
    }
    return points;
}

TipExLayout MeasureTipEx(HDC dc, const CString& text, POINT cursor, const RECT& window,
                         int screenWidth) {
    std::vector<int> widths;
    for (const CString& line : TipExLines(text)) {
        SIZE size{};
        GetTextExtentPoint32(dc, line, line.GetLength(), &size);
        widths.push_back(size.cx);
    }
    // The line height comes from the font, so a blank line takes as much room as the others.
    TEXTMETRICA metrics{};
    GetTextMetrics(dc, &metrics);
    return LayOutTipEx(cursor, window, widths, metrics.tmHeight, screenWidth);
}

void PaintTipEx(HDC dc, const RECT& client, const CString& text, const TipExLayout& layout,
                const TipExColours& colours) {
    // The saved state brings back the caller's text colour, background mode and pen at the end.
    const int saved = SaveDC(dc);
    HBRUSH background = CreateSolidBrush(colours.background);
    FillRect(dc, &client, background);
    DeleteObject(background);
    const RECT band{client.left, client.top, client.left + kTipBandWidth, client.bottom};
    HBRUSH bandBrush = CreateSolidBrush(colours.band);
    FillRect(dc, &band, bandBrush);
    DeleteObject(bandBrush);

    RECT area{band.right, client.top + 1, client.right, client.bottom};
    // Centres the widest line in the area beside the band. For a client as wide as the layout's
    // rectangle the area is textWidth + 7 wide, so the shift is 5 / 2 = 2.
    const int shift = (area.right - area.left - layout.textWidth - 2) / 2;
    area.left += shift;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colours.text);
    std::string shown = text.str();
    std::erase(shown, '\r');
    CString lines(shown);
    // DT_NOPREFIX shows an ampersand as it is. DT_VCENTER works only together with DT_SINGLELINE,
    // so text of several lines starts at the top.
    DrawText(dc, lines, lines.GetLength(), &area,
             DT_NOPREFIX | (layout.lines > 1 ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER));

    // Drawn after the fills, which would otherwise cover the frame's edge.
    HBRUSH frame = CreateSolidBrush(colours.frame);
    FrameRect(dc, &client, frame);
    DeleteObject(frame);

    HPEN pen = CreatePen(PS_SOLID, 1, colours.arrow);
    SelectObject(dc, pen);
    const std::array<POINT, 18> arrow = TipExArrow(band, layout.corner);
    Polyline(dc, arrow.data(), static_cast<int>(arrow.size()));
    // Takes the pen out of the DC first, because a pen must not be deleted while it is selected.
    RestoreDC(dc, saved);
    DeleteObject(pen);
}

} // namespace vexaext
