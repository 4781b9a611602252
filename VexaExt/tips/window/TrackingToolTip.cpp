#include "VexaExt/tips/window/TrackingToolTip.h"

#include "platform/wx/controls/wx_text.h"

#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The tip's window: the text in the desktop's tip colours, in a thin frame.
class TrackingTipWindow : public wxPopupWindow {
public:
    explicit TrackingTipWindow(wxWindow* owner) : wxPopupWindow(owner, wxBORDER_SIMPLE) {
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
        m_label = new wxStaticText(this, wxID_ANY, wxString());
        m_label->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_label, 0, wxALL, 3);
        SetSizer(sizer);
    }

    void SetTip(const CString& text, int maxWidth) {
        m_label->SetLabel(WxFromCString(text));
        if (maxWidth > 0)
            m_label->Wrap(maxWidth);
        GetSizer()->Fit(this);
    }

private:
    wxStaticText* m_label;
};

} // namespace

gToolTip::gToolTip() = default;
gToolTip::gToolTip(const gToolTip& other) = default;
gToolTip& gToolTip::operator=(const gToolTip& other) = default;
gToolTip::~gToolTip() = default;

int gToolTip::AddTip(CWnd* owner, HINSTANCE, const char* text, POINT point, int maxWidth,
                     UINT toolId, int) {
    if (m_shown && m_window)
        return 1;
    if (!m_window) {
        if (!owner)
            return 1;
        m_window = new TrackingTipWindow(owner);
        m_toolId = toolId; // the first tool stays the tool
    }
    auto* window = static_cast<TrackingTipWindow*>(m_window.get());
    window->SetTip(text ? text : "", maxWidth);
    window->Move(point.x, point.y);
    window->Show();
    m_text = text ? text : "";
    m_shown = TRUE;
    return 1;
}

void gToolTip::Hide() {
    if (m_window)
        m_window->Hide();
    m_shown = FALSE;
}
