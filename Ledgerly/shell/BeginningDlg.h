// The start screen (dialog 1700): modeless, owned by the main frame, hidden
// until asked. It hosts BeginningDlgCore (the rules) on its window handle,
// which answers WM_USER+1 (wParam 1: lParam 1 places and shows it, any other
// lParam hides it) and carries the search's timer 2.
//
// GTK lets no dialog refuse minimising: a minimise is undone at once and
// the window becomes the 100 x 20 strip; a maximise of the strip is its
// restore. The window has no task-bar button.
#pragma once

#include "Ledgerly/shell/BeginningDlgCore.h"
#include "platform/window/window_types.h"
#include "platform/wx/controls/dialog.h"

#include <array>
#include <memory>

class CHyperLink;
class CMainFrame;
class CToolTipListCtrl;
class wxButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

class CBeginningDlg : public CDialog, private BeginningHost {
public:
    CBeginningDlg(AppState& app, CMainFrame* owner);
    ~CBeginningDlg() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    // The handle other windows post their requests to.
    HWND Handle() const { return m_handle; }
    BeginningDlgCore& Core() { return *m_core; }
    CToolTipListCtrl* List() const { return m_list; }
    wxTextCtrl* SearchEdit() const { return m_search; }

private:
    void CreateControls();
    BeginningControls ControlPlaces() const;
    void PlaceControls(const BeginningControls& places);
    void OnSizeEvent(wxSizeEvent& event);
    void OnMoveEvent(wxMoveEvent& event);
    void OnIconize(wxIconizeEvent& event);
    void OnMaximize(wxMaximizeEvent& event);
    void OnRowsLeftDown(wxMouseEvent& event);
    void OnRowsDoubleClick(wxMouseEvent& event);
    void OnRowsRightDown(wxMouseEvent& event);
    int SelectedRow() const;
    // The row and column under a point of the rows' window.
    int RowAt(const wxPoint& rowPoint, int* column, UINT* flags) const;

    // BeginningHost
    void ShowRows(const std::vector<BeginningRow>& rows) override;
    void SetRowMark(int row, int mark) override;
    void SetSortArrow(int column, UINT bitmapId) override;
    int FirstColumnWidth() const override;
    void SetColumnWidths(int first, int second) override;
    CString ReadSearchText() const override;
    void SetSearchText(const CString& text) override;
    RECT WindowRect() const override;
    SIZE ClientSize() const override;
    void PlaceWindow(int x, int y, int width, int height) override;
    void CenterWindow(int width, int height) override;
    void ShowInFront() override;
    void HideWindow() override;
    void EnableWindow(bool enable) override;
    RECT OwnerWindowRect() const override;
    RECT OwnerClientScreenRect() const override;
    BOOL OpenDocumentFile(const CString& path, int import) override;
    void NewReturn() override;
    int ShowOptions(int page) override;
    void SendOwnerCommand(UINT command) override;

    CMainFrame* m_owner;
    std::unique_ptr<BeginningDlgCore> m_core;
    HWND m_handle = nullptr;
    CToolTipListCtrl* m_list = nullptr;
    wxTextCtrl* m_search = nullptr;
    wxButton* m_clear = nullptr;
    wxStaticText* m_searchLabel = nullptr;
    wxStaticBox* m_listGroup = nullptr;
    wxStaticText* m_note = nullptr;
    wxStaticBox* m_linkGroup = nullptr;
    // 1047, 1048, 1050, 1051, 1295, 1053, 1052
    std::array<CHyperLink*, 7> m_links{};
    wxButton* m_open = nullptr;
    wxButton* m_searchHelp = nullptr;
    wxButton* m_cancel = nullptr;
};
