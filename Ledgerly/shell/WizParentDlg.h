// CWizParentDlg: the base of the netfile wizard between the stacked-dialog
// kit and the wizard. It paints the white band behind the wizard's header,
// gives its title the bold title font, keeps whether the wizard hides while
// the user reviews forms ("Hide Wizard"), and hides the wizard behind a
// small restore window that brings it back on a click or on F7.
#pragma once

#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/StackedDialog.h"

#include <wx/font.h>

class CToRestoreDlg;

class CWizParentDlg : public TStackedDialog {
public:
    // The kit's placeholder and template, the title control, the second
    // control on the band and the control whose bottom ends the band.
    CWizParentDlg(UINT placeholderId, UINT templateId, UINT titleId, UINT secondId,
                  UINT headerBandId, const AppOptions& options, CWnd* parent);
    ~CWizParentDlg() override;

    BOOL OnInitDialog() override;
    BOOL IsAutoHide() const { return m_autoHide; }
    // Shows the restore window (made on first use) and hides the wizard.
    void HideToRestoreWindow();
    // Hides the restore window, when there is one, and shows the wizard in
    // its normal state.
    void ShowAgain();
    CToRestoreDlg* RestoreWindow() const { return m_restoreWindow; }
    // The restore window and the pages go with the wizard.
    bool Destroy() override;

    // The title font: Liberation Sans (metric-compatible with the face the
    // wizard was drawn for), bold, 16 pixels.
    static wxFont TitleFont();

protected:
    // Bound by the derived wizard to its check box.
    BOOL m_autoHide;

private:
    void OnPaint(wxPaintEvent& event);
    void DestroyRestoreWindow();

    UINT m_titleId;
    UINT m_secondId;
    UINT m_headerBandId;
    CToRestoreDlg* m_restoreWindow = nullptr;
    bool m_initialised = false;
};
