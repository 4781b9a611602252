// The registered window messages the controls post to their parents, as wx
// events: each message has its event type, and the event carries the
// number the platform's RegisterWindowMessage gives the message's name,
// with the message's two parameters. The sending control is the event
// object. The events are queued, not sent, and do not travel further up.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/types.h"

#include <wx/event.h>

class VEXAEXT_API CRegisteredMessageEvent : public wxEvent {
public:
    CRegisteredMessageEvent(wxEventType type, UINT message, WPARAM wParam, LPARAM lParam);

    UINT GetMessageNumber() const { return m_message; }
    WPARAM GetWParam() const { return m_wParam; }
    LPARAM GetLParam() const { return m_lParam; }

    wxEvent* Clone() const override;

private:
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

// "WM_DATETIME_EDIT": a date-time edit wrote a value (wParam 1).
wxDECLARE_EXPORTED_EVENT(VEXAEXT_API, VXEVT_DATETIME_EDIT, CRegisteredMessageEvent);
// "WM_XHYPERLINK_CLICKED": a hyperlink control was clicked.
wxDECLARE_EXPORTED_EVENT(VEXAEXT_API, VXEVT_XHYPERLINK_CLICKED, CRegisteredMessageEvent);

namespace vexaext {

// Queues the message's event for the target; nothing for a null target or a
// message the library does not register.
void PostRegisteredMessage(wxWindow* target, wxWindow& sender, UINT message, WPARAM wParam,
                           LPARAM lParam);

} // namespace vexaext
