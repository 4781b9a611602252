#include "VexaExt/window/ExtSplitter.h"

#include "VexaExt/splitter/ExtSplitterLayout.h"
#include "VexaExt/window/WxSplitterHost.h"

wxIMPLEMENT_DYNAMIC_CLASS(CExtSplitter, CBaseSplitterWnd);

CExtSplitter::CExtSplitter() : m_paneTable(std::make_unique<vexaext::WxPaneTable>(m_paneGrid)) {
    m_layout = std::make_unique<vexaext::ExtSplitterLayout>(*m_host, *m_paneTable);
}

CExtSplitter::~CExtSplitter() {
    DestroyChildren();
}

vexaext::ExtSplitterLayout& CExtSplitter::Ext() const {
    return static_cast<vexaext::ExtSplitterLayout&>(*m_layout);
}

BOOL CExtSplitter::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
    if (!CBaseSplitterWnd::CreateStatic(parent, rows, cols, style, id))
        return FALSE;
    Init();
    return TRUE;
}

void CExtSplitter::Init() {
    m_paneGrid.SetSize(Ext().GetMaxRowCount(), Ext().GetMaxColumnCount());
    Ext().Init();
}

BOOL CExtSplitter::CreateView(int row, int col, wxClassInfo* viewClass, SIZE sizeInit,
                              CCreateContext* context) {
    if (!CBaseSplitterWnd::CreateView(row, col, viewClass, sizeInit, context))
        return FALSE;
    // The grid is absolute; the position asked for is one the window shows.
    const vexaext::PanePosition absolute = Ext().RelToAbsPosition(row, col);
    m_paneGrid.SetPane(absolute.row, absolute.col, GetPane(row, col));
    return TRUE;
}

BOOL CExtSplitter::AttachView(int row, int col, wxWindow* pane, SIZE sizeInit) {
    if (!CBaseSplitterWnd::AttachView(row, col, pane, sizeInit))
        return FALSE;
    const vexaext::PanePosition absolute = Ext().RelToAbsPosition(row, col);
    m_paneGrid.SetPane(absolute.row, absolute.col, pane);
    return TRUE;
}

void CExtSplitter::HideColumn(int col) {
    Ext().HideColumn(col);
}

void CExtSplitter::HideRow(int row) {
    Ext().HideRow(row);
}

void CExtSplitter::ShowColumn(int col) {
    Ext().ShowColumn(col);
}

void CExtSplitter::ShowRow(int row) {
    Ext().ShowRow(row);
}

BOOL CExtSplitter::IsPaneVisible(int row, int col) const {
    return Ext().IsPaneVisible(row, col);
}
