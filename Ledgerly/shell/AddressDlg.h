// CAddressDlg: the address of an address cell (dialog 290): two address
// lines, the city, the province or state (with "Other" and its code edit),
// the country and the postal code. The caller puts the record in m_record
// and takes it back after OK; "&Remove" empties it. The rules are
// AddressRecord's.
#pragma once

#include "platform/cstring.h"
#include "platform/wx/controls/dialog.h"

class wxChoice;
class wxTextCtrl;

class CAddressDlg : public CDialog {
public:
    explicit CAddressDlg(CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The 104-character record, in and out.
    CString m_record;

private:
    void ShowOtherCode();

    wxTextCtrl* m_line1 = nullptr;
    wxTextCtrl* m_line2 = nullptr;
    wxTextCtrl* m_city = nullptr;
    wxChoice* m_province = nullptr;
    wxTextCtrl* m_otherCode = nullptr;
    wxChoice* m_country = nullptr;
    wxTextCtrl* m_postal = nullptr;
};
