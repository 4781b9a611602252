// The responder of a program with a display: wx message boxes with the
// Windows button sets, wx file and folder dialogs, the desktop's program for
// documents, GTK's print dialog. InstallWxBackend installs one; tests answer
// its wx dialogs with wx's modal-dialog hook, the print dialog with
// SetPrintDialogTestHook.
#pragma once

#include "platform/responder.h"
#include "platform/wx/export.h"

#include <functional>

struct _GtkPrintUnixDialog;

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
    // The caller's choices are radio buttons on a tab of their own, its
    // buttons sit beside OK and Cancel.
    bool ChoosePrinter(const PrinterChoiceRequest& request, PrinterChoice& choice) override;
};

// Tests: answers the print dialog instead of a person. The hook gets the
// dialog once it is shown (not run modally) and answers the response that
// ends it (GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL, or 1000 + the index of a
// caller's button). Null: the dialog runs for a person.
using PrintDialogTestHook = std::function<int(_GtkPrintUnixDialog* dialog)>;
PLATFORM_WX_API void SetPrintDialogTestHook(PrintDialogTestHook hook);
