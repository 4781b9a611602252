// CHTMLListCtrl: the owner-drawn list of findings and messages the filing
// wizard's pages show. A wx window that hosts the list's rules
// (HtmlListCore.h), paints them through the platform's drawing calls on the
// paint event's cairo context, and turns its events into the rules' calls.
// Its notifications reach the parent at once as EVT_HTMLLIST_NOTIFY, an
// event carrying the HtmlListNotify record with the control id as its id.
#pragma once

#include "Ledgerly/forms/HtmlListCore.h"
#include "platform/wx/click_order.h"
#include "platform/wx/controls/class_shapes.h"

#include <wx/event.h>
#include <wx/window.h>

class CHtmlListNotifyEvent : public wxNotifyEvent {
public:
    CHtmlListNotifyEvent(wxEventType type, const HtmlListNotify& record);
    const HtmlListNotify& GetRecord() const { return m_record; }
    wxEvent* Clone() const override;

private:
    HtmlListNotify m_record;
};

wxDECLARE_EVENT(EVT_HTMLLIST_NOTIFY, CHtmlListNotifyEvent);

class CHTMLListCtrl : public CWnd, private HtmlListHost {
public:
    CHTMLListCtrl();
    ~CHTMLListCtrl() override;

    // A child of parent in the rectangle (parent's client coordinates),
    // with the window style bits WS_VISIBLE, WS_BORDER and WS_VSCROLL as
    // Windows has them. FALSE when the window is not made.
    BOOL Create(CWnd* parent, const RECT& rect, UINT id, DWORD style);

    int InsertItem(const CString& text, int image = 0, int type = kHtmlItemPlain, int height = 0,
                   const CString& linkText = CString());
    BOOL DeleteItem(int id);
    void DeleteAllItems();
    void SetExtendedStyle(int flags);
    void SetImageList(CImageList* images);
    int GetItemCount() const { return m_list.GetItemCount(); }
    CString GetItemText(int id) const { return m_list.GetItemText(id); }
    RECT GetItemRect(int id) const { return m_list.GetItemRect(id); }
    void EnsureVisible(int id);
    int MeasureItem(const CString& text, int type, int image, int width);
    void NotifySelection(int id) { m_list.NotifySelection(id); }

    // The rules, for what reads the list's state.
    const HtmlListCore& List() const { return m_list; }

protected:
    // Draws one item; the list's own drawing unless a derived list draws
    // its items itself.
    virtual void DrawItem(HDC dc, const RECT& rect, const HtmlListItem& item, BOOL selected);

private:
    // HtmlListHost
    void Repaint(bool erase) override;
    void UpdateNow() override;
    void ShowScrollRange(int maximum, int page, int position) override;
    void Notify(const HtmlListNotify& record) override;
    void TakeFocus() override;
    void DrawItem(HtmlListCore& list, HDC dc, const RECT& rect, const HtmlListItem& item,
                  BOOL selected) override;

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnFocus(wxFocusEvent& event);
    void ShowCursor();

    HtmlListCore m_list;
    HWND m_handle = nullptr;
    HCURSOR m_hand = nullptr;
    bool m_showsHand = false;
    ClickCounter m_clicks;
};
