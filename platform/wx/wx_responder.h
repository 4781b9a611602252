// The responder of a program with a display: wx message boxes with the
// Windows button sets, wx file and folder dialogs, the desktop's program for
// documents, GTK's print dialog. InstallWxBackend installs one; tests answer its dialogs with
// wx's modal-dialog hook.
#pragma once

#include "platform/responder.h"
#include "platform/wx/export.h"

class PLATFORM_WX_API WxResponder : public Responder {
public:
    int MessageBox(const MessageBoxRequest& request) override;
    // Resizable dialogs without a read-only box; a save dialog always asks
    // before replacing a file, and adds the extension of the chosen filter
    // (else the default one) to a name typed without one.
    bool ChooseFile(const FileChoiceRequest& request, FileChoice& choice) override;
    bool ChooseFolder(const FolderChoiceRequest& request, CString& folder) override;
    bool OpenDocument(const CString& target) override;
    // GTK's print dialog; its own file printer stands for the platform's.
    bool ChoosePrinter(const PrinterChoiceRequest& request, PrinterChoice& choice) override;
};
