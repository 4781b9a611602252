// The painted tip's geometry and drawing: it sits above the window under
// the cursor when the cursor is in that window's lower half, else below it,
// starting at the cursor and kept 25 pixels inside the screen's right edge;
// a coloured band on its left carries an arrow in the corner that points
// toward the cursor's quadrant.
#pragma once

#include "platform/cstring.h"
#include "platform/gdi/gdi_types.h"

#include <array>
#include <vector>

namespace vexaext {

enum class TipCorner { TopLeft, TopRight, BottomLeft, BottomRight };

struct TipExColours {
    COLORREF background = RGB(255, 255, 255);
    COLORREF band = RGB(255, 210, 83);
    COLORREF frame = RGB(155, 110, 53);
    COLORREF text = RGB(0, 0, 0);
    COLORREF arrow = RGB(55, 10, 53);
};

struct TipExLayout {
    RECT rect{};        // on the screen
    TipCorner corner{}; // where the arrow goes
    int textWidth = 0;  // the widest line
    int lines = 0;
};

constexpr int kTipBandWidth = 15;

// The text as the tip shows it: carriage returns removed, lines split at
// line feeds.
std::vector<CString> TipExLines(const CString& text);
// Where the tip goes, from the cursor, the window under it, the lines'
// widths, the text height and the screen's width.
TipExLayout LayOutTipEx(POINT cursor, const RECT& window, const std::vector<int>& lineWidths,
                        int textHeight, int screenWidth);
// The arrow's 18 points in the band's corner.
std::array<POINT, 18> TipExArrow(const RECT& band, TipCorner corner);
// Measures the lines with the DC's font and lays the tip out.
TipExLayout MeasureTipEx(HDC dc, const CString& text, POINT cursor, const RECT& window,
                         int screenWidth);
// Paints the client area (0, 0, width, height) with the DC's font.
void PaintTipEx(HDC dc, const RECT& client, const CString& text, const TipExLayout& layout,
                const TipExColours& colours = {});

} // namespace vexaext
