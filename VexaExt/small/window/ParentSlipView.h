// CParentSlipView: a view of slips: a report list with grid lines filling
// the view and, inside the list, a right-aligned edit (id 2) in a bold
// copy of the view's font for editing a cell in place, on a pale yellow
// background.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/lists/window/ParentListCtrl.h"
#include "platform/gdi/gdi_types.h"
#include "platform/types.h"

#include <wx/panel.h>
#include <wx/textctrl.h>

class VEXAEXT_API CParentSlipView : public wxPanel {
public:
    static constexpr COLORREF kBackground = RGB(255, 255, 225);
    static constexpr int kInplaceEditId = 2;

    CParentSlipView();
    explicit CParentSlipView(UINT templateId);
    ~CParentSlipView() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);
    // Makes the in-place edit and dresses the list; false (after telling
    // the user) when the edit cannot be made.
    virtual bool OnInitialUpdate();
    CListCtrl* GetSlipCtrl() { return &m_slips; }
    wxTextCtrl* GetInplaceEdit() { return m_edit; }
    UINT TemplateId() const { return m_templateId; }

private:
    UINT m_templateId = 0;
    CParentListCtrl m_slips;
    wxTextCtrl* m_edit = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CParentSlipView);
};
