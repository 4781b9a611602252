#include "Ledgerly/shell/BeginningDlg.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Sundry/WindowHelpers.h"
#include "platform/window.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

BOOL CBeginningDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle(WxFromCString(GetShortAppTitle() + " (" + product::kBuildNumber + ")"));
    SetClientSize(kWidth, kHeight);
    m_handle = HandleForWxWindow(this, &CBeginningDlg::WindowProc);
    if (!m_handle)
        return FALSE;
    SetWindowLongPtr(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return TRUE;
}

LRESULT CALLBACK CBeginningDlg::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* dialog = reinterpret_cast<CBeginningDlg*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (dialog && message == WM_USER + 1) {
        if (wParam == 1) {
            if (lParam == 1)
                dialog->PlaceAndShow();
            else
                dialog->Hide();
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void CBeginningDlg::PlaceAndShow() {
    sundry::MoveToCenter(this, GetSize().x, GetSize().y);
    Show();
    Raise();
}
