// CMyComboBox: a drop-down list that widens its list to its longest item
// each time it drops (GTK's own combo box cannot set the list's width, so
// it is wx's owner-drawn one). It is also a CComboBox, so the list fillers
// of the utility library fill it.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/wx/controls/combo_box.h"
#include "platform/wx/controls/wx_combo_box.h"

#include <wx/odcombo.h>

namespace vexaext {

// The fillers' five calls on a box; the count under a name of its own,
// since the box's own GetCount answers unsigned.
class ComboFillerSide : public CComboBox {
public:
    int GetCount() const final { return FillerCount(); }

protected:
    virtual int FillerCount() const = 0;
};

} // namespace vexaext

class VEXAEXT_API CMyComboBox : public wxOwnerDrawnComboBox, public vexaext::ComboFillerSide {
public:
    CMyComboBox();
    ~CMyComboBox() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxCB_READONLY);

    // The list's width: the widest item with a scroll bar beside it, and
    // the width of "0".
    int RecalcDropWidth();

    using wxOwnerDrawnComboBox::GetCount;
    void ResetContent() override { m_items.ResetContent(); }
    int AddString(LPCSTR text) override { return m_items.AddString(text); }
    int SetItemData(int index, DWORD_PTR data) override { return m_items.SetItemData(index, data); }
    DWORD_PTR GetItemData(int index) const override { return m_items.GetItemData(index); }

protected:
    int FillerCount() const override { return m_items.GetCount(); }
    // The drop-down is the control's own: it does not reach the parent.
    void OnDropdown(wxCommandEvent& event);

private:
    CWxComboBox m_items{*this};
};
