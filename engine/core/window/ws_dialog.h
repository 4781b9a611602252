// CWSDialog: modal and modeless dialogs from a template number, looked up
// in the language table first and in the engine's own second, with data
// exchange through DoDataExchange.
#pragma once

#include "engine/core/window/ws_wnd.h"

// The initialisation-data messages of list and combo boxes as the
// templates store them.
constexpr WORD WSINIT_LB_ADDSTRING = 0x0401;
constexpr WORD WSINIT_CB_ADDSTRING = 0x0403;

class CWSDialog : public CWSWnd {
public:
    CWSDialog();
    CWSDialog(UINT templateId, CWSWnd* parent);
    ~CWSDialog() override;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Passes the message to WindowProc; answers true.
    virtual BOOL OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual INT_PTR DoModal();
    virtual void OnCancel();
    // Puts the user-interface font on the dialog and its controls, sends the
    // template's initialisation data and fills the controls.
    virtual BOOL OnInitDialog();
    virtual void OnOK();

    BOOL CreateModeless(UINT templateId, CWSWnd* parent);
    // save: controls to data. False when DoDataExchange throws
    // CWSUserException.
    BOOL UpdateData(BOOL save);

    UINT m_templateId = 0;
    CWSWnd* m_parent = nullptr;
};

// The dialog procedure of every engine dialog.
INT_PTR WSDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
