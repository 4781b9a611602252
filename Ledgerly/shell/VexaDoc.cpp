#include "Ledgerly/shell/VexaDoc.h"

#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/forms/PromptDialogs.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/CommentsDlg.h"
#include "Ledgerly/shell/FoldersView.h"
#include "Ledgerly/shell/ResultView.h"
#include "platform/responder.h"

#include <wx/app.h>

CVexaDoc::CVexaDoc(AppState& app, MainFrameCore* mainFrame) : VexaDocCore(app, mainFrame) {}

CVexaDoc::~CVexaDoc() {
    CloseOpeningDialog();
}

void CVexaDoc::SetModifiedFlag(BOOL modified) {
    CDocument::SetModifiedFlag(modified);
    VexaDocCore::SetModifiedFlag(modified);
}

void CVexaDoc::SetPathName(const CString& path) {
    CDocument::SetPathName(path);
    VexaDocCore::SetPathName(path);
}

BOOL CVexaDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

CDetailsView* CVexaDoc::GetDetailsPane() const {
    return FindView<CDetailsView>();
}

CFoldersView* CVexaDoc::GetFoldersView() const {
    return FindView<CFoldersView>();
}

CResultView* CVexaDoc::GetResultView() const {
    return FindView<CResultView>();
}

void CVexaDoc::InitResultList() {
    if (CResultView* results = GetResultView())
        results->InitResultList();
}

void CVexaDoc::UpdateResults() {
    if (CResultView* results = GetResultView())
        results->UpdateResults();
}

INT_PTR CVexaDoc::EditComment(CString& text) {
    CCommentsDlg dialog(GetDetailsPane());
    dialog.m_text = text;
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK)
        text = dialog.m_text;
    return result;
}

void CVexaDoc::ShowOpeningDialog() {
    if (!m_openingWindow)
        m_openingWindow = ShowWaitDialog(IDD_OPENING_WAIT, wxTheApp->GetTopWindow());
}

void CVexaDoc::DestroyOpeningDialog() {
    if (m_openingWindow)
        m_openingWindow->Destroy();
    m_openingWindow = nullptr;
}

void CVexaDoc::ShowFrameMaximized() {
    if (wxMDIChildFrame* frame = GetChildFrameWindow())
        frame->Maximize();
}

wxMDIChildFrame* CVexaDoc::GetChildFrameWindow() const {
    for (CView* view : Views())
        for (wxWindow* window = view; window; window = window->GetParent())
            if (auto* frame = dynamic_cast<wxMDIChildFrame*>(window))
                return frame;
    return nullptr;
}
