#include "VexaExt/lists/ListTipMap.h"

namespace vexaext {

void ListTipMap::Set(int row, int column, const char* text) {
    m_tips[Key(row, column)] = text ? text : "";
}

CString ListTipMap::Get(int row, int column) const {
    auto found = m_tips.find(Key(row, column));
    return found == m_tips.end() ? CString() : found->second;
}

bool ListTipMap::Has(int row, int column) const {
    return m_tips.count(Key(row, column)) != 0;
}

void ListTipMap::RemoveRow(int row, int columnCount) {
    for (int column = 0; column < columnCount; ++column)
        m_tips.erase(Key(row, column));
}

} // namespace vexaext
