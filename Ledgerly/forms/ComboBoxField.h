// CComboBoxField: the in-cell editor's pick list, a read-only drop-down
// list over the cell. Its items are the editor's rules' list
// (PickListItems), shown in the wx list; the choice and the close-up
// arrive as the list's own wx events.
#pragma once

#include "Ledgerly/forms/PickLists.h"
#include "VexaExt/small/window/MyComboBox.h"

class CInplaceEditing;

class CComboBoxField : public CMyComboBox {
public:
    explicit CComboBoxField(CInplaceEditing* editor);
    ~CComboBoxField() override;

    // The list window as a child of the worksheet's wx window; false when
    // it cannot be made.
    bool CreateField(wxWindow* parent, int id);

    void ClearMoreFlags();
    // The rules' items; ShowItems puts them and their selection into the
    // wx list, SyncSelection takes the wx list's selection back.
    PickListItems& Items() { return m_items; }
    void ShowItems();
    void SyncSelection();

    // Drops the list down after the delay, on the list's own timer.
    void StartDropDownTimer(UINT delayMs);

    // The last item opens ASSOCIATED (related corporations) or T1134INFO.
    BYTE m_bOpenRelatedCorps = 0;
    BYTE m_bOpenT1134Info = 0;
    // The chosen item commits as a number.
    int m_nNumberList = 0;

protected:
    void OnSelEndOk(wxCommandEvent& event);
    void OnCloseUp(wxCommandEvent& event);

private:
    static void CALLBACK DropDownTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    CInplaceEditing* m_editor;
    PickListItems m_items;
    HWND m_handle = nullptr;
};
