// CSheet_main::GetParentWnd apart from the engine calls: the one place the
// worksheet wrapper meets the toolkit.
#include "Ledgerly/forms/Sheet_main.h"

#include "platform/window.h"
#include "platform/wx/wx_backend.h"

CWnd* CSheet_main::GetParentWnd() const {
    return m_hWnd ? WxWindowOf(GetParent(m_hWnd)) : nullptr;
}
