#include "VexaExt/splitter/FlatSplitterLayout.h"

#include <algorithm>

namespace vexaext {

FlatSplitterLayout::FlatSplitterLayout(SplitterHost& host, PaneTable& panes)
    : ExtSplitterLayout(host, panes) {
    for (SplitterAxis* axis : {&m_cols, &m_rows}) {
        axis->splitter = 5;
        axis->gap = 5;
        axis->border = 1;
        axis->borderShare = 0;
    }
}

void FlatSplitterLayout::SetDrawColor(COLORREF bar, COLORREF border) {
    m_barColour = bar;
    m_borderColour = border;
}

void FlatSplitterLayout::SetLayOut(int bar, int borderShare, int gap, int border) {
    for (SplitterAxis* axis : {&m_cols, &m_rows}) {
        axis->splitter = bar + 2 * border;
        axis->borderShare = borderShare;
        axis->gap = gap + 2 * border;
        axis->border = border;
    }
}

void FlatSplitterLayout::SetGap(int gap, BOOL rows) {
    (rows ? m_rows : m_cols).gap = gap;
}

int FlatSplitterLayout::GetAdditionalWidth(BOOL rows) const {
    const SplitterAxis& axis = rows ? m_rows : m_cols;
    return axis.gap - axis.border;
}

int FlatSplitterLayout::GetSize(BOOL columns) const {
    return columns ? m_cols.splitter : m_rows.splitter;
}

int FlatSplitterLayout::SnapToMoveUnit(int x, int last) const {
    const RECT client = m_host.GetClientArea();
    const int right = client.right;
    const int unit = m_moveUnit.cx;
    if (unit > 0 && x != last) {
        // The grid position strictly left of x.
        const int below = x > right ? right : right - ((right - x) / unit + 1) * unit;
        const bool betweenTwo = x < right && (right - x) % unit != 0;
        // Moving right always steps down onto the grid; moving left only from
        // between two positions, so a pointer on one stays there.
        if (x > last || betweenTwo)
            x = below;
    }
    return std::clamp<int>(x, client.left, std::max(client.left, client.right));
}

bool FlatSplitterLayout::FirstRowPaneRect(int col, RECT& rect) const {
    if (!m_host.HasPane(0, col))
        return false;
    rect = m_host.GetPaneRect(0, col);
    return true;
}

void FlatSplitterLayout::OnLButtonDown(POINT pt) {
    RECT rect;
    if (m_moveUnitCol != -1) {
        if (!FirstRowPaneRect(m_moveUnitCol, rect))
            return;
        rect.left -= m_cols.splitter;
        if (RectContains(rect, pt)) {
            m_moving = true;
            m_trackedPoint = pt;
        }
    }
    if (m_neighborJointCol != -1) {
        if (!FirstRowPaneRect(m_neighborJointCol, rect))
            return;
        rect.right += m_cols.splitter;
        if (RectContains(rect, pt))
            m_jointTracking = true;
    }
    ExtSplitterLayout::OnLButtonDown(pt);
}

void FlatSplitterLayout::OnMouseMove(POINT pt) {
    if (m_moving && m_moveUnit.cx > 0 && m_trackedPoint.x > 0) {
        pt.x = SnapToMoveUnit(pt.x, m_trackedPoint.x);
        m_trackedPoint = pt;
    }
    ExtSplitterLayout::OnMouseMove(pt);
}

void FlatSplitterLayout::OnLButtonUp(POINT pt) {
    m_moving = false;
    if (!m_jointTracking) {
        ExtSplitterLayout::OnLButtonUp(pt);
        return;
    }
    m_jointTracking = false;
    EndJointDrag(pt);
}

void FlatSplitterLayout::EndJointDrag(POINT pt) {
    const int joint = m_neighborJointCol;
    // Without a column after it there is nothing to trade width with.
    if (joint >= 0 && joint + 1 < m_cols.count) {
        const int width = pt.x - m_cols.splitter / 2;
        const int next = m_cols.info[joint + 1].nCurSize + m_cols.info[joint].nCurSize - width;
        SetColumnInfo(joint, std::max(width, 0), 0);
        SetColumnInfo(joint + 1, std::max(next, 0), 0);
        RecalcLayout();
    }
    StopTracking(false);
}

int FlatSplitterLayout::Remainder(const SplitterAxis& axis, int sized, int extent) {
    const int extra = axis.gap - axis.border;
    int remainder = extent - extra;
    for (int k = 0; k < axis.count; ++k) {
        if (k != sized)
            remainder -= axis.info[k].nCurSize + extra;
    }
    return remainder;
}

bool FlatSplitterLayout::GiveRemainder(SplitterAxis& axis, int sized, int extent) {
    if (sized < 0 || sized >= axis.count)
        return false;
    const int size = Remainder(axis, sized, extent);
    if (size <= 0)
        return false;
    axis.info[sized].nIdealSize = size;
    axis.info[sized].nMinSize = 0;
    RecalcLayout();
    return true;
}

void FlatSplitterLayout::OnSize(int cx, int cy) {
    if (GiveRemainder(m_cols, m_sizeCol, cx) || GiveRemainder(m_rows, m_sizeRow, cy))
        return;
    ExtSplitterLayout::OnSize(cx, cy);
}

} // namespace vexaext
