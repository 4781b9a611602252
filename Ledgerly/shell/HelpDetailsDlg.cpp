#include "Ledgerly/shell/HelpDetailsDlg.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/CommandIds.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/HelpFind.h"
#include "Ledgerly/shell/MainFrame.h"
#include "Ledgerly/shell/OpenReturn.h"
#include "platform/desktop_open.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// "Find" reaches the program through the main frame.
class FrameFindHost : public HelpFindHost {
public:
    explicit FrameFindHost(CMainFrame* frame) : m_frame(frame) {}

    ActiveChild GetActiveChild() const override {
        if (!m_frame || !m_frame->GetActiveChild())
            return ActiveChild::None;
        return m_frame->GetActiveReturn() ? ActiveChild::Return : ActiveChild::Other;
    }
    void GoToSheet(const CString& sheetName) override {
        if (DetailsViewCore* view = Details())
            if (FormsPane* forms = view->GetFormsPane())
                forms->GoToSheet(sheetName);
    }
    void SelectCell(int row, int col) override {
        if (DetailsViewCore* view = Details())
            view->GetSheet()->SetSel(row, col, row, col);
    }
    bool SendCommand(UINT command) override {
        // A command the frame greys while no return is open finds no taker.
        if (!m_frame || (!m_frame->GetActiveChild() && !m_frame->IsCommandEnabled(command)))
            return false;
        wxCommandEvent event(wxEVT_MENU, WxIdFromCommand(command));
        event.SetEventObject(m_frame);
        return m_frame->ProcessWindowEvent(event);
    }
    void OpenLink(const CString& address) override { OpenWithDesktop(address); }
    void ShowHelpTopic(const CString& page) override {
        if (m_frame)
            m_frame->ShowHelpBook(page);
    }

private:
    DetailsViewCore* Details() const {
        OpenReturn* active = m_frame ? m_frame->GetActiveReturn() : nullptr;
        return active ? active->GetDetailsView() : nullptr;
    }
    CMainFrame* m_frame;
};

} // namespace

CHelpDetailsDlg::CHelpDetailsDlg(CWnd* parent, std::function<void()> onGone)
    : CDialog(IDD_HELP_DETAILS, parent), m_onGone(std::move(onGone)) {}

CHelpDetailsDlg::~CHelpDetailsDlg() {
    if (m_onGone)
        m_onGone();
}

BOOL CHelpDetailsDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Details");
    SetSize(459, 345);
    m_question = new wxTextCtrl(this, IDC_HELP_DETAILS_QUESTION, "", wxPoint(10, 10),
                                wxSize(425, -1), wxTE_READONLY);
    m_answer = new wxTextCtrl(this, IDC_HELP_DETAILS_ANSWER, "", wxPoint(10, 50),
                              wxSize(425, 150), wxTE_READONLY | wxTE_MULTILINE);
    m_find = new wxButton(this, IDC_HELP_DETAILS_FIND, "Find", wxPoint(10, 215));
    m_hint = new wxStaticText(this, IDC_HELP_DETAILS_HINT, "", wxPoint(110, 220));
    m_find->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFind(); });
    return TRUE;
}

void CHelpDetailsDlg::OnCancel() {
    Destroy();
}

void CHelpDetailsDlg::SetEntry(const HelpEntry& entry) {
    m_entry = entry;
    m_question->ChangeValue(WxFromCString(entry.question));
    m_answer->ChangeValue(WxFromCString(HelpAnswerForEdit(entry.answer)));
    const SIZE size = HelpDetailsSize(entry.kind);
    SetSize(size.cx, size.cy);
    const bool place = !entry.kind.IsEmpty();
    m_find->Show(place);
    m_hint->SetLabel(WxFromCString(HelpDetailsHint(entry.kind)));
    m_hint->Show(place);
}

void CHelpDetailsDlg::OnFind() {
    FrameFindHost host(dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()));
    FindHelpLocation(m_entry, host);
}
