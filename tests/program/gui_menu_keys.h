// Menus under a user's keys: the GUI tests record the items of each menu
// as it opens and send their keys only once it is open.
#pragma once

#include "tests/program/gui_shell.h"

#include <wx/event.h>
#include <wx/menu.h>

#include <string>
#include <utility>
#include <vector>

namespace gui_test {

// The texts of each menu's items, as the menu opens. A script given (the
// keys of xdotool) runs in the background once the first menu is open,
// however long the program took to open it.
class MenuOpenRecorder : public wxEventFilter {
public:
    explicit MenuOpenRecorder(std::string keys = "") : m_keys(std::move(keys)) {
        wxEvtHandler::AddFilter(this);
    }
    ~MenuOpenRecorder() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_MENU_OPEN) {
            if (wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu()) {
                for (const wxMenuItem* item : menu->GetMenuItems())
                    if (!item->IsSeparator())
                        texts.push_back(item->GetItemLabelText().ToStdString());
            }
            if (!m_keys.empty())
                Background("sleep 0.5; " + m_keys);
            m_keys.clear();
        } else if (event.GetEventType() == wxEVT_MENU_CLOSE && !m_closed) {
            // The marks are set once the menu shows: read as it closes.
            m_closed = true;
            if (wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu())
                for (const wxMenuItem* item : menu->GetMenuItems())
                    if (item->IsCheckable() && item->IsChecked())
                        checked.push_back(item->GetItemLabelText().ToStdString());
        }
        return Event_Skip;
    }
    std::vector<std::string> texts;
    // The items of the first menu that closed with a check mark.
    std::vector<std::string> checked;

private:
    std::string m_keys;
    bool m_closed = false;
};

} // namespace gui_test
