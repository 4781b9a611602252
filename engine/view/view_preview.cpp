// The print preview: pages of the current sheet drawn scaled into a
// window, and the preview dialog that pages through them.
#include "engine/view/preview_dlg.h"
#include "engine/view/print_setup.h"
#include "engine/view/view_print.h"
#include "engine/view/window_view.h"
#include "platform/gdi/dc.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

WBError PrintPreview(CWBWindowView& view) {
    if (WBError error = CheckPrinter(view); error != WBERR_NONE)
        return error;
    CWBPreviewDlg dialog(view);
    // Only a dialog result of 0 goes on to print. PrintFile is then called without its print
    // dialog, so it cannot lead back here.
    if (view.AskModal([&] { return static_cast<int>(dialog.DoModal()); }) != 0)
        return WBERR_NONE;
    return PrintFile(view, false, false);
}

WBError PreviewPage(CWBWindowView& view, HWND window, int x, int y, int width, int height, int page,
                    int* pageCount) {
    if (WBError error = CheckPrinter(view); error != WBERR_NONE)
        return error;
    // The null test matters because GetDC(nullptr) returns the DC of the whole screen.
    HDC dc = window != nullptr && ::IsWindow(window) ? ::GetDC(window) : nullptr;
    if (dc == nullptr)
        return WBERR_NO_WINDOW;
    RECT client{0, 0, 0, 0};
    ::GetClientRect(window, &client);
    const WBError result = PreviewPageOnDC(view, dc, client, x, y, width, height, page, pageCount);
    ::ReleaseDC(window, dc);
    return result;
}

WBError PreviewPageOnDC(CWBWindowView& view, HDC dc, const RECT& client, int x, int y, int width,
                        int height, int page, int* pageCount) {
    HDC printer = CreateDefaultPrinterDC();
    if (printer == nullptr)
        return WBERR_PRINTER_INIT;
    const int pageWidth = GetDeviceCaps(printer, HORZRES);
    const int pageHeight = GetDeviceCaps(printer, VERTRES);
    // These sizes become extents and divisors below, so none may be zero or negative.
    if (pageWidth <= 0 || pageHeight <= 0 || width <= 0 || height <= 0) {
        DeleteDC(printer);
        return WBERR_INVALID_PARAMETER;
    }
    const int saved = SaveDC(dc);
    // Clipping comes before the mapping mode changes, because the clip call takes logical units
    // and `client` is in pixels.
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    SetMapMode(dc, MM_ISOTROPIC);
    // With MM_ISOTROPIC the window extent must be set before the viewport extent, which GDI then
    // adjusts to keep the shape.
    SetWindowExtEx(dc, pageWidth, pageHeight, nullptr);
    SetViewportExtEx(dc, width, height, nullptr);
    // The page keeps its shape: the axis with room to spare centres it.
    const long long across = static_cast<long long>(pageWidth) * height;
    const long long down = static_cast<long long>(pageHeight) * width;
    // A page of 2,000 by 3,000 in a room of 400 by 300 gives 600,000 across and 1,200,000 down.
    // Height is the limit, the page becomes 200 wide, and left moves by (400 - 200) / 2 = 100.
    int left = x, top = y;
    if (across <= down)
        left += static_cast<int>((width - across / pageHeight) / 2);
    else
        top += static_cast<int>((height - down / pageWidth) / 2);
    SetViewportOrgEx(dc, left, top, nullptr);
    const WBError result = PrintPageMeasuredOn(view, dc, printer, page, pageCount);
    RestoreDC(dc, saved);
    DeleteDC(printer);
    return result;
}
