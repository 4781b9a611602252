#include "platform/wx/controls/dialog.h"

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    return wxDialog::Create(parent, wxID_ANY, wxEmptyString) ? TRUE : FALSE;
}
