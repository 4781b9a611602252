// The print dialog of the wx responder: GTK's print dialog through
// wxPrintDialog, its answer turned into a printer name and a DEVMODE.
#include "platform/wx/wx_responder.h"

#include "platform/paths.h"
#include "platform/printing.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

#include <wx/cmndata.h>
#include <wx/gtk/print.h>
#include <wx/paper.h>
#include <wx/printdlg.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

// Paper sizes go between the two as sizes: wx's paper ids are its own.
wxPaperSize WxPaperFor(const DEVMODEA& settings) {
    PageGeometry g = GeometryFromDevMode(settings);
    wxSize tenthsMm(static_cast<int>(g.widthPt / kPointsPerMm * 10 + 0.5),
                    static_cast<int>(g.heightPt / kPointsPerMm * 10 + 0.5));
    return wxThePrintPaperDatabase->GetSize(tenthsMm);
}

void SetPaper(DEVMODEA& settings, wxPaperSize paper) {
    const wxPrintPaperType* type = wxThePrintPaperDatabase->FindPaperType(paper);
    if (!type)
        return;
    wxSize tenthsMm = type->GetSize();
    short code = PaperCodeFor(tenthsMm.x / 10.0 * kPointsPerMm, tenthsMm.y / 10.0 * kPointsPerMm);
    settings.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    settings.dmPaperSize = code;
    settings.dmPaperWidth = static_cast<short>(tenthsMm.x);
    settings.dmPaperLength = static_cast<short>(tenthsMm.y);
}

// The file GTK's own file printer was told to write, or "".
CString OutputFileOf(wxPrintData& data) {
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintSettings* gtk = native ? native->GetPrintConfig() : nullptr;
    const gchar* uri = gtk ? gtk_print_settings_get(gtk, GTK_PRINT_SETTINGS_OUTPUT_URI) : nullptr;
    gchar* path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    CString file = path ? FromFsPath(path) : CString();
    g_free(path);
    return file;
}

bool IsListedPrinter(const CString& name) {
    for (const PrinterInfo& p : EnumeratePrinters())
        if (p.name == name)
            return true;
    return false;
}

} // namespace

bool WxResponder::ChoosePrinter(const PrinterChoiceRequest& request, PrinterChoice& choice) {
    wxPrintDialogData data;
    wxPrintData& print = data.GetPrintData();
    const DEVMODEA& in = request.settings;
    if (request.printer != kFilePrinterName)
        print.SetPrinterName(WxFromCString(request.printer));
    print.SetOrientation(GeometryFromDevMode(in).landscape ? wxLANDSCAPE : wxPORTRAIT);
    print.SetPaperId(WxPaperFor(in));
    print.SetNoCopies(std::max<short>(1, in.dmCopies));
    print.SetCollate(in.dmCollate == DMCOLLATE_TRUE);
    print.SetColour(in.dmColor != DMCOLOR_MONOCHROME);
    data.EnablePageNumbers(request.pageRange);
    data.EnableSelection(false);
    data.SetMinPage(request.minPage);
    data.SetMaxPage(request.maxPage);
    data.SetFromPage(request.fromPage);
    data.SetToPage(request.toPage);
    data.SetAllPages(true);

    wxWindow* owner = request.owner ? WxWindowOf(request.owner) : nullptr;
    wxPrintDialog dialog(owner ? wxGetTopLevelParent(owner) : nullptr, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;

    wxPrintDialogData& out = dialog.GetPrintDialogData();
    wxPrintData& answer = out.GetPrintData();
    choice.settings = request.settings;
    DEVMODEA& dm = choice.settings;
    choice.printer = CString::FromUtf8(std::string(answer.GetPrinterName().utf8_str()));
    CString file = OutputFileOf(answer);
    // GTK's file printer stands for the platform's, which writes the file whole.
    if (choice.printer.IsEmpty() || (!file.IsEmpty() && !IsListedPrinter(choice.printer))) {
        choice.printer = kFilePrinterName;
        choice.output = file;
    }
    dm.dmFields |= DM_ORIENTATION | DM_COPIES | DM_COLLATE | DM_COLOR;
    dm.dmOrientation =
        answer.GetOrientation() == wxLANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    dm.dmCopies = static_cast<short>(std::max(1, answer.GetNoCopies()));
    dm.dmCollate = answer.GetCollate() ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
    dm.dmColor = answer.GetColour() ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    SetPaper(dm, answer.GetPaperId());
    if (answer.GetQuality() > 0) {
        dm.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
        dm.dmPrintQuality = dm.dmYResolution = static_cast<short>(answer.GetQuality());
    }
    choice.pageRange = !out.GetAllPages() && !out.GetSelection();
    choice.fromPage = out.GetFromPage();
    choice.toPage = out.GetToPage();
    return true;
}
