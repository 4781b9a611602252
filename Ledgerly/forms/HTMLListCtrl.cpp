#include "Ledgerly/forms/HTMLListCtrl.h"

#include "platform/gdi.h"
#include "platform/window.h"
#include "platform/wx/event_translation.h"
#include "platform/wx/icon_cursor.h"
#include "platform/wx/key_codes.h"
#include "platform/wx/wx_backend.h"

#include <wx/dcclient.h>

wxDEFINE_EVENT(EVT_HTMLLIST_NOTIFY, CHtmlListNotifyEvent);

CHtmlListNotifyEvent::CHtmlListNotifyEvent(wxEventType type, const HtmlListNotify& record)
    : wxNotifyEvent(type, static_cast<int>(record.id)), m_record(record) {}

wxEvent* CHtmlListNotifyEvent::Clone() const {
    return new CHtmlListNotifyEvent(*this);
}

CHTMLListCtrl::CHTMLListCtrl() : m_list(*this) {}

CHTMLListCtrl::~CHTMLListCtrl() = default;

BOOL CHTMLListCtrl::Create(CWnd* parent, const RECT& rect, UINT id, DWORD style) {
    long wxStyle = wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE;
    if (style & WS_BORDER)
        wxStyle |= wxBORDER_SIMPLE;
    else
        wxStyle |= wxBORDER_NONE;
    if (style & WS_VSCROLL)
        wxStyle |= wxVSCROLL;
    const wxPoint at(rect.left, rect.top);
    const wxSize size(rect.right - rect.left, rect.bottom - rect.top);
    if (!wxWindow::Create(parent, static_cast<wxWindowID>(id), at, size, wxStyle, "HTMLListCtrl"))
        return FALSE;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!(style & WS_VISIBLE))
        Hide();
    m_handle = HandleForWxWindow(this, nullptr);
    m_list.SetControlId(id, m_handle);
    m_list.Start(size.x, size.y);
    Bind(wxEVT_PAINT, &CHTMLListCtrl::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
                             wxEVT_RIGHT_DCLICK, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
        Bind(type, &CHTMLListCtrl::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &CHTMLListCtrl::OnKeyDown, this);
    for (const auto& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CHTMLListCtrl::OnScroll, this);
    Bind(wxEVT_SIZE, &CHTMLListCtrl::OnSize, this);
    Bind(wxEVT_SET_FOCUS, &CHTMLListCtrl::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CHTMLListCtrl::OnFocus, this);
    return TRUE;
}

int CHTMLListCtrl::InsertItem(const CString& text, int image, int type, int height,
                              const CString& linkText) {
    return m_list.InsertItem(text, image, type, height, linkText);
}

BOOL CHTMLListCtrl::DeleteItem(int id) {
    return m_list.DeleteItem(id);
}

void CHTMLListCtrl::DeleteAllItems() {
    m_list.DeleteAllItems();
}

void CHTMLListCtrl::SetExtendedStyle(int flags) {
    if ((flags & kHtmlListLinks) && !m_hand)
        m_hand = LoadCursor(nullptr, IDC_HAND);
    m_list.SetExtendedStyle(flags);
}

void CHTMLListCtrl::SetImageList(CImageList* images) {
    m_list.SetImageList(images);
}

void CHTMLListCtrl::EnsureVisible(int id) {
    m_list.EnsureVisible(id);
}

int CHTMLListCtrl::MeasureItem(const CString& text, int type, int image, int width) {
    return m_list.MeasureItem(text, type, image, width);
}

void CHTMLListCtrl::DrawItem(HDC dc, const RECT& rect, const HtmlListItem& item, BOOL selected) {
    m_list.DrawItem(dc, rect, item, selected);
}

void CHTMLListCtrl::DrawItem(HtmlListCore&, HDC dc, const RECT& rect, const HtmlListItem& item,
                             BOOL selected) {
    DrawItem(dc, rect, item, selected);
}

void CHTMLListCtrl::Repaint(bool) {
    // The background is never erased: every paint fills the whole area.
    if (GetHandle())
        Refresh(false);
}

void CHTMLListCtrl::UpdateNow() {
    if (GetHandle())
        Update();
}

void CHTMLListCtrl::ShowScrollRange(int maximum, int page, int position) {
    if (!GetHandle() || !HasFlag(wxVSCROLL))
        return;
    // Windows' range 0 to maximum holds maximum + 1 positions.
    SetScrollbar(wxVERTICAL, position, page, maximum + 1);
}

void CHTMLListCtrl::Notify(const HtmlListNotify& record) {
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    CHtmlListNotifyEvent event(EVT_HTMLLIST_NOTIFY, record);
    event.SetEventObject(this);
    parent->GetEventHandler()->ProcessEvent(event);
}

void CHTMLListCtrl::TakeFocus() {
    SetFocus();
}

void CHTMLListCtrl::OnPaint(wxPaintEvent&) {
    wxPaintDC paint(this);
    auto* cr = static_cast<cairo_t*>(paint.GetImpl()->GetCairoContext());
    const wxSize client = GetClientSize();
    if (!cr || client.x <= 0 || client.y <= 0)
        return;
    const wxRect box = GetUpdateRegion().GetBox();
    RECT area{box.x, box.y, box.x + box.width, box.y + box.height};
    if (box.IsEmpty())
        area = RECT{0, 0, client.x, client.y};
    if (HDC screen = CreateCairoDC(cr, client.x, client.y)) {
        m_list.Paint(screen, area);
        DeleteDC(screen);
    }
}

void CHTMLListCtrl::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    const POINT at{event.GetX(), event.GetY()};
    if (type == wxEVT_MOTION) {
        m_list.MouseMove(at);
        ShowCursor();
        event.Skip();
        return;
    }
    if (type == wxEVT_MOUSEWHEEL) {
        if (event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL)
            m_list.MouseWheel(WheelDeltaFromWx(event));
        return;
    }
    // Presses counted as Windows counts them: the second press of a
    // double click is a double click, not a press.
    const bool left = type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
    const wxPoint screen = ClientToScreen(event.GetPosition());
    const bool doubled = m_clicks.Press(left ? 0 : 1, m_handle, POINT{screen.x, screen.y},
                                        static_cast<DWORD>(event.GetTimestamp()));
    if (left && doubled)
        m_list.LeftDoubleClick(at);
    else if (left)
        m_list.LeftButtonDown(at);
    else if (!doubled)
        m_list.RightButtonDown(at);
    event.Skip();
}

void CHTMLListCtrl::ShowCursor() {
    const bool hand = m_list.OverLink() && m_hand;
    if (hand == m_showsHand)
        return;
    m_showsHand = hand;
    SetCursor(platform_wx::CursorFromHandle(hand ? m_hand : LoadCursor(nullptr, IDC_ARROW)));
}

void CHTMLListCtrl::OnKeyDown(wxKeyEvent& event) {
    const int key = VirtualKeyFromWx(event.GetKeyCode());
    m_list.KeyDown(key);
    // The list wants the arrow keys: passed on, the toolkit would move the
    // focus to a neighbouring control as a dialog's arrow keys do.
    if (key != VK_UP && key != VK_DOWN)
        event.Skip();
}

void CHTMLListCtrl::OnScroll(wxScrollWinEvent& event) {
    if (event.GetOrientation() == wxVERTICAL)
        m_list.VerticalScroll(ScrollCodeFromWx(event.GetEventType()), event.GetPosition());
}

void CHTMLListCtrl::OnSize(wxSizeEvent& event) {
    const wxSize client = GetClientSize();
    m_list.Resize(client.x, client.y);
    event.Skip();
}

void CHTMLListCtrl::OnFocus(wxFocusEvent& event) {
    m_list.FocusChanged(event.GetEventType() == wxEVT_SET_FOCUS);
    event.Skip();
}
