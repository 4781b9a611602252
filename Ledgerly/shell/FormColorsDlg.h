// CFormColorsDlg: "Change Background Color of Forms" (dialog 303). Three
// read-only edits painted with the colours of federal forms, provincial
// forms, and GIFI and worksheets, each with its "..." (the toolkit's colour
// dialog, fully open), "&Reset", OK and Cancel. The rules are FormColors'.
#pragma once

#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/FormColors.h"
#include "platform/wx/controls/dialog.h"

#include <array>

class wxTextCtrl;

class CFormColorsDlg : public CDialog {
public:
    CFormColorsDlg(AppOptions& options, CWnd* parent);

    BOOL Create(UINT templateId, CWnd* parent) override;
    // OK: the three colours go into the options.
    void OnOK() override;

    const FormColors& Colors() const { return m_colors; }

private:
    void ChooseColor(FormColors::Row row);
    void PaintEdits();

    AppOptions& m_options;
    FormColors m_colors;
    std::array<wxTextCtrl*, FormColors::kRowCount> m_edits{};
};
