#include "Ledgerly/shell/FrameCodeLists.h"

#include "Ledgerly/shell/IndustryCodesDlg.h"
#include "Ledgerly/shell/SelIndustryCodesDlg.h"

void FrameCodeLists::ShowGifiCodeList() {
    CIndustryCodesDlg dialog(m_parent);
    dialog.DoModal();
}

void FrameCodeLists::ShowIndustryCodes() {
    // A look-up only: the code chosen goes nowhere.
    CSelIndustryCodesDlg dialog(m_parent);
    dialog.DoModal();
}
