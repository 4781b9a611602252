// A plain text on one printed page.
#include "Sundry/WindowHelpers.h"
#include "platform/gdi.h"
#include "platform/globalmem.h"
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
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION;
    dialog.nMinPage = dialog.nMaxPage = dialog.nFromPage = dialog.nToPage = 1;
    const BOOL chosen = PrintDlg(&dialog);
    if (chosen && dialog.hDC) {
        HDC dc = dialog.hDC;
        HFONT font =
            CreateFont(-kPointSize * GetDeviceCaps(dc, LOGPIXELSY) / 72, 0, 0, 0, FW_NORMAL, FALSE,
                       FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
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
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
}

} // namespace sundry
