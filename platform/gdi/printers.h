// Printer device contexts from a print setup's DEVNAMES and DEVMODE blocks.
// The program installs a maker that starts its toolkit's print job; without
// one, a device whose output names a file writes a PDF there (what headless
// runs and tests print to), and any other device has no DC.
#pragma once

#include "platform/export.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/targets.h"

// Offsets (in characters from the block's start) of the three names.
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
constexpr WORD DN_DEFAULTPRN = 0x0001;

constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

// The ANSI device mode with the layout files keep it in (156 bytes), so a
// stored page setup reads back on any system.
struct DEVMODEA {
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength; // tenths of a millimetre
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
};
static_assert(sizeof(DEVMODEA) == 156);
using DEVMODE = DEVMODEA;

constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A4 = 9;

using PrinterDCMaker = HDC (*)(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode);
// null restores the default (a PDF for an output that names a file).
PLATFORM_API void SetPrinterDCMaker(PrinterDCMaker maker);

// Paper, orientation and resolution of a device mode (US Letter, portrait,
// 600 dpi where it says nothing).
PLATFORM_API PageGeometry PageGeometryFromDevMode(const DEVMODEA* mode);

PLATFORM_API HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode);
inline HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode) {
    return CreateDC(driver, device, output, mode);
}
