#include "Ledgerly/shell/WizParentDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/ToRestoreDlg.h"

#include <wx/dcclient.h>

CWizParentDlg::CWizParentDlg(UINT placeholderId, UINT templateId, UINT titleId, UINT secondId,
                             UINT headerBandId, const AppOptions& options, CWnd* parent)
    : TStackedDialog(placeholderId, templateId, parent),
      m_autoHide(options.hideWizard ? TRUE : FALSE), m_titleId(titleId), m_secondId(secondId),
      m_headerBandId(headerBandId) {}

// A wizard deleted without Destroy takes its restore window with it, as
// the toolkit destroys a window's children.
CWizParentDlg::~CWizParentDlg() = default;

wxFont CWizParentDlg::TitleFont() {
    return wxFont(wxFontInfo(wxSize(0, 16)).FaceName("Liberation Sans").Bold());
}

BOOL CWizParentDlg::OnInitDialog() {
    // A modal wizard is made (which initialises it) and then initialised by
    // DoModal again: the font and the band are set once.
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    TStackedDialog::OnInitDialog();
    if (wxWindow* title = GetDlgItem(static_cast<int>(m_titleId))) {
        title->SetFont(TitleFont());
        title->SetBackgroundColour(*wxWHITE);
    }
    if (wxWindow* second = GetDlgItem(static_cast<int>(m_secondId)))
        second->SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_PAINT, &CWizParentDlg::OnPaint, this);
    return TRUE;
}

void CWizParentDlg::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    wxWindow* band = GetDlgItem(static_cast<int>(m_headerBandId));
    if (!band)
        return;
    const wxRect bandRect = band->GetRect();
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(bandRect.GetLeft(), 0, GetClientSize().x - bandRect.GetLeft(),
                     bandRect.GetBottom() + 1);
}

void CWizParentDlg::HideToRestoreWindow() {
    if (!m_restoreWindow) {
        m_restoreWindow = new CToRestoreDlg(this);
        if (!m_restoreWindow->Create(IDD_TO_RESTORE, this)) {
            m_restoreWindow->wxDialog::Destroy();
            m_restoreWindow = nullptr;
            return;
        }
    }
    m_restoreWindow->Show();
    m_restoreWindow->Update();
    Hide();
}

void CWizParentDlg::ShowAgain() {
    if (m_restoreWindow)
        m_restoreWindow->Hide();
    if (IsIconized())
        Iconize(false);
    Show();
    Raise();
}

void CWizParentDlg::DestroyRestoreWindow() {
    if (m_restoreWindow) {
        CToRestoreDlg* restore = m_restoreWindow;
        m_restoreWindow = nullptr;
        restore->Destroy();
    }
}

bool CWizParentDlg::Destroy() {
    DestroyRestoreWindow();
    DestroyPageDialogs();
    return TStackedDialog::Destroy();
}
