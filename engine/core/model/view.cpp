#include "engine/core/model/view.h"

namespace {
constexpr UINT kFirstEvent = 1025;
constexpr UINT kEventCount = 32;

bool InRange(UINT code) { return code >= kFirstEvent && code < kFirstEvent + kEventCount; }
} // namespace

void CWBView::EnableEvent(UINT code, bool on) {
    if (!InRange(code)) return;
    DWORD bit = DWORD{1} << (code - kFirstEvent);
    m_enabledEvents = on ? (m_enabledEvents | bit) : (m_enabledEvents & ~bit);
}

bool CWBView::IsEventEnabled(UINT code) const {
    return InRange(code) && (m_enabledEvents & (DWORD{1} << (code - kFirstEvent))) != 0;
}

LRESULT CWBView::FireEvent(UINT code, WPARAM wParam, LPARAM lParam) {
    if (m_eventProc == nullptr || m_window == nullptr || !IsEventEnabled(code)) return 0;
    return m_eventProc(m_window, code, wParam, lParam);
}

void CWBView::FireSelChange() {
    MarkSelectionChanged();
    FireEvent(WBEVENT_SEL_CHANGE, 0, 0);
}
