// CTitleTabCtrl: a strip of title tabs drawn by the control itself
// (TitleTabPainter.h), tabs of equal width side by side; a click selects a
// tab.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/cstring.h"

#include <wx/control.h>

#include <vector>

class VEXAEXT_API CTitleTabCtrl : public wxControl {
public:
    CTitleTabCtrl();
    ~CTitleTabCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    int InsertItem(int index, const CString& text);
    bool DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CString GetItemText(int index) const;
    int GetCurSel() const { return m_selected; }
    int SetCurSel(int index);
    // The item's rectangle in the client.
    wxRect GetItemRect(int index) const;

protected:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

private:
    std::vector<CString> m_items;
    int m_selected = -1;

    wxDECLARE_DYNAMIC_CLASS(CTitleTabCtrl);
};
