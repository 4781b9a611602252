// Printers and printer device contexts. The process always knows the file
// printer, which writes each job as a PDF file (tests and machines without
// printers use it); an installed provider adds real printers (the wx
// backend installs GTK's). A printer DC is a page DC (gdi/targets.h):
// StartDoc ... EndDoc make one job, ResetDC changes the paper for the pages
// that start after it, and the print dialog is the responder's (ChoosePrinter).
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/gdi/targets.h"
#include "platform/print_types.h"

#include <memory>
#include <vector>

struct PrinterInfo {
    CString name;
    CString port;
    bool isDefault = false;
};

class PLATFORM_API PrinterProvider {
public:
    virtual ~PrinterProvider();
    virtual std::vector<PrinterInfo> Printers() = 0;
    // Where the pages of a job on one of its printers go; null when it has
    // no printer of that name.
    virtual std::unique_ptr<PageSink> OpenPrinter(const CString& name,
                                                  const DEVMODEA& settings) = 0;
    // The unprintable edge of the printer's paper, in points.
    virtual double MarginPt(const CString& name, const DEVMODEA& settings);
};

// Installs a provider (not owned); null leaves the file printer alone.
PLATFORM_API void SetPrinterProvider(PrinterProvider* provider);

// The file printer's name; its port is "FILE:" (ask for the file at
// StartDoc) unless CreateDC names the output file.
PLATFORM_API extern const char* const kFilePrinterName;
// The provider's printers, then the file printer.
PLATFORM_API std::vector<PrinterInfo> EnumeratePrinters();
// The provider's default printer, else the first of its printers, else the
// file printer.
PLATFORM_API CString GetDefaultPrinterName();

struct PaperSize {
    short code; // DMPAPER_...
    double widthPt;
    double heightPt;
    const char* name;
};
// Null for a code the table does not know.
PLATFORM_API const PaperSize* PaperSizeOf(short code);
// The code of a paper of this size (within a point), else DMPAPER_USER.
PLATFORM_API short PaperCodeFor(double widthPt, double heightPt);

// A printer's settings with the usual fields set: Letter, portrait, one
// copy, 600 dpi, colour.
PLATFORM_API DEVMODEA DefaultDevMode(const CString& printer);
// The pages a DEVMODE asks for (paper, orientation, resolution).
PLATFORM_API PageGeometry GeometryFromDevMode(const DEVMODEA& settings, double marginPt = 0);

// Movable blocks as the print dialog hands them out.
PLATFORM_API HGLOBAL MakeDevModeBlock(const DEVMODEA& settings);
PLATFORM_API HGLOBAL MakeDevNamesBlock(const CString& driver, const CString& device,
                                       const CString& output, bool isDefault);
// The names in a DEVNAMES block; false for a block that is no DEVNAMES.
PLATFORM_API bool ReadDevNames(HGLOBAL block, CString* driver, CString* device, CString* output);

// A printer DC for the printer named `device` (the driver name is not
// needed; the output names the file of the file printer). Null when there
// is no such printer. Settings default to DefaultDevMode.
PLATFORM_API HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* settings);
inline HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* settings) {
    return CreateDC(driver, device, output, settings);
}
// New paper, orientation or resolution: at once between pages (the DC's
// capabilities answer for it), from the next page on inside one; the same
// DC, or null for a DC that is no printer DC.
PLATFORM_API HDC ResetDC(HDC dc, const DEVMODEA* settings);
inline HDC ResetDCA(HDC dc, const DEVMODEA* settings) {
    return ResetDC(dc, settings);
}

// Asked at every EndPage whether the job goes on; FALSE aborts it and
// EndPage answers SP_ERROR.
using ABORTPROC = BOOL (*)(HDC, int);
PLATFORM_API int SetAbortProc(HDC dc, ABORTPROC proc);

// The print dialog: PD_RETURNDEFAULT answers the default printer without a
// question; otherwise the responder's ChoosePrinter asks. Fills hDevMode
// and hDevNames (freeing the old blocks), the pages and, with PD_RETURNDC,
// hDC. Hooks and templates are kept but never run. FALSE when cancelled
// (CommDlgExtendedError 0) or failed (its code).
PLATFORM_API BOOL PrintDlg(PRINTDLGA* dialog);
// What a caller adds to the print dialog (a custom template's controls):
// choices of its own, one of which is picked, and buttons that end the
// dialog as OK does.
struct PrintDlgExtras {
    std::vector<CString> choices;
    int chosen = -1; // the choice picked at first; after OK, the user's
    std::vector<CString> buttons;
    int pressed = -1; // after OK: the button that ended the dialog, -1 none
};
// The print dialog with the caller's extras.
PLATFORM_API BOOL PrintDlgWithExtras(PRINTDLGA* dialog, PrintDlgExtras& extras);
inline BOOL PrintDlgA(PRINTDLGA* dialog) {
    return PrintDlg(dialog);
}
PLATFORM_API DWORD CommDlgExtendedError();

// What the callers that print one job at once share: the print dialog with
// PD_RETURNDC and the given flags and page range, its setting blocks freed.
// The chosen printer's DC (the caller deletes it), or null when cancelled or
// failed.
PLATFORM_API HDC ChoosePrinterDC(DWORD flags, int minPage, int maxPage);
// A font of `points` points at the DC's vertical resolution: height
// -(dots per inch x points / 72), default character set.
PLATFORM_API HFONT CreatePointSizeFont(HDC dc, int points, LPCSTR face, int weight = FW_NORMAL);
