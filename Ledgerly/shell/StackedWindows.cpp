#include "Ledgerly/shell/StackedWindows.h"

#include "platform/window.h"

StackedLayout LayOutStack(int count, int firstVisible, int itemWidth, int itemHeight, int left,
                          int top, int right, int bottom) {
    StackedLayout out;
    out.windows.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    const int x = (right - left - itemWidth) / 2;
    int y = top + CStackedWindows::kTopGap;
    bool shortened = false;
    for (int i = firstVisible < 0 ? 0 : firstVisible; i < count; ++i) {
        StackedPlacement& p = out.windows[static_cast<std::size_t>(i)];
        p.shown = true;
        if (bottom < y + itemHeight - CStackedWindows::kBottomGap) {
            p.rect = {x, y, x + itemWidth, bottom - CStackedWindows::kBottomGap};
            shortened = true;
            break;
        }
        p.rect = {x, y, x + itemWidth, y + itemHeight};
        y += itemHeight + CStackedWindows::kBetween;
    }
    out.downShown = shortened;
    out.upShown = firstVisible > 0;
    return out;
}

void CStackedWindows::Layout(int left, int top, int right, int bottom) {
    if (m_itemWidth < 0 && !m_windows.empty()) {
        RECT r{};
        GetWindowRect(m_windows.front(), &r);
        m_itemWidth = r.right - r.left;
        m_itemHeight = r.bottom - r.top;
    }
    const StackedLayout layout =
        LayOutStack(static_cast<int>(m_windows.size()), m_firstVisible, m_itemWidth, m_itemHeight,
                    left, top, right, bottom);
    for (std::size_t i = 0; i < m_windows.size(); ++i) {
        const StackedPlacement& p = layout.windows[i];
        if (static_cast<int>(i) < m_firstVisible) {
            ShowWindow(m_windows[i], SW_HIDE);
        } else if (p.shown) {
            ShowWindow(m_windows[i], SW_SHOW);
            MoveWindow(m_windows[i], p.rect.left, p.rect.top, p.rect.right - p.rect.left,
                       p.rect.bottom - p.rect.top, TRUE);
        }
    }
    if (m_down)
        ShowWindow(m_down, layout.downShown ? SW_SHOW : SW_HIDE);
    if (m_up)
        ShowWindow(m_up, layout.upShown ? SW_SHOW : SW_HIDE);
    m_rect = {left, top, right, bottom};
}

void CStackedWindows::Scroll(BOOL down) {
    m_firstVisible += down ? 1 : -1;
    Layout(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
}
