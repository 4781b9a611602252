// COptionsSheet: the program's "Options" property sheet (OK and Cancel
// only). Its confirmed flag, TRUE when made, lets a page send the user back
// to it once before the sheet closes (OptionsSheetFlow.h).
#pragma once

#include "Ledgerly/shell/OptionsSheetFlow.h"
#include "VexaExt/small/window/ParentPropertySheet.h"

#include <vector>

class COptionsSheet : public CParentPropertySheet {
public:
    COptionsSheet(UINT captionId, CWnd* parent, UINT firstPage);

    // Adds a page made on the sheet's book; it handles the sheet's OK too.
    void AddOptionsPage(wxWindow* window, OptionsSheetPage* page, const CString& title);
    BOOL OnInitDialog() override;
    void OnOK() override;

    BYTE m_confirmed = TRUE;

private:
    std::vector<OptionsSheetPage*> m_pages;
};
