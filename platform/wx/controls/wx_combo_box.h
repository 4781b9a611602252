// CComboBox over a wx box: a wxComboBox or a wxChoice (both item
// containers), sorted when made with wxCB_SORT. Item data is the item's
// untyped client data; texts cross as UTF-8.
#pragma once

#include "platform/wx/controls/combo_box.h"
#include "platform/wx/export.h"

class wxItemContainer;

class PLATFORM_WX_API CWxComboBox : public CComboBox {
public:
    // The box must outlive this object.
    explicit CWxComboBox(wxItemContainer& box) : m_box(box) {}

    void ResetContent() override;
    int AddString(LPCSTR text) override;
    int SetItemData(int index, DWORD_PTR data) override;
    DWORD_PTR GetItemData(int index) const override;
    int GetCount() const override;

    wxItemContainer& Box() const { return m_box; }

private:
    bool Valid(int index) const { return index >= 0 && index < GetCount(); }

    wxItemContainer& m_box;
};
