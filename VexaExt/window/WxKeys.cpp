#include "VexaExt/window/WxKeys.h"

#include "platform/cp1252.h"
#include "platform/wx/key_codes.h"

#include <wx/event.h>
#include <wx/window.h>

namespace vexaext {

UINT VirtualKeyOf(const wxKeyEvent& event) {
    return static_cast<UINT>(VirtualKeyFromWx(event.GetKeyCode()));
}

UINT TypedCharOf(const wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    if (code == WXK_TAB || code == WXK_RETURN || code == WXK_ESCAPE || code == WXK_DELETE ||
        code == WXK_NUMPAD_ENTER)
        return 0;
    if (event.AltDown() && !event.RawControlDown())
        return 0;
    if (code > 0 && code < WXK_SPACE)
        return static_cast<UINT>(code);
    const wxChar unicode = event.GetUnicodeKey();
    if (unicode == WXK_NONE || unicode < WXK_SPACE || unicode == WXK_DELETE)
        return 0;
    return cp1252::CharFromCodePoint(static_cast<char32_t>(unicode));
}

void DispatchKeyDown(wxKeyEvent& event, const std::function<bool(UINT key)>& handler) {
    const UINT key = VirtualKeyOf(event);
    const bool handled = key != 0 && handler(key);
    if (!handled || event.GetKeyCode() == WXK_BACK)
        event.Skip();
}

void DispatchChar(wxKeyEvent& event, const std::function<void(UINT ch)>& handler) {
    const UINT ch = TypedCharOf(event);
    if (ch == 0) {
        event.Skip();
        return;
    }
    handler(ch);
}

wxKeyEvent MakeCharEvent(wxWindow& target, UINT ch) {
    wxKeyEvent event(wxEVT_CHAR);
    const wxChar unicode = ch < WXK_SPACE ? static_cast<wxChar>(ch)
                                          : cp1252::CharToUtf16(static_cast<unsigned char>(ch));
    event.m_keyCode = unicode <= 0xFF ? static_cast<long>(unicode) : long{WXK_NONE};
    event.m_uniChar = unicode;
    event.SetEventObject(&target);
    event.SetId(target.GetId());
    return event;
}

} // namespace vexaext
