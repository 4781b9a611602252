#include "VexaExt/splitter/PaneGrid.h"

#include <algorithm>

CPaneGrid::CPaneGrid() = default;

CPaneGrid::~CPaneGrid() = default;

void CPaneGrid::SetSize(int rows, int cols) {
    m_rows = std::max(rows, 0);
    m_cols = std::max(cols, 0);
    m_panes.assign(static_cast<size_t>(m_rows) * m_cols, nullptr);
}

bool CPaneGrid::Inside(int row, int col) const {
    return row >= 0 && col >= 0 && row < m_rows && col < m_cols;
}

CWnd* CPaneGrid::GetPane(int row, int col) const {
    return Inside(row, col) ? m_panes[col + row * m_cols] : nullptr;
}

void CPaneGrid::SetPane(int row, int col, CWnd* pane) {
    if (Inside(row, col))
        m_panes[col + row * m_cols] = pane;
}

void CPaneGrid::ForgetPane(const CWnd* pane) {
    std::replace(m_panes.begin(), m_panes.end(), const_cast<CWnd*>(pane),
                 static_cast<CWnd*>(nullptr));
}
