// CDetailsView: the worksheet pane of a return, right of the forms pane. A
// form view on template 131 that hosts the details view's rules
// (DetailsViewCore): it gives the engine window its parent, lays out the
// title, the page tabs and the worksheet, shows comment tips, and answers
// the commands of its cells.
#pragma once

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/InplaceEditing.h"
#include "VexaExt/small/window/StaticST.h"
#include "VexaExt/tips/window/TrackingToolTip.h"
#include "platform/wx/controls/doc_view.h"
#include "platform/wx/controls/tab_ctrl.h"

#include <wx/eventfilter.h>
#include <wx/font.h>

#include <memory>

class CFormHelpDlg;

class CDetailsView : public CFormView, public DetailsViewCore {
public:
    CDetailsView(DetailsViewHost* host, const AppOptions& options);
    ~CDetailsView() override;

    // The view's window, its controls and its engine window; FALSE, after
    // "Failed to load Form Control. Error N.", when the engine window
    // cannot be made: the view is not created.
    BOOL Create(wxWindow* parent, CDocument* document) override;
    // The template "main" into the workbook, the sheet map, the title's font
    // and colour, the post-load step posted.
    void OnInitialUpdate() override;

    CStaticST* GetTitleStatic() const { return m_stTitle; }
    CTabCtrl* GetPageTabs() const { return m_tabPages; }
    const gToolTip& CommentTip() const { return m_tip; }
    HWND GetSafeHwnd() const { return GetViewWindow(); }
    // The in-cell editor, made and destroyed with the view.
    CInplaceEditing* GetEditor() const { return m_editor; }

    // Places title, tabs and worksheet for the view's client size.
    void LayOut();
    // The cell's context menu at a screen point: the cell under it
    // selected first, then the "Form" popup with the tool bar's pictures,
    // shown by the return's frame.
    void OnContextMenu(wxWindow* window, POINT screenPoint);

    // The custom client letter: the dialog on the letter's own text (L3)
    // and the client letter option; OK keeps the text and rebuilds the
    // letter, Cancel changes nothing. The options are the application's,
    // whose default template the dialog may change.
    void OnClientLetterAction(AppOptions& options);

protected:
    int GetTabCount() const override;
    void SelectTab(int index) override;
    void ShowTip(const CString& text, POINT screenPoint) override;
    void HideTip() override;
    bool IsEditorVisible() const override;
    void SetPageTabs(const std::vector<CString>& texts) override;
    void SetTitleText(const CString& title) override;
    void ShowPageTabControl() override;
    int GetTabUnderPointer() const override;
    int GetCurrentTab() const override;
    void RelayOut() override;
    void ClearRowHighlight() override;
    int ShowCellEditor(const CString& format, const RECT& cell, int alignment,
                       const CString& value, BOOL wordWrap, const CString& customList) override;
    void HideCellEditor() override;
    CString GetEditorValue(CString* display) override;
    int GetEditorChosenCode() override;
    bool IsEditorChanged() const override;
    EditorKind GetEditorKind() const override;
    bool IsMultiLineEditor() const override;
    bool GetEditorDate(double* oleDate) const override;
    bool IsEditorFocused() const override;
    RECT GetEditorRect() const override;
    bool IsEditorWindow(HWND window) const override;
    void RememberTypedText(const CString& text) override;
    void RemovePickListEntries(const CString& prefix) override;
    // The dialogs of the cell actions and of committing a class.
    BOOL EditAddress(CString& text) override;
    BOOL ChooseRelatedForm(const CString& choices, CString* target) override;
    void ShowApplyLossNotice() override;
    BOOL ChooseCcaRate(double ccaClass, const CString& previousRate, CString* rate) override;
    BOOL AskHalfYearRule(int* choice) override;
    void EditClientLetter() override;
    void PresentFormNote(const CString& text, POINT screenPoint) override;
    void ConcealFormNote() override;
    void OpenContextMenu(POINT screenPoint) override { OnContextMenu(this, screenPoint); }
    // The check-box prompts' legal texts as HTML on their layouts.
    int ShowHtmlMessage(int templateId, const CString& title, const CString& html) override;

private:
    // Keys and presses for the view, its worksheet and the editor's
    // controls reach PreTranslateMessage before they are dispatched.
    class KeyMouseFilter : public wxEventFilter {
    public:
        explicit KeyMouseFilter(CDetailsView* view) : m_view(view) {}
        int FilterEvent(wxEvent& event) override;

    private:
        CDetailsView* m_view;
    };
    int FilterKeyOrMouse(wxEvent& event);
    int FilterKeyDown(MSG& msg);

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnSize(wxSizeEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnTabsMouseMove(wxMouseEvent& event);
    void OnContextMenuEvent(wxContextMenuEvent& event);

    CTabCtrl* m_tabPages = nullptr;
    CStaticST* m_stTitle = nullptr;
    wxFont m_fontTitle;
    gToolTip m_tip;
    // A wx window once shown, so it is made with new and destroyed by the
    // view before the worksheet, whose child it is.
    CInplaceEditing* m_editor = nullptr;
    // The form note window, made on first use and kept until the view ends.
    CFormHelpDlg* m_pNoteWnd = nullptr;
    std::unique_ptr<KeyMouseFilter> m_filter;
    // The window of the event being filtered.
    wxWindow* m_eventWindow = nullptr;
    // The last key press answered, by its time stamp and key, and how.
    struct KeySeen {
        long time = 0;
        UINT key = 0;
    };
    KeySeen m_lastKey;
    int m_lastKeyVerdict = 0;
};
