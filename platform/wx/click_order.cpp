#include "platform/wx/click_order.h"

#include "platform/window/metrics.h"

#include <cstdlib>

bool ClickCounter::Press(int button, HWND hwnd, POINT screen, DWORD timeMs) {
    bool nearby = std::abs(screen.x - m_point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                  std::abs(screen.y - m_point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    bool doubled = m_armed && button == m_button && hwnd == m_hwnd && nearby &&
                   static_cast<DWORD>(timeMs - m_time) <= GetDoubleClickTime();
    m_armed = !doubled;
    m_button = button;
    m_hwnd = hwnd;
    m_point = screen;
    m_time = timeMs;
    return doubled;
}
