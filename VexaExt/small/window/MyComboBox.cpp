#include "VexaExt/small/window/MyComboBox.h"

#include "VexaExt/small/DropWidth.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

CMyComboBox::CMyComboBox() = default;
CMyComboBox::~CMyComboBox() = default;

bool CMyComboBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style) {
    if (!wxOwnerDrawnComboBox::Create(parent, id, wxString(), pos, size, 0, nullptr, style))
        return false;
    Bind(wxEVT_COMBOBOX_DROPDOWN, &CMyComboBox::OnDropdown, this);
    return true;
}

int CMyComboBox::RecalcDropWidth() {
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    std::vector<int> widths;
    for (unsigned item = 0; item < wxOwnerDrawnComboBox::GetCount(); ++item)
        widths.push_back(dc.GetTextExtent(GetString(item)).x);
    const int width = vexaext::ComboDropWidth(
        widths, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), dc.GetTextExtent("0").x);
    // The list keeps at least the control's width.
    SetPopupMinWidth(width);
    return width;
}

void CMyComboBox::OnDropdown(wxCommandEvent&) {
    RecalcDropWidth();
}
