// The tips of a list's cells, keyed by row x 100 + column, so distinct cells
// need fewer than 100 columns; a wider list shares keys between cells, as
// the stored keys always did.
#pragma once

#include "platform/cstring.h"

#include <unordered_map>

namespace vexaext {

class ListTipMap {
public:
    static long long Key(int row, int column) { return 100LL * row + column; }

    void Set(int row, int column, const char* text);
    // "" when the cell has no tip.
    CString Get(int row, int column) const;
    bool Has(int row, int column) const;
    void Clear() { m_tips.clear(); }
    // The tips of the row's columns go; later rows keep their keys.
    void RemoveRow(int row, int columnCount);
    size_t Size() const { return m_tips.size(); }

private:
    std::unordered_map<long long, CString> m_tips;
};

} // namespace vexaext
