#include "Ledgerly/forms/PromptDialogs.h"

#include "Ledgerly/res/DialogLayouts.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/EnterValueDlg.h"
#include "platform/responder.h"

INT_PTR PromptForText(CString& text, const CString& caption, const CString& prompt, CWnd* parent,
                      int dialogId) {
    CEnterValueDlg dialog(prompt, caption, parent,
                          dialogId == -1 ? IDD_ENTER_VALUE : static_cast<UINT>(dialogId));
    dialog.m_value = text;
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK)
        text = dialog.m_value;
    return result;
}

CDialog* ShowWaitDialog(UINT templateId, CWnd* parent) {
    RegisterProgramDialogLayouts();
    auto* dialog = new CDialog;
    if (!dialog->Create(templateId, parent)) {
        delete dialog;
        return nullptr;
    }
    dialog->Show();
    dialog->CentreOnScreen();
    dialog->Refresh();
    dialog->Update();
    return dialog;
}
