// The page setup (dialog 220, "Harbinlow - Page Setup") of the main
// frame's Print Setup: four margins in inches, the orientation and the
// colour (its group hidden). The caller fills m_values before DoModal and
// reads them after IDOK; a margin that is not a number keeps it open.
#pragma once

#include "Ledgerly/shell/TaxPrintChoices.h"
#include "platform/wx/controls/dialog.h"

class wxRadioButton;
class wxTextCtrl;

class CPrintSetupDlg : public CDialog {
public:
    explicit CPrintSetupDlg(CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    PrintSetupValues m_values;

private:
    wxTextCtrl* m_margins[4] = {};           // top, bottom, left, right
    wxRadioButton* m_orientation[2] = {};    // portrait, landscape
    wxRadioButton* m_color[2] = {};          // black and white, colour
};
