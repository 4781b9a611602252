// A plain text on one printed page.
#include "Sundry/WindowHelpers.h"
#include "platform/gdi.h"
#include "platform/printing.h"

namespace sundry {
namespace {

constexpr double kMarginInches = 0.75;
constexpr int kPointSize = 12;

// The page's text rectangle: the printable area less the margins.
RECT TextArea(HDC dc) {
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const auto marginX = static_cast<LONG>(kMarginInches * dpiX);
    const auto marginY = static_cast<LONG>(kMarginInches * dpiY);
    return {marginX, marginY, GetDeviceCaps(dc, HORZRES) - marginX,
            GetDeviceCaps(dc, VERTRES) - marginY};
}

} // namespace

void PrintText(CString documentName, CString text) {
    HDC dc = ChoosePrinterDC(PD_NOSELECTION, 1, 1);
    if (!dc)
        return;
    HFONT font = CreatePointSizeFont(dc, kPointSize, "Arial");
    HGDIOBJ previous = SelectObject(dc, font);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = documentName;
    if (StartDoc(dc, &info) > 0) {
        StartPage(dc);
        RECT area = TextArea(dc);
        // Clipped to the area: what does not fit is not printed.
        DrawText(dc, text, text.GetLength(), &area,
                 DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX);
        EndPage(dc);
        EndDoc(dc);
    }
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
}

} // namespace sundry
