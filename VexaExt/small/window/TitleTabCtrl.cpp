#include "VexaExt/small/window/TitleTabCtrl.h"

#include "VexaExt/small/TitleTabPainter.h"
#include "platform/gdi.h"

#include <wx/dcclient.h>

wxIMPLEMENT_DYNAMIC_CLASS(CTitleTabCtrl, wxControl);

CTitleTabCtrl::CTitleTabCtrl() = default;
CTitleTabCtrl::~CTitleTabCtrl() = default;

bool CTitleTabCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size) {
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CTitleTabCtrl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CTitleTabCtrl::OnLeftDown, this);
    return true;
}

int CTitleTabCtrl::InsertItem(int index, const CString& text) {
    index = std::clamp(index, 0, GetItemCount());
    m_items.insert(m_items.begin() + index, text);
    if (m_selected < 0)
        m_selected = 0;
    else if (index <= m_selected)
        ++m_selected;
    Refresh();
    return index;
}

bool CTitleTabCtrl::DeleteAllItems() {
    m_items.clear();
    m_selected = -1;
    Refresh();
    return true;
}

CString CTitleTabCtrl::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[index] : CString();
}

int CTitleTabCtrl::SetCurSel(int index) {
    if (index < 0 || index >= GetItemCount())
        return -1;
    const int previous = m_selected;
    m_selected = index;
    Refresh();
    return previous;
}

wxRect CTitleTabCtrl::GetItemRect(int index) const {
    const wxSize size = GetClientSize();
    if (m_items.empty())
        return wxRect();
    const int width = size.x / GetItemCount();
    return wxRect(index * width, 0, width, size.y);
}

void CTitleTabCtrl::OnPaint(wxPaintEvent&) {
    wxPaintDC paint(this);
    const wxSize size = GetClientSize();
    paint.SetBrush(wxBrush(GetParent()->GetBackgroundColour()));
    paint.SetPen(*wxTRANSPARENT_PEN);
    paint.DrawRectangle(0, 0, size.x, size.y);
    auto* cr = static_cast<cairo_t*>(paint.GetImpl()->GetCairoContext());
    if (!cr)
        return;
    if (HDC dc = CreateCairoDC(cr, size.x, size.y)) {
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        for (int index = 0; index < GetItemCount(); ++index) {
            const wxRect item = GetItemRect(index);
            vexaext::DrawTitleTab(dc, {item.x, item.y, item.GetRight() + 1, item.GetBottom() + 1},
                                  m_items[index], index == m_selected);
        }
        DeleteDC(dc);
    }
}

void CTitleTabCtrl::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    for (int index = 0; index < GetItemCount(); ++index)
        if (GetItemRect(index).Contains(event.GetPosition()))
            SetCurSel(index);
}
