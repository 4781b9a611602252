#include "VexaExt/tips/window/ToolTipCtrlEx.h"

#include "platform/gdi.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(CToolTipCtrlEx, wxPopupWindow);

namespace {

// The tip's text is measured and drawn in the stock GUI font.
HFONT TipFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace

CToolTipCtrlEx::CToolTipCtrlEx() = default;
CToolTipCtrlEx::~CToolTipCtrlEx() = default;

bool CToolTipCtrlEx::Create(wxWindow* parent) {
    if (!wxPopupWindow::Create(parent, wxBORDER_NONE))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CToolTipCtrlEx::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CToolTipCtrlEx::OnEraseBackground, this);
    return true;
}

void CToolTipCtrlEx::SetWindowText(const CString& text) {
    m_text = text;
    if (IsShown())
        Refresh();
}

void CToolTipCtrlEx::Popup() {
    const wxPoint cursor = wxGetMousePosition();
    wxRect under(cursor, wxSize(1, 1));
    if (wxWindow* window = wxFindWindowAtPoint(cursor))
        under = window->GetScreenRect();
    HDC measure = CreateCompatibleDC(nullptr);
    SelectObject(measure, TipFont());
    m_layout = vexaext::MeasureTipEx(
        measure, m_text, {cursor.x, cursor.y},
        {under.GetLeft(), under.GetTop(), under.GetRight() + 1, under.GetBottom() + 1},
        wxSystemSettings::GetMetric(wxSYS_SCREEN_X));
    DeleteDC(measure);
    const RECT& place = m_layout.rect;
    SetSize(place.left, place.top, place.right - place.left, place.bottom - place.top);
    Show();
    Refresh();
}

void CToolTipCtrlEx::OnPaint(wxPaintEvent&) {
    wxPaintDC paint(this);
    auto* cr = static_cast<cairo_t*>(paint.GetImpl()->GetCairoContext());
    const wxSize size = GetClientSize();
    if (!cr)
        return;
    if (HDC dc = CreateCairoDC(cr, size.x, size.y)) {
        SelectObject(dc, TipFont());
        vexaext::PaintTipEx(dc, {0, 0, size.x, size.y}, m_text, m_layout, m_colours);
        DeleteDC(dc);
    }
}

void CToolTipCtrlEx::OnEraseBackground(wxEraseEvent&) {}
