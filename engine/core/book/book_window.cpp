#include "engine/core/book/book_window.h"

#include <algorithm>

void CWBBookWindow::SetDefaults() {
    x = y = width = height = 0;
    flags = WORD((flags & 0xFF00) | kDefaultFlagsLow);
    activeSheet = 0;
    firstVisibleTab = 0;
    selectedCount = 1;
    tabRatio = kDefaultTabRatio;
    tabMode = 0;
    area.Set(0, 0, 0, 0, kWBMaxRow, kWBMaxCol);
    m_selected.clear();
    SetSheetSelected(0, true);
}

void CWBBookWindow::SetSheetSelected(int sheet, bool selected) {
    if (sheet < 0 || sheet >= kMaxSheets)
        return;
    auto index = static_cast<size_t>(sheet);
    if (index >= m_selected.size()) {
        if (!selected)
            return;
        m_selected.resize(index + 1, 0);
    }
    m_selected[index] = selected ? 1 : 0;
}

bool CWBBookWindow::IsSheetSelected(int sheet) const {
    return sheet >= 0 && static_cast<size_t>(sheet) < m_selected.size() &&
           m_selected[static_cast<size_t>(sheet)] != 0;
}

void CWBBookWindow::GrowSelected(int count) {
    count = std::min(count, kMaxSheets);
    if (count > 0 && static_cast<size_t>(count) > m_selected.size())
        m_selected.resize(static_cast<size_t>(count), 0);
}

void CWBBookWindow::TruncateSelected(int count) {
    if (count >= 0 && static_cast<size_t>(count) < m_selected.size())
        m_selected.resize(static_cast<size_t>(count));
}

int CWBBookWindow::CountSelected() const {
    return static_cast<int>(
        std::count_if(m_selected.begin(), m_selected.end(), [](BYTE mark) { return mark != 0; }));
}
