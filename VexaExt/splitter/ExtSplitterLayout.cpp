#include "VexaExt/splitter/ExtSplitterLayout.h"

#include <algorithm>
#include <numeric>

namespace vexaext {
namespace {

void RemoveInfo(SplitterAxis& axis, std::vector<CRowColInfo>& saved, int relative, int absolute) {
    std::vector<CRowColInfo>& info = axis.info;
    if (relative < 0 || relative >= static_cast<int>(info.size()) || absolute < 0 ||
        absolute >= static_cast<int>(saved.size()))
        return;
    saved[absolute] = info[relative];
    std::copy(info.begin() + relative + 1, info.end(), info.begin() + relative);
}

void RestoreInfo(SplitterAxis& axis, const std::vector<CRowColInfo>& saved, int relative,
                 int absolute) {
    std::vector<CRowColInfo>& info = axis.info;
    if (relative < 0 || relative >= static_cast<int>(info.size()) || absolute < 0 ||
        absolute >= static_cast<int>(saved.size()))
        return;
    std::copy_backward(info.begin() + relative, info.end() - 1, info.end());
    info[relative] = saved[absolute];
}

bool Holds(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

ExtSplitterLayout::ExtSplitterLayout(SplitterHost& host, PaneTable& panes)
    : BaseSplitterLayout(host), m_panes(panes) {}

bool ExtSplitterLayout::CreateStatic(int rows, int cols) {
    if (!BaseSplitterLayout::CreateStatic(rows, cols))
        return false;
    Init();
    return true;
}

void ExtSplitterLayout::Init() {
    for (auto [lists, axis] : {std::pair{&m_colLists, &m_cols}, std::pair{&m_rowLists, &m_rows}}) {
        lists->visible.resize(axis->count);
        std::iota(lists->visible.begin(), lists->visible.end(), 0);
        lists->hidden.clear();
        lists->saved.assign(axis->maxCount, CRowColInfo{});
    }
}

void ExtSplitterLayout::HideColumn(int col) {
    Hide(true, col);
}

void ExtSplitterLayout::HideRow(int row) {
    Hide(false, row);
}

void ExtSplitterLayout::ShowColumn(int col) {
    Show(true, col);
}

void ExtSplitterLayout::ShowRow(int row) {
    Show(false, row);
}

bool ExtSplitterLayout::IsPaneVisible(int row, int col) const {
    return Holds(m_rowLists.visible, row) && Holds(m_colLists.visible, col);
}

void ExtSplitterLayout::Hide(bool columns, int absolute) {
    Lists& lists = columns ? m_colLists : m_rowLists;
    SplitterAxis& axis = columns ? m_cols : m_rows;
    const auto found = std::find(lists.visible.begin(), lists.visible.end(), absolute);
    if (found == lists.visible.end())
        return;
    const int relative = static_cast<int>(found - lists.visible.begin());
    MoveActivePaneOff(columns, relative, axis.count);
    lists.visible.erase(found);
    lists.hidden.push_back(absolute);
    --axis.count;
    RenumeratePanes();
    if (columns)
        RemoveColInfo(relative, absolute);
    else
        RemoveRowInfo(relative, absolute);
    RecalcLayout();
}

void ExtSplitterLayout::Show(bool columns, int absolute) {
    Lists& lists = columns ? m_colLists : m_rowLists;
    SplitterAxis& axis = columns ? m_cols : m_rows;
    const auto hidden = std::find(lists.hidden.begin(), lists.hidden.end(), absolute);
    if (Holds(lists.visible, absolute) || hidden == lists.hidden.end())
        return;
    const int relative = AbsToRelPosition(lists.visible, absolute);
    ++axis.count;
    lists.visible.push_back(absolute);
    std::sort(lists.visible.begin(), lists.visible.end());
    lists.hidden.erase(hidden);
    RenumeratePanes();
    if (columns)
        RestoreColInfo(relative, absolute);
    else
        RestoreRowInfo(relative, absolute);
    RecalcLayout();
}

void ExtSplitterLayout::MoveActivePaneOff(bool columns, int line, int count) {
    int row = 0, col = 0;
    if (!m_host.FindActivePane(row, col) || (columns ? col : row) != line)
        return;
    const int next = line + 1 < count ? line + 1 : 0;
    if (columns)
        m_host.ActivatePane(row, next);
    else
        m_host.ActivatePane(next, col);
}

void ExtSplitterLayout::RenumeratePanes() {
    for (int row = 0; row < m_rows.maxCount; ++row) {
        for (int col = 0; col < m_cols.maxCount; ++col) {
            const PanePosition absolute = RelToAbsPosition(row, col);
            if (absolute.row < 0 || absolute.col < 0)
                continue;
            m_panes.RenumberPane(absolute.row, absolute.col, IdFromRowCol(row, col),
                                 IsPaneVisible(absolute.row, absolute.col));
        }
    }
}

int ExtSplitterLayout::AbsToRelPosition(const std::vector<int>& list, int absolute) {
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [absolute](int entry) { return entry < absolute; }));
}

int ExtSplitterLayout::RelToAbsPosition(const std::vector<int>& visible,
                                        const std::vector<int>& hidden, int relative) {
    const int shown = static_cast<int>(visible.size());
    if (relative < 0)
        return -1;
    if (relative < shown)
        return visible[relative];
    if (relative - shown < static_cast<int>(hidden.size()))
        return hidden[relative - shown];
    return -1;
}

PanePosition ExtSplitterLayout::RelToAbsPosition(int row, int col) const {
    return {RelToAbsPosition(m_rowLists.visible, m_rowLists.hidden, row),
            RelToAbsPosition(m_colLists.visible, m_colLists.hidden, col)};
}

void ExtSplitterLayout::RemoveColInfo(int relative, int col) {
    RemoveInfo(m_cols, m_colLists.saved, relative, col);
}

void ExtSplitterLayout::RestoreColInfo(int relative, int col) {
    RestoreInfo(m_cols, m_colLists.saved, relative, col);
}

void ExtSplitterLayout::RemoveRowInfo(int relative, int row) {
    RemoveInfo(m_rows, m_rowLists.saved, relative, row);
}

void ExtSplitterLayout::RestoreRowInfo(int relative, int row) {
    RestoreInfo(m_rows, m_rowLists.saved, relative, row);
}

} // namespace vexaext
