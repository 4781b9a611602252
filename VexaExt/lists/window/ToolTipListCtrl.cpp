#include "VexaExt/lists/window/ToolTipListCtrl.h"

#include "VexaExt/lists/TipText.h"
#include "VexaExt/lists/window/ListGeometry.h"
#include "VexaExt/lists/window/WindowTip.h"

using namespace vexaext;

CToolTipListCtrl::CToolTipListCtrl() = default;

CToolTipListCtrl::~CToolTipListCtrl() {
    DeleteAllToolTips();
}

bool CToolTipListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                              const wxSize& size, long style) {
    if (!wxListCtrl::Create(parent, id, pos, size, style))
        return false;
    BindRowArea();
    return true;
}

BOOL CToolTipListCtrl::DeleteAllItems() {
    const bool deleted = wxListCtrl::DeleteAllItems();
    if (deleted)
        DeleteAllToolTips();
    return deleted ? TRUE : FALSE;
}

BOOL CToolTipListCtrl::DeleteItem(int row) {
    const bool deleted = wxListCtrl::DeleteItem(row);
    if (deleted)
        m_tips.RemoveRow(row, wxListCtrl::GetColumnCount());
    return deleted ? TRUE : FALSE;
}

void CToolTipListCtrl::DeleteAllToolTips() {
    m_tips.Clear();
}

BOOL CToolTipListCtrl::SetItemToolTipText(int row, int column, const char* text) {
    m_tips.Set(row, column, text);
    return TRUE;
}

CString CToolTipListCtrl::GetItemToolTipText(int row, int column) {
    return m_tips.Get(row, column);
}

wxWindow* CToolTipListCtrl::GetRowWindow() {
    return RowArea(*this);
}

POINT CToolTipListCtrl::ListPointFromRowWindow(const wxPoint& point) {
    return ListPointFromRowArea(*this, point);
}

int CToolTipListCtrl::SubItemHitTest(POINT point, int* column, UINT* flags) {
    const SubItemHit hit = vexaext::SubItemHitTest(ReportGeometryOf(*this), point);
    if (column)
        *column = hit.column;
    if (flags)
        *flags = hit.flags;
    return hit.row;
}

WORD CToolTipListCtrl::SetToolTipHitMask(WORD mask) {
    const WORD previous = m_hitMask;
    m_hitMask = mask;
    return previous;
}

INT_PTR CToolTipListCtrl::OnToolHitTest(POINT point) {
    const SubItemHit hit = vexaext::SubItemHitTest(ReportGeometryOf(*this), point);
    if ((hit.flags & m_hitMask) == 0 || hit.row < 0)
        return -1;
    return static_cast<INT_PTR>(ListTipMap::Key(hit.row, hit.column));
}

CString CToolTipListCtrl::OnToolTipText(POINT point) {
    const SubItemHit hit = vexaext::SubItemHitTest(ReportGeometryOf(*this), point);
    if ((hit.flags & m_hitMask) == 0 || hit.row < 0 || !m_tips.Has(hit.row, hit.column))
        return CString();
    return AnsiTipText(m_tips.Get(hit.row, hit.column));
}

void CToolTipListCtrl::EnableToolTips(BOOL enable) {
    m_tipsEnabled = enable != FALSE;
    if (!m_tipsEnabled && m_boundRowArea)
        ShowTip(CString());
}

void CToolTipListCtrl::BindRowArea() {
    wxWindow* area = RowArea(*this);
    if (area == m_boundRowArea)
        return;
    m_boundRowArea = area;
    area->Bind(wxEVT_MOTION, &CToolTipListCtrl::OnRowAreaMotion, this);
    area->Bind(wxEVT_LEAVE_WINDOW, &CToolTipListCtrl::OnRowAreaLeave, this);
}

void CToolTipListCtrl::OnRowAreaMotion(wxMouseEvent& event) {
    event.Skip();
    if (m_tipsEnabled)
        ShowTip(OnToolTipText(ListPointFromRowArea(*this, event.GetPosition())));
}

void CToolTipListCtrl::OnRowAreaLeave(wxMouseEvent& event) {
    event.Skip();
    ShowTip(CString());
}

void CToolTipListCtrl::ShowTip(const CString& tip) {
    if (m_boundRowArea)
        SetWindowTip(*m_boundRowArea, tip);
}
