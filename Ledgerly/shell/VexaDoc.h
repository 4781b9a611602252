// CVexaDoc: one open return, the document of the document template. It
// hosts the return's rules (VexaDocCore) and keeps the template document's
// path and modified mark in step with them. Its file (saving, loading) comes
// with the return-file code.
#pragma once

#include "Ledgerly/shell/VexaDocCore.h"
#include "platform/wx/controls/doc_view.h"

class CDetailsView;
class CFoldersView;
class CResultView;
class CDialog;
class wxMDIChildFrame;

class CVexaDoc : public CDocument, public VexaDocCore {
public:
    CVexaDoc(AppState& app, MainFrameCore* mainFrame);
    ~CVexaDoc() override;

    // Both marks, the template document's and the rules'.
    void SetModifiedFlag(BOOL modified = TRUE) override;
    void SetPathName(const CString& path) override;
    CString GetPathName() const override { return VexaDocCore::GetPathName(); }
    BOOL IsModified() const { return VexaDocCore::IsModified(); }

    // A new return is not modified.
    BOOL OnNewDocument() override;
    // Never asks: the return's window asks before it closes.
    BOOL SaveModified() { return TRUE; }

    // The panes, found through the document's views.
    CDetailsView* GetDetailsPane() const;
    CFoldersView* GetFoldersView() const;
    CResultView* GetResultView() const;
    // The return's child frame window, null before its views exist.
    wxMDIChildFrame* GetChildFrameWindow() const;
    template <class View> View* FindView() const {
        for (CView* view : Views())
            if (auto* found = dynamic_cast<View*>(view))
                return found;
        return nullptr;
    }

    void UpdateResults() override;
    void InitResultList() override;
    // The main window moved: the toolkit gives the windows inside it their
    // new places after its move handler, so the arrow is placed once they
    // are known.
    void PlaceArrowAgain() override;

protected:
    // Dialog 279 over the main window while the file loads.
    void ShowOpeningDialog() override;
    void DestroyOpeningDialog() override;
    void ShowFrameMaximized() override;

public:
    // The comments dialog over the return's window.
    INT_PTR EditComment(CString& text) override;

private:
    CDialog* m_openingWindow = nullptr;
};
