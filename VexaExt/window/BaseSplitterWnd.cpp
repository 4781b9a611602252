#include "VexaExt/window/BaseSplitterWnd.h"

#include "VexaExt/splitter/BaseSplitterLayout.h"
#include "VexaExt/window/SplitterDrawing.h"
#include "VexaExt/window/WxSplitterHost.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

wxIMPLEMENT_DYNAMIC_CLASS(CBaseSplitterWnd, wxWindow);

namespace {

wxColour SystemColour(wxSystemColour index) {
    return wxSystemSettings::GetColour(index);
}

wxCursor CursorForHit(int hit) {
    const vexaext::HitBars bars = vexaext::BarsOfHit(hit);
    if (bars.row >= 0 && bars.col >= 0)
        return wxCursor(wxCURSOR_SIZING);
    if (bars.row >= 0)
        return wxCursor(wxCURSOR_SIZENS);
    if (bars.col >= 0)
        return wxCursor(wxCURSOR_SIZEWE);
    return wxNullCursor;
}

} // namespace

CBaseSplitterWnd::CBaseSplitterWnd()
    : m_host(std::make_unique<vexaext::WxSplitterHost>(*this)),
      m_layout(std::make_unique<vexaext::BaseSplitterLayout>(*m_host)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CBaseSplitterWnd::HandlePaint, this);
    Bind(wxEVT_LEFT_DOWN, &CBaseSplitterWnd::HandleLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CBaseSplitterWnd::HandleLeftUp, this);
    Bind(wxEVT_MOTION, &CBaseSplitterWnd::HandleMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CBaseSplitterWnd::HandleCaptureLost, this);
    Bind(wxEVT_SIZE, &CBaseSplitterWnd::HandleSize, this);
}

CBaseSplitterWnd::~CBaseSplitterWnd() {
    // The panes go while the logic their events reach is still here.
    DestroyChildren();
}

BOOL CBaseSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
    if (!parent || GetHandle() || !m_layout->CreateStatic(rows, cols))
        return FALSE;
    if (!(style & WS_VISIBLE))
        Hide();
    // wx takes no id above 32766 at creation: the window takes its id once made.
    if (!wxWindow::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxBORDER_NONE | wxCLIP_CHILDREN))
        return FALSE;
    SetId(static_cast<wxWindowID>(id));
    return TRUE;
}

BOOL CBaseSplitterWnd::CreateView(int row, int col, wxClassInfo* viewClass, SIZE sizeInit,
                                  CCreateContext* context) {
    if (!GetHandle() || !viewClass || row < 0 || col < 0 || row >= GetRowCount() ||
        col >= GetColumnCount() || GetPane(row, col))
        return FALSE;
    m_layout->SetInitialPaneSize(row, col, sizeInit);
    wxObject* made = viewClass->CreateObject();
    auto* view = dynamic_cast<CPaneView*>(made);
    auto* window = dynamic_cast<wxWindow*>(made);
    if (!view || !window || !view->CreatePane(this, context)) {
        delete made;
        return FALSE;
    }
    window->SetId(IdFromRowCol(row, col));
    return TRUE;
}

BOOL CBaseSplitterWnd::AttachView(int row, int col, wxWindow* pane, SIZE sizeInit) {
    if (!GetHandle() || !pane || pane->GetParent() != this || row < 0 || col < 0 ||
        row >= GetRowCount() || col >= GetColumnCount() || GetPane(row, col))
        return FALSE;
    m_layout->SetInitialPaneSize(row, col, sizeInit);
    pane->SetId(IdFromRowCol(row, col));
    return TRUE;
}

void CBaseSplitterWnd::RecalcLayout() {
    m_layout->RecalcLayout();
}

void CBaseSplitterWnd::OnDrawSplitter(wxDC* dc, ESplitType type, const wxRect& rect) {
    if (!dc) {
        RefreshRect(rect, false);
        return;
    }
    if (type == splitBorder) {
        // A sunken well: shadow over highlight, then the darker pair inside.
        vexaext::Draw3dRect(*dc, rect, SystemColour(wxSYS_COLOUR_BTNSHADOW),
                            SystemColour(wxSYS_COLOUR_BTNHIGHLIGHT));
        vexaext::Draw3dRect(*dc, wxRect(rect).Deflate(1), SystemColour(wxSYS_COLOUR_3DDKSHADOW),
                            SystemColour(wxSYS_COLOUR_3DLIGHT));
        return;
    }
    // A raised bar in the face colour.
    vexaext::FillSolidRect(*dc, rect, SystemColour(wxSYS_COLOUR_BTNFACE));
    vexaext::Draw3dRect(*dc, rect, SystemColour(wxSYS_COLOUR_BTNHIGHLIGHT),
                        SystemColour(wxSYS_COLOUR_BTNSHADOW));
}

void CBaseSplitterWnd::DrawAllSplitBars(wxDC* dc) {
    dc->SetBackground(wxBrush(SystemColour(wxSYS_COLOUR_BTNFACE)));
    dc->Clear();
    for (const vexaext::SplitterItem& item : m_layout->GetSplitterItems())
        OnDrawSplitter(dc, item.type, vexaext::ToWxRect(item.rect));
}

void CBaseSplitterWnd::SetActiveViewFrame(CActiveViewFrame* frame) {
    m_frame = frame;
}

CActiveViewFrame* CBaseSplitterWnd::GetActiveViewFrame() const {
    return m_frame;
}

int CBaseSplitterWnd::GetRowCount() const {
    return m_layout->GetRowCount();
}

int CBaseSplitterWnd::GetColumnCount() const {
    return m_layout->GetColumnCount();
}

void CBaseSplitterWnd::GetRowInfo(int row, int& cur, int& min) const {
    m_layout->GetRowInfo(row, cur, min);
}

void CBaseSplitterWnd::SetRowInfo(int row, int ideal, int min) {
    m_layout->SetRowInfo(row, ideal, min);
}

void CBaseSplitterWnd::GetColumnInfo(int col, int& cur, int& min) const {
    m_layout->GetColumnInfo(col, cur, min);
}

void CBaseSplitterWnd::SetColumnInfo(int col, int ideal, int min) {
    m_layout->SetColumnInfo(col, ideal, min);
}

int CBaseSplitterWnd::IdFromRowCol(int row, int col) {
    return vexaext::IdFromRowCol(row, col);
}

CWnd* CBaseSplitterWnd::GetPane(int row, int col) const {
    const int id = IdFromRowCol(row, col);
    for (wxWindow* child : GetChildren())
        if (child->GetId() == id)
            return child;
    return nullptr;
}

CWnd* CBaseSplitterWnd::GetActivePane(int* row, int* col) const {
    wxWindow* view = m_frame ? m_frame->GetActiveView() : wxWindow::FindFocus();
    if (!m_frame) {
        // The focus may be anywhere inside a pane.
        while (view && view->GetParent() != this)
            view = view->GetParent();
    }
    if (!view || view->GetParent() != this)
        return nullptr;
    const int offset = view->GetId() - vexaext::kPaneFirstId;
    if (offset < 0 || offset >= vexaext::kMaxPanesPerAxis * vexaext::kMaxPanesPerAxis)
        return nullptr;
    if (row)
        *row = offset / vexaext::kMaxPanesPerAxis;
    if (col)
        *col = offset % vexaext::kMaxPanesPerAxis;
    return view;
}

void CBaseSplitterWnd::SetActivePane(int row, int col, CWnd* pane) {
    if (!pane)
        pane = GetPane(row, col);
    if (!pane)
        return;
    if (m_frame)
        m_frame->SetActiveView(pane, TRUE);
    else
        pane->SetFocus();
}

void CBaseSplitterWnd::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    if (GetHandle() && width >= 0 && height >= 0) {
        const wxPoint current = GetPosition();
        if (x == wxDefaultCoord && !(sizeFlags & wxSIZE_ALLOW_MINUS_ONE))
            x = current.x;
        if (y == wxDefaultCoord && !(sizeFlags & wxSIZE_ALLOW_MINUS_ONE))
            y = current.y;
        m_layout->ApplyMinimumSize(x, y, width, height, {current.x, current.y});
    }
    wxWindow::DoSetSize(x, y, width, height, sizeFlags);
}

void CBaseSplitterWnd::HandlePaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    DrawAllSplitBars(&dc);
}

void CBaseSplitterWnd::HandleLeftDown(wxMouseEvent& event) {
    const wxPoint pt = event.GetPosition();
    m_layout->OnLButtonDown({pt.x, pt.y});
}

void CBaseSplitterWnd::HandleLeftUp(wxMouseEvent& event) {
    const wxPoint pt = event.GetPosition();
    m_layout->OnLButtonUp({pt.x, pt.y});
}

void CBaseSplitterWnd::HandleMotion(wxMouseEvent& event) {
    const wxPoint pt = event.GetPosition();
    if (!m_layout->IsTracking())
        SetCursor(CursorForHit(m_layout->HitTest({pt.x, pt.y})));
    m_layout->OnMouseMove({pt.x, pt.y});
}

void CBaseSplitterWnd::HandleCaptureLost(wxMouseCaptureLostEvent&) {
    m_layout->OnCaptureLost();
}

void CBaseSplitterWnd::HandleSize(wxSizeEvent&) {
    const wxSize size = GetClientSize();
    m_layout->OnSize(size.x, size.y);
}
