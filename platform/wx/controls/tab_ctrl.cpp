#include "platform/wx/controls/tab_ctrl.h"

#include "platform/gdi.h"
#include "platform/window.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace {

// Blank room on each side of a tab's text, in pixels.
constexpr int kTabMargin = 8;

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CTabCtrl, wxControl);

CTabCtrl::CTabCtrl() = default;
CTabCtrl::~CTabCtrl() = default;

bool CTabCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CTabCtrl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CTabCtrl::OnLeftDown, this);
    return true;
}

int CTabCtrl::InsertItem(int index, const CString& text) {
    index = std::clamp(index, 0, GetItemCount());
    m_items.insert(m_items.begin() + index, text);
    if (m_selected < 0)
        m_selected = 0;
    else if (index <= m_selected)
        ++m_selected;
    Refresh();
    return index;
}

BOOL CTabCtrl::DeleteAllItems() {
    m_items.clear();
    m_selected = -1;
    Refresh();
    return TRUE;
}

CString CTabCtrl::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<std::size_t>(index)]
                                                : CString();
}

int CTabCtrl::SetCurSel(int index) {
    if (index < 0 || index >= GetItemCount())
        return -1;
    const int previous = m_selected;
    m_selected = index;
    Refresh();
    return previous;
}

BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const {
    if (index < 0 || index >= GetItemCount() || rect == nullptr)
        return FALSE;
    *rect = ItemRect(index);
    return TRUE;
}

int CTabCtrl::HitTest(TCHITTESTINFO* info) const {
    for (int index = 0; index < GetItemCount(); ++index) {
        const RECT r = ItemRect(index);
        if (info->pt.x >= r.left && info->pt.x < r.right && info->pt.y >= r.top &&
            info->pt.y < r.bottom) {
            info->flags = TCHT_ONITEM;
            return index;
        }
    }
    info->flags = TCHT_NOWHERE;
    return -1;
}

RECT CTabCtrl::ItemRect(int index) const {
    const int height = GetClientSize().y;
    int left = 0;
    for (int i = 0; i <= index && i < GetItemCount(); ++i) {
        const int width = GetTextExtent(WxFromCString(m_items[static_cast<std::size_t>(i)])).x +
                          2 * kTabMargin;
        if (i == index)
            return RECT{left, 0, left + width, height};
        left += width;
    }
    return RECT{};
}

void CTabCtrl::DrawTabs(HDC dc, const RECT& client) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    HPEN edge = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, edge);
    for (int index = 0; index < GetItemCount(); ++index) {
        RECT tab = ItemRect(index);
        const bool selected = index == m_selected;
        if (!selected)
            tab.top += 2;
        FillRect(dc, &tab, GetSysColorBrush(selected ? COLOR_WINDOW : COLOR_BTNFACE));
        MoveToEx(dc, tab.left, tab.bottom, nullptr);
        LineTo(dc, tab.left, tab.top);
        LineTo(dc, tab.right - 1, tab.top);
        LineTo(dc, tab.right - 1, tab.bottom);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        const CString& text = m_items[static_cast<std::size_t>(index)];
        DrawText(dc, text, text.GetLength(), &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, oldPen);
    DeleteObject(edge);
}

void CTabCtrl::OnPaint(wxPaintEvent&) {
    wxPaintDC paint(this);
    const wxSize size = GetClientSize();
    auto* cr = static_cast<cairo_t*>(paint.GetImpl()->GetCairoContext());
    if (!cr)
        return;
    if (HDC dc = CreateCairoDC(cr, size.x, size.y)) {
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTabs(dc, RECT{0, 0, size.x, size.y});
        DeleteDC(dc);
    }
}

void CTabCtrl::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    TCHITTESTINFO hit{{event.GetPosition().x, event.GetPosition().y}, 0};
    const int index = HitTest(&hit);
    if (index < 0 || index == m_selected)
        return;
    SetCurSel(index);
    if (HWND parent = HandleOfWxWindow(GetParent())) {
        NMHDR header{nullptr, static_cast<UINT_PTR>(GetId()), TCN_SELCHANGE};
        SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetId()),
                    reinterpret_cast<LPARAM>(&header));
    }
}
