// CFoldersView: the forms pane of a return, top row of the folder pane
// frame: a form view on template 130 holding the forms tree (FormsTree on
// a CFormsTreeCtrl), the two shaded buttons that switch between the tree
// and the information panel (the "Modified" row and the return's memo).
// It is the return's FormsPane, and the host the tree's rules ask of the
// return (FormsTreeHost), answered from the document and its frame.
#pragma once

#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/FormsTree.h"
#include "platform/wx/controls/doc_view.h"

#include <memory>

class CFormsTreeCtrl;
class CShadeButtonST;
class CToolTipTreeCtrl;
class CVexaDoc;
class wxListCtrl;
class wxStaticText;
class wxTextCtrl;
class wxTreeEvent;

class CFoldersView : public CFormView, public FormsPane, public FormsTreeHost {
public:
    // The controls' ids.
    static constexpr int kBusinessButtonId = 1166;
    static constexpr int kFormsButtonId = 1020;
    static constexpr int kTreeId = 1000;
    static constexpr int kInfoListId = 1140;
    static constexpr int kMemoLabelId = 1086;
    static constexpr int kMemoId = 1265;
    // The buttons' height.
    static constexpr int kButtonHeight = 22;

    CFoldersView();
    ~CFoldersView() override;

    BOOL Create(wxWindow* parent, CDocument* document) override;
    // The folders of a new or loaded return.
    void OnInitialUpdate() override;

    FormsTree& Tree() { return *m_tree; }
    CToolTipTreeCtrl* TreeWindow() const { return m_treeWindow; }
    CShadeButtonST* BusinessButton() const { return m_businessButton; }
    CShadeButtonST* FormsButton() const { return m_formsButton; }
    // 1: the tree shows; 0: the information panel.
    int Mode() const { return m_mode; }
    void SetMode(int mode);
    // The text of the business-name button.
    void SetBusinessNameText(const CString& text) override;

    // FormsPane.
    BOOL AddForm(sundry::FORM_TYPE form, BOOL createSheets, BOOL showNotices,
                 BOOL confirm) override;
    void RemoveForm(sundry::FORM_TYPE form) override;
    int GoToForm(sundry::FORM_TYPE form, int page) override;
    int GoToSheet(const CString& sheetName) override;
    void SetFormItemPage(sundry::FORM_TYPE form, int page) override;
    sundry::FORM_TYPE GetSelectedFormId(int* page) const override;
    bool HasSelection() const override;
    BOOL HasForm(sundry::FORM_TYPE form) const override;
    std::vector<sundry::FORM_TYPE> GetFormMap() const override;
    int GetCopyPosition(sundry::FORM_TYPE form) const override;
    BOOL IsUpdating() const override;
    void SerializeTree(CArchive& ar, BOOL createSheets) override;
    void EditComments() override;
    void RunPaneCommand() override;
    void RepaintTree() override;
    void ExpandFolders() override;
    void ScrollByWheel(WPARAM wParam, LPARAM lParam) override;
    bool ContainsScreenPoint(POINT point) const override;

private:
    // FormsTreeHost.
    DetailsViewCore* Details() override;
    void SetModifiedFlag(BOOL modified) override;
    int GetMaxCopyNumber() const override;
    void SetMaxCopyNumber(int n) override;
    void SetT1134HeaderValue(int value) override;
    void AddHistoryEntry(FORM_TYPE form, int page) override;
    void PostFormShown() override;
    void NumberFormCopies() override;
    INT_PTR EditComment(CString& text) override;

    CVexaDoc* Document() const;
    void LayOut();
    void FillInformation();
    void OnTreeSelection(wxTreeEvent& event);
    void OnTreeRightClick(wxTreeEvent& event);

    CToolTipTreeCtrl* m_treeWindow = nullptr;
    std::unique_ptr<CFormsTreeCtrl> m_treeControl;
    std::unique_ptr<FormsTree> m_tree;
    CShadeButtonST* m_businessButton = nullptr;
    CShadeButtonST* m_formsButton = nullptr;
    wxListCtrl* m_infoList = nullptr;
    wxStaticText* m_memoLabel = nullptr;
    wxTextCtrl* m_memo = nullptr;
    int m_mode = 1;
    bool m_infoFilled = false;
};
