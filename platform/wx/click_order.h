// Double clicks as Windows counts them, whatever the toolkit reports: the
// second press of the same button on the same window, within the double-click
// time and the double-click rectangle around the first press, is a double
// click; the press after a double click starts again. The toolkit's own
// double-click events count as presses only, so the order is always down,
// up, double click, up.
#pragma once

#include "platform/types.h"
#include "platform/wx/export.h"

class PLATFORM_WX_API ClickCounter {
public:
    // `button` 0 left, 1 right, 2 middle. Answers true when this press
    // completes a double click.
    bool Press(int button, HWND hwnd, POINT screen, DWORD timeMs);
    void Reset() { m_armed = false; }

private:
    bool m_armed = false;
    int m_button = -1;
    HWND m_hwnd = nullptr;
    POINT m_point{};
    DWORD m_time = 0;
};
