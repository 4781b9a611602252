// The start screen (dialog 1700): modeless, owned by the main frame, hidden
// until asked. It answers WM_USER+1 with wParam 1: lParam 1 places and shows
// it, any other lParam hides it; other wParam values are ignored. The list of
// recent returns and its links come with the start screen's own code.
#pragma once

#include "platform/window/window_types.h"
#include "platform/wx/controls/dialog.h"

class CBeginningDlg : public CDialog {
public:
    // The window's default size.
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    BOOL Create(UINT templateId, CWnd* parent) override;
    // The handle other windows post their requests to.
    HWND Handle() const { return m_handle; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void PlaceAndShow();

    HWND m_handle = nullptr;
};
