// The small dialogs the worksheet pane opens while the user works on a
// cell: the address of an address cell, the choice among related forms, the
// apply-loss notice, the rate of a CCA class with several rates, the
// half-year rule of class 12, and the client letter's own text. The rules
// that decide when each opens and what its answer changes are the view's
// (DetailsViewCore); here each dialog is shown and read back.

#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/res/DialogLayouts.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AddressDlg.h"
#include "Ledgerly/shell/CommandIds.h"
#include "Ledgerly/shell/LossAndRateDlgs.h"
#include "Ledgerly/shell/PaneNoteDlgs.h"
#include "VexaExt/tips/window/HtmlMessageDlg.h"
#include "platform/responder.h"

#include <wx/frame.h>

BOOL CDetailsView::EditAddress(CString& text) {
    CAddressDlg dialog(this);
    dialog.m_record = text;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    text = dialog.m_record;
    return TRUE;
}

BOOL CDetailsView::ChooseRelatedForm(const CString& choices, CString* target) {
    CRelatedFormsDlg dialog(this);
    dialog.m_list = choices;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    *target = dialog.m_sheet + "!" + dialog.m_cell;
    return TRUE;
}

void CDetailsView::ShowApplyLossNotice() {
    CApplyLossMsgDlg dialog(this);
    dialog.DoModal();
}

BOOL CDetailsView::ChooseCcaRate(double ccaClass, const CString& previousRate, CString* rate) {
    CCCARateDlg dialog(this);
    dialog.m_class = ccaClass;
    dialog.m_previousRate = previousRate;
    // The rate is read whatever way the dialog ends.
    dialog.DoModal();
    *rate = dialog.m_rate;
    return TRUE;
}

BOOL CDetailsView::AskHalfYearRule(int* choice) {
    CHalfRuleDlg dialog(this);
    dialog.m_choice = *choice;
    dialog.DoModal();
    *choice = dialog.m_choice;
    return TRUE;
}

void CDetailsView::EditClientLetter() {
    // The return's frame runs the custom client letter command: it holds
    // the application's options, whose default template the dialog may
    // change.
    wxWindow* frame = wxGetTopLevelParent(this);
    if (!frame)
        return;
    wxCommandEvent command(wxEVT_MENU, WxIdFromCommand(ID_CUSTOM_CLIENT_LETTER));
    command.SetEventObject(this);
    frame->GetEventHandler()->ProcessEvent(command);
}

int CDetailsView::ShowHtmlMessage(int templateId, const CString& title, const CString& html) {
    RegisterProgramDialogLayouts();
    CHtmlMessageDlg dialog(templateId, IDC_HTML_TEXT, title, html, this);
    return static_cast<int>(dialog.DoModal());
}
