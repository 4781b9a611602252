// The main frame's file commands: Open, the recent files, Import/Carry
// Forward, Save, Save As, Set/Remove Password and Import .COR File, and
// what the return-file reader asks of the frame.
#include "Ledgerly/shell/MainFrame.h"

#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/BeginningDlg.h"
#include "Ledgerly/shell/ChildFrame.h"
#include "Ledgerly/shell/ChildFrameCore.h"
#include "Ledgerly/shell/PasswordDlgs.h"
#include "Ledgerly/shell/RecentReturns.h"
#include "Ledgerly/shell/ReturnFile.h"
#include "Ledgerly/shell/ReturnSaving.h"
#include "Ledgerly/shell/SaveAsCorFileDlg.h"
#include "Ledgerly/shell/VexaApp.h"
#include "Ledgerly/shell/VexaDoc.h"
#include "Sundry/Files.h"
#include "Sundry/Folders.h"
#include "Sundry/WindowHelpers.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/filehistory.h>
#include <wx/mdi.h>

namespace {

CString FileDialogText(UINT id) {
    CString text;
    LoadString(id, text);
    return text;
}

ChildFrameCore* FrameOf(CVexaDoc& doc) {
    return doc.GetDetailsFrame();
}

} // namespace

bool CMainFrame::RunFileCommand(UINT command) {
    CVexaDoc* active = GetActiveDocument();
    switch (command) {
    case ID_FILE_NEW:
        NewReturn();
        return true;
    case ID_FILE_OPEN:
        OpenDocumentFile(CString(), 0);
        return true;
    case ID_IMPORT_RETURN:
        OpenDocumentFile(CString(), 1);
        return true;
    case ID_SAVE_RETURN:
        if (active)
            SaveReturn(*active);
        return true;
    case ID_SAVE_AS:
        if (active)
            SaveReturnAs(*active);
        return true;
    case ID_SET_PASSWORD:
        if (active)
            SetReturnPassword(*active);
        return true;
    case ID_IMPORT_COR_FILE:
        // With a return the .cor import of the e-filing code takes over.
        if (!active)
            AfxMessageBox(IDS_CREATE_RETURN_FIRST, MB_OK | MB_ICONINFORMATION);
        return true;
    default:
        if (command >= ID_FILE_MRU_FIRST && command <= ID_FILE_MRU_LAST) {
            const size_t entry = command - ID_FILE_MRU_FIRST;
            if (entry < m_recentFiles.GetCount())
                OpenDocumentFile(CStringFromWx(m_recentFiles.GetHistoryFile(entry)), 0);
            return true;
        }
        return false;
    }
}

CVexaDoc* CMainFrame::GetActiveDocument() const {
    return dynamic_cast<CVexaDoc*>(m_core->GetActiveReturn());
}

BOOL CMainFrame::OpenDocumentFile(const CString& path, int import) {
    // The opening window stays until the details view's post-load step,
    // which runs once the file is read.
    return OpenReturnFile(*this, m_app, path, import != 0) != nullptr;
}

BOOL CMainFrame::SaveReturn(CVexaDoc& doc) {
    // A half-typed value is stored before the file is written.
    if (CDetailsView* details = doc.GetDetailsPane())
        details->CommitEditor(FALSE, FALSE);
    const CString path = doc.GetPathName();
    if (path.IsEmpty())
        return SaveReturnAs(doc);
    if (!doc.OnSaveDocument(path))
        return FALSE;
    AddRecentReturn(path);
    return TRUE;
}

BOOL CMainFrame::SaveReturnAs(CVexaDoc& doc) {
    const CString current = doc.GetPathName();
    const CString proposed = current.IsEmpty()
                                 ? ProposedReturnName(doc.GetBusinessName(), doc.GetTaxYearEnd())
                                 : sundry::GetFileName(current);
    if (!m_app.options.showSaveAsCorFile) {
        CSaveAsCorFileDlg notice(this);
        if (notice.DoModal() == IDOK)
            m_app.options.showSaveAsCorFile = notice.m_dontShowAgain;
    }
    CString path;
    if (sundry::ShowFileDialogEx(FALSE, path, m_app.options.savedFolder, proposed,
                                 FileDialogText(IDS_RETURN_FILES), kReturnFileExtension, CString(),
                                 TRUE) != IDOK)
        return FALSE;
    if (!sundry::CheckFileSavePath(path))
        return FALSE;
    if (!doc.OnSaveDocument(path))
        return FALSE;
    doc.SetPathName(path);
    m_recentFiles.AddFileToHistory(WxFromCString(path));
    AddRecentReturn(path);
    if (ChildFrameCore* frame = FrameOf(doc))
        frame->UpdateTitles(frame->IsMaximizedFrame() ? ChildFrameCore::kSizeMaximized : 0);
    return TRUE;
}

void CMainFrame::SetReturnPassword(CVexaDoc& doc) {
    CSetPasswordDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    doc.m_strPassword = dialog.m_password;
    doc.SetModifiedFlag(TRUE);
}

void CMainFrame::PrepareToOpen() {
    m_core->DestroyNetfileWizard();
}

VexaDocCore* CMainFrame::FindOpenReturn(const CString& canonicalPath) {
    for (OpenReturn* open : m_core->Returns()) {
        auto* doc = dynamic_cast<VexaDocCore*>(open);
        if (doc && !doc->GetPathName().IsEmpty() &&
            recent_returns::CanonicalPath(doc->GetPathName()) == canonicalPath)
            return doc;
    }
    return nullptr;
}

void CMainFrame::ActivateReturn(VexaDocCore* doc) {
    doc->Activate();
}

bool CMainFrame::AskPassword(const CString& storedPassword) {
    CEnterPasswordDlg prompt(this);
    prompt.m_storedPassword = storedPassword;
    return prompt.DoModal() == IDOK;
}

VexaDocCore* CMainFrame::CreateReturn(const CString& path) {
    CMultiDocTemplate* docTemplate = wxGetApp().DocTemplate();
    auto* doc = docTemplate
                    ? dynamic_cast<CVexaDoc*>(docTemplate->OpenDocumentFile(CString(), this))
                    : nullptr;
    if (doc)
        doc->SetPathName(path);
    return doc;
}

void CMainFrame::CloseReturn(VexaDocCore* doc) {
    auto* vexaDoc = dynamic_cast<CVexaDoc*>(doc);
    if (!vexaDoc)
        return;
    // The return's window goes, and the document with its last view.
    vexaDoc->SetModifiedFlag(FALSE);
    vexaDoc->CloseOpeningDialog();
    if (wxMDIChildFrame* frame = vexaDoc->GetChildFrameWindow())
        frame->Destroy();
}

std::vector<CString> CMainFrame::RecentFiles() const {
    std::vector<CString> files;
    for (size_t i = 0; i < m_recentFiles.GetCount(); ++i)
        files.push_back(CStringFromWx(m_recentFiles.GetHistoryFile(i)));
    return files;
}

void CMainFrame::SetRecentFiles(const std::vector<CString>& files) {
    while (m_recentFiles.GetCount() > 0)
        m_recentFiles.RemoveFileFromHistory(0);
    // Added oldest first, so that the first ends at the top again.
    for (auto file = files.rbegin(); file != files.rend(); ++file)
        m_recentFiles.AddFileToHistory(WxFromCString(*file));
}

void CMainFrame::AddRecentReturn(const CString& path) {
    m_recentFiles.AddFileToHistory(WxFromCString(path));
    wxGetApp().AddRecentReturn(path);
}

void CMainFrame::HideStartScreen() {
    m_core->ShowStartScreen(false);
}
