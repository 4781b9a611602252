// CTabCtrl: the class library's tab control, over a wx control of our own:
// GTK has no tab strip without pages. A row of tabs side by side, each as
// wide as its text, one of them selected. A click on another tab selects
// it and sends WM_NOTIFY with TCN_SELCHANGE (the control's id in idFrom)
// to the parent's handle, when the parent has one; setting the selection
// from code sends nothing. Derived strips draw their own tabs.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"
#include "platform/wx/export.h"

#include <wx/control.h>

#include <vector>

// Notification codes of WM_NOTIFY from a tab control.
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

// HitTest's question and answer.
constexpr UINT TCHT_NOWHERE = 0x0001;
constexpr UINT TCHT_ONITEM = 0x0006;
struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};

class PLATFORM_WX_API CTabCtrl : public wxControl {
public:
    // The class name a dialog layout gives a tab control.
    static constexpr const char* kClassName = "SYSTABCONTROL32";

    CTabCtrl();
    ~CTabCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // Inserts before index (clamped); the first tab becomes the selected
    // one. The index it took.
    int InsertItem(int index, const CString& text);
    BOOL DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CString GetItemText(int index) const;
    // -1 when there is no tab.
    int GetCurSel() const { return m_selected; }
    // The previously selected tab, or -1 for an index out of range.
    int SetCurSel(int index);
    // The tab's rectangle in the client; FALSE for an index out of range.
    BOOL GetItemRect(int index, RECT* rect) const;
    // The tab under a client point, -1 when none; info->flags tells.
    int HitTest(TCHITTESTINFO* info) const;

protected:
    // Where each tab lies; by default side by side from the left, each as
    // wide as its text with a margin.
    virtual RECT ItemRect(int index) const;
    // Draws the strip into the paint event's DC (GDI shape, client
    // coordinates).
    virtual void DrawTabs(HDC dc, const RECT& client);

    const std::vector<CString>& Items() const { return m_items; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    std::vector<CString> m_items;
    int m_selected = -1;

    wxDECLARE_DYNAMIC_CLASS(CTabCtrl);
};
