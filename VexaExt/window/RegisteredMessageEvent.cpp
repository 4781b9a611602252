#include "VexaExt/window/RegisteredMessageEvent.h"

#include "VexaExt/frame/LibraryMessages.h"

#include <wx/window.h>

wxDEFINE_EVENT(VXEVT_DATETIME_EDIT, CRegisteredMessageEvent);
wxDEFINE_EVENT(VXEVT_XHYPERLINK_CLICKED, CRegisteredMessageEvent);

CRegisteredMessageEvent::CRegisteredMessageEvent(wxEventType type, UINT message, WPARAM wParam,
                                                 LPARAM lParam)
    : wxEvent(0, type), m_message(message), m_wParam(wParam), m_lParam(lParam) {}

wxEvent* CRegisteredMessageEvent::Clone() const {
    return new CRegisteredMessageEvent(*this);
}

namespace vexaext {

namespace {

wxEventType EventTypeOf(UINT message) {
    if (message == DateTimeEditMessage())
        return VXEVT_DATETIME_EDIT;
    if (message == HyperlinkClickedMessage())
        return VXEVT_XHYPERLINK_CLICKED;
    return wxEVT_NULL;
}

} // namespace

void PostRegisteredMessage(wxWindow* target, wxWindow& sender, UINT message, WPARAM wParam,
                           LPARAM lParam) {
    const wxEventType type = EventTypeOf(message);
    if (!target || type == wxEVT_NULL)
        return;
    auto* event = new CRegisteredMessageEvent(type, message, wParam, lParam);
    event->SetEventObject(&sender);
    event->SetId(sender.GetId());
    wxQueueEvent(target->GetEventHandler(), event);
}

} // namespace vexaext
