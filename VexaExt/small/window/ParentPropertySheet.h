// CParentPropertySheet: a property sheet with OK and Cancel only (no Apply,
// no Help); OK ends it at once with IDOK, Cancel with IDCANCEL. The
// program's sheets add their pages and may override OnOK.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/wx/controls/class_shapes.h"

#include <wx/propdlg.h>

class VEXAEXT_API CParentPropertySheet : public wxPropertySheetDialog {
public:
    CParentPropertySheet();
    // The caption from the string table, or as given; the page shown first.
    CParentPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    CParentPropertySheet(LPCSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    // Makes the sheet window with its buttons (unless made already).
    bool Create();
    // Adds a page made on the sheet's book (GetBookCtrl()).
    void AddPage(wxWindow* page, const CString& title);
    // Makes the sheet, runs OnInitDialog and shows it modal: IDOK or
    // IDCANCEL.
    INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

private:
    void OnButton(wxCommandEvent& event);

    CString m_caption;
    CWnd* m_parentWnd = nullptr;
    UINT m_selectPage = 0;

    wxDECLARE_DYNAMIC_CLASS(CParentPropertySheet);
};
