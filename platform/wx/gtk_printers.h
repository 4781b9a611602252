// GTK's printers for the printer list, and print jobs over GTK's print-job
// interface: one cairo surface per job, handed to the printer at EndDoc.
// GTK's own file printer is left out of the list (the platform's file
// printer writes PDF files whole) but can still be reached by its name.
#pragma once

#include "platform/printing.h"

namespace platform_wx {

class GtkPrinterProvider : public PrinterProvider {
public:
    std::vector<PrinterInfo> Printers() override;
    std::unique_ptr<PageSink> OpenPrinter(const CString& name, const DEVMODEA& settings) override;
    double MarginPt(const CString& name, const DEVMODEA& settings) override;
};

} // namespace platform_wx
