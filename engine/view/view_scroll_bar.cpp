// ViewScrollBar: placing, showing and updating a view's scroll bar.
#include "engine/view/view_scroll_bar.h"

#include "engine/core/layout/view_info.h"
#include "engine/view/window_view.h"
#include "platform/window.h"

#include <algorithm>

namespace {
constexpr UINT kHorizontalBarId = 1;
constexpr UINT kVerticalBarId = 2;

} // namespace

AxisInfo& ViewScrollBar::Axis() const {
    return m_vertical ? m_view.Screen().Rows() : m_view.Screen().Columns();
}

WORD ViewScrollBar::Mode() const {
    return m_vertical ? m_view.SheetWindow().vScrollMode : m_view.SheetWindow().hScrollMode;
}

void ViewScrollBar::Place(const RECT& rect, bool show) {
    if (m_bar.m_hWnd == nullptr) {
        const DWORD style = WS_CHILD | (m_vertical ? SBS_VERT : SBS_HORZ);
        if (!m_bar.Create(style, rect, &m_view, m_vertical ? kVerticalBarId : kHorizontalBarId))
            return;
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = kRange;
        info.nPage = kPage;
        info.nPos = 0;
        ::SetScrollInfo(m_bar.m_hWnd, SB_CTL, &info, FALSE);
        m_position = 0;
        m_rect = rect;
        m_view.RequestUpdate(false);
    }
    if (!show) {
        Show(false);
        return;
    }
    Show(true);
    if (!RectsEqual(rect, m_rect)) {
        m_rect = rect;
        ::MoveWindow(m_bar.m_hWnd, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, TRUE);
        m_view.RequestUpdate(false);
    }
}

void ViewScrollBar::Show(bool visible) {
    HWND window = m_bar.m_hWnd;
    if (window == nullptr) {
        m_shown = false;
        return;
    }
    const bool now = ::IsWindowVisible(window) != FALSE;
    if (now == visible)
        return;
    ::ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
    m_view.RequestUpdate(false);
}

void ViewScrollBar::Update(LONG minimum, LONG maximum) {
    const AxisInfo& axis = Axis();
    const bool viewShowsBars = (m_view.GetDisplayFlags() & CWBView::kDisplayWindowVisible) != 0;
    const WORD mode = Mode();
    const bool automatic =
        mode == CWBSheetWindow::kScrollAuto &&
        (m_view.GetStateFlags() & CWBView::kStateActive) != 0 &&
        (axis.FirstScrolled() > minimum || axis.LastFullyVisible() < axis.MaxAllowed());
    const bool wanted = m_bar.m_hWnd != nullptr && viewShowsBars &&
                        (mode == CWBSheetWindow::kScrollShown || automatic);
    if (wanted) {
        const LONG top = std::min(maximum, axis.ReportedMax());
        int position = 0;
        if (top > minimum) {
            const long long span = top - minimum;
            position = static_cast<int>(
                (kRange * (static_cast<long long>(std::min(top, axis.FirstScrolled())) - minimum) +
                 span / 2) /
                span);
        }
        if (position != m_position) {
            m_position = position;
            ::SetScrollPos(m_bar.m_hWnd, SB_CTL, position, TRUE);
        }
    }
    if (wanted == m_shown)
        return;
    if (::GetKeyState(VK_LBUTTON) < 0) {
        // A drag is under way: the bar changes once the button is up.
        m_view.RequestUpdate(false);
        return;
    }
    m_shown = wanted;
    m_view.RequestRelayout();
    m_view.Invalidate(nullptr);
}

void ViewScrollBar::Forget() {
    if (m_bar.m_hWnd != nullptr && ::IsWindow(m_bar.m_hWnd))
        m_bar.DestroyWindow();
    m_bar.m_hWnd = nullptr;
    m_shown = false;
    m_rect = RECT{};
}
