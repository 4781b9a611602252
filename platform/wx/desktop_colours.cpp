#include "platform/wx/internal/desktop_colours.h"

#include "platform/gdi.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/settings.h>

#include <vector>

namespace platform_wx {

namespace {

// wx numbers its system colours as Windows does; 25 is not one of them.
constexpr int kNotASystemColour = 25;

void ReadDesktopColours() {
    std::vector<int> elements;
    std::vector<COLORREF> values;
    for (int index = 0; index <= COLOR_MENUBAR; ++index) {
        if (index == kNotASystemColour)
            continue;
        wxColour c = wxSystemSettings::GetColour(static_cast<wxSystemColour>(index));
        if (!c.IsOk())
            continue;
        elements.push_back(index);
        values.push_back(RGB(c.Red(), c.Green(), c.Blue()));
    }
    if (!elements.empty())
        SetSysColors(static_cast<int>(elements.size()), elements.data(), values.data());
}

// wx tells each top-level window of a change (and each handles it, so the
// application never sees it): a filter watches them all, and the colours
// are read once for a burst of them.
class ColourChangeFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_SYS_COLOUR_CHANGED && !m_scheduled && wxTheApp) {
            m_scheduled = true;
            wxTheApp->CallAfter([this] {
                m_scheduled = false;
                ReadDesktopColours();
            });
        }
        return Event_Skip;
    }

private:
    bool m_scheduled = false;
};

} // namespace

void FollowDesktopColours() {
    ReadDesktopColours();
    static auto* filter = [] {
        auto* f = new ColourChangeFilter;
        wxEvtHandler::AddFilter(f);
        return f;
    }();
    (void)filter;
}

} // namespace platform_wx
