// The Clients List (dialog 286): the clients of t2clients.dat sorted by
// name, with a note per client that follows the selection, and Select All,
// Copy, Delete, Export, OK (writes the notes) and Cancel. Its rules are
// ClientsListCore's.
#pragma once

#include "Ledgerly/shell/ClientsList.h"
#include "platform/wx/controls/dialog.h"

class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

class CClientsListDlg : public CDialog {
public:
    // savedFolder: where the export's file dialog starts.
    CClientsListDlg(CWnd* parent, CString savedFolder);

    BOOL Create(UINT templateId, CWnd* parent) override;
    // Reads the file, fills the list and selects its first row.
    BOOL OnInitDialog() override;
    void OnOK() override;

    ClientsListCore& Core() { return m_core; }
    wxListCtrl* List() const { return m_list; }
    wxTextCtrl* NoteEdit() const { return m_note; }

private:
    void FillList();
    std::vector<int> SelectedRows() const;
    void OnSelected(wxListEvent& event);
    void OnDeselected(wxListEvent& event);
    void OnSelectAll();
    void OnCopy();
    void OnDelete();
    void OnExport();

    CString m_savedFolder;
    ClientsListCore m_core;
    wxListCtrl* m_list = nullptr;
    wxTextCtrl* m_note = nullptr;
    int m_lastSelected = -1;
};
