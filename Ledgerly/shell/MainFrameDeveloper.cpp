// The main frame's share of the developer tool: making its window, and the
// active return, the reader, Save and the waits the tool's rules ask for.
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/DeveloperCheck.h"
#include "Ledgerly/shell/MainFrame.h"
#include "Ledgerly/shell/OpenReturn.h"
#include "Ledgerly/shell/UT_CreateReturnsDlg.h"
#include "Sundry/WindowHelpers.h"

void CMainFrame::ShowDeveloperTool() {
    if (!m_developerTool) {
        // Only a developer build on a developer's machine has the tool.
        if (!IsDeveloperToolAllowed(DeveloperToolMarker()))
            return;
        auto* tool = new CUT_CreateReturnsDlg(this, *this);
        if (!tool->Create(IDD_UT_CREATE_RETURNS, this)) {
            delete tool;
            return;
        }
        tool->OnInitDialog();
        m_developerTool = tool;
    }
    m_developerTool->Show();
    m_developerTool->Raise();
    m_developerTool->Update();
}

DetailsViewCore* CMainFrame::GetActiveDetails() {
    OpenReturn* active = GetActiveReturn();
    return active ? active->GetDetailsView() : nullptr;
}

bool CMainFrame::OpenTestReturn(const CString& path) {
    return OpenDocumentFile(path, 0) != FALSE;
}

bool CMainFrame::IsActiveReturnLoaded() {
    DetailsViewCore* view = GetActiveDetails();
    return view && view->IsLoadDone();
}

void CMainFrame::SaveActiveReturn() {
    if (CVexaDoc* doc = GetActiveDocument())
        SaveReturn(*doc);
}

void CMainFrame::Wait(unsigned milliseconds) {
    sundry::Delay(milliseconds);
}
