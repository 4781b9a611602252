#include "Ledgerly/shell/ArrowDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/Files.h"
#include "Sundry/Registry.h"
#include "VexaExt/small/window/PictureBox.h"

#include <wx/frame.h>
#include <wx/sizer.h>

CArrowDlg::CArrowDlg(CWnd* parent) : CDialog(IDD_ARROW, parent) {
    // No caption, border or task-bar button: only the picture shows, over
    // the return's window.
    SetCreateStyle(wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT);
}

BOOL CArrowDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    const wxSize size = ConvertDialogToPixels(wxSize(kWidthDialogUnits, kHeightDialogUnits));
    m_picture = new CPictureBox();
    m_picture->Create(this, IDC_ARROW_PICTURE, wxDefaultPosition, size);
    // The picture covers the popup whatever size it is placed at.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_picture, 1, wxEXPAND);
    SetSizer(column);
    SetClientSize(size);
    return TRUE;
}

BOOL CArrowDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_picture->SetBitmap(sundry::SetDirectorySlashTail(sundry::GetInstallDir()) +
                         "T2Data/Arrow.bmp");
    return TRUE;
}
