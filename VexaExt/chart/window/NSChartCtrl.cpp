/*
 * Shows a chart model in a window and lets a click choose an item. Setters pass their arguments to
 * m_chart, and a repaint ends in OnPaint, where DrawIntoCache draws the model and title into a
 * memory image that is then copied to the screen. That image keeps the size it was made with until
 * DropCache runs, so ResetResize has to follow a change of size. A click goes through HitTest into
 * the model's selection and then to the parent's event handler as a CChartNotifyEvent.
 */
#include "VexaExt/chart/window/NSChartCtrl.h"

#include "platform/gdi.h"
#include "platform/wx/controls/dialog_layouts.h"

#include <wx/dcclient.h>

wxDEFINE_EVENT(VXEVT_NSCHART_NOTIFY, CChartNotifyEvent);

CChartNotifyEvent::CChartNotifyEvent(wxEventType type, const NMCHARTCTRL& record)
    : wxNotifyEvent(type, static_cast<int>(record.hdr.idFrom)), m_record(record) {}

wxEvent* CChartNotifyEvent::Clone() const {
    // The copy takes m_record with it, so a queued event still carries its record after the
    // sender's own is gone.
    return new CChartNotifyEvent(*this);
}

CNSChartCtrl::CNSChartCtrl() {
    // Each construction tries to register and ignores the answer. A dialog layout that names the
    // class before any chart exists needs its own call of RegisterWndClass first.
    RegisterWndClass();
}

CNSChartCtrl::~CNSChartCtrl() {
    DropCache();
}

BOOL CNSChartCtrl::RegisterWndClass() {
    return RegisterDialogControlClass(kClassName, [](wxWindow* parent,
                                                     const DialogItemTemplate& item) {
        auto* chart = new CNSChartCtrl;
        chart->Create(parent, item.id, wxPoint(item.rect.left, item.rect.top),
                      wxSize(item.rect.right - item.rect.left, item.rect.bottom - item.rect.top));
        return static_cast<wxWindow*>(chart);
    });
}

bool CNSChartCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
    if (!wxWindow::Create(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE))
        return false;
    // With this style wxWidgets leaves the whole background to the paint handler, so nothing is
    // cleared before the image is copied and the chart does not flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CNSChartCtrl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CNSChartCtrl::OnLeftDown, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CNSChartCtrl::OnEraseBackground, this);
    return true;
}

void CNSChartCtrl::Repaint() {
    // Values and colours can be set before Create, when there is no window to refresh yet.
    if (GetHandle())
        Refresh(false);
}

int CNSChartCtrl::AddValue(double value, LPCSTR label, int repaint) {
    if (!m_chart.AddValue(value, label))
        return 0;
    if (repaint)
        Repaint();
    return 1;
}

bool CNSChartCtrl::ModifyItem(int index, double value, CString label, bool setMax) {
    if (!m_chart.ModifyItem(index, value, label, setMax))
        return false;
    Repaint();
    return true;
}

bool CNSChartCtrl::DeleteItem(int index) {
    if (!m_chart.DeleteItem(index))
        return false;
    Repaint();
    return true;
}

void CNSChartCtrl::ResetChart() {
    // No repaint follows here or in the colour methods, so the old picture stays until something
    // else refreshes the window.
    m_chart.ResetChart();
}

int CNSChartCtrl::AddSolidBrush(COLORREF colour) {
    return m_chart.AddSolidBrush(colour) ? 1 : 0;
}

int CNSChartCtrl::AddBrush(HBRUSH brush) {
    return m_chart.AddBrush(brush) ? 1 : 0;
}

void CNSChartCtrl::ResetColors() {
    m_chart.ResetColors();
}

void CNSChartCtrl::PrepareColors(DefaultColors kind, UINT* colors, int count) {
    m_chart.PrepareColors(kind, colors, count);
}

void CNSChartCtrl::SetChartStyle(DWORD style) {
    m_chart.SetStyle(style);
    Repaint();
}

void CNSChartCtrl::ResetResize() {
    DropCache();
}

void CNSChartCtrl::SetWindowText(const CString& title) {
    m_title = title;
    Repaint();
}

int CNSChartCtrl::Notify(NMCHARTCTRL* record) {
    wxWindow* parent = GetParent();
    if (!parent || !record)
        return 0;
    // ProcessEvent runs the handlers before it returns, so the event can live on the stack and the
    // answer is already known.
    CChartNotifyEvent event(VXEVT_NSCHART_NOTIFY, *record);
    event.SetEventObject(this);
    return parent->GetEventHandler()->ProcessEvent(event) ? 1 : 0;
}

int CNSChartCtrl::Notify(UINT code, int index) {
    NMCHARTCTRL record = m_chart.Notification(code, index);
    // The event takes its id from hdr.idFrom, so the window's id must be in the record before it
    // is sent.
    record.hdr.idFrom = static_cast<UINT_PTR>(GetId());
    return Notify(&record);
}

int CNSChartCtrl::HitTest(const POINT& point) {
    return m_chart.HitTest(point, ClientRect());
}

RECT CNSChartCtrl::ClientRect() const {
    const wxSize size = GetClientSize();
    return {0, 0, size.x, size.y};
}

void CNSChartCtrl::DropCache() {
    if (!m_cacheDc)
        return;
    // GDI does not delete a bitmap properly while a device context holds it, so the old one is
    // selected back first.
    SelectObject(m_cacheDc, m_cacheOld);
    DeleteObject(m_cache);
    DeleteDC(m_cacheDc);
    m_cacheDc = nullptr;
    m_cache = nullptr;
}

HDC CNSChartCtrl::DrawIntoCache() {
    const RECT client = ClientRect();
    if (client.right <= 0 || client.bottom <= 0)
        return nullptr;
    // Just the image is reused: the chart is drawn anew on every call, so a changed value or title
    // needs no DropCache.
    if (!m_cacheDc) {
        m_cacheDc = CreateCompatibleDC(nullptr);
        m_cache = CreateBitmap(client.right, client.bottom, 1, 32, nullptr);
        m_cacheOld = SelectObject(m_cacheDc, m_cache);
    }
    vexaext::PaintChart(m_cacheDc, client, m_chart, m_title, m_fonts);
    return m_cacheDc;
}

void CNSChartCtrl::OnPaint(wxPaintEvent&) {
    // wxWidgets requires a paint DC in every paint handler, so it is made before the checks that
    // may return early.
    wxPaintDC paint(this);
    HDC image = DrawIntoCache();
    auto* cr = static_cast<cairo_t*>(paint.GetImpl()->GetCairoContext());
    if (!image || !cr)
        return;
    const RECT client = ClientRect();
    if (HDC screen = CreateCairoDC(cr, client.right, client.bottom)) {
        BitBlt(screen, 0, 0, client.right, client.bottom, image, 0, 0, SRCCOPY);
        DeleteDC(screen);
    }
}

void CNSChartCtrl::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    const wxPoint at = event.GetPosition();
    // The selection is stored before the parent is told, so the record describes the new one. A
    // click beside the items passes -1 and still notifies.
    m_chart.SetSelected(HitTest({at.x, at.y}));
    Repaint();
    Notify(1, m_chart.Selected());
}

void CNSChartCtrl::OnEraseBackground(wxEraseEvent&) {}
