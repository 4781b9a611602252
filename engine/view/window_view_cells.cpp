// CWBWindowView: selecting a range with its active cell, the conversions
// between twips, cells and pixels that the interface layer asks for, and
// the book's palette on the window.
#include "engine/view/window_view.h"

#include "engine/core/book/book.h"
#include "engine/core/formats/palette.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/window.h"

#include <cmath>

namespace {
constexpr long long kTwipsPerInch = 1'440;

// The index at a pixel: a laid-out item (frozen or scrolled) holding it,
// else the scrolled pane's extrapolation; -1 on or before the headings.
LONG IndexUnder(const AxisInfo& axis, LONG pixel) {
    if (pixel <= axis.HeadingLast())
        return -1;
    for (const AxisInfo::Item& item : axis.Items())
        if (pixel >= item.first && pixel <= item.last)
            return item.index;
    LONG index = -1;
    int fraction = 0;
    axis.PixelToIndex(pixel, AxisInfo::kRowScale, &index, &fraction);
    return index;
}

LONG TwipsToPixels(LONG twips, int resolution) {
    return static_cast<LONG>((static_cast<long long>(twips) * resolution + kTwipsPerInch / 2) /
                             kTwipsPerInch);
}
LONG PixelsToTwips(long long pixels, int resolution) {
    return static_cast<LONG>(pixels * kTwipsPerInch / resolution);
}

// The pixel of a fractional position: the cell's boundary plus the part.
LONG FractionalPixel(const AxisInfo& axis, float position, int scale) {
    const double whole = std::floor(static_cast<double>(position));
    const int fraction = static_cast<int>((position - whole) * scale);
    return axis.AnchorPixel(static_cast<LONG>(whole), fraction, scale);
}
} // namespace

WBError CWBWindowView::SelectRange(LONG row1, LONG col1, LONG row2, LONG col2, LONG activeRow,
                                   LONG activeCol, bool noScroll) {
    const WBError error =
        Selection().SetRange(CWBRange{row1, col1, row2, col2}, CWBCellPos{activeRow, activeCol});
    if (error == WBERR_NONE && !noScroll)
        ScrollToActiveCell();
    return error;
}

WBError CWBWindowView::SelectRangeAt(LONG row1, LONG col1, LONG row2, LONG col2, bool noScroll) {
    return SelectRange(row1, col1, row2, col2, row1, col1, noScroll);
}

void CWBWindowView::TwipsToCell(LONG xTwips, LONG yTwips, LONG* row, LONG* col) {
    *row = *col = -1;
    if (!EnsureLayout())
        return;
    BringLayoutUpToDate();
    const ViewInfo& info = Screen();
    *col = IndexUnder(info.Columns(), TwipsToPixels(xTwips, info.DeviceResolutionX()));
    *row = IndexUnder(info.Rows(), TwipsToPixels(yTwips, info.DeviceResolutionY()));
}

bool CWBWindowView::RangeToPixels(const CWBRange& range, RECT* out) {
    return CellsToPixels(range.row1, range.col1, range.row2, range.col2, out) != 0;
}

void CWBWindowView::AreaToTwips(float x1, float y1, float x2, float y2, LONG* left, LONG* top,
                                LONG* width, LONG* height, short* visible) {
    *left = *top = *width = *height = 0;
    *visible = 0;
    if (!EnsureLayout())
        return;
    BringLayoutUpToDate();
    const ViewInfo& info = Screen();
    const LONG x = FractionalPixel(info.Columns(), x1, AxisInfo::kColumnScale);
    const LONG right = FractionalPixel(info.Columns(), x2, AxisInfo::kColumnScale);
    const LONG y = FractionalPixel(info.Rows(), y1, AxisInfo::kRowScale);
    const LONG bottom = FractionalPixel(info.Rows(), y2, AxisInfo::kRowScale);
    const int dpiX = info.DeviceResolutionX();
    const int dpiY = info.DeviceResolutionY();
    *left = PixelsToTwips(x, dpiX);
    *top = PixelsToTwips(y, dpiY);
    *width = PixelsToTwips(static_cast<long long>(right) + 1, dpiX) - *left;
    *height = PixelsToTwips(static_cast<long long>(bottom) + 1, dpiY) - *top;
    RECT cells{};
    *visible = static_cast<short>(info.CellsToRect(
        static_cast<LONG>(std::floor(y1)), static_cast<LONG>(std::floor(x1)),
        static_cast<LONG>(std::floor(y2)), static_cast<LONG>(std::floor(x2)), &cells));
}

bool CWBWindowView::RealizeBookPalette(bool background) {
    HWND window = GetWindow();
    CWBBook* book = GetBook();
    if (window == nullptr || book == nullptr)
        return false;
    HPALETTE palette = book->GetPalette().GetGdiPalette();
    if (palette == nullptr)
        return false;
    HDC dc = ::GetDC(window);
    if (dc == nullptr)
        return false;
    HPALETTE old = ::SelectPalette(dc, palette, background ? TRUE : FALSE);
    const UINT changed = ::RealizePalette(dc);
    ::SelectPalette(dc, old, TRUE);
    ::ReleaseDC(window, dc);
    if (changed == 0 || changed == GDI_ERROR)
        return false;
    ::InvalidateRect(window, nullptr, TRUE);
    return true;
}
