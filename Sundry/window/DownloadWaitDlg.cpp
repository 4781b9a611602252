#include "Sundry/window/DownloadWaitDlg.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/stattext.h>

namespace sundry::internal {

BOOL CDownloadWaitDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Harbinlow");
    auto place = [this](wxWindow* control, int x, int y, int width, int height) {
        control->SetSize(wxRect(ConvertDialogToPixels(wxPoint(x, y)),
                                ConvertDialogToPixels(wxSize(width, height))));
    };
    place(new wxStaticText(this, wxID_ANY, "Downloading files, please wait ..."), 10, 10, 200, 9);
    m_status = new wxStaticText(this, IDC_STATUS, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    place(m_status, 10, 26, 200, 9);
    SetClientSize(ConvertDialogToPixels(wxSize(220, 45)));
    return TRUE;
}

void CDownloadWaitDlg::SetStatus(const CString& status) {
    if (!m_status)
        return;
    m_status->SetLabel(WxFromCString(status));
    m_status->Update();
}

} // namespace sundry::internal
