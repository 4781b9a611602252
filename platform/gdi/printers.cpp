/*
 * Turns a print setup into a device context. CreateDC passes its arguments unchanged to the
 * installed maker, or to the PDF fallback while none is set. The fallback needs an output with a
 * slash in it and reduces the device mode to a page geometry.
 */
#include "platform/gdi/printers.h"

#include "platform/syserr.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<PrinterDCMaker> g_maker{nullptr};

HDC PdfPrinter(LPCSTR, LPCSTR, LPCSTR output, const DEVMODEA* mode) {
    if (output == nullptr || std::strchr(output, '/') == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreatePdfDC(output, PageGeometryFromDevMode(mode));
}

} // namespace

void SetPrinterDCMaker(PrinterDCMaker maker) {
    g_maker = maker;
}

PageGeometry PageGeometryFromDevMode(const DEVMODEA* mode) {
    PageGeometry page;
    if (mode == nullptr)
        return page;
    // An inch is 72 points or 254 tenths of a millimetre, so a width of 2100 gives about 595.28
    // points.
    constexpr double kPointsPerTenthMm = 72.0 / 254.0;
    if (mode->dmFields & DM_PAPERSIZE) {
        switch (mode->dmPaperSize) {
        case DMPAPER_LEGAL:
            page.widthPt = 612;
            page.heightPt = 1008;
            break;
        case DMPAPER_A4:
            page.widthPt = 595.28;
            page.heightPt = 841.89;
            break;
        default:
            break;
        }
    }
    // Explicit sizes come after the paper code and so override it, one dimension at a time.
    if ((mode->dmFields & DM_PAPERWIDTH) && mode->dmPaperWidth > 0)
        page.widthPt = mode->dmPaperWidth * kPointsPerTenthMm;
    if ((mode->dmFields & DM_PAPERLENGTH) && mode->dmPaperLength > 0)
        page.heightPt = mode->dmPaperLength * kPointsPerTenthMm;
    if (mode->dmFields & DM_ORIENTATION)
        page.landscape = mode->dmOrientation == DMORIENT_LANDSCAPE;
    // Negative DMRES codes fail this range test and leave the default dpi.
    if ((mode->dmFields & DM_PRINTQUALITY) && mode->dmPrintQuality >= 72 &&
        mode->dmPrintQuality <= 2400)
        page.dpi = mode->dmPrintQuality;
    return page;
}

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode) {
    // One load, so the null test and the call see the same pointer.
    PrinterDCMaker maker = g_maker.load();
    return (maker != nullptr ? maker : PdfPrinter)(driver, device, output, mode);
}
