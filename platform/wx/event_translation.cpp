#include "platform/wx/event_translation.h"

#include "platform/window.h"

#include <algorithm>

int ScrollCodeFromWx(wxEventType type) {
    static const struct {
        wxEventType bar;
        wxEventType window;
        int code;
    } codes[] = {
        {wxEVT_SCROLL_LINEUP, wxEVT_SCROLLWIN_LINEUP, SB_LINEUP},
        {wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLLWIN_LINEDOWN, SB_LINEDOWN},
        {wxEVT_SCROLL_PAGEUP, wxEVT_SCROLLWIN_PAGEUP, SB_PAGEUP},
        {wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLLWIN_PAGEDOWN, SB_PAGEDOWN},
        {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLLWIN_THUMBTRACK, SB_THUMBTRACK},
        {wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLLWIN_THUMBRELEASE, SB_THUMBPOSITION},
        {wxEVT_SCROLL_TOP, wxEVT_SCROLLWIN_TOP, SB_TOP},
        {wxEVT_SCROLL_BOTTOM, wxEVT_SCROLLWIN_BOTTOM, SB_BOTTOM},
        {wxEVT_SCROLL_CHANGED, wxEVT_NULL, SB_ENDSCROLL},
    };
    for (const auto& c : codes)
        if (type == c.bar || (c.window != wxEVT_NULL && type == c.window))
            return c.code;
    return -1;
}

int WheelDeltaFromWx(const wxMouseEvent& event) {
    return event.GetWheelRotation() * WHEEL_DELTA / std::max(1, event.GetWheelDelta());
}
